// The week's money as the summary and the end-of-week preview show it: the
// summary's rows add up to its net and the net is the change of money; the
// preview's lines add up to its forecast and a journey paid last week is not
// listed again.
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "base/lang.h"
#include "base/rng.h"
#include "data/player.h"
#include "data/tables.h"
#include "systems/common/finance.h"
#include "systems/game_state.h"
#include "systems/week/finance_preview.h"
#include "systems/week/sim_driver.h"
#include "systems/week/turn.h"
#include "systems/week/week_summary.h"
#include "systems/world/travel.h"
#include "systems/world/travel_actions.h"
#include "systems/world/travel_mechanics.h"
#include "test_support.h"

namespace {

class WeekFiguresTest : public mvtest::CoreTest {};

double rows_sum(const std::vector<mv::SummaryMoneyRow>& rows) {
  double sum = 0.0;
  for (const auto& r : rows) sum += r.income ? r.amount : -r.amount;
  return sum;
}

const mv::SummaryMoneyRow* row_named(const std::vector<mv::SummaryMoneyRow>& rows, const std::string& label) {
  for (const auto& r : rows)
    if (r.label == label) return &r;
  return nullptr;
}

TEST_F(WeekFiguresTest, MoneyRowsSumTheWeeksMovesAndTheNetIsTheChangeOfMoney) {
  const std::vector<mv::TransactionEntry> moves = {
      {300, mv::TxCategory::Gig, "Gig: A", "", {}, {}},
      {40, mv::TxCategory::Track, "Track-Einnahmen", "", {}, {}},
      {15, mv::TxCategory::Streaming, "Remix-Streams", "", {}, {}},
      {-500, mv::TxCategory::Rent, "Monatsmiete", "", {}, {}},
      {-90, mv::TxCategory::Loan, "Rate", "", {}, {}},
      {-349, mv::TxCategory::Gear, "Gear breakdown", "", {}, {}},
      {-150, mv::TxCategory::Gig, "B (No-Show)", "", {}, {}},
      {200, mv::TxCategory::Gig, "Gig: C", "", {}, {}},
      {0, mv::TxCategory::Music, "nothing", "", {}, {}},
  };
  const double logged = 300 + 40 + 15 - 500 - 90 - 349 - 150 + 200;
  struct Case {
    std::optional<double> start;
    double money;
    double net;
    double other;  // signed amount of the "other" row, 0 for none
  };
  const Case cases[] = {
      {std::nullopt, 1000, logged, 0},               // start unknown: the rows' sum
      {1000 - logged, 1000, logged, 0},              // every movement logged
      {1000 - logged + 20, 1000, logged - 20, -20},  // 20 left without an entry
  };
  for (const Case& c : cases) {
    const mv::WeekMoney m = mv::week_money(moves, c.start, c.money);
    EXPECT_NEAR(m.net, c.net, 1e-9);
    EXPECT_NEAR(rows_sum(m.rows), m.net, 1e-9);
    const mv::SummaryMoneyRow* other = row_named(m.rows, mv::t("wsum_money_other"));
    EXPECT_EQ(other != nullptr, c.other != 0);
    if (other) {
      EXPECT_NEAR(other->income ? other->amount : -other->amount, c.other, 1e-9);
    }
  }
  const std::vector<mv::SummaryMoneyRow> rows = mv::money_rows(moves);
  const mv::SummaryMoneyRow* gigs = row_named(rows, mv::t("wsum_income_gigs"));
  ASSERT_NE(gigs, nullptr);
  EXPECT_DOUBLE_EQ(gigs->amount, 500);
  const mv::SummaryMoneyRow* gear = row_named(rows, mv::tx_category_label(mv::TxCategory::Gear));
  ASSERT_NE(gear, nullptr);  // the breakdown is in the money rows
  EXPECT_FALSE(gear->income);
  EXPECT_DOUBLE_EQ(gear->amount, 349);
  // Income rows come first.
  EXPECT_TRUE(std::is_partitioned(rows.begin(), rows.end(), [](const auto& r) { return r.income; }));
}

// Whole weeks of a game with a journey, its hotel, a costly random event every week
// and a month end: the summary of each week shows what the money did.
TEST_F(WeekFiguresTest, EveryWeeksSummaryNetIsTheChangeOfMoneyAndTheNextPreviewAddsUp) {
  mv::SimOptions opt;
  opt.rivals = 1;
  mv::rng().seed(11);
  auto game = mv::new_sim_game(opt);
  game->current_week = 2;
  mv::Player& h = *game->players[0];
  h.money = 5000;
  mv::RandomEventRow breakdown;
  breakdown.id = "probe_breakdown";
  breakdown.text = "Gear breakdown";
  breakdown.type = "bad";
  breakdown.prob = 1.0;
  breakdown.money = -349;
  game->random_events.push_back(breakdown);
  mv::plan_travel(h, "hamburg", 2, *mv::find_route("berlin", "hamburg"));

  for (int week = 2; week <= 5; ++week) {
    const double before = h.money;
    const mv::WeekEnd end = mv::play_sim_week(*game, opt);
    const mv::WeekResult* mine = end.results.find(h.name);
    ASSERT_NE(mine, nullptr);
    const mv::WeekSummary s = mv::build_week_summary(*game, h, *mine, end.results, week, 1);
    EXPECT_NEAR(s.net, h.money - before, 0.005) << "week " << week;
    EXPECT_NEAR(rows_sum(s.money), s.net, 0.005) << "week " << week;
    const mv::SummaryMoneyRow* event = row_named(s.money, mv::tx_category_label(mv::TxCategory::RandomEvent));
    ASSERT_NE(event, nullptr) << "week " << week;
    EXPECT_GE(event->amount, 349) << "week " << week;

    // The next week's preview: nothing of the week that ended is listed again, and its
    // lines lead to the forecast.
    const mv::FinancePreview f = mv::build_finance_preview(*game, h);
    EXPECT_TRUE(f.booked.empty()) << "week " << week;
    double income = 0.0, costs = 0.0;
    for (const auto& l : f.income) income += l.amount;
    for (const auto& l : f.costs) costs -= l.amount;
    EXPECT_NEAR(income, f.total_income, 1e-9);
    EXPECT_NEAR(costs, f.total_costs, 1e-9);
    EXPECT_NEAR(f.money + f.total_income - f.total_costs, f.expected_money, 1e-9);
    int hotels = 0;
    for (const auto& l : f.costs) hotels += l.description.find("HAMBURG") != std::string::npos;
    EXPECT_LE(hotels, 1) << "week " << week;  // this week's hotel, once
  }
  EXPECT_EQ(h.current_city, "hamburg");
}

TEST_F(WeekFiguresTest, ThePreviewKeepsWhatTheWeekAlreadyMovedApartFromItsForecast) {
  mv::SimOptions opt;
  opt.rivals = 0;
  mv::rng().seed(3);
  auto game = mv::new_sim_game(opt);
  mv::Player& h = *game->players[0];
  h.money = 1000;
  h.booking_offers.clear();
  h.money -= 40;
  mv::log_transaction(h, -40, mv::TxCategory::Music, "Record");
  h.money += 60;
  mv::log_transaction(h, 60, mv::TxCategory::Library, "Sold a record");
  const mv::FinancePreview f = mv::build_finance_preview(*game, h);
  ASSERT_EQ(f.booked.size(), 2u);
  EXPECT_DOUBLE_EQ(f.booked_total, 20);
  for (const auto& l : f.income) EXPECT_FALSE(l.booked) << l.description;
  for (const auto& l : f.costs) EXPECT_FALSE(l.booked) << l.description;
  // Already in the money: the forecast moves only by the lines still to come.
  EXPECT_DOUBLE_EQ(f.expected_money, 1020 + f.total_income - f.total_costs);
}

}  // namespace
