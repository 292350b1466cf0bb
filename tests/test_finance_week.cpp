// The money the pages' actions move in one week all lands in that week's finance
// record: booking and cancelling an own event, taking and repaying a loan, a paid
// social post and a merch line, then the weekly step. And the week's streaming is
// one amount: the summary's row and the finance page's column of the same week.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "base/format.h"
#include "base/lang.h"
#include "base/rng.h"
#include "data/player.h"
#include "systems/career/social_actions.h"
#include "systems/common/finance.h"
#include "systems/economy/finance_view.h"
#include "systems/economy/loan_actions.h"
#include "systems/economy/merch_actions.h"
#include "systems/gigs/own_event_actions.h"
#include "systems/week/sim_driver.h"
#include "systems/week/turn.h"
#include "systems/week/week_summary.h"
#include "test_support.h"

namespace {

class FinanceWeekTest : public mvtest::OnePlayerTest {};

TEST_F(FinanceWeekTest, OneWeekOfPageActionsLeavesTheNetEqualToTheChangeOfMoney) {
  mv::rng().seed(108);
  gs.phase = "playing";
  gs.current_week = 10;
  mv::Player& h = *p;
  h.money = 20000;
  h.stage = 2;
  h.reputation = 40;
  h.fans_local = 2000;
  h.week_plan.social = 7;
  const double before = h.money;

  ASSERT_TRUE(mv::plan_event(gs, h, "house_party").ok);
  ASSERT_TRUE(mv::cancel_planned_event(gs, h, h.planned_events.size() - 1).ok);
  ASSERT_TRUE(mv::apply_for_loan(gs, h, "klein").ok);
  ASSERT_TRUE(mv::repay_loan(gs, h, 0).ok);
  ASSERT_TRUE(mv::post_social(gs, h, "paid_promo").ok);
  ASSERT_TRUE(mv::buy_merch(gs, h, "poster").ok);
  // Every action's money is in the week's log.
  for (mv::TxCategory c : {mv::TxCategory::Event, mv::TxCategory::LoanPayout, mv::TxCategory::Loan,
                           mv::TxCategory::Social, mv::TxCategory::Merch})
    EXPECT_TRUE(std::any_of(h.rt.week_transactions.begin(), h.rt.week_transactions.end(),
                            [c](const mv::TransactionEntry& e) { return e.category == c && e.amount != 0; }))
        << static_cast<int>(c);

  mv::end_week(gs);
  ASSERT_EQ(h.finance_history.size(), 1u);
  EXPECT_NEAR(h.finance_history.back().net, h.money - before, 1e-6);
  EXPECT_NEAR(h.finance_years.back().total_in - h.finance_years.back().total_out, h.money - before, 1e-6);
}

// A new career with a released track and a remix that streams: from its first weeks on
// the week's streaming has both parts, the tracks' streams and the remix's share. The
// summary's streaming row and the finance page's streaming column carry one name, so
// every week they show one amount.
class FinanceStreamingTest : public mvtest::CoreTest {};

TEST_F(FinanceStreamingTest, TheSummarysStreamingRowIsTheFinanceTablesColumn) {
  for (const char* lang : {"en", "de"}) {
    mv::load_language(lang);
    EXPECT_EQ(mv::t("wsum_income_streaming"), mv::t("fin_col_streaming")) << lang;
  }
  mv::rng().seed(12);
  mv::SimOptions opt;
  opt.rivals = 1;
  auto game = mv::new_sim_game(opt);
  mv::Player& h = *game->players[0];
  h.money = 20000;
  auto track = std::make_unique<mv::Track>("Puls", "Techno", 0.7, h.name, 1);
  track->released = true;
  track->release_week = 1;
  track->hype = 0.5;
  h.tracks.push_back(std::move(track));
  mv::RemixOffer remix;
  remix.id = "remix_1_1000";
  remix.artist = "NOVA";
  remix.track_name = "Pulse";
  remix.status = "completed";
  remix.quality = 90;
  remix.week_completed = 1;
  remix.streaming_active = true;
  remix.streaming_pct = 25;
  h.completed_remixes = {remix};

  int weeks_with_both = 0;
  for (int week = 1; week <= 12 && game->phase == "playing"; ++week) {
    const int week_in_year = game->current_week_in_year(), year = game->current_year();
    const mv::WeekEnd end = mv::play_sim_week(*game, opt);
    const mv::WeekResult* mine = end.results.find(h.name);
    ASSERT_NE(mine, nullptr);
    bool tracks = false, remixes = false;
    for (const mv::StreamingLine& l : mine->streaming_breakdown.value_or(std::vector<mv::StreamingLine>{})) {
      tracks = tracks || (l.type == "track" && l.earned > 0);
      remixes = remixes || (l.type == "remix" && l.earned > 0);
    }
    weeks_with_both += tracks && remixes;

    const mv::WeekSummary summary = mv::build_week_summary(*game, h, *mine, end.results, week_in_year, year);
    double row = 0.0;
    for (const mv::SummaryMoneyRow& r : summary.money)
      if (r.label == mv::t("wsum_income_streaming")) row += r.income ? r.amount : -r.amount;
    const mv::PeriodRow column = mv::finance_period_rows(h, mv::FinancePeriod::Week).back();
    EXPECT_NEAR(column.streaming, row, 0.005) << "week " << week;
    EXPECT_EQ(mv::period_table_line(column).streaming, mv::fmt_money(row)) << "week " << week;
  }
  EXPECT_GT(weeks_with_both, 0);
}

}  // namespace
