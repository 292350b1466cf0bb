// Pictures of the week's figures in German and English: the week summary after a
// week with a journey and a costly breakdown, the next week's finance preview with
// a purchase already booked, and the booking page with a gig out of reach and one
// slot left.
#include <gtest/gtest.h>

#include "base/lang.h"
#include "base/rng.h"
#include "data/player.h"
#include "data/tables.h"
#include "dialogs/finance_preview_dialog.h"
#include "dialogs/new_week_dialog.h"
#include "dialogs/week_summary_dialog.h"
#include "shell_support.h"
#include "shot_support.h"
#include "systems/common/finance.h"
#include "systems/week/finance_preview.h"
#include "systems/week/sim_driver.h"
#include "systems/week/turn.h"
#include "systems/week/week_end.h"
#include "systems/week/week_summary.h"
#include "systems/world/travel.h"
#include "systems/world/travel_mechanics.h"
#include "ui/qstr.h"

namespace {

class FiguresShots : public mvtest::ShotTest {};

TEST_F(FiguresShots, WeekSummaryPreviewAndBookingInBothLanguages) {
  in_both_languages([&](mv::MorvaneApp& w, const char* lang, const QString& dir, const QString& tag) {
    mv::GameState& gs = *w.gs();
    mv::Player& p = *w.current_player();
    p.money = 2400;
    p.week_plan.social = 7;

    // A week with a journey to Hamburg and a gear breakdown.
    mv::RandomEventRow breakdown;
    breakdown.id = "shot_breakdown";
    breakdown.text = lang == std::string("de") ? "Dein Controller ist kaputt" : "Your controller broke";
    breakdown.type = "bad";
    breakdown.prob = 1.0;
    breakdown.money = -349;
    gs.random_events.push_back(breakdown);
    mv::plan_travel(p, "hamburg", gs.current_week, *mv::find_route("berlin", "hamburg"));
    const int ending_week = gs.current_week_in_year();
    mv::prepare_week_end(p);
    mv::remember_fans(p);
    const mv::WeekResults results = mv::process_week_end(gs, mv::week_input(gs));
    const mv::WeekResult* mine = results.find(p.name);
    ASSERT_NE(mine, nullptr);
    gs.random_events.pop_back();
    {
      mv::WeekSummaryDialog summary(
          mv::week_summary_view(mv::build_week_summary(gs, p, *mine, results, ending_week, 1)), 800, &w);
      save_shot(&summary, dir, tag + "week_summary");
    }

    // The next week: a record bought already, the hotel still to come.
    p.money -= 40;
    mv::log_transaction(p, -40, mv::TxCategory::Music, "Record");
    p.booking_offers = {shot_offer("ohm", "OHM", "hamburg", gs.current_week, true, 300, 0)};
    {
      mv::FinancePreviewDialog preview(mv::build_finance_preview(gs, p), &w);
      save_shot(&preview, dir, tag + "finance_preview");
    }

    // The booking page: one slot left, a gig this week in London no journey reaches.
    p.stage = 0;
    p.booking_offers = {shot_offer("ohm", "OHM", "hamburg", gs.current_week + 1, true, 300, 0),
                        shot_offer("fabric", "Textur", "london", gs.current_week, false, 900, 120),
                        shot_offer("uebel", "Laut & Gefährlich", "berlin", gs.current_week + 2, false, 420, 35)};
    w.switch_tab("booking", true);
    run_for(50);
    save_shot(&w, dir, tag + "booking_reach");

    // The new-week dialog with the same offers: the slot is the last one.
    mv::NewWeekView view;
    view.offers = {1, 2};
    mv::NewWeekDialog new_week(p, mv::new_week_content(p, view, gs.current_week_in_year(), gs.current_year()), &w);
    save_shot(&new_week, dir, tag + "new_week");
  });
}

}  // namespace
