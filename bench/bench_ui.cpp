#include <benchmark/benchmark.h>

#include <QApplication>
#include <QStackedWidget>
#include <algorithm>
#include <memory>
#include <string_view>

#include "app/home_config.h"
#include "app/modal_runner.h"
#include "app/morvane_app.h"
#include "app/styles.h"
#include "app/ui_timing.h"
#include "base/json_io.h"
#include "base/rng.h"
#include "data/player.h"
#include "systems/calendar.h"
#include "systems/game_state.h"
#include "systems/network.h"
#include "systems/save/save_files.h"
#include "systems/sim_driver.h"
#include "systems/stats.h"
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

// A game ten years in, with three rivals, and a human with a record library of 500
// records: what a page is built from late in a long career.
std::unique_ptr<mv::GameState> ten_year_game() {
  mv::rng().seed(11);
  mv::SimOptions opt;
  opt.rivals = 3;
  auto gs = mv::new_sim_game(opt);
  mv::Player& p = *gs->current_player();
  const char* styles[] = {"Techno", "House", "Minimal", "Acid", "Deep House", "Industrial"};
  for (int i = 0; i < 500; ++i) {
    mv::LibraryEntry e;
    e.id = "bench" + std::to_string(i);
    e.title = "Record " + std::to_string(i);
    e.artist = "Artist " + std::to_string(i % 40);
    e.style = styles[i % 6];
    e.genre = "Electronic";
    e.key = std::to_string(i % 12 + 1) + (i % 2 ? "A" : "B");
    e.bpm = 118.0 + i % 30;
    e.energy = 0.6;
    p.music_library.push_back(std::move(e));
  }
  mv::play_sim_weeks(*gs, 520, opt);
  gs->phase = "playing";
  return gs;
}

// One page switch: the page on show is dropped and the page of the tab id is built
// from the page context, laid out and painted (target: below 16 ms each). The page
// goes through the page replacement that the rebuild uses, without the badge and
// navigation bookkeeping. The player has accepted gigs and open offers, so the booking
// page lists both and the dashboard shows the club.
// One page switch: the page built into the window, painted and its events handled
// (a function of its own, so an instruction profiler can count exactly this).
[[gnu::noinline]] QWidget* switch_page_once(mv::MorvaneApp& w, const char* tab_id, const mv::PageContext& ctx) {
  w._set_page(mv::make_tab(tab_id, ctx, w.stack()));
  w.stack()->currentWidget()->repaint();
  flush_events();
  return w.stack()->currentWidget();
}

// Twenty contacts, every other one known with its relationship spread over the range:
// the network page's lists late in a career.
void give_contacts(mv::Player& p) {
  mv::init_network_for_player(p);
  mv::NetworkSystem& net = *mv::get_network(p);
  while (net.npcs.size() < 20) mv::generate_npcs(net, static_cast<int>(std::min<size_t>(8, 20 - net.npcs.size())));
  for (size_t i = 0; i < net.npcs.size(); i += 2) {
    net.npcs[i].unlocked = true;
    net.npcs[i].relationship = static_cast<int>(i * 10) - 90;
  }
}

void BM_PageSwitch(benchmark::State& state, const char* tab_id) {
  prepare_shell();
  mv::MorvaneApp w;
  w.set_game(ten_year_game(), std::make_unique<mv::GameCalendar>(1));
  mv::Player& p = *w.current_player();
  mv::SimOptions opt;
  mv::accept_offers_simply(*w.gs(), p, opt);
  if (std::string_view(tab_id) == "netzwerk") give_contacts(p);
  w.resize(1280, 800);
  w.show();
  flush_events();
  const mv::PageContext ctx{*w.gs(), p, w};
  for (auto _ : state) benchmark::DoNotOptimize(switch_page_once(w, tab_id, ctx));
  state.counters["widgets"] = static_cast<double>(w.stack()->currentWidget()->findChildren<QWidget*>().size());
  state.counters["offers"] = static_cast<double>(p.booking_offers.size());
  state.counters["records"] = static_cast<double>(p.music_library.size());
}
BENCHMARK_CAPTURE(BM_PageSwitch, dashboard, "dashboard")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PageSwitch, booking, "booking")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PageSwitch, plan, "plan")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PageSwitch, production, "produktion")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PageSwitch, set_planner, "set")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PageSwitch, netzwerk, "netzwerk")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PageSwitch, endgame, "endgame")->Unit(benchmark::kMillisecond);

// One whole end of the week in the window with three rivals: preview, animation, the
// week's gigs and their results, the weekly step with its autosave every fourth week,
// the summary, the popups, the new week and the dashboard, every dialog accepted as
// soon as it shows and every delay at zero length (target: below 100 ms, and the wall
// time within 1.3x of the CPU time: nothing waits). Once at the start of a new game,
// once ten years into one.
void BM_WeekEnd(benchmark::State& state, bool ten_years) {
  prepare_shell();
  mv::set_ui_time_scale(0);
  mv::set_modal_runner(mv::accept_at_once);
  mv::install_autosave();
  {
    mv::MorvaneApp w;
    mv::SimOptions opt;
    opt.rivals = 3;
    w.set_game(ten_years ? ten_year_game() : mv::new_sim_game(opt), std::make_unique<mv::GameCalendar>(1));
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
  mv::set_autosave_writer({});
  mv::set_modal_runner({});
  mv::set_ui_time_scale(1);
}
BENCHMARK_CAPTURE(BM_WeekEnd, new_game, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_WeekEnd, ten_years, true)->Unit(benchmark::kMillisecond);

}  // namespace
