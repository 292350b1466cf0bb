// Whole games played headless through the turn core: every difficulty with every
// win condition, two seeds each. Nothing may throw, and no money, fan, reputation
// or score value may become NaN, infinite or leave its documented range.
#include <cmath>
#include <string>
#include <vector>

#include "base/rng.h"
#include "data/player.h"
#include "systems/game_state.h"
#include "systems/week/sim_driver.h"
#include "systems/week/stats.h"
#include "systems/week/weekly_step.h"
#include "test_support.h"

namespace {

// One difficulty with one win condition; each runs as a test of its own, so the runner
// spreads the eighteen over the cores.
struct SoakCase {
  const char* difficulty;
  const char* win;
};
// Combines the project's core fixture with gtest's parameter interface, so TEST_P bodies read
// their case through GetParam().
class Soak : public mvtest::CoreTest, public ::testing::WithParamInterface<SoakCase> {};

// EXPECT rather than ASSERT lets a bad game go on and list its other broken values too. NaN and
// both infinities fail isfinite.
void expect_finite(double v, const std::string& what) { EXPECT_TRUE(std::isfinite(v)) << what << " = " << v; }

// The bounds are inclusive, so a reputation of exactly 0 or 100 passes. This sees just the
// player's state at the moment of the call.
void check_player(const mv::Player& p) {
  const std::string who = p.name + ": ";
  expect_finite(p.money, who + "money");
  expect_finite(p.total_earned, who + "total_earned");
  expect_finite(p.reputation, who + "reputation");
  EXPECT_GE(p.reputation, 0.0) << who;
  EXPECT_LE(p.reputation, 100.0) << who;
  EXPECT_GE(p.burnout_risk, 0) << who;
  EXPECT_LE(p.burnout_risk, 100) << who;
  for (double s : {p.skill_djing, p.skill_production, p.skill_networking, p.skill_social, p.skill_business}) {
    expect_finite(s, who + "skill");
    EXPECT_GE(s, 0.0) << who;
    EXPECT_LE(s, 100.0) << who;
  }
  EXPECT_GE(p.fans_local, 0) << who;
  EXPECT_GE(p.fans_social, 0) << who;
  EXPECT_GE(p.fans_streaming, 0) << who;
  EXPECT_GE(p.fans_festival, 0) << who;
  EXPECT_GE(p.stage, 0) << who;
  EXPECT_LE(p.stage, 4) << who;
  // Players without city reputation data are skipped; the pointer must be tested before reps is
  // read.
  if (p.city_rep)
    for (const auto& [city, rep] : p.city_rep->reps) {
      EXPECT_GE(rep, 0.0) << who << city;
      EXPECT_LE(rep, 100.0) << who << city;
    }
  for (const auto& [id, wear] : p.equipment_wear) {
    EXPECT_GE(wear, 0.0) << who << id;
    EXPECT_LE(wear, 1.0) << who << id;
  }
  for (const auto& e : p.music_library)
    if (e.hype) {
      // The slack of 1e-12 lets floating-point rounding leave a value a hair under the 0.05 floor.
      // The upper bound gets no such slack.
      EXPECT_GE(*e.hype, 0.05 - 1e-12) << who;
      EXPECT_LE(*e.hype, 1.0) << who;
    }
  for (const auto& entry : p.finance_history) {
    // Going through JSON checks each numeric column without naming it. The named copy must outlive
    // the loop, because items() refers to it.
    const mv::Json e = entry;
    for (const auto& [k, v] : e.items())
      if (v.is_number()) expect_finite(v.get<double>(), who + "finance " + k);
  }
  EXPECT_LE(p.gig_history.size(), mv::GIG_HISTORY_MAX);
}

TEST_P(Soak, FullGamesStayFiniteAndInRange) {
  const auto [difficulty, win] = GetParam();
  for (uint64_t seed : {7u, 2024u}) {
    SCOPED_TRACE(std::string(difficulty) + "/" + win + "/" + std::to_string(seed));
    // Reseeding before the game is built makes the second game independent of how many draws the
    // first one used.
    mv::rng().seed(seed);
    mv::SimOptions opt;
    opt.difficulty = difficulty;
    opt.win_condition = win;
    opt.rivals = 3;
    auto gs = mv::new_sim_game(opt);
    mv::SimSummary s;
    ASSERT_NO_THROW(s = mv::play_sim_weeks(*gs, 520, opt));
    // Only a time game without bankruptcy is sure to run all 520 weeks, from week 1 to 521; the
    // other conditions may end sooner. The std::string is needed because == on two char pointers
    // compares addresses.
    if (std::string(win) == "time" && !s.bankrupt_player) {
      EXPECT_EQ(gs->phase, "gameover");
      EXPECT_EQ(gs->current_week, 521);
      EXPECT_TRUE(s.winner.has_value());
    }
    EXPECT_LE(gs->news_feed.size(), mv::NEWS_FEED_MAX);
    EXPECT_LE(gs->stat_history.size(), mv::STAT_HISTORY_MAX);
    for (const auto& p : gs->players) {
      check_player(*p);
      expect_finite(mv::time_score(*p), p->name + ": score");
    }
    // Catches a value that went bad in mid-game and recovered later. The history is capped, so a
    // full game of 520 weeks leaves weeks 21 to 520 here.
    for (const auto& snap : gs->stat_history)
      for (const auto& [name, st] : snap.players) {
        expect_finite(st.money, name + " snapshot money");
        expect_finite(st.rep, name + " snapshot rep");
        expect_finite(st.earned, name + " snapshot earned");
        EXPECT_GE(st.fans, 0);
      }
  }
}

// Three difficulties times six win conditions give the eighteen cases. The structs hold bare
// pointers, which stay valid because they point to string literals.
std::vector<SoakCase> soak_cases() {
  std::vector<SoakCase> out;
  for (const char* difficulty : {"easy", "normal", "hardcore"})
    for (const char* win : {"sandbox", "headliner", "money", "reputation", "producer", "time"})
      out.push_back({difficulty, win});
  return out;
}

// The lambda names each case, such as hardcore_time. gtest needs these names unique and made of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Difficulties, Soak, ::testing::ValuesIn(soak_cases()),
                         [](const ::testing::TestParamInfo<SoakCase>& info) {
                           return std::string(info.param.difficulty) + "_" + info.param.win;
                         });

}  // namespace
