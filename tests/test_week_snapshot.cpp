// A failed week puts the whole game back, also deep into a career, where the
// snapshot's storage has been reused by many weeks before: libraries that grew and
// shrank, tracks made, offers come and gone.
#include <stdexcept>
#include <string>
#include <vector>

#include "base/rng.h"
#include "data/player.h"
#include "systems/game_state.h"
#include "systems/save/save_files.h"
#include "systems/week/sim_driver.h"
#include "systems/week/weekly_step.h"
#include "test_support.h"

namespace {

using mv::Json;

class WeekSnapshotTest : public mvtest::CoreTest {
 protected:
  void TearDown() override { mv::set_week_hook_probe({}); }
};

// Everything a save keeps of the game, without the moment it was taken.
Json whole_game(const mv::GameState& gs) {
  Json doc = mv::build_save_document(gs, nullptr, "probe");
  doc.erase("save_date");
  return doc;
}

TEST_F(WeekSnapshotTest, AFailedWeekLateInACareerLeavesTheGameAsItWas) {
  mv::rng().seed(2);  // a seed whose simple player is still in the game after 150 weeks
  mv::SimOptions opt;
  opt.rivals = 3;
  auto gs = mv::new_sim_game(opt);
  const mv::SimSummary sim = mv::play_sim_weeks(*gs, 150, opt);
  ASSERT_EQ(gs->phase, "playing") << "winner " << sim.winner.value_or("-") << ", bankrupt "
                                  << sim.bankrupt_player.value_or("-");

  for (const char* failing_hook : {"rival_turn", "count_week"}) {
    SCOPED_TRACE(failing_hook);
    const Json before = whole_game(*gs);
    std::vector<const mv::Track*> tracks;
    for (const auto& p : gs->players)
      for (const auto& t : p->tracks) tracks.push_back(t.get());

    // The last rival's week fails after every other player's week has run.
    const std::string last = gs->players.back()->name;
    const std::string hook = failing_hook;
    mv::set_week_hook_probe([&](const char* h, mv::Player& who) {
      if (hook == h && who.name == last) throw std::runtime_error("broken");
    });
    EXPECT_THROW(mv::process_week_end(*gs), std::runtime_error);
    mv::set_week_hook_probe({});
    EXPECT_EQ(whole_game(*gs), before);
    std::vector<const mv::Track*> after;
    for (const auto& p : gs->players)
      for (const auto& t : p->tracks) after.push_back(t.get());
    EXPECT_EQ(after, tracks);  // the same objects, not copies

    mv::play_sim_weeks(*gs, 30, opt);  // the game goes on, and its storage is reused again
    ASSERT_EQ(gs->phase, "playing");
  }
}

}  // namespace
