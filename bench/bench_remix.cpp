// The remix page built in the late-career game with 200 finished remixes, one being
// worked on and open requests (target: a switch below 16 ms), and one frame of the
// waveform canvas at 900 x 130 in the middle of a run (target: below 2 ms).
#include <benchmark/benchmark.h>

#include <QImage>
#include <QStackedWidget>
#include <memory>
#include <string>

#include "app/shell/morvane_app.h"
#include "bench_shell.h"
#include "data/player.h"
#include "late_career.h"
#include "pages/remix/wave_canvas.h"
#include "systems/game_state.h"
#include "systems/gigs/calendar.h"
#include "systems/music/remix.h"
#include "systems/music/remix_actions.h"
#include "systems/music/remix_waveform.h"

namespace {

using mvbench::flush_events;
using mvbench::prepare_shell;
using mvbench::switch_page_once;

mv::RemixOffer remix(int i, const std::string& status) {
  mv::RemixOffer o;
  o.id = "remix_bench_" + std::to_string(i);
  o.artist = "ARTIST " + std::to_string(i);
  o.track_name = "Track " + std::to_string(i);
  o.style = i % 2 ? "Techno" : "Deep House";
  o.orig_bpm = 120 + i % 20;
  o.fee = 800 + 10 * i;
  o.deadline = 500 + i;
  o.status = status;
  if (status == "completed") {
    o.grade = std::string(1, "SABCD"[i % 5]);
    o.quality = 60;
    o.streams_earned = 300 * i;
  }
  return o;
}

void BM_PageSwitch(benchmark::State& state, const char* tab_id) {
  mvbench::LateCareerWindow window;
  mv::MorvaneApp& w = window.w;
  mv::GameState& gs = *w.gs();
  mv::Player& p = *w.current_player();
  p.completed_remixes.clear();
  for (int i = 0; i < 200; ++i) p.completed_remixes.push_back(remix(i, "completed"));
  p.active_remix.reset();
  p.remix_offers = {remix(900, "open"), remix(901, "open"), remix(902, "open")};
  if (!mv::accept_remix(gs, p, "remix_bench_900").ok) {
    state.SkipWithError("no active remix");
    return;
  }
  w.resize(1280, 800);
  w.show();
  flush_events();
  const mv::PageContext ctx{gs, p, w};
  for (auto _ : state) benchmark::DoNotOptimize(switch_page_once(w, tab_id, ctx));
  state.counters["widgets"] = static_cast<double>(w.stack()->currentWidget()->findChildren<QWidget*>().size());
  state.counters["completed"] = static_cast<double>(p.completed_remixes.size());
}
BENCHMARK_CAPTURE(BM_PageSwitch, remix, "remix")->Unit(benchmark::kMillisecond);

// One frame of the canvas mid-run, with cuts in view.
void BM_WaveCanvasFrame(benchmark::State& state) {
  prepare_shell();
  mv::WaveCanvas canvas(mv::make_waveform(remix(1, "open")));
  canvas.resize(900, mv::WAVE_HEIGHT);
  double now = 0;
  canvas.set_clock([&now] { return now; });
  canvas.start();
  now += 3 * mv::WAVE_COUNTDOWN_MS;
  canvas.tick();
  // Into the middle of the waveform, cutting on the way.
  const mv::Waveform& wave = canvas.run().wave();
  while (canvas.run().scroll() < wave.real[7] - mv::WAVE_CUT_OFFSET) {
    now += mv::WAVE_TICK_MS;
    canvas.tick();
  }
  QImage frame(900, mv::WAVE_HEIGHT, QImage::Format_ARGB32_Premultiplied);
  for (auto _ : state) {
    canvas.render(&frame);
    benchmark::DoNotOptimize(frame.constBits());
  }
}
BENCHMARK(BM_WaveCanvasFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
