// Page switches as a player makes them: through the window's own navigation (the
// navigation bar's signal, the window's switch with its badge and bar bookkeeping),
// in the window of the late-career game, each switch coming from another page.
// Every page of the navigation table is timed, the credits and the booking page with
// the late career's offers among them (target: below 16 ms each).
#include <benchmark/benchmark.h>

#include <QStackedWidget>
#include <string>
#include <string_view>

#include "app/shell/morvane_app.h"
#include "app/shell/navbar.h"
#include "bench_shell.h"
#include "data/player.h"
#include "pages/page_table.h"
#include "systems/game_state.h"

namespace {

using mvbench::open_window;

// A click in the navigation: the bar names the page, the window builds and shows it,
// and the next frame is painted.
[[gnu::noinline]] QWidget* navigate(mv::MorvaneApp& w, const char* tab_id) {
  emit w.navbar()->sig_tab(QString::fromUtf8(tab_id));
  mvbench::settle_and_paint(w.stack()->currentWidget());
  return w.stack()->currentWidget();
}

void BM_NavigateTo(benchmark::State& state, const char* tab_id) {
  mvbench::LateCareerWindow window;
  mv::MorvaneApp& w = window.w;
  open_window(w);
  // Each switch comes from another page, as a player's does.
  const char* from = std::string_view(tab_id) == "dashboard" ? "plan" : "dashboard";
  for (auto _ : state) {
    state.PauseTiming();
    navigate(w, from);
    state.ResumeTiming();
    benchmark::DoNotOptimize(navigate(w, tab_id));
  }
  const mv::Player& p = *w.current_player();
  state.counters["widgets"] = static_cast<double>(w.stack()->currentWidget()->findChildren<QWidget*>().size());
  state.counters["offers"] = static_cast<double>(p.booking_offers.size());
}

// One case for every page of the navigation, in the page table's order: a page added
// to the table is timed with the others.
const bool kRegistered = [] {
  for (const mv::PageRow& row : mv::page_table()) {
    if (row.group == mv::PageGroup::Hidden) continue;
    benchmark::RegisterBenchmark((std::string("BM_NavigateTo/") + row.id).c_str(), BM_NavigateTo, row.id)
        ->Unit(benchmark::kMillisecond);
  }
  return true;
}();

}  // namespace
