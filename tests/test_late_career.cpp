// The late-career game the benchmarks and picture tests build their pages from: it
// must hold every career system it promises, or a page would be timed and seen empty
// after a rule change that quietly stopped one of them.
#include <gtest/gtest.h>

#include "data/player.h"
#include "late_career.h"
#include "systems/career/label/label_contract.h"
#include "systems/career/residency/residency.h"
#include "systems/game_state.h"
#include "systems/music/charts.h"
#include "test_support.h"

namespace {

// Builds the prepared late-career game once, counts what the career systems left on the human
// player and in the chart, and checks the counts against a table of named promises. The early
// asserts come first because later lines dereference what they check: the game, the first player
// and that player's label. All counts must be finished before the table is built, since its rows
// store results and not expressions.
class LateCareerTest : public mvtest::CoreTest {};

TEST_F(LateCareerTest, HoldsEveryCareerSystemItPromises) {
  auto gs = mvtest::late_career_game();
  ASSERT_TRUE(gs);
  EXPECT_EQ(gs->phase, "playing");
  EXPECT_GE(gs->current_week, 520);
  ASSERT_EQ(gs->players.size(), 4u);  // the human and three rivals
  const mv::Player& p = *gs->players.front();
  ASSERT_TRUE(p.is_human);

  int released = 0;
  // The null test stands before the access, so an empty slot adds 0 and a released track adds 1.
  for (const auto& t : p.tracks) released += t && t->released;
  // An ASSERT, as the next line binds a reference through this pointer and the test could not go
  // on without a label.
  ASSERT_TRUE(p.own_label);
  const mv::OwnLabel& label = *p.own_label;
  int64_t chart_human = 0;
  for (const mv::ChartEntry& e : gs->chart_system->entries) chart_human += mv::is_human_chart_entry(e);
  int played_events = 0;
  for (const mv::PlannedEvent& e : p.planned_events) played_events += e.status == mv::EVENT_PLAYED;
  int sent_mixtapes = 0;
  for (const mv::ResidentApplication& a : mv::get_resident_applications(p)) sent_mixtapes += a.mixtape.has_value();
  int known_contacts = 0;
  if (p.network)
    for (const mv::NPC& npc : p.network->npcs) known_contacts += npc.unlocked;

  // Each condition is evaluated here, once. The loop below uses EXPECT, so one run names every
  // promise that fails and does not stop at the first.
  const struct {
    const char* what;
    bool holds;
  } promises[] = {
      {"own label with artists", label.active && !label.artists.empty()},
      {"own-label releases", label.own_releases > 0},
      {"vinyl pressings", !label.vinyl_releases.empty()},
      {"a label contract", mv::active_label_contract(p) != nullptr},
      {"a tour", p.active_tour.has_value()},
      {"a residency", !mv::get_resident_contracts(p).empty()},
      {"mixtapes sent", sent_mixtapes > 0},
      {"known contacts", known_contacts > 0},
      {"own events played", played_events > 0},
      {"remixes handed in", !p.completed_remixes.empty()},
      {"open loans", !p.loans.empty()},
      {"merch", p.merch_unlocked && !p.merch_items.empty()},
      {"unlocked skills", p.skill_tree_unlocked.size() >= 3},
      {"released tracks", released >= 10},
      {"a record library of 500", p.music_library.size() >= 500},
      {"the human in the chart", chart_human > 0},
      {"a chart of 150", gs->chart_system->entries.size() == static_cast<size_t>(mv::CHART_MAX_ENTRIES)},
  };
  for (const auto& promise : promises) EXPECT_TRUE(promise.holds) << promise.what;
}

}  // namespace
