// The first load of a run with the dashboard's club video, as a player meets it: the
// media back end started and the window opened as the program does it, a moment in
// the start menu (argument: how long), then the late-career game with a gig booked
// loaded through the load dialog's path; the event loop runs on until the video
// shows (at most 15 s). The back end starts once per process, so only a run's first
// case of it says anything: run it alone
// (`--benchmark_filter='BM_FirstLoadVideo/menu_ms:0/'`). The bench's HOME is a fresh
// one each run, so GStreamer finds no plugin registry there and writes it, as on a
// player's first start (counter `cold`: the back end had not started before).
// Counters: `longest_gap_ms`, the longest stretch from the load's start to the video's
// first frame in which a timer of the window ticking every 10 ms could not run (the
// window did not answer); `load_ms`, the load's own call (the window cannot answer
// during it); `after_load_gap_ms`, the longest such stretch after the load's call
// (the video's start among it); `video_ms`, when the video showed, after the load's
// start.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "app/flows/game_flow.h"
#include "app/shell/morvane_app.h"
#include "bench_shell.h"
#include "data/player.h"
#include "dialogs/modal_runner.h"
#include "late_career.h"
#include "pages/dashboard/dashboard_tab.h"
#include "services/audio_backend.h"
#include "services/home_config.h"
#include "systems/game_state.h"
#include "systems/gigs/calendar.h"
#include "systems/save/save_files.h"
#include "ui/ui_timing.h"

namespace {

// Runs the event loop for `ms`, as the window's would while the player looks.
void run_events_for(qint64 ms) {
  QElapsedTimer clock;
  clock.start();
  while (clock.elapsed() < ms) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

void BM_FirstLoadVideo(benchmark::State& state) {
  const qint64 menu_ms = state.range(0);
  mvbench::ScopedHome home;
  mvbench::prepare_shell();
  {
    mv::Json keys = mv::Json::object();
    keys["hide_catalog_hint"] = true;  // the menu's hint would wait for a click
    mv::update_home_config(keys);
  }
  std::string save;
  {
    std::unique_ptr<mv::GameState> gs = mvtest::late_career_game();
    mv::Player& p = *gs->human();
    // A gig booked: the dashboard shows the club of the player's stage as its video.
    if (std::none_of(p.booking_offers.begin(), p.booking_offers.end(),
                     [](const mv::BookingOffer& o) { return o.accepted; })) {
      mv::BookingOffer o;
      o.id = "bench_gig";
      o.venue_name = "Bench Club";
      o.fee = 250;
      o.week = gs->current_week + 1;
      o.accepted = true;
      p.booking_offers.push_back(o);
    }
    const mv::GameCalendar calendar(gs->current_year());
    save = mv::save_game(*gs, &calendar, "Bench first load");
  }
  const bool cold = !mv::media_backend_started();
  double gap_ms = 0, after_gap_ms = 0, video_ms = 0, load_ms = 0;
  for (auto _ : state) {
    mv::start_media_backend();  // as the program starts it, before its window
    mv::MorvaneApp w;
    w.resize(1280, 800);
    w.show();
    mvbench::flush_events();
    run_events_for(menu_ms);
    QElapsedTimer since_tick;
    qint64 longest = 0;
    QTimer tick;
    tick.setInterval(10);
    qint64 longest_after = 0;  // after the load's call: the video's start, the pages' work
    bool after_load = false;
    QObject::connect(&tick, &QTimer::timeout, [&] {
      const qint64 gap = since_tick.restart();
      longest = std::max(longest, gap);
      if (after_load) longest_after = std::max(longest_after, gap);
    });
    QElapsedTimer clock;
    clock.start();
    since_tick.start();
    tick.start();
    mv::set_modal_runner(mv::accept_at_once);
    const bool loaded = mv::load_save_file(w.services(), save);
    load_ms = static_cast<double>(clock.elapsed());
    // The tick that ends the load's stretch still counts to the load.
    QTimer::singleShot(0, [&] { QTimer::singleShot(0, [&] { after_load = true; }); });
    if (!loaded) {
      mv::set_modal_runner({});
      state.SkipWithError("the save did not load");
      break;
    }
    const auto showing = [&w] {
      auto* dash = w.findChild<mv::DashboardTab*>();
      return dash && dash->showing_video();
    };
    while (!showing() && clock.elapsed() < 15000) {
      QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    video_ms = showing() ? static_cast<double>(clock.elapsed()) : -1;
    tick.stop();
    mv::set_modal_runner({});
    gap_ms = static_cast<double>(std::max(longest, since_tick.elapsed()));
    after_gap_ms = static_cast<double>(std::max(longest_after, since_tick.elapsed()));
    w.tutorial().active = false;
  }
  mvbench::flush_events();
  state.counters["longest_gap_ms"] = gap_ms;
  state.counters["video_ms"] = video_ms;
  state.counters["load_ms"] = load_ms;
  state.counters["after_load_gap_ms"] = after_gap_ms;
  state.counters["cold"] = cold;
}
BENCHMARK(BM_FirstLoadVideo)->ArgName("menu_ms")->Arg(0)->Arg(2000)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
