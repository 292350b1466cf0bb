#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "app/flows/game_flow.h"
#include "app/shell/morvane_app.h"
#include "base/rng.h"
#include "bench_shell.h"
#include "editor/editor_dialog.h"
#include "late_career.h"
#include "services/home_config.h"
#include "systems/gigs/calendar.h"
#include "systems/music/catalog.h"
#include "systems/save/save_files.h"

namespace {

// 80x80 PNG covers in Base64, a few different ones, about the size real covers have.
std::vector<std::string> make_covers(int n) {
  std::vector<std::string> out;
  mv::LocalRng gen(7);
  for (int i = 0; i < n; ++i) {
    QImage img(80, 80, QImage::Format_RGB888);
    for (int y = 0; y < 80; ++y)
      for (int x = 0; x < 80; ++x)
        img.setPixelColor(x, y,
                          QColor((x * 3 + i * 17) % 256, (y * 3 + i * 29) % 256,
                                 static_cast<int>(gen.randint(0, 63)) + (x + y) % 192));
    QByteArray png;
    QBuffer buf(&png);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "PNG");
    out.push_back(png.toBase64().toStdString());
  }
  return out;
}

void write_big_catalog(int entries, bool with_covers = true) {
  static const char* styles[] = {"Techno",  "Dark Techno", "House",  "Deep House",     "Techno (Peak Time)",
                                 "Ambient", "Drum & Bass", "Trance", "Minimal Techno", "Electro"};
  const auto covers = make_covers(16);
  mv::LocalRng gen(42);
  mv::MusicCatalog c;
  c.source = "local_scan";
  c.scan_dir = "/home/player/Music";
  for (int i = 0; i < entries; ++i) {
    mv::LibraryEntry e;
    e.title = "Track Nummer " + std::to_string(i);
    e.artist = "Künstler " + std::to_string(i % 700);
    e.label = "Label " + std::to_string(i % 90);
    e.year = std::to_string(1995 + i % 30);
    e.style = styles[i % 10];
    e.genre = "Electronic";
    e.bpm = 120.0 + static_cast<double>(i % 40);
    e.energy = 0.7;
    e.hype = 0.8;
    e.price = 9.99;
    e.have = 0;
    e.want = 0;
    if (with_covers) e.cover_b64 = covers[static_cast<size_t>(i) % covers.size()];
    e.id = std::to_string(10000000 + i);
    e.keep_core_keys();
    c.entries.push_back(std::move(e));
  }
  c.total_files = entries;
  c.total_found = entries;
  c.bpm_from_tag = entries;
  c.bpm_estimated = 0;
  c.skipped = 0;
  if (!mv::save_catalog(c)) std::abort();
}

// Loading a 10,000-entry catalog with covers once, then 1,000 queries as the record
// store, the rivals and the genre list make them. The queries share the one parse.
void BM_CatalogQueries(benchmark::State& state) {
  static bool written = false;
  if (!written) {
    write_big_catalog(10000);
    written = true;
  }
  const std::vector<std::string> queries = {"", "", "künstler 12", "track nummer 99", "deep", "xyz"};
  const std::vector<std::string> styles = {"", "Alle Styles", "techno", "House", "Ambient"};
  double load_s = 0, query_s = 0;
  for (auto _ : state) {
    mv::forget_catalog_cache();  // each round loads the file once
    auto t0 = std::chrono::steady_clock::now();
    auto first = mv::load_catalog();
    auto t1 = std::chrono::steady_clock::now();
    if (!first || first->entries.size() != 10000) {
      state.SkipWithError("catalog did not load");
      break;
    }
    size_t got = 0;
    for (int q = 0; q < 1000; ++q) {
      if (q % 100 == 0) {
        got += mv::get_catalog_genres().size();
        got += static_cast<size_t>(mv::catalog_info()->total);
      } else {
        got += mv::get_catalog_tracks(50, queries[static_cast<size_t>(q) % queries.size()],
                                      styles[static_cast<size_t>(q) % styles.size()])
                   .size();
      }
    }
    query_s += std::chrono::duration<double>(std::chrono::steady_clock::now() - t1).count();
    load_s += std::chrono::duration<double>(t1 - t0).count();
    if (mv::load_catalog() != first) {
      state.SkipWithError("a query parsed the catalog again");
      break;
    }
    benchmark::DoNotOptimize(got);
  }
  state.SetItemsProcessed(state.iterations() * 1000);
  const double n = static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
  state.counters["file_MB"] = static_cast<double>(QFileInfo(QString::fromStdString(mv::CATALOG_PATH())).size()) / 1e6;
  state.counters["load_ms"] = load_s / n * 1e3;
  state.counters["query_us"] = query_s / n / 1000.0 * 1e6;
}
BENCHMARK(BM_CatalogQueries)->Unit(benchmark::kMillisecond);

