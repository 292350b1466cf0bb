// Fuzzes what the game reads from a save file: the head scan of the save list and
// the whole loader, then shows every page of what loaded (page_views.h) and saves it
// again. Any crash, sanitizer report or exception other than the loader's own
// SaveError is a finding.
//
//   make fuzz                       (builds build-fuzz/fuzz_load and build-fuzz/fuzz_play)
//   ./build-fuzz/fuzz_load -dict=fuzz/fuzz_load.dict -max_len=65536 corpus_dir
//   make fuzz-run FUZZ_SECONDS=600  (runs both from the fixture save)
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "base/json_io.h"
#include "base/lang.h"
#include "base/paths.h"
#include "base/rng.h"
#include "fuzz_home.h"
#include "page_views.h"
#include "systems/game_state.h"
#include "systems/gigs/calendar.h"
#include "systems/save/save_files.h"
#include "systems/save/save_internal.h"

namespace {
std::string g_file;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  g_file = fuzz::make_fuzz_home();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  mv::rng().seed(1);
  {
    std::istringstream in(text);
    mv::save_detail::SaveHead head;
    mv::save_detail::read_save_head(in, head);
  }
  {
    std::ofstream out(g_file, std::ios::binary | std::ios::trunc);
    out << text;
  }
  try {
    mv::LoadedGame g = mv::load_game(g_file);
    fuzz::show_every_page(*g.state);
    const mv::Json doc = mv::build_save_document(*g.state, g.calendar.get(), "fuzz");
    const std::string again = mv::dump_json(doc);
    // What was saved loads again.
    mv::load_game_document(mv::Json::parse(again));
  } catch (const mv::SaveError&) {
  }
  return 0;
}
