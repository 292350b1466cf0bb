// Merch lines: who may buy which line, what a purchase pays and logs, the weekly
// income it adds (and that the weekly step pays), and what the page's view says.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/lang.h"
#include "data/player.h"
#include "systems/common/finance.h"
#include "systems/economy/merch_actions.h"
#include "systems/game_state.h"
#include "systems/week/weekly_step.h"
#include "test_support.h"

using namespace mv;

class MerchTest : public mvtest::OnePlayerTest {
 protected:
  void SetUp() override {
    OnePlayerTest::SetUp();
    p->fans_local = 0;
    p->fans_social = 0;
    p->fans_streaming = 0;
    p->fans_festival = 0;
    p->money = 0;
  }
};

TEST_F(MerchTest, SixLinesInOrderLockedBelowTheirFans) {
  std::vector<std::string> ids;
  for (const MerchLine& line : MERCH_LINES()) ids.push_back(line.id);
  EXPECT_EQ(ids, (std::vector<std::string>{"poster", "usb", "shirts", "hoodies", "vinyl", "bundle"}));

  // 99 fans and money enough: every line waits for its fans.
  p->fans_local = 99;
  p->money = 100000;
  for (const MerchCardView& c : merch_page_view(gs, *p).cards) {
    EXPECT_FALSE(c.can_buy.ok) << c.id;
    EXPECT_EQ(c.can_buy.key, "min_fans_needed") << c.id;
    EXPECT_EQ(c.can_buy.tone, Tone::Yellow);
  }
  EXPECT_EQ(can_buy_merch(gs, *p, "poster").text(), "Dafür brauchst du mindestens 100 Fans");
  EXPECT_FALSE(buy_merch(gs, *p, "poster").ok);
  EXPECT_TRUE(p->merch_items.empty());
  EXPECT_DOUBLE_EQ(p->money, 100000);
}

TEST_F(MerchTest, RefusalsComeInOrderAndChangeNothing) {
  struct Case {
    const char* line;
    int64_t fans;
    double money;
    bool owned;
    const char* key;
  };
  const Case cases[] = {
      {"socks", 100000, 100000, false, "merch_unknown"},
      {"shirts", 100000, 100000, true, "merch_owned"},
      {"shirts", 499, 0, false, "min_fans_needed"},     // the fans come before the money
      {"shirts", 500, 799.99, false, "shop_no_money"},  // fans reached exactly
      {"shirts", 500, 800, false, ""},                  // money exactly the price
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line + std::string(" ") + std::to_string(c.fans));
    p->fans_local = c.fans;
    p->money = c.money;
    p->merch_items.clear();
    if (c.owned) p->merch_items.insert(c.line);
    const double income = p->merch_income_weekly;
    const ActionResult can = can_buy_merch(gs, *p, c.line);
    EXPECT_EQ(can.key, c.key);
    EXPECT_EQ(can.ok, std::string(c.key).empty());
    if (!can.ok) {
      EXPECT_FALSE(buy_merch(gs, *p, c.line).ok);
      EXPECT_DOUBLE_EQ(p->money, c.money);
      EXPECT_DOUBLE_EQ(p->merch_income_weekly, income);
    }
  }
}

TEST_F(MerchTest, ShirtsAndPostersAdd55AWeekAndTheStepPaysIt) {
  p->fans_local = 600;
  p->money = 2000;
  const ActionResult shirts = buy_merch(gs, *p, "shirts");
  ASSERT_TRUE(shirts.ok);
  EXPECT_EQ(shirts.text(), "👕 T-Shirts im Sortiment! Die Einnahmen kommen ab jetzt jede Woche.");
  ASSERT_TRUE(buy_merch(gs, *p, "poster").ok);
  EXPECT_DOUBLE_EQ(p->money, 2000 - 800 - 300);
  EXPECT_DOUBLE_EQ(p->merch_income_weekly, 55);
  EXPECT_TRUE(p->merch_unlocked);
  EXPECT_EQ(p->merch_items, (std::set<std::string>{"poster", "shirts"}));
  EXPECT_EQ(merch_owned_weekly(*p), 55);
  EXPECT_NE(merch_page_view(gs, *p).header.find("55,00€"), std::string::npos);
  // Each purchase is in the log under the merch column with the line's name.
  ASSERT_GE(p->rt.week_transactions.size(), 2u);
  const TransactionEntry& last = p->rt.week_transactions.back();
  EXPECT_DOUBLE_EQ(last.amount, -300);
  EXPECT_EQ(last.category, mv::TxCategory::Merch);
  EXPECT_EQ(transaction_text(last), "Poster & Prints");
  // A line is bought once.
  EXPECT_EQ(can_buy_merch(gs, *p, "shirts").key, "merch_owned");

  // The weekly step pays the income from now on.
  process_week_end(gs);
  double paid = 0;
  for (const TransactionEntry& e : p->rt.last_week_moves)
    if (e.category == mv::TxCategory::Merch && e.amount > 0) paid += e.amount;
  EXPECT_GE(paid, 55);
}

TEST_F(MerchTest, WithTenThousandFansAllSixCanBeBoughtInTurn) {
  p->fans_local = 10000;
  p->money = 10600;  // the sum of all six prices
  for (const MerchLine& line : MERCH_LINES()) ASSERT_TRUE(buy_merch(gs, *p, line.id).ok) << line.id;
  EXPECT_DOUBLE_EQ(p->money, 0);
  EXPECT_DOUBLE_EQ(p->merch_income_weekly, 580);
  for (const MerchCardView& c : merch_page_view(gs, *p).cards) EXPECT_TRUE(c.owned) << c.id;
}
