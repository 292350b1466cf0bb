// The editor's gear, software, clubs and random-events pages built from full lists
// (50 custom rows per list, 100 clubs): each build reads its file, fills its tables,
// lays out and paints once (target: below 16 ms each).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>

#include "base/json_io.h"
#include "base/lang.h"
#include "base/paths.h"
#include "bench_shell.h"
#include "data/world.h"
#include "editor/editor_pages.h"
#include "systems/editor/editor_content.h"

namespace {

void write_lists() {
  mv::Json gear = mv::Json::array(), sw = mv::Json::array(), events = mv::Json::array(), clubs = mv::Json::array();
  for (const char* cat : {"dj", "prod"}) {
    mv::Json rows = mv::Json::array();
    for (int i = 0; i < 50; ++i) rows.push_back(mv::new_gear_row(rows, cat));
    for (auto& r : rows) gear.push_back(r);
  }
  for (int i = 0; i < 50; ++i) sw.push_back(mv::new_software_row(sw));
  for (int i = 0; i < 50; ++i) events.push_back(mv::new_event_row(events));
  const auto& cities = mv::WORLD_CITIES();
  for (int i = 0; i < 100; ++i) {
    mv::ClubForm f;
    f.city_id = cities[static_cast<size_t>(i) % cities.size()].id;
    f.id = "club " + std::to_string(i);
    f.name = "Club " + std::to_string(i);
    f.styles = {"Techno", "House", "Minimal", "Goa"};
    clubs.push_back(mv::club_row_from_form(f));
  }
  mv::write_json_file(mv::userdata_path(mv::EQUIPMENT_FILE), gear);
  mv::write_json_file(mv::userdata_path(mv::SOFTWARE_FILE), sw);
  mv::write_json_file(mv::userdata_path(mv::EVENTS_FILE), events);
  mv::write_json_file(mv::userdata_path(mv::CLUBS_FILE), clubs);
}

void BM_EditorContentPage(benchmark::State& state, std::function<mv::editor::EditorPage*()> build) {
  // The lists live in a HOME of this benchmark's own: left in the shared one, a
  // hundred gear rows stood in the shop of every page benchmark after it.
  mvbench::ScopedHome home;
  QDir().mkpath(QString::fromStdString(home.userdata()));
  mv::load_language("de");
  write_lists();
  // The editor's dialog carries the style sheet; its pages inherit it.
  QWidget dialog;
  dialog.setStyleSheet(mv::editor::editor_style_sheet());
  dialog.resize(1200, 720);
  for (auto _ : state) {
    std::unique_ptr<mv::editor::EditorPage> page(build());
    page->setParent(&dialog);
    page->resize(1200, 720);
    QPixmap shot = page->grab();
    benchmark::DoNotOptimize(shot);
  }
}

BENCHMARK_CAPTURE(BM_EditorContentPage, dj, [] {
  return mv::editor::equipment_page("dj");
})->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_EditorContentPage, sw, [] { return mv::editor::software_page(); })->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_EditorContentPage, clubs, [] { return mv::editor::clubs_page(); })->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_EditorContentPage, events, [] {
  return mv::editor::events_page();
})->Unit(benchmark::kMillisecond);

}  // namespace
