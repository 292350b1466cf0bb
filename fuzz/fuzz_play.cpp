// Fuzzes a loaded game in play: a save file is loaded as the game loads it, every
// page is shown (page_views.h), and the game it gives is played for a few weeks by
// the headless player, rivals and all, and its pages shown again.
// A value the loader lets through but the weeks cannot compute with (an overflow,
// a cast out of range, a loop without end) is a finding, as is any crash,
// sanitizer report or exception other than the loader's own SaveError.
//
//   make fuzz                       (builds build-fuzz/fuzz_load and build-fuzz/fuzz_play)
//   ./build-fuzz/fuzz_play -dict=fuzz/fuzz_load.dict -max_len=65536 corpus_dir
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>

#include "base/lang.h"
#include "base/paths.h"
#include "base/rng.h"
#include "fuzz_home.h"
#include "page_views.h"
#include "systems/career/highscores.h"
#include "systems/game_state.h"
#include "systems/save/save_files.h"
#include "systems/week/balance.h"
#include "systems/week/sim_driver.h"

namespace {
std::string g_file;
constexpr int kWeeks = 3;
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  g_file = fuzz::make_fuzz_home();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::optional<mv::LoadedGame> g = fuzz::load_input(g_file, data, size);
  if (!g) return 0;
  fuzz::show_every_page(*g->state);
  const mv::SimOptions opt;
  mv::play_sim_weeks(*g->state, kWeeks, opt);
  fuzz::show_every_page(*g->state);
  // The weeks' highscore row may still wait: each input ends with it in its file, as
  // the game's own end does, and the fuzzer's exit finds nothing left to write.
  mv::flush_highscores();
  return 0;
}
