#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <utility>

#include "base/background_writes.h"
#include "base/json_io.h"
#include "base/paths.h"
#include "base/rng.h"
#include "bench_shell.h"
#include "data/player.h"
#include "systems/game_state.h"
#include "systems/week/sim_driver.h"
#include "systems/week/stats.h"
#include "systems/week/weekly_step.h"

namespace {

// The benchmark's autosave writes a small summary of the game into the temporary
// home, so a full game includes its every-fourth-week file writes without timing
// the save file itself (BM_SaveLoad does). Like the game's autosave, it hands its
// document to the background writer, which turns it into text.
void wire_bench_autosave(const std::string& dir) {
  mv::set_autosave_writer([dir](mv::GameState& gs, const std::string& name) {
    mv::Json j = mv::Json::object();
    j["week"] = gs.current_week;
    mv::Json players = mv::Json::array();
    for (const auto& p : gs.players)
      players.push_back({{"name", p->name}, {"money", p->money}, {"fans", p->total_fans()}, {"rep", p->reputation}});
    j["players"] = players;
    j["news"] = gs.news_feed;
    mv::write_json_file(dir + "/" + name + ".json", std::move(j));
  });
}

// One weekly step with four players (the human and three rivals), in a game under
// way (week 20) and late in a long career (week 500): the step should cost about the
// same in both.
void BM_WeeklyStep(benchmark::State& state) {
  mvbench::ScopedHome home;
  mv::rng().seed(42);
  mv::SimOptions opt;
  auto gs = mv::new_sim_game(opt);
  mv::play_sim_weeks(*gs, static_cast<int>(state.range(0)), opt);
  for (auto _ : state) {
    auto results = mv::process_week_end(*gs);
    benchmark::DoNotOptimize(results);
    if (gs->phase != "playing") gs->phase = "playing";
  }
  state.SetLabel("4 players, from week " + std::to_string(state.range(0)));
}
// A fixed count, so each case measures the weeks right after its start.
BENCHMARK(BM_WeeklyStep)->Arg(20)->Arg(500)->Iterations(60)->Unit(benchmark::kMicrosecond);

// A whole 520-week game with three rivals in a temporary home, autosave writes included.
void BM_FullGame520(benchmark::State& state) {
  mvbench::ScopedHome home;
  wire_bench_autosave(home.path());
  uint64_t seed = 1;
  for (auto _ : state) {
    mv::rng().seed(seed++);
    mv::SimOptions opt;
    opt.win_condition = "time";
    auto gs = mv::new_sim_game(opt);
    auto summary = mv::play_sim_weeks(*gs, 520, opt);
    benchmark::DoNotOptimize(summary);
  }
  mv::finish_background_writes();  // before the temporary home goes
  mv::set_autosave_writer({});
}
BENCHMARK(BM_FullGame520)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
