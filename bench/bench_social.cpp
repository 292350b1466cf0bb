// The social and merch pages built in the late-career game: each switch to the page
// builds, lays out and paints it (target: below 16 ms each). The social page shows a
// week with one post made and a backfire, the merch page three lines owned.
#include <benchmark/benchmark.h>

#include <QStackedWidget>
#include <memory>

#include "app/shell/morvane_app.h"
#include "bench_shell.h"
#include "data/player.h"
#include "late_career.h"
#include "systems/career/social.h"
#include "systems/economy/merch_actions.h"
#include "systems/game_state.h"
#include "systems/gigs/calendar.h"

namespace {

using mvbench::flush_events;
using mvbench::switch_page_once;

void BM_PageSwitch(benchmark::State& state, const char* tab_id) {
  mvbench::LateCareerWindow window;
  mv::MorvaneApp& w = window.w;
  mv::GameState& gs = *w.gs();
  mv::Player& p = *w.current_player();
  // This week's posts: one that worked, one that backfired.
  p.social_posts_week = {{"dj_set_video", 840, false}, {"studio_clip", -30, true}};
  p.social_posts_done_week = gs.current_week;
  // Three merch lines owned.
  p.merch_items = {"poster", "usb", "shirts"};
  p.merch_income_weekly = 80;
  p.merch_unlocked = true;
  w.resize(1280, 800);
  w.show();
  flush_events();
  const mv::PageContext ctx{gs, p, w};
  for (auto _ : state) benchmark::DoNotOptimize(switch_page_once(w, tab_id, ctx));
  state.counters["widgets"] = static_cast<double>(w.stack()->currentWidget()->findChildren<QWidget*>().size());
  state.counters["posts"] = static_cast<double>(mv::social_posts_this_week(p, gs).size());
  state.counters["merch_weekly"] = static_cast<double>(mv::merch_owned_weekly(p));
}
BENCHMARK_CAPTURE(BM_PageSwitch, social, "social")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PageSwitch, merch, "merch")->Unit(benchmark::kMillisecond);

}  // namespace
