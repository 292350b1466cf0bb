#include <benchmark/benchmark.h>

#include <QApplication>
#include <QStackedWidget>
#include <algorithm>
#include <memory>

#include "app/home_config.h"
#include "app/modal_runner.h"
#include "app/morvane_app.h"
#include "app/styles.h"
#include "app/ui_timing.h"
#include "data/player.h"
#include "base/json_io.h"
#include "systems/calendar.h"
#include "systems/game_state.h"
#include "systems/sim_driver.h"
#include "tabs/tab_factory.h"

namespace {

// The window as the program starts it: theme loaded, application style sheet in
// place, the agreement accepted before.
void prepare_shell() {
  static bool done = false;
  if (done) return;
  done = true;
  mv::Json keys = mv::Json::object();
  keys["eula_accepted"] = true;
  mv::update_home_config(keys);
  mv::install_font_substitutions();
  mv::load_theme();
  mv::set_scale(1.0);
  mv::freeze_screen_palette();
  qApp->setStyleSheet(mv::app_style_sheet());
}

void flush_events() {
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QCoreApplication::processEvents();
}

// Constructing the main window and showing the start page (target: below 500 ms).
void BM_Startup(benchmark::State& state) {
  prepare_shell();
  for (auto _ : state) {
    auto w = std::make_unique<mv::MorvaneApp>();
    w->resize(1280, 800);
    w->show();
    QCoreApplication::processEvents();
    benchmark::DoNotOptimize(w->stack()->currentWidget());
    state.PauseTiming();
    w.reset();
    flush_events();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_Startup)->Unit(benchmark::kMillisecond);

// One page switch: the page on show is dropped and the next page (the production page
// among them) is built from the page context, laid out and painted (target: below 16 ms). The page goes through the
// page replacement that the rebuild uses, without the badge and navigation bookkeeping.
void BM_PageSwitch(benchmark::State& state) {
  prepare_shell();
  mv::MorvaneApp w;
  mv::SimOptions opt;
  opt.rivals = 0;
  w.set_game(mv::new_sim_game(opt), std::make_unique<mv::GameCalendar>(1));
  w.resize(1280, 800);
  w.show();
  flush_events();
  const mv::PageContext ctx{*w.gs(), *w.current_player(), w};
  // Argument 0: the week's pages; 1: the production page alone.
  const std::vector<const char*> ids = state.range(0) == 1 ? std::vector<const char*>{"produktion"}
                                                             : std::vector<const char*>{"dashboard", "booking"};
  size_t i = 0;
  for (auto _ : state) {
    w._set_page(mv::make_tab(ids[i++ % ids.size()], ctx));
    flush_events();
    benchmark::DoNotOptimize(w.stack()->currentWidget());
  }
}
BENCHMARK(BM_PageSwitch)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// One whole end of the week in the window with three rivals: preview, animation, the
// week's gigs and their results, the weekly step, the summary, the popups, the new
// week and the dashboard, every dialog accepted as soon as it shows and every delay
// at zero length (target: below 100 ms).
void BM_WeekEnd(benchmark::State& state) {
  prepare_shell();
  mv::set_ui_time_scale(0);
  mv::set_modal_runner(mv::accept_at_once);
  {
    mv::MorvaneApp w;
    mv::SimOptions opt;
    opt.rivals = 3;
    w.set_game(mv::new_sim_game(opt), std::make_unique<mv::GameCalendar>(1));
    w.set_bars_visible(true);
    w.tutorial().active = false;
    w.resize(1280, 800);
    w.show();
    w.switch_tab("dashboard", true);
    flush_events();
    for (auto _ : state) {
      state.PauseTiming();
      mv::Player& p = *w.current_player();
      mv::accept_offers_simply(*w.gs(), p, opt);
      p.money = std::max(p.money, 5000.0);  // keep the game running however long it is measured
      state.ResumeTiming();
      w._end_week();
      flush_events();
    }
    benchmark::DoNotOptimize(w.gs()->current_week);
  }
  flush_events();
  mv::set_modal_runner({});
  mv::set_ui_time_scale(1);
}
BENCHMARK(BM_WeekEnd)->Unit(benchmark::kMillisecond);

}  // namespace
