// The editor: going back to a page already built (it is shown as it was left, nothing
// is read or built again), with well-filled user lists.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdlib>
#include <string>

#include "base/json_io.h"
#include "base/paths.h"
#include "bench_shell.h"
#include "editor/editor_dialog.h"

namespace {

// 50 rows in each user list, 100 clubs and 30 styles in a fresh user-data folder.
void write_user_lists(const std::string& dir) {
  // Set before any userdata_path call below, so that the five files land in this folder and not in
  // the one used until now.
  mv::set_userdata_dir_override(dir);
  mv::Json gear = mv::Json::array(), sw = mv::Json::array(), events = mv::Json::array();
  mv::Json clubs = mv::Json::array(), styles = mv::Json::array();
  for (int i = 0; i < 50; ++i) {
    const std::string n = std::to_string(i);
    // The category alternates with the row number: row 0 is "prod", row 1 is "dj", which makes 25
    // rows of each.
    gear.push_back({{"id", "custom_dj_" + n},
                    {"name", "Deck " + n},
                    {"cat", i % 2 ? "dj" : "prod"},
                    {"price", 100 + i},
                    {"quality", 0.5}});
    sw.push_back({{"id", "custom_sw_" + n}, {"name", "Tool " + n}, {"monthly", 5}, {"onetime", 100}});
    events.push_back({{"id", "custom_ev_" + n}, {"text", "Event " + n}, {"prob", 0.02}, {"money", 250}});
  }
  for (int i = 0; i < 100; ++i)
    clubs.push_back({{"id", "club_" + std::to_string(i)},
                     {"name", "Club " + std::to_string(i)},
                     {"city", "berlin"},
                     {"capacity", 300},
                     {"fee", 350}});
  for (int i = 0; i < 30; ++i)
    styles.push_back({{"name", "Style " + std::to_string(i)}, {"bpm_lo", 120}, {"bpm_hi", 130}, {"aliases", "a, b"}});
  mv::write_json_file(mv::userdata_path("custom_equipment.json"), gear);
  mv::write_json_file(mv::userdata_path("custom_software.json"), sw);
  mv::write_json_file(mv::userdata_path("custom_events.json"), events);
  mv::write_json_file(mv::userdata_path("custom_clubs.json"), clubs);
  mv::write_json_file(mv::userdata_path("custom_styles.json"), styles);
}

// Times only the return to a page: the lists are written and each page is visited once before the
// loop starts.
void BM_EditorPageSwitch(benchmark::State& state) {
  mvbench::ScopedHome home;
  write_user_lists(home.userdata());
  // Declared after home, so the dialog is destroyed first, while the temporary home still stands.
  mv::editor::EditorDialog d(nullptr);
  d.show();
  d.open_first_page();
  const int pages = static_cast<int>(mv::editor::editor_page_table().size());
  for (int i = 0; i < pages; ++i) d.switch_to(i);
  // Handles what the first visits left queued, which would otherwise count towards the first timed
  // switch.
  QCoreApplication::processEvents();
  int next = 0;
  for (auto _ : state) {
    d.switch_to(next);
    QCoreApplication::processEvents();  // the page painted
    // Steps of four, wrapping at the page count. With 9 pages the order is 0, 4, 8, 3, 7, 2, 6, 1,
    // 5; with 10 it is 0, 4, 8, 2, 6 and round again.
    next = (next + 4) % pages;
  }
  // Fixed text: change it together with the loop bounds in write_user_lists.
  state.SetLabel("built pages, 50 rows per list, 100 clubs, 30 styles");
}
BENCHMARK(BM_EditorPageSwitch)->Unit(benchmark::kMillisecond);

}  // namespace
