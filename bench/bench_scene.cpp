// The market, profile and press pages built in the late-career game (ten years, three
// rivals, a full news feed and gig history): each switch to the page builds, lays out
// and paints it (target: below 16 ms each).
#include <benchmark/benchmark.h>

#include <QStackedWidget>
#include <memory>

#include "app/morvane_app.h"
#include "bench_shell.h"
#include "data/player.h"
#include "late_career.h"
#include "systems/calendar.h"
#include "systems/game_state.h"
#include "tabs/tab_factory.h"

namespace {

using mvbench::flush_events;
using mvbench::prepare_shell;

// One switch to the page: built into the window, painted, its events handled.
[[gnu::noinline]] QWidget* switch_page_once(mv::MorvaneApp& w, const char* tab_id, const mv::PageContext& ctx) {
  w.set_page(mv::make_tab(tab_id, ctx, w.stack()));
  w.stack()->currentWidget()->repaint();
  flush_events();
  return w.stack()->currentWidget();
}

void BM_PageSwitch(benchmark::State& state, const char* tab_id) {
  prepare_shell();
  mv::MorvaneApp w;
  w.set_game(mvtest::late_career_game(), std::make_unique<mv::GameCalendar>(1));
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
