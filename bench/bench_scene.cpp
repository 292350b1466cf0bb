// The market, profile and press pages built in the late-career game (ten years, three
// rivals, a full news feed and gig history): each switch to the page builds, lays out
// and paints it (target: below 16 ms each).
#include <benchmark/benchmark.h>

#include <QStackedWidget>
#include <memory>

#include "app/shell/morvane_app.h"
#include "bench_shell.h"
#include "data/player.h"
#include "late_career.h"
#include "pages/page_factory.h"
#include "systems/game_state.h"
#include "systems/gigs/calendar.h"

namespace {

using mvbench::flush_events;
using mvbench::switch_page_once;

void BM_PageSwitch(benchmark::State& state, const char* tab_id) {
  mvbench::LateCareerWindow window;
  mv::MorvaneApp& w = window.w;
  mv::Player& p = *w.current_player();
  w.resize(1280, 800);
  w.show();
  flush_events();
  const mv::PageContext ctx{*w.gs(), p, w};
  for (auto _ : state) benchmark::DoNotOptimize(switch_page_once(w, tab_id, ctx));
  state.counters["widgets"] = static_cast<double>(w.stack()->currentWidget()->findChildren<QWidget*>().size());
  state.counters["news"] = static_cast<double>(w.gs()->news_feed.size());
}
BENCHMARK_CAPTURE(BM_PageSwitch, markt, "markt")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PageSwitch, profil, "profil")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PageSwitch, presse, "presse")->Unit(benchmark::kMillisecond);

}  // namespace
