// The record store on a 10,000-entry catalog with covers: the page switch that shows
// its first fifty cards, a keystroke in the search field with the search it starts
// once the keys rest, and the catalog's load, which the page runs on a background job.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QLineEdit>
#include <QStackedWidget>
#include <QTimer>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "app/shell/morvane_app.h"
#include "bench_shell.h"
#include "data/player.h"
#include "late_career.h"
#include "pages/page_factory.h"
#include "pages/store/store_tab.h"
#include "services/home_config.h"
#include "systems/economy/store_covers.h"
#include "systems/game_state.h"
#include "systems/gigs/calendar.h"
#include "systems/music/catalog.h"
#include "ui_shell/styles.h"

namespace {

using mvbench::flush_events;

// 10,000 entries with 200 different 120 x 120 JPEG covers (a few kilobytes each, as
// shop thumbnails are), written once per run.
void write_catalog_once() {
  static bool written = false;
  if (written) return;
  written = true;
  std::vector<std::string> covers;
  for (int i = 0; i < 200; ++i) {
    QImage img(120, 120, QImage::Format_RGB888);
    for (int y = 0; y < 120; ++y)
      for (int x = 0; x < 120; ++x)
        img.setPixelColor(x, y, QColor((x * 3 + i * 13) % 256, (y * 5 + i * 7) % 256, (x + y + i * 29) % 256));
    QByteArray jpg;
    QBuffer buf(&jpg);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "JPG", 80);
    covers.push_back(jpg.toBase64().toStdString());
  }
  const char* styles[] = {"Techno", "House", "Minimal Techno", "Acid Techno", "Deep House"};
  mv::MusicCatalog c;
  c.source = "local_scan";
  for (int i = 0; i < 10000; ++i) {
    mv::LibraryEntry e;
    e.title = "Platte " + std::to_string(i);
    e.artist = "Künstlerin " + std::to_string(i % 900);
    e.label = "Label " + std::to_string(i % 60);
    e.catno = "CAT-" + std::to_string(i);
    e.year = std::to_string(1990 + i % 35);
    e.style = styles[i % 5];
    e.genre = "Electronic";
    e.key = std::to_string(i % 12 + 1) + (i % 2 ? "A" : "B");
    e.want = i * 7 % 5000;
    e.hype = (i % 100) / 100.0;
    e.price = 1.99;
    e.cover_b64 = covers[static_cast<size_t>(i) % covers.size()];
    e.keep_core_keys();
    c.entries.push_back(std::move(e));
  }
  if (!mv::save_catalog(c)) std::abort();
}

// The store in the late-career game's window on the parsed catalog.
struct StoreWindow : mvbench::PreparedShell {
  mv::MorvaneApp w;
  StoreWindow() {
    write_catalog_once();
    mv::load_catalog();  // the page's job has done this by the time it is visited again
    w.set_game(mvtest::late_career_game(), std::make_unique<mv::GameCalendar>(1));
    w.resize(1280, 800);
    w.show();
    flush_events();
  }
  mv::PageContext ctx() { return mv::PageContext{*w.gs(), *w.current_player(), w}; }
};

// One page switch to the store: its first search of the 10,000 entries and the first
// fifty cards with their stored covers, built, laid out and painted (target: below
// 16 ms, covers kept from the visit before).
void BM_PageSwitch(benchmark::State& state, const char* tab_id) {
  StoreWindow sw;
  const mv::PageContext ctx = sw.ctx();
  for (auto _ : state) {
    sw.w.set_page(mv::make_tab(tab_id, ctx, sw.w.stack()));
    sw.w.stack()->currentWidget()->repaint();
    flush_events();
  }
  state.counters["cards"] =
      static_cast<double>(sw.w.stack()->currentWidget()->findChildren<QWidget*>("store_card").size());
}
BENCHMARK_CAPTURE(BM_PageSwitch, store, "store")->Unit(benchmark::kMillisecond);

// A keystroke in the search field (it restarts the resting timer) and, once the keys
// rest, the search it starts: a new selection of the catalog and the first cards
// painted (target: below 16 ms).
void BM_StoreSearchKeystroke(benchmark::State& state) {
  StoreWindow sw;
  sw.w.set_page(mv::make_tab("store", sw.ctx(), sw.w.stack()));
  flush_events();
  auto* page = dynamic_cast<mv::StoreTab*>(sw.w.stack()->currentWidget());
  auto* field = page ? page->findChild<QLineEdit*>("store_query") : nullptr;
  if (!field) {
    state.SkipWithError("no store page");
    return;
  }
  const std::vector<QString> typed = {"p", "pl", "platte 1", "künstlerin 4", ""};
  size_t i = 0;
  for (auto _ : state) {
    field->setText(typed[i++ % typed.size()]);
    emit field->textEdited(field->text());
    page->do_search();  // what the resting timer runs
    page->repaint();
    flush_events();
  }
}
BENCHMARK(BM_StoreSearchKeystroke)->Unit(benchmark::kMillisecond);

// The catalog's load as the store's background job runs it: the file read, the covers
// cut out and the rest parsed (target: below 500 ms; it never holds the window).
void BM_StoreCatalogLoad(benchmark::State& state) {
  write_catalog_once();
  for (auto _ : state) {
    mv::forget_catalog_cache();
    auto c = mv::load_catalog();
    if (!c || c->entries.size() != 10000) {
      state.SkipWithError("catalog did not load");
      break;
    }
    benchmark::DoNotOptimize(c);
  }
}
BENCHMARK(BM_StoreCatalogLoad)->Unit(benchmark::kMillisecond);

}  // namespace
