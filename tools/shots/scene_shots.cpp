// Pictures of the market, profile and press pages in German and English, in the
// late-career game (ten years, three rivals, a full news feed and gig history), and of
// the market page without a market.
#include <gtest/gtest.h>

#include <memory>

#include "base/lang.h"
#include "late_career.h"
#include "shell_support.h"
#include "shot_support.h"
#include "systems/game_state.h"
#include "systems/gigs/calendar.h"
#include "systems/music/market.h"

namespace {

class SceneShots : public mvtest::ShotTest {};

TEST_F(SceneShots, MarketProfileAndPressInBothLanguages) {
  late_career_in_both_languages([&](mv::MorvaneApp& w, const char*, const QString& dir, const QString& tag) {
    w.update_topbar();
    for (const char* page : {"markt", "profil", "presse"}) {
      w.switch_tab(page, true);
      run_for(30);
      save_shot(&w, dir, tag + page);
    }
    w.gs()->market.reset();
    w.switch_tab("markt", true);
    run_for(30);
    save_shot(&w, dir, tag + "markt_none");
  });
}

}  // namespace
