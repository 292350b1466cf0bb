// The events page built in the late-career game with 30 played and 3 planned events:
// each switch to the page builds, lays out and paints it (target: below 16 ms).
#include <benchmark/benchmark.h>

#include <QStackedWidget>
#include <memory>
#include <string>

#include "app/shell/morvane_app.h"
#include "bench_shell.h"
#include "data/player.h"
#include "late_career.h"
#include "pages/page_factory.h"
#include "systems/game_state.h"
#include "systems/gigs/calendar.h"
#include "systems/gigs/own_events.h"

namespace {

using mvbench::flush_events;
using mvbench::switch_page_once;

// Replaces the player's events with `played` nights behind and `planned` ahead.
void fill_events(mv::Player& p, int week, int played, int planned) {
  static const char* results[] = {"GREAT", "OK", "WEAK", "PROBLEM"};
  p.planned_events.clear();
  for (int i = 0; i < played; ++i) {
    mv::PlannedEvent e = mv::make_planned_event(i % 2 ? "open_air" : "club_night", p, week - 30 + i, std::nullopt,
                                                std::string("Techno"));
    e.status = mv::EVENT_PLAYED;
    e.result = results[i % 4];
    e.profit = (i % 3 == 0 ? -1.0 : 1.0) * (150.0 + 37.0 * i);
    p.planned_events.push_back(std::move(e));
  }
  for (int i = 0; i < planned; ++i)
    p.planned_events.push_back(mv::make_planned_event(i == 2 ? "festival" : "rave", p, week - i,
                                                      *mv::find_support_act("SCENE DJ"), std::string("House")));
}

void BM_PageSwitch(benchmark::State& state, const char* tab_id) {
  mvbench::LateCareerWindow window;
  mv::MorvaneApp& w = window.w;
  mv::GameState& gs = *w.gs();
  mv::Player& p = *w.current_player();
  p.stage = 4;  // every format offered
  fill_events(p, gs.current_week, 30, 3);
  w.resize(1280, 800);
  w.show();
  flush_events();
  const mv::PageContext ctx{gs, p, w};
  for (auto _ : state) benchmark::DoNotOptimize(switch_page_once(w, tab_id, ctx));
  state.counters["widgets"] = static_cast<double>(w.stack()->currentWidget()->findChildren<QWidget*>().size());
  state.counters["events"] = static_cast<double>(p.planned_events.size());
}
BENCHMARK_CAPTURE(BM_PageSwitch, events, "events")->Unit(benchmark::kMillisecond);

}  // namespace