// The first load of a session and the editor's first opening, with a catalog of ten
// thousand scanned entries (argument 1: without covers, about 9 MB, as a scan of files
// without pictures; 2: with them, about 110 MB). A session as a player has one: the
// program starts on the start menu, the player spends up to two seconds there
// (picking a save takes longer), then loads the save (argument 0: the late-career
// game) or opens the editor. Each run times that one cold call, with the catalog
// parsed by nothing before the menu: not a median of warm calls. Counters: `menu_ms`,
// the time in the menu (shorter when the catalog was read sooner); `longest_gap_ms`,
// the longest stretch of the call in which the window's timers could not run.
void BM_FirstOfSession(benchmark::State& state) {
  const bool editor = state.range(0) == 1;
  const bool with_covers = state.range(1) == 2;
  mvbench::ScopedHome home;
  mvbench::prepare_shell();
  {
    mv::Json keys = mv::Json::object();
    keys["hide_catalog_hint"] = true;  // the hint would wait for a click
    mv::update_home_config(keys);
  }
  write_big_catalog(10000, with_covers);
  std::string save;
  if (!editor) {
    auto gs = mvtest::late_career_game();
    mv::GameCalendar calendar(gs->current_year());
    save = mv::save_game(*gs, &calendar, "Bench");
  }
  double menu_ms = 0, gap_ms = 0;
  for (auto _ : state) {
    state.PauseTiming();
    mv::forget_catalog_cache();  // a new session: nothing parsed yet
    {
      mv::MorvaneApp w;
      w.resize(1280, 800);
      w.show();
      mvbench::flush_events();
      QElapsedTimer in_menu;
      in_menu.start();
      while (!mv::catalog_ready() && in_menu.elapsed() < 2000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
      }
      menu_ms = static_cast<double>(in_menu.elapsed());
      // A timer of the window that ticks every few milliseconds while the window answers.
      QElapsedTimer since_tick;
      qint64 longest = 0;
      QTimer tick;
      tick.setInterval(4);
      QObject::connect(&tick, &QTimer::timeout, [&] { longest = std::max(longest, since_tick.restart()); });
      since_tick.start();
      tick.start();
      state.ResumeTiming();
      if (editor) {
        mv::editor::EditorDialog d(&w);
        d.show();
        d.open_first_page();
        d.repaint();
        mvbench::flush_events();
        state.PauseTiming();
      } else {
        if (!mv::load_save_file(w.services(), save)) state.SkipWithError("the save did not load");
        mvbench::flush_events();
        state.PauseTiming();
      }
      tick.stop();
      gap_ms = static_cast<double>(std::max(longest, since_tick.elapsed()));
    }
    mvbench::flush_events();
    state.ResumeTiming();
  }
  state.counters["menu_ms"] = menu_ms;
  state.counters["longest_gap_ms"] = gap_ms;
}
BENCHMARK(BM_FirstOfSession)
    ->ArgNames({"editor", "covers"})
    ->Args({0, 1})
    ->Args({1, 1})
    ->Args({0, 2})
    ->Args({1, 2})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
