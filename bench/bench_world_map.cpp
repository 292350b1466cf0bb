// The world map page in the late-career game, with reputation in every city, two
// journeys planned and three gigs accepted abroad, in a 1280 × 800 window:
// - weltkarte: a switch to the page (built, laid out, painted); target below 16 ms once
//   the map picture is decoded. The first switch of the run, which decodes it, is
//   reported as the counter first_visit_ms (target below 1 s);
// - a zoom step, a click on a city and one frame of a drag, each at the zooms 0.25,
//   0.5, 1, 2 and 4 (the argument, in hundredths); target below 16 ms each.
// The counter picture_mb is what the decoded map pictures hold.
#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStackedWidget>
#include <memory>

#include "app/shell/morvane_app.h"
#include "bench_shell.h"
#include "data/player.h"
#include "data/world.h"
#include "late_career.h"
#include "pages/page_factory.h"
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

void BM_PageSwitch(benchmark::State& state, const char* tab_id) {
  MapWindow m;
  const mv::PageContext ctx = m.ctx();
  QElapsedTimer first;
  first.start();
  switch_page_once(m.w, tab_id, ctx);
  const double first_ms = static_cast<double>(first.nsecsElapsed()) / 1e6;
  for (auto _ : state) benchmark::DoNotOptimize(switch_page_once(m.w, tab_id, ctx));
  state.counters["first_visit_ms"] = first_ms;
  state.counters["picture_mb"] = static_cast<double>(mv::WorldMapPicture::instance().bytes_held()) / 1e6;
  state.counters["widgets"] = static_cast<double>(m.w.stack()->currentWidget()->findChildren<QWidget*>().size());
}
BENCHMARK_CAPTURE(BM_PageSwitch, weltkarte, "weltkarte")->Unit(benchmark::kMillisecond);

// The page shown at a zoom (hundredths), centred on Frankfurt.
mv::WorldMapTab* open_at(MapWindow& m, int hundredths) {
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
