// The weekly step with a large user-content file: the file is read once, not at
// every lookup of the software table.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "base/json_io.h"
#include "base/paths.h"
#include "base/rng.h"
#include "bench_shell.h"
#include "systems/game_state.h"
#include "systems/week/sim_driver.h"
#include "systems/week/weekly_step.h"

namespace {

// One week of a game under way with `rows` hand-made software rows in the user's file.
void BM_WeekWithLargeSoftwareFile(benchmark::State& state) {
  mvbench::ScopedHome home;
  const std::string userdata = home.userdata();
  mv::Json rows = mv::Json::array();
  for (int64_t i = 0; i < state.range(0); ++i)
    rows.push_back({{"id", "sw_" + std::to_string(i)},
                    {"name", "Software " + std::to_string(i)},
                    {"monthly", 5},
                    {"onetime", 100},
                    {"prod_quality", 0.1},
                    {"desc", "hand-made row"}});
  const std::string path = mv::userdata_path("custom_software.json");
  mvbench::write_settled_json(path, rows);

  mv::rng().seed(42);
  mv::SimOptions opt;
  auto gs = mv::new_sim_game(opt);
  mv::play_sim_weeks(*gs, 4, opt);
  for (auto _ : state) {
    auto results = mv::process_week_end(*gs);
    benchmark::DoNotOptimize(results);
    if (gs->phase != "playing") gs->phase = "playing";
  }
  state.SetLabel(std::to_string(state.range(0)) + " software rows");
}
BENCHMARK(BM_WeekWithLargeSoftwareFile)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
