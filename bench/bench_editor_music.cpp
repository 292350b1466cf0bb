// The editor's music catalog page over a catalog of ten thousand entries with their
// covers: opening it (reading the file, building the page with the loading window's
// progress, laying out and painting; target below 250 ms), the same through the
// editor's own window as a player opens it, and one keystroke in its
// search field (refilling the shown list and painting; target below 16 ms).
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QLineEdit>
#include <QTableView>
#include <memory>
#include <string>

#include "base/rng.h"
#include "editor/catalog_table_model.h"
#include "editor/editor_dialog.h"
#include "editor/editor_kit.h"
#include "editor/music_page.h"
#include "systems/music/catalog.h"

namespace {

constexpr int kEntries = 10000;

void flush_events() {
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QCoreApplication::processEvents();
}

// Written once per run into the benchmark's temporary HOME.
void ensure_catalog() {
  static const bool written = [] {
    mv::LocalRng gen(11);
    std::string cover(8000, 'A');  // about the size of a small cover in Base64
    for (char& ch : cover) ch = static_cast<char>('A' + gen.randint(0, 25));
    mv::MusicCatalog c;
    c.source = "local_scan";
    c.scan_dir = "/home/player/Music";
    for (int i = 0; i < kEntries; ++i) {
      mv::LibraryEntry e;
      e.title = "Track Nummer " + std::to_string(i);
      e.artist = "Künstler " + std::to_string(i % 700);
      e.label = "Label " + std::to_string(i % 90);
      e.year = std::to_string(1995 + i % 30);
      e.style = i % 2 ? "Techno" : "Deep House";
      e.genre = "Electronic";
      e.bpm = 120.0 + static_cast<double>(i % 40);
      e.hype = 0.8;
      e.price = 9.99;
      e.cover_b64 = cover;
      e.id = std::to_string(10000000 + i);
      c.entries.push_back(std::move(e));
    }
    return mv::save_catalog(c);
  }();
  (void)written;
}

std::unique_ptr<mv::editor::MusicPage> show_page(const mv::editor::Progress& progress) {
  auto page = std::make_unique<mv::editor::MusicPage>(progress);
  page->setStyleSheet(mv::editor::editor_style_sheet());
  page->resize(1360, 740);
  page->show();
  page->repaint();
  flush_events();
  return page;
}

// The page built as the editor opens it. Argument 0: the catalog already parsed, as the
// game holds it once it has read the file; 1: the file parsed afresh each time.
void BM_EditorOpen(benchmark::State& state) {
  ensure_catalog();
  const bool cold = state.range(0) != 0;
  mv::load_catalog();
  int reports = 0;
  const mv::editor::Progress progress = [&reports](int, const QString&) { ++reports; };
  size_t rows = 0;
  for (auto _ : state) {
    if (cold) mv::forget_catalog_cache();
    auto page = show_page(progress);
    rows = page->catalog().size();
    benchmark::DoNotOptimize(page.get());
  }
  state.counters["entries"] = static_cast<double>(rows);
  state.counters["reports"] = static_cast<double>(reports) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_EditorOpen)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The editor as a new player opens it after the first scan: the window, the loading
// window with its progress, the catalog parsed afresh and the first page painted.
void BM_EditorOpenWindow(benchmark::State& state) {
  ensure_catalog();
  size_t rows = 0;
  for (auto _ : state) {
    mv::forget_catalog_cache();
    mv::editor::EditorDialog d(nullptr);
    d.show();
    d.open_first_page();
    d.repaint();
    flush_events();
    if (auto* page = dynamic_cast<mv::editor::MusicPage*>(d.built_page(0))) rows = page->catalog().size();
  }
  state.counters["entries"] = static_cast<double>(rows);
}
BENCHMARK(BM_EditorOpenWindow)->Unit(benchmark::kMillisecond);

// One keystroke in the search field: the shown list refilled and the table painted.
void BM_EditorSearchKeystroke(benchmark::State& state) {
  ensure_catalog();
  auto page = show_page({});
  const QString texts[] = {"nummer 12", "nummer 1", "künstler 4", ""};
  size_t i = 0;
  for (auto _ : state) {
    page->search_field()->setText(texts[i++ % 4]);
    page->table()->repaint();
    flush_events();
  }
  state.counters["entries"] = static_cast<double>(page->catalog().size());
}
BENCHMARK(BM_EditorSearchKeystroke)->Unit(benchmark::kMillisecond);

}  // namespace
