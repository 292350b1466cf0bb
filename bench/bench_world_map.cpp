// The world map page in the late-career game, with reputation in every city, two
// journeys planned and three gigs accepted abroad, in a 1280 × 800 window:
// - weltkarte: a switch to the page (built, laid out, painted); target below 16 ms. The
//   first switch of the run is reported as the counter first_visit_ms (the picture
//   then loads off the interface thread; BM_WorldMapFirstVisit below times it);
// - a zoom step, a click on a city and one frame of a drag, each at the zooms 0.25,
//   0.5, 1, 2 and 4 (the argument, in hundredths); target below 16 ms each.
// The counter picture_mb is what the decoded map pictures hold.
//
// Read BM_WeeklyStep/20 beside these: the host's speed swings, and the targets hold
// at its fast speed.
#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QEventLoop>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStackedWidget>
#include <memory>

#include "app/shell/morvane_app.h"
#include "base/paths.h"
#include "bench_shell.h"
#include "data/player.h"
#include "data/world.h"
#include "late_career.h"
#include "pages/page_factory.h"
#include "pages/world_map/world_map_picture.h"
#include "pages/world_map/world_map_tab.h"
#include "pages/world_map/world_map_view.h"
#include "systems/game_state.h"
#include "systems/gigs/calendar.h"
#include "systems/world/travel.h"
#include "systems/world/travel_mechanics.h"
#include "systems/world/world_map.h"

namespace {

using mvbench::flush_events;
using mvbench::switch_page_once;

// A mouse event sent to the map as the window would deliver it.
void send_mouse(QWidget* w, QEvent::Type type, QPoint pos, Qt::MouseButton button, Qt::MouseButtons buttons) {
  QMouseEvent e(type, QPointF(pos), QPointF(w->mapToGlobal(pos)), button, buttons, Qt::NoModifier);
  QCoreApplication::sendEvent(w, &e);
}

// The window with the late-career game and the map's records.
struct MapWindow : mvbench::PreparedShell {
  mv::MorvaneApp w;
  mv::GameState* gs = nullptr;
  mv::Player* p = nullptr;

