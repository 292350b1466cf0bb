// The money the pages' actions move in one week all lands in that week's finance
// record: booking and cancelling an own event, taking and repaying a loan, a paid
// social post and a merch line, then the weekly step.
#include <gtest/gtest.h>

#include <algorithm>

#include "base/rng.h"
#include "data/player.h"
#include "systems/career/social_actions.h"
#include "systems/common/finance.h"
#include "systems/economy/loan_actions.h"
#include "systems/economy/merch_actions.h"
#include "systems/gigs/own_event_actions.h"
#include "systems/week/turn.h"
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

}  // namespace
