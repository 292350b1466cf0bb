// Pictures of the social and merch pages in German and English, in the late-career
// game: the social page with a post made this week and one that backfired, and then
// with too few social hours in the running week's plan; the merch page with three
// lines owned.
#include <gtest/gtest.h>

#include <QStackedWidget>

#include "base/lang.h"
#include "data/player.h"
#include "late_career.h"
#include "page_support.h"
#include "pages/page_factory.h"
#include "shot_support.h"
#include "systems/gigs/calendar.h"

namespace {

class SocialShots : public mvtest::ShotTest {};

TEST_F(SocialShots, SocialAndMerchInBothLanguages) {
  const QString dir = shots_dir();
  mv::MorvaneApp w;
  open_late_career(w);
  mv::GameState& gs = *w.gs();
  mv::Player& p = *w.current_player();
  p.social_posts_week = {{"dj_set_video", 840, false}, {"studio_clip", -30, true}};
  p.social_posts_done_week = gs.current_week;
  p.merch_items = {"poster", "usb", "shirts"};
  p.merch_income_weekly = 80;
  p.merch_unlocked = true;
  mvtest::RecordingShell shell;
  const mv::PageContext ctx{gs, p, shell};
  each_language(w, [&](const QString& tag) {
    for (const char* page : {"social", "merch"}) {
      w.set_page(mv::make_tab(page, ctx, w.stack()));
      save_shot(&w, dir, tag + page);
    }
    // Too few social hours in the plan the week runs on.
    const std::optional<mv::WeekPlan> plan = p.locked_week_plan;
    p.locked_week_plan = p.week_plan;
    p.locked_week_plan->social = 2;
    w.set_page(mv::make_tab("social", ctx, w.stack()));
    save_shot(&w, dir, tag + "social_hours");
    p.locked_week_plan = plan;
  });
}

}  // namespace
