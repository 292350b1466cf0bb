// The weekly step with a large user-content file: the file is read once, not at
// every lookup of the software table.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <cstdlib>
#include <ctime>
#include <string>

#include "base/json_io.h"
#include "base/paths.h"
#include "base/rng.h"
#include "bench_shell.h"
#include "systems/game_state.h"
#include "systems/sim_driver.h"
#include "systems/weekly_step.h"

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
  mv::write_json_file(path, rows);
  // Written a while ago, as a user's file is, so its stamp has settled.
  const time_t hour_ago = ::time(nullptr) - 3600;
  const timespec times[2] = {{hour_ago, 0}, {hour_ago, 0}};
  ::utimensat(AT_FDCWD, path.c_str(), times, 0);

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
