// Pictures of the tour, score and achievements pages in German and English, in the
// late-career game: the templates, a running world tour, the ranking of the human and
// three rivals, and the achievements.
#include <gtest/gtest.h>

#include "base/lang.h"
#include "data/player.h"
#include "late_career.h"
#include "shot_support.h"
#include "systems/world/tour_actions.h"
#include "systems/world/tour_mechanics.h"
#include "systems/world/tours.h"
#include "ui/qstr.h"

namespace {

class RecordShots : public mvtest::ShotTest {};

TEST_F(RecordShots, TourScoreAndAchievementsInBothLanguages) {
  late_career_in_both_languages([&](mv::MorvaneApp& w, const char*, const QString& dir, const QString& tag) {
    mv::GameState& gs = *w.gs();
    mv::Player& p = *w.current_player();
    p.stage = 3;
    if (mv::on_tour(p)) mv::abort_tour(gs, p);
    p.active_tour.reset();
    w.update_topbar();
    w.switch_tab("tour", true);
    run_for(30);
    save_shot(&w, dir, tag + "tour_offers");
    p.stage = 4;
    p.booking_offers.clear();  // a tour is refused over booked gigs: the weeks are cleared
    const mv::ActionResult booked = mv::book_tour(gs, p, "world");
    ASSERT_TRUE(booked.ok) << booked.key;
    // A few stops played, as the weekly step plays them.
    for (size_t i = 0; i < 5; ++i) mv::play_stop(*p.active_tour, i, 0.3 + 0.15 * static_cast<double>(i), p);
    w.switch_tab("tour", true);
    run_for(30);
    save_shot(&w, dir, tag + "tour_running");
    w.switch_tab("score", true);
    run_for(30);
    save_shot(&w, dir, tag + "score");
    w.switch_tab("achievements", true);
    run_for(30);
    save_shot(&w, dir, tag + "achievements");
  });
}

}  // namespace
