// The tour, score and achievements pages built in the late-career game: each switch
// to the page builds, lays out and paints it (target: below 16 ms each). The tour
// page shows a running world tour of 20 stops, the achievements page all 43 unlocked.
#include <benchmark/benchmark.h>

#include <QStackedWidget>
#include <memory>
#include <string>

#include "app/shell/morvane_app.h"
#include "bench_shell.h"
#include "data/player.h"
#include "late_career.h"
#include "pages/page_factory.h"
#include "systems/career/achievements.h"
#include "systems/game_state.h"
#include "systems/gigs/calendar.h"
#include "systems/world/tour_actions.h"
#include "systems/world/tours.h"

namespace {

using mvbench::flush_events;
using mvbench::switch_page_once;

void BM_PageSwitch(benchmark::State& state, const char* tab_id) {
  mvbench::LateCareerWindow window;
  mv::MorvaneApp& w = window.w;
  mv::GameState& gs = *w.gs();
  mv::Player& p = *w.current_player();
  // A world tour just booked: twenty stops ahead. The gigs booked in its weeks are
  // dropped first, since a tour never takes a booked gig's week.
  p.stage = 4;
  if (mv::on_tour(p)) mv::abort_tour(gs, p);
  if (const mv::TourTemplate* world = mv::find_tour_template("world"))
    std::erase_if(p.booking_offers, [&](const mv::BookingOffer& o) {
      return o.accepted && o.week >= gs.current_week && o.week <= gs.current_week + world->duration_weeks;
    });
  if (!mv::book_tour(gs, p, "world").ok || p.active_tour->stops.size() != 20u) {
    state.SkipWithError("no world tour of 20 stops");
    return;
  }
  // Every achievement unlocked.
  p.achievements.emplace();
  for (const mv::Achievement& a : mv::get_achievements()) p.achievements->insert(a.id);
  w.resize(1280, 800);
  w.show();
  flush_events();
  const mv::PageContext ctx{gs, p, w};
  for (auto _ : state) benchmark::DoNotOptimize(switch_page_once(w, tab_id, ctx));
  state.counters["widgets"] = static_cast<double>(w.stack()->currentWidget()->findChildren<QWidget*>().size());
  state.counters["stops"] = static_cast<double>(p.active_tour->stops.size());
  state.counters["unlocked"] = static_cast<double>(p.achievements->size());
  state.counters["players"] = static_cast<double>(gs.players.size());
}
BENCHMARK_CAPTURE(BM_PageSwitch, tour, "tour")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PageSwitch, score, "score")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PageSwitch, achievements, "achievements")->Unit(benchmark::kMillisecond);

}  // namespace
