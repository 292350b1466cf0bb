/*
 * Times a full save and load round trip, and the listing of a folder of saves, on one large
 * simulated game. Both benchmarks share that game through a function-local static, so whichever
 * runs first pays for building it, before its timed loop starts. The build points the process at a
 * temporary home, fills the record libraries, plays the weeks and saves once; that saved file then
 * serves as the template for the list benchmark.
 */
#include <benchmark/benchmark.h>

#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "base/lang.h"
#include "base/paths.h"
#include "base/rng.h"
#include "data/player.h"
#include "systems/game_state.h"
#include "systems/gigs/calendar.h"
#include "systems/save/save_files.h"
#include "systems/week/sim_driver.h"

namespace {

// A ten-year game with three rivals whose record libraries are full, in a
// temporary home. Built once: playing 520 weeks takes a while.
struct TenYearGame {
  QTemporaryDir home;
  std::unique_ptr<mv::GameState> gs;
  std::unique_ptr<mv::GameCalendar> calendar;
  std::string path;  // the game saved once
  size_t bytes = 0;

  TenYearGame() {
    setenv("HOME", home.path().toUtf8().constData(), 1);
    mv::set_userdata_dir_override(home.path().toStdString() + "/userdata");
    mv::load_language("de");
    mv::rng().seed(7);
    mv::SimOptions opt;
    opt.rivals = 3;
    gs = mv::new_sim_game(opt);
    const char* styles[] = {"Techno", "House", "Minimal", "Acid", "Deep House", "Industrial"};
    for (const auto& p : gs->players) {
      const int records = p->is_human ? 600 : 300;
      for (int i = 0; i < records; ++i) {
        mv::LibraryEntry e;
        char id[16];
        // Eight hex digits and the terminator fit the 16 bytes: record 0 gets "00002000", record
        // 599 "00002257". Numbering restarts for each player, so the rivals' ids repeat the
        // human's first 300.
        std::snprintf(id, sizeof id, "%08x", 0x2000 + i);
        e.id = id;
        e.title = "Record " + std::to_string(i);
        e.artist = "Artist " + std::to_string(i % 40);
        e.label = "Label " + std::to_string(i % 12);
        e.year = std::to_string(1995 + i % 30);
        e.style = styles[i % 6];
        e.genre = "Electronic";
        // The letter follows the parity of i: 0 gives "1B", 1 gives "2A", 12 gives "1B" again.
        e.key = std::to_string(i % 12 + 1) + (i % 2 ? "A" : "B");
        e.bpm = 118.0 + i % 30;
        e.energy = 0.6;
        e.hype = 0.5;
        e.price = 11.99;
        e.catno = "CAT-" + std::to_string(i);
        e.thumb = "https://example.invalid/thumb/" + std::to_string(i) + ".jpg";
        e.week_bought = 1 + i % 500;
        e.keep_core_keys();
        p->music_library.push_back(std::move(e));
      }
    }
    // The libraries are filled before this call, so all 520 weeks are simulated with them in
    // place.
    mv::play_sim_weeks(*gs, 520, opt);
    calendar = std::make_unique<mv::GameCalendar>(gs->current_year());
    path = mv::save_game(*gs, calendar.get(), "Zehn Jahre");
    bytes = static_cast<size_t>(QFile(QString::fromStdString(path)).size());
  }
};

TenYearGame& ten_years() {
  static TenYearGame game;
  return game;
}

// Saving a ten-year game with three rivals and full record libraries, then loading it.
void BM_SaveLoad(benchmark::State& state) {
  TenYearGame& g = ten_years();
  for (auto _ : state) {
    const std::string path = mv::save_game(*g.gs, g.calendar.get(), "Bench");
    mv::LoadedGame loaded = mv::load_game(path);
    benchmark::DoNotOptimize(loaded.state.get());
    // Deleted inside the loop, so the removal counts towards the measured time and saves don't
    // pile up between passes.
    mv::delete_save(path);
  }
  state.counters["file_kb"] = static_cast<double>(g.bytes) / 1024.0;
}
BENCHMARK(BM_SaveLoad)->Unit(benchmark::kMillisecond);

// The save list over fifty such files.
void BM_ListSaves(benchmark::State& state) {
  TenYearGame& g = ten_years();
  // With the game's own save, 49 copies make fifty. QFile::copy refuses to overwrite, so when the
  // library calls this function again the existing copies simply stay.
  for (int i = 0; i < 49; ++i)
    QFile::copy(QString::fromStdString(g.path),
                QString::fromStdString(mv::SAVE_DIR() + "/copy_" + std::to_string(i) + ".json"));
  size_t rows = 0;
  for (auto _ : state) {
    auto saves = mv::list_saves();
    rows = saves.size();
    benchmark::DoNotOptimize(saves);
  }
  state.counters["saves"] = static_cast<double>(rows);
  state.counters["file_kb"] = static_cast<double>(g.bytes) / 1024.0;
}
BENCHMARK(BM_ListSaves)->Unit(benchmark::kMicrosecond);

}  // namespace
