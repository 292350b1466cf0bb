// The mixtape and residency pages built in the late-career game: each switch to the
// page builds, lays out and paints it (target: below 16 ms each). The mixtape page
// shows a collection of 500 records, 30 saved mixtapes and 12 applications; the
// residency page 3 running contracts and 50 clubs of the user's own on offer.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QStackedWidget>
#include <string>

#include "base/json_io.h"
#include "base/paths.h"
#include "bench_shell.h"
#include "data/player.h"
#include "data/world.h"
#include "systems/career/residency/residency.h"
#include "systems/game_state.h"

namespace {

using mvbench::flush_events;
using mvbench::switch_page_once;

// Fifty clubs of the user's own, every one open to the player.
void write_user_clubs() {
  mv::Json clubs = mv::Json::array();
  for (int i = 0; i < 50; ++i)
    clubs.push_back({{"city_id", "berlin"},
                     {"id", "bench_club_" + std::to_string(i)},
                     {"name", "Bench Club " + std::to_string(i)},
                     {"min_rep", 0},
                     {"_custom", true}});
  QDir().mkpath(QString::fromStdString(mv::userdata_path()));
  mvbench::write_settled_json(mv::userdata_path("custom_clubs.json"), clubs);
}

void BM_PageSwitch(benchmark::State& state, const char* tab_id) {
  // The clubs live in a HOME of this benchmark's own: left in the shared one, they
  // would stand in every page benchmark after it.
  mvbench::ScopedHome home;
  write_user_clubs();
  mvbench::LateCareerWindow window;
  mv::MorvaneApp& w = window.w;
  mv::GameState& gs = *w.gs();
  mv::Player& p = *w.current_player();
  if (p.music_library.size() < 500 || p.mixtapes.empty()) {
    state.SkipWithError("the late-career game has no records or no mixtape");
    return;
  }
  // 30 mixtapes; 12 applications, four of them still waiting for a mixtape.
  while (p.mixtapes.size() < 30) {
    mv::SavedMixtape m = p.mixtapes.front();
    m.id = "bench_mix_" + std::to_string(p.mixtapes.size());
    m.name = "Bench Tape " + std::to_string(p.mixtapes.size());
    p.mixtapes.push_back(std::move(m));
  }
  const char* statuses[] = {"open", "pending", "rejected", "invited", "probeset", "rejected"};
  for (int i = static_cast<int>(p.resident_applications.size()); i < 12; ++i) {
    mv::ResidentApplication a;
    a.club_id = "bench_app_" + std::to_string(i);
    a.club_name = "Applied Club " + std::to_string(i);
    a.status = statuses[i % 6];
    if (a.status != "open") a.mixtape = p.mixtapes[static_cast<size_t>(i)];
    p.resident_applications.push_back(std::move(a));
  }
  // Three running residencies.
  for (int i = static_cast<int>(p.resident_contracts.size()); i < 3; ++i)
    p.resident_contracts.push_back(mv::Json{
        {"club_id", "bench_contract_" + std::to_string(i)},
        {"club_name", "Contract Club " + std::to_string(i)},
        {"fee", 300 + 50 * i},
        {"since_week", 100 + i}}.get<mv::ResidentContract>());
  w.resize(1280, 800);
  w.show();
  flush_events();
  const mv::PageContext ctx{gs, p, w};
  for (auto _ : state) benchmark::DoNotOptimize(switch_page_once(w, tab_id, ctx));
  state.counters["widgets"] = static_cast<double>(w.stack()->currentWidget()->findChildren<QWidget*>().size());
  state.counters["records"] = static_cast<double>(p.music_library.size());
  state.counters["mixtapes"] = static_cast<double>(p.mixtapes.size());
  state.counters["applications"] = static_cast<double>(p.resident_applications.size());
  state.counters["contracts"] = static_cast<double>(p.resident_contracts.size());
  state.counters["clubs"] = static_cast<double>(mv::available_resident_clubs(p).size());
}
BENCHMARK_CAPTURE(BM_PageSwitch, mixtape, "mixtape")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PageSwitch, resident, "resident")->Unit(benchmark::kMillisecond);

}  // namespace
