// The calendar page built in the late-career game: each switch to the page builds,
// lays out and paints it (target: below 16 ms). The player holds three residencies
// (an entry in each of the eighteen weeks), two journeys, six away gigs of which three
// lack their journey, four remix offers and two demos awaiting an answer.
#include <benchmark/benchmark.h>

#include <QStackedWidget>
#include <memory>

#include "app/shell/morvane_app.h"
#include "bench_shell.h"
#include "calendar_records.h"
#include "data/player.h"
#include "late_career.h"
#include "pages/page_factory.h"
#include "systems/game_state.h"
#include "systems/gigs/calendar.h"
#include "systems/gigs/calendar_view.h"

namespace {

using mvbench::flush_events;
using mvbench::switch_page_once;

void BM_PageSwitch(benchmark::State& state, const char* tab_id) {
  mvbench::LateCareerWindow window;
  mv::MorvaneApp& w = window.w;
  mv::GameState& gs = *w.gs();
  mv::Player& p = *w.current_player();
  mvtest::add_calendar_records(p, gs.current_week);
  w.resize(1280, 800);
  w.show();
  flush_events();
  const mv::PageContext ctx{gs, p, w};
  for (auto _ : state) benchmark::DoNotOptimize(switch_page_once(w, tab_id, ctx));
  const mv::AgendaView agenda = mv::calendar_agenda(gs, p);
  size_t entries = 0;
  for (const mv::AgendaWeek& week : agenda.weeks) entries += week.items.size();
  const mv::CalendarTasks tasks = mv::calendar_tasks(gs, p);
  state.counters["widgets"] = static_cast<double>(w.stack()->currentWidget()->findChildren<QWidget*>().size());
  state.counters["weeks"] = static_cast<double>(agenda.weeks.size());
  state.counters["entries"] = static_cast<double>(entries);
  state.counters["tasks"] = static_cast<double>(tasks.urgent.size() + tasks.soon.size() + tasks.ongoing.size());
}
BENCHMARK_CAPTURE(BM_PageSwitch, kalender, "kalender")->Unit(benchmark::kMillisecond);

// What the page asks of the core on each build: the agenda and the task list.
void BM_CalendarView(benchmark::State& state) {
  const std::unique_ptr<mv::GameState> gs = mvtest::late_career_game();
  mv::Player& p = *gs->current_player();
  mvtest::add_calendar_records(p, gs->current_week);
  for (auto _ : state) {
    benchmark::DoNotOptimize(mv::calendar_agenda(*gs, p));
    benchmark::DoNotOptimize(mv::calendar_tasks(*gs, p));
  }
}
BENCHMARK(BM_CalendarView)->Unit(benchmark::kMillisecond);

}  // namespace
