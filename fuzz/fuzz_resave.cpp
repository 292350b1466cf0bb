// Fuzzes a loaded game played and saved again: a save file is loaded as the game
// loads it, played for three weeks by the headless player, rivals and all, saved,
// and that save is read back and its pages shown (page_views.h). A save that does not read back as itself (a week or a
// count the game moved beyond what the loader takes) is a finding, as is any crash,
// sanitizer report or exception other than the loader's own SaveError on the input.
//
//   make fuzz                       (builds every target of FUZZ_TARGETS in build-fuzz/)
//   ./build-fuzz/fuzz_resave -dict=fuzz/fuzz_load.dict -max_len=131072 corpus_dir
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>

#include "base/json_io.h"
#include "base/rng.h"
#include "fuzz_home.h"
#include "page_views.h"
#include "systems/career/highscores.h"
#include "systems/game_state.h"
#include "systems/gigs/calendar.h"
#include "systems/save/save_files.h"
#include "systems/week/balance.h"
#include "systems/week/sim_driver.h"

namespace {
std::string g_file;
constexpr int kWeeks = 3;

mv::Json saved(const mv::LoadedGame& g) {
  mv::Json doc = mv::build_save_document(*g.state, g.calendar.get(), "fuzz");
  doc.erase("save_date");
  return doc;
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  g_file = fuzz::make_fuzz_home();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::optional<mv::LoadedGame> g = fuzz::load_input(g_file, data, size);
  if (!g) return 0;
  mv::play_sim_weeks(*g->state, kWeeks, mv::SimOptions{});
  mv::flush_highscores();
  const mv::Json first = saved(*g);
  const mv::LoadedGame again = mv::load_game_document(first);
  fuzz::show_every_page(*again.state);
  const mv::Json second = saved(again);
  if (first != second) {
    std::fprintf(stderr, "[fuzz] the save does not read back as itself: %s\n",
                 mv::Json::diff(first, second).dump().substr(0, 2000).c_str());
    std::abort();
  }
  return 0;
}