  MapWindow() {
    w.set_game(mvtest::late_career_game(), std::make_unique<mv::GameCalendar>(1));
    gs = w.gs();
    p = w.current_player();
    p->stage = 4;
    mv::init_travel(*p);
    p->city_rep.emplace();
    int n = 0;
    for (const mv::CityRow& c : mv::WORLD_CITIES()) p->city_rep->reps[c.id] = (n++ * 17) % 100;
    const std::string from = p->current_city.value_or(mv::HOME_CITY);
    for (const char* to : {"tokyo", "new_york"})
      if (auto route = mv::find_route(from, to, mv::travel::PAGE_MAX_STOPS))
        mv::plan_travel(*p, to, gs->current_week + 3, *route);
    for (const char* city : {"london", "paris", "wien"}) {
      mv::BookingOffer o;
      o.accepted = true;
      o.city_id = city;
      o.week = gs->current_week + 2;
      p->booking_offers.push_back(o);
    }
    w.resize(1280, 800);
    w.show();
    flush_events();
  }
  mv::PageContext ctx() { return mv::PageContext{*gs, *p, w}; }
  mv::WorldMapTab* page() { return qobject_cast<mv::WorldMapTab*>(w.stack()->currentWidget()); }
};

// Waits until the map's picture is decoded (or known missing), as the window's event
// loop would meanwhile; whether it is there.
bool wait_for_picture() {
  mv::WorldMapPicture& picture = mv::WorldMapPicture::instance();
  picture.prepare();
  while (picture.state() == mv::WorldMapPicture::State::Loading)
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  return picture.ready();
}

void BM_PageSwitch(benchmark::State& state, const char* tab_id) {
  MapWindow m;
  const mv::PageContext ctx = m.ctx();
  QElapsedTimer first;
  first.start();
  switch_page_once(m.w, tab_id, ctx);
  const double first_ms = static_cast<double>(first.nsecsElapsed()) / 1e6;
  if (!wait_for_picture()) state.SkipWithError("the map picture did not load");
  for (auto _ : state) benchmark::DoNotOptimize(switch_page_once(m.w, tab_id, ctx));
  state.counters["first_visit_ms"] = first_ms;
  state.counters["picture_mb"] = static_cast<double>(mv::WorldMapPicture::instance().bytes_held()) / 1e6;
  state.counters["widgets"] = static_cast<double>(m.w.stack()->currentWidget()->findChildren<QWidget*>().size());
}
BENCHMARK_CAPTURE(BM_PageSwitch, weltkarte, "weltkarte")->Unit(benchmark::kMillisecond);

// The first visit of a run: the map's picture is decoded once per run, on a background
// job, so the cases forget it before each round (as a new run starts without it):
// - BM_WorldMapFirstVisit/cold: the page opened before the picture is there (as if
//   the player reached the map within a quarter second of the start): page_ms is the
//   switch to the page as the player waits for it (built, laid out, painted with the
//   cities on the plain ground and the note), target below 16 ms, the window answering
//   meanwhile; the round's time runs on until the map is painted with its picture,
//   target below 250 ms at the host's fast speed;
// - BM_WorldMapFirstVisit/prepared: the page opened once the picture was decoded in the
//   background (started at the program's start, while the player is in the menu): the
//   first switch of the run; target below 16 ms.
void BM_WorldMapFirstVisit(benchmark::State& state) {
  const bool prepared = state.range(0) != 0;
  MapWindow m;
  const mv::PageContext ctx = m.ctx();
  mv::WorldMapPicture& picture = mv::WorldMapPicture::instance();
  double page_ms = 0;
  for (auto _ : state) {
    picture.forget();
    switch_page_once(m.w, "dashboard", ctx);
    if (prepared) wait_for_picture();
    QElapsedTimer clock;
    clock.start();
    switch_page_once(m.w, "weltkarte", ctx);
    page_ms += static_cast<double>(clock.nsecsElapsed()) / 1e6;
    // The picture arrives as an event; the map is painted once it is there.
    wait_for_picture();
    m.page()->map_view()->viewport()->repaint();
    flush_events();
    state.SetIterationTime(static_cast<double>(clock.nsecsElapsed()) / 1e9);
  }
  if (!picture.ready()) state.SkipWithError("the map picture did not load");
  state.counters["page_ms"] = benchmark::Counter(page_ms, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_WorldMapFirstVisit)
    ->ArgName("prepared")
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

// What the first visit of a run did on the interface thread before the picture was
// decoded in the background, and what the background job does now: the shipped
// picture read, decoded and halved.
void BM_WorldMapPictureDecode(benchmark::State& state) {
  const QString path = QString::fromStdString(mv::asset_path("world_map.png"));
  for (auto _ : state) {
    const mv::MapPictures pictures = mv::decode_map_pictures(path);
    if (pictures.source.isNull()) {
      state.SkipWithError("the map picture did not load");
      break;
    }
    benchmark::DoNotOptimize(pictures.half.constBits());
  }
}
BENCHMARK(BM_WorldMapPictureDecode)->Iterations(5)->Unit(benchmark::kMillisecond);

// The page shown at a zoom (hundredths), centred on Frankfurt, with its picture.
mv::WorldMapTab* open_at(MapWindow& m, int hundredths) {
  wait_for_picture();
  switch_page_once(m.w, "weltkarte", m.ctx());
  mv::WorldMapTab* tab = m.page();
  mv::WorldMapView* view = tab->map_view();
  while (view->zoom().hundredths() < hundredths) view->zoom_button(true);
  while (view->zoom().hundredths() > hundredths) view->zoom_button(false);
  view->centre_on("frankfurt");
  m.w.repaint();
  flush_events();
  return tab;
}

void BM_WorldMapZoomStep(benchmark::State& state) {
  MapWindow m;
  mv::WorldMapTab* tab = open_at(m, static_cast<int>(state.range(0)));
  mv::WorldMapView* view = tab->map_view();
  // Each step goes one way and the next back, so the zoom stays at the level.
  bool in = view->zoom().hundredths() < mv::MAP_ZOOM.max;
  for (auto _ : state) {
    view->zoom_button(in);
    in = !in;
    tab->repaint();
    flush_events();
  }
  state.counters["picture_mb"] = static_cast<double>(mv::WorldMapPicture::instance().bytes_held()) / 1e6;
}
BENCHMARK(BM_WorldMapZoomStep)->Arg(25)->Arg(50)->Arg(100)->Arg(200)->Arg(400)->Unit(benchmark::kMillisecond);

void BM_WorldMapClick(benchmark::State& state) {
  MapWindow m;
  mv::WorldMapTab* tab = open_at(m, static_cast<int>(state.range(0)));
  mv::WorldMapView* view = tab->map_view();
  // Two cities in turn, both in view around Frankfurt.
  const char* cities[] = {"paris", "prag"};
  int i = 0;
  for (auto _ : state) {
    const mv::MapPos at = mv::city_pixel(*mv::find_city(cities[i++ % 2]), view->zoom());
    send_mouse(view->canvas(), QEvent::MouseButtonPress, {at.x, at.y}, Qt::LeftButton, Qt::LeftButton);
    send_mouse(view->canvas(), QEvent::MouseButtonRelease, {at.x, at.y}, Qt::LeftButton, Qt::NoButton);
    tab->repaint();
    flush_events();
  }
  state.counters["selected"] = view->selected() ? 1 : 0;
}
BENCHMARK(BM_WorldMapClick)->Arg(25)->Arg(50)->Arg(100)->Arg(200)->Arg(400)->Unit(benchmark::kMillisecond);

void BM_WorldMapDragFrame(benchmark::State& state) {
  MapWindow m;
  mv::WorldMapTab* tab = open_at(m, static_cast<int>(state.range(0)));
  mv::WorldMapView* view = tab->map_view();
  QWidget* canvas = view->canvas();
  const QPoint start = canvas->mapFromGlobal(view->viewport()->mapToGlobal(view->viewport()->rect().center()));
  send_mouse(canvas, QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton);
  // One frame: the pointer moved 24 pixels, the map follows and the view is painted.
  int dx = 24;
  for (auto _ : state) {
    send_mouse(canvas, QEvent::MouseMove, start + QPoint(dx, dx / 2), Qt::NoButton, Qt::LeftButton);
    dx = -dx;
    view->viewport()->repaint();
    flush_events();
  }
  send_mouse(canvas, QEvent::MouseButtonRelease, start, Qt::LeftButton, Qt::NoButton);
}
BENCHMARK(BM_WorldMapDragFrame)->Arg(25)->Arg(50)->Arg(100)->Arg(200)->Arg(400)->Unit(benchmark::kMillisecond);

}  // namespace
