// The finance page's rules without a window: the latest movements, the loan offers and
// their gates, repaying a loan in full, the history's weeks, months and years (the
// whole career, though the weekly records keep only five years), the table's cells,
// the chart's geometry and the tones of the running costs.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "base/format.h"
#include "base/lang.h"
#include "base/rng.h"
#include "data/player.h"
#include "systems/common/finance.h"
#include "systems/economy/finance_view.h"
#include "systems/economy/loan_actions.h"
#include "systems/economy/loans.h"
#include "systems/game_state.h"
#include "systems/save/save_files.h"
#include "systems/week/sim_driver.h"
#include "systems/week/week_finance.h"
#include "test_support.h"

using namespace mv;

namespace {

class FinanceViewTest : public mvtest::OnePlayerTest {
 protected:
  // `earlier` entries of weeks gone, then `now` entries of this week, amounts 1, 2, ...
  void log_entries(int earlier, int now) {
    int amount = 0;
    for (int i = 0; i < earlier; ++i) log_transaction(*p, ++amount, mv::TxCategory::Gig, "alt");
    p->rt.week_transactions.clear();  // the week ended
    for (int i = 0; i < now; ++i) log_transaction(*p, ++amount, mv::TxCategory::Gig, "neu");
  }
  static FinanceHistoryEntry week_row(int year, int week_in_year, double in, double out) {
    FinanceHistoryEntry e;
    e.year = year;
    e.week_in_year = week_in_year;
    e.week = (year - 1) * 52 + week_in_year;
    e.total_in = in;
    e.total_out = out;
    e.net = in - out;
    e.gig_income = in;
    return e;
  }
  static std::vector<std::string> labels(const std::vector<PeriodRow>& rows) {
    std::vector<std::string> out;
    for (const PeriodRow& r : rows) out.push_back(r.label);
    return out;
  }
};

TEST_F(FinanceViewTest, LatestMovementsShowTheWeekAndAtLeastTenNeverMoreThanFifteen) {
  struct Case {
    int earlier, now;
    size_t listed;
  };
  const Case cases[] = {
      {0, 3, 3},     // three logged in all
      {0, 12, 12},   // twelve this week
      {0, 25, 15},   // twenty-five this week: the newest fifteen
      {20, 12, 12},  // the week's twelve, no older ones needed
      {20, 2, 10},   // older weeks fill up to ten
      {4, 3, 7},     // fewer than ten in all
      {0, 0, 0},
  };
  for (const Case& c : cases) {
    p->rt.week_transactions.clear();
    p->rt.all_transactions.clear();
    log_entries(c.earlier, c.now);
    const std::vector<TransactionEntry> listed = recent_transactions(*p);
    ASSERT_EQ(listed.size(), c.listed) << c.earlier << "+" << c.now;
    // Newest first: the amounts count down from the last one logged.
    for (size_t i = 0; i < listed.size(); ++i) EXPECT_EQ(listed[i].amount, c.earlier + c.now - static_cast<int>(i));
  }
}

TEST_F(FinanceViewTest, EqualMovementsAreListedOnceEachNotMerged) {
  for (int i = 0; i < 3; ++i) log_transaction(*p, -500, mv::TxCategory::Rent, "Miete");
  ASSERT_EQ(recent_transactions(*p).size(), 3u);

  const std::vector<TransactionLine> lines = recent_transaction_lines(*p);
  EXPECT_EQ(lines[0].amount, fmt_money(-500));
  EXPECT_EQ(lines[0].tone, Tone::Red);
  log_transaction(*p, 0, mv::TxCategory::Other, "Eine sehr lange Beschreibung mit mehr als dreißig Zeichen");
  const TransactionLine zero = recent_transaction_lines(*p).front();
  EXPECT_EQ(zero.category, "?");
  EXPECT_EQ(zero.amount, "+" + fmt_money(0));
  EXPECT_EQ(zero.tone, Tone::Green);
  EXPECT_EQ(zero.text, "Eine sehr lange Beschreibung…");  // a cut text shows it goes on
}

TEST_F(FinanceViewTest, OffersShowTheWeeklyInstalmentAndWhatKeepsThemClosed) {
  p->stage = 0;
  p->reputation = 5;
  const std::vector<LoanOfferView> offers = loan_offers(gs, *p);
  ASSERT_EQ(offers.size(), 4u);
  const double weekly[] = {90.00, 233.33, 346.15, 552.88};
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_NEAR(offers[i].weekly_value, weekly[i], 0.005) << offers[i].id;
    EXPECT_NE(offers[i].info.find(fmt_money(weekly[i])), std::string::npos) << offers[i].info;
  }
  EXPECT_NE(offers[0].info.find("8%"), std::string::npos) << offers[0].info;

  // Stage 0 with reputation 5: only the small loan.
  EXPECT_TRUE(offers[0].available);
  EXPECT_TRUE(offers[0].requirements.empty());
  EXPECT_TRUE(offers[0].can_take.ok);
  for (size_t i = 1; i < 4; ++i) {
    EXPECT_FALSE(offers[i].available) << offers[i].id;
    EXPECT_TRUE(offers[i].gate_failed) << offers[i].id;
    EXPECT_EQ(offers[i].closed_reason, t("finance_locked"));
    EXPECT_FALSE(offers[i].can_take.ok);
  }
  EXPECT_EQ(offers[1].requirements, t("finance_req_prefix") + "Ruf 10");
  EXPECT_EQ(offers[2].requirements, t("finance_req_prefix") + "REGIONAL ACT · Ruf 30");
}

TEST_F(FinanceViewTest, AnOpenKindIsMarkedActiveAndLockedWinsOverActive) {
  p->stage = 2;
  p->reputation = 30;
  p->money = 0;
  ASSERT_TRUE(apply_for_loan(gs, *p, "mittel").ok);
  ASSERT_TRUE(apply_for_loan(gs, *p, "klein").ok);
  p->reputation = 5;  // the open loans stay; the bank loan's gate no longer holds
  const std::vector<LoanOfferView> offers = loan_offers(gs, *p);
  EXPECT_TRUE(offers[0].active);
  EXPECT_FALSE(offers[0].available);
  EXPECT_EQ(offers[0].closed_reason, t("finance_active_loan"));
  EXPECT_TRUE(offers[1].active);
  EXPECT_TRUE(offers[1].gate_failed);
  EXPECT_EQ(offers[1].closed_reason, t("finance_locked"));
}

TEST_F(FinanceViewTest, TakingALoanLogsThePayoutOnce) {
  const double before = p->money;
  ASSERT_TRUE(apply_for_loan(gs, *p, "klein").ok);
  ASSERT_EQ(p->rt.all_transactions.size(), 1u);
  EXPECT_EQ(p->rt.all_transactions[0].amount, 1000);
  EXPECT_EQ(p->rt.all_transactions[0].category, mv::TxCategory::LoanPayout);
  EXPECT_EQ(p->money, before + 1000);
}

class RepayTest : public FinanceViewTest {};

TEST_F(RepayTest, TheMoneyMustCoverTheDebtToTheCent) {
  struct Case {
    const char* name;
    double money;
    double remaining;
    bool ok;
  };
  const Case cases[] = {
      {"a cent short", 1079.99, 1080, false},
      {"exactly the debt", 1080, 1080, true},
      {"the bank loan's 5,600 with 5,600.00", 5600.00, 5000 * (1 + 0.12), true},
      {"a tenth of a cent short reads as enough", 5599.996, 5600, true},
      {"in debt", -10, 100, false},
  };
  for (const Case& c : cases) {
    p->loans = {LoanEntry{"klein", "SCHNELLKREDIT", c.remaining, 90, 12, 1000}};
    p->money = c.money;
    p->rt.all_transactions.clear();
    const ActionResult can = can_repay_loan(gs, *p, 0);
    EXPECT_EQ(can.ok, c.ok) << c.name;
    const ActionResult r = repay_loan(gs, *p, 0);
    EXPECT_EQ(r.ok, c.ok) << c.name;
    if (c.ok) {
      EXPECT_EQ(r.key, "finanzen_loan_repaid");
      EXPECT_TRUE(p->loans.empty()) << c.name;
      EXPECT_NEAR(p->money, c.money - c.remaining, 1e-9) << c.name;
      ASSERT_EQ(p->rt.all_transactions.size(), 1u);
      EXPECT_EQ(p->rt.all_transactions[0].amount, -c.remaining);
      EXPECT_EQ(p->rt.all_transactions[0].category, mv::TxCategory::Loan);
    } else {
      EXPECT_EQ(r.key, "shop_no_money_repay") << c.name;
      EXPECT_EQ(p->loans.size(), 1u) << c.name;
      EXPECT_EQ(p->money, c.money) << c.name;
      EXPECT_TRUE(p->rt.all_transactions.empty()) << c.name;
    }
  }
}

TEST_F(RepayTest, TheMiddleLoanTakenAndRepaidWithExactlyItsDebt) {
  p->reputation = 10;
  ASSERT_TRUE(apply_for_loan(gs, *p, "mittel").ok);
  p->money = 5600.00;
  const ActionResult r = repay_loan(gs, *p, 0);
  ASSERT_TRUE(r.ok) << r.text();
  EXPECT_TRUE(p->loans.empty());
  EXPECT_EQ(transaction_text(p->rt.all_transactions.back()), "Vollrückzahlung " + t("loan_name_mittel"));
}

TEST_F(RepayTest, OnlyTheLoanAtThatPlaceGoes) {
  const LoanEntry same{"klein", "SCHNELLKREDIT", 100, 90, 2, 1000};
  LoanEntry other = same;
  other.id = "mittel";
  p->loans = {same, same, other};
  p->money = 1000;
  ASSERT_TRUE(repay_loan(gs, *p, 1).ok);
  ASSERT_EQ(p->loans.size(), 2u);
  EXPECT_EQ(p->loans[0].id, "klein");
  EXPECT_EQ(p->loans[1].id, "mittel");
  EXPECT_EQ(repay_loan(gs, *p, 2).key, "loan_unknown");
  EXPECT_EQ(p->loans.size(), 2u);
  // A loan without a name is repaid under its kind, one without either as "Kredit".
  p->loans = {LoanEntry{"", "", 10, 1, 1, 10}};
  ASSERT_TRUE(repay_loan(gs, *p, 0).ok);
  EXPECT_EQ(transaction_text(p->rt.all_transactions.back()), "Vollrückzahlung Kredit");
}

TEST_F(FinanceViewTest, CostsTurnRedAboveEightyAndTheBalanceBelowZero) {
  struct Case {
    double money, monthly;
    Tone balance, total;
  };
  const Case cases[] = {
      {0, 80, Tone::Green, Tone::Yellow},
      {-0.01, 80.01, Tone::Red, Tone::Red},
      {5000, 500, Tone::Green, Tone::Red},
  };
  for (const Case& c : cases) {
    p->money = c.money;
    p->monthly_costs = c.monthly;
    const FinanceOverview v = finance_overview(*p);
    EXPECT_EQ(v.balance_tone, c.balance) << c.money;
    EXPECT_EQ(v.total_monthly_tone, c.total) << c.monthly;
    EXPECT_EQ(v.loan_weekly_tone, Tone::Gray3);
  }
  p->monthly_costs = 0;
  p->loans = {LoanEntry{"klein", "K", 1080, 20, 12, 1000}};
  const FinanceOverview v = finance_overview(*p);
  EXPECT_EQ(v.loan_weekly_tone, Tone::Red);
  EXPECT_EQ(v.total_monthly_value, 80);  // four weeks of 20: not above 80
  EXPECT_EQ(v.total_monthly_tone, Tone::Yellow);
}

TEST_F(FinanceViewTest, WeeksShowTheLastTwelveOldestFirst) {
  for (int w = 1; w <= 30; ++w) p->finance_history.push_back(week_row(1, w, w * 10, 5));
  const std::vector<PeriodRow> rows = finance_period_rows(*p, FinancePeriod::Week);
  ASSERT_EQ(rows.size(), 12u);
  EXPECT_EQ(rows.front().label, "W19");
  EXPECT_EQ(rows.back().label, "W30");
  EXPECT_EQ(rows.back().total_in, 300);
  for (FinancePeriod period : {FinancePeriod::Week, FinancePeriod::Month, FinancePeriod::Year})
    EXPECT_TRUE(finance_period_rows(Player("X", "#FFFFFF"), period).empty());
}

TEST_F(FinanceViewTest, MonthsAreFourWeeksAndAYearHasThirteen) {
  const std::pair<int, int> months[] = {{1, 1}, {4, 1}, {5, 2}, {48, 12}, {49, 13}, {50, 13}, {52, 13}};
  for (const auto& [week, month] : months) EXPECT_EQ(finance_month_of(week), month) << week;

  p->finance_history = {week_row(1, 52, 10, 0), week_row(2, 1, 20, 5), week_row(2, 2, 30, 5), week_row(2, 50, 40, 0)};
  const std::vector<PeriodRow> rows = finance_period_rows(*p, FinancePeriod::Month);
  EXPECT_EQ(labels(rows), (std::vector<std::string>{"J1 M13", "J2 M1", "J2 M13"}));
  EXPECT_EQ(rows[1].total_in, 50);
  EXPECT_EQ(rows[1].total_out, 10);
  EXPECT_EQ(rows[1].net, 40);

  // Two years of weeks give 26 months; the last twelve show.
  p->finance_history.clear();
  for (int y = 1; y <= 2; ++y)
    for (int w = 1; w <= 52; ++w) p->finance_history.push_back(week_row(y, w, 1, 0));
  const std::vector<PeriodRow> last = finance_period_rows(*p, FinancePeriod::Month);
  ASSERT_EQ(last.size(), 12u);
  EXPECT_EQ(last.front().label, "J2 M2");
  EXPECT_EQ(last.back().label, "J2 M13");
}

TEST_F(FinanceViewTest, TableCellsAndSummary) {
  PeriodRow row;
  row.label = "W3";
  row.total_in = 1234.9;
  row.total_out = 200;
  row.net = 1034.9;
  row.streaming = 12.5;
  const PeriodTableLine line = period_table_line(row);
  EXPECT_EQ(line.total_in, "1234€");
  EXPECT_EQ(line.net, "+1034€");
  EXPECT_EQ(line.net_tone, Tone::Green);
  EXPECT_EQ(line.streaming, fmt_money(12.5));
  row.net = -5;
  EXPECT_EQ(period_table_line(row).net, "-5€");
  EXPECT_EQ(period_table_line(row).net_tone, Tone::Red);

  PeriodRow other;
  other.total_in = 100;
  other.total_out = 2000;
  const PeriodSummary s = period_summary({row, other});
  EXPECT_EQ(s.income, t("total_income_var", {{"amount", "1334€"}}));
  EXPECT_EQ(s.expenses, t("total_expenses", {{"amount", "2200€"}}));
  EXPECT_EQ(s.net, t("finanzen_net_line", {{"amount", "-865€"}}));
  EXPECT_EQ(s.net_tone, Tone::Red);
}

TEST_F(FinanceViewTest, ChartOfZerosDrawsNothingButTheAxis) {
  const ChartGeometry g = chart_geometry({PeriodRow{}, PeriodRow{}}, 600, 190);
  EXPECT_EQ(g.scale, 1);
  EXPECT_EQ(g.axis_top, "+0€");
  EXPECT_EQ(g.axis_bottom, "-0€");
  for (const ChartColumn& c : g.columns) EXPECT_FALSE(c.has_income || c.has_expenses || c.has_dot);
}

// A saved week without its net works the net out from money in and money out: the
// table's cell and tone and the chart's dot follow it, as for a week that names it.
TEST_F(FinanceViewTest, AWeekSavedWithoutItsNetShowsInMinusOut) {
  struct Case {
    double in, out;
    std::string net;
    Tone tone;
  } cases[] = {{300, 100, "+200€", Tone::Green}, {100, 400, "-300€", Tone::Red}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.net);
    const Json week = {{"week", 3}, {"year", 1}, {"week_in_year", 3}, {"total_in", c.in}, {"total_out", c.out}};
    const Json doc = {
        {"current_week", 4},
        {"players",
         Json::array(
             {{{"name", "DJ"}, {"color", "#FA4C29"}, {"is_human", true}, {"finance_history", Json::array({week})}}})}};
    LoadedGame g = load_game_document(doc);
    const Player& loaded = *g.state->players[0];
    const std::vector<PeriodRow> rows = finance_period_rows(loaded, FinancePeriod::Week);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_DOUBLE_EQ(rows[0].net, c.in - c.out);
    const PeriodTableLine line = period_table_line(rows[0]);
    EXPECT_EQ(line.net, c.net);
    EXPECT_EQ(line.net_tone, c.tone);
    const ChartGeometry geo = chart_geometry(rows, 600, 190);
    ASSERT_EQ(geo.columns.size(), 1u);
    EXPECT_TRUE(geo.columns[0].has_dot);
    EXPECT_EQ(geo.columns[0].dot_positive, c.in > c.out);
  }
}

TEST_F(FinanceViewTest, ChartBarsScaleToTheLargestAndDotsStayInside) {
  PeriodRow rich, poor;
  rich.total_in = 1000;
  rich.total_out = 500;
  rich.net = 500;
  poor.total_out = 1000;
  poor.net = -100000;          // far beyond the scale
  const int w = 775, h = 200;  // 600 px of bars beside the legend
  const ChartGeometry g = chart_geometry({rich, poor}, w, h);
  EXPECT_EQ(g.scale, 1000);
  EXPECT_EQ(g.half, 80);  // (200 - 40) / 2
  EXPECT_EQ(g.zero_y, 90);
  EXPECT_EQ(g.group_width, 300);
  EXPECT_EQ(g.bar_width, 100);
  EXPECT_EQ(g.axis_top, "+500€");
  const ChartColumn& a = g.columns[0];
  EXPECT_EQ(a.centre, 200);
  EXPECT_EQ(a.income.h, 80);
  EXPECT_EQ(a.income.y, 10);
  EXPECT_EQ(a.income.x, 200 - 100 - 2);
  EXPECT_EQ(a.expenses.h, 40);
  EXPECT_EQ(a.expenses.y, 90);
  EXPECT_EQ(a.dot_y, 50);
  EXPECT_TRUE(a.dot_positive);
  const ChartColumn& b = g.columns[1];
  EXPECT_FALSE(b.has_income);
  EXPECT_TRUE(b.has_dot);
  EXPECT_FALSE(b.dot_positive);
  EXPECT_EQ(b.dot_y, h - 32);  // not below the chart
}

// A save is outside input: a week's figures may be huge, infinite or no number at all,
// and a month may sum two huge weeks to infinity. The chart still draws inside its
// frame: a bar at most half the chart high, none for a figure that is no number, and
// a dot held between the top and the bottom edge.
TEST_F(FinanceViewTest, HostileFiguresDrawInsideTheChart) {
  constexpr double inf = std::numeric_limits<double>::infinity();
  constexpr double nan = std::numeric_limits<double>::quiet_NaN();
  const int w = 775, h = 200, half = 80, zero = 90, top = 12, bottom = h - 32;
  constexpr int none = -1;  // nothing drawn
  struct Case {
    const char* name;
    double in, out, net;
    int income_h, expenses_h, dot_y;
  } cases[] = {
      {"a net far beyond the scale", 100, 50, 1e15, half, half / 2, top},
      {"a loss far beyond the scale", 100, 50, -1e15, half, half / 2, bottom},
      {"a net beyond every integer", 100, 0, 1e300, half, none, top},
      {"income and expenses at the top of double", 1e308, 1e308, 0, half, half, none},
      {"infinite income", inf, 0, inf, half, none, top},
      {"infinite expenses", 0, -inf, -inf, none, half, bottom},
      {"infinity on both sides", inf, inf, nan, half, half, none},
      {"no numbers at all", nan, nan, nan, none, none, none},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PeriodRow row;
    row.total_in = c.in;
    row.total_out = c.out;
    row.net = c.net;
    const ChartGeometry g = chart_geometry({row}, w, h);
    ASSERT_EQ(g.half, half);
    ASSERT_EQ(g.zero_y, zero);
    EXPECT_TRUE(std::isfinite(g.scale) && g.scale > 0) << g.scale;
    ASSERT_EQ(g.columns.size(), 1u);
    const ChartColumn& col = g.columns[0];
    EXPECT_EQ(col.has_income ? col.income.h : none, c.income_h);
    if (col.has_income) {
      EXPECT_EQ(col.income.y, zero - col.income.h);
    }
    EXPECT_EQ(col.has_expenses ? col.expenses.h : none, c.expenses_h);
    if (col.has_expenses) {
      EXPECT_EQ(col.expenses.y, zero);
    }
    EXPECT_EQ(col.has_dot ? col.dot_y : none, c.dot_y);
  }

  // Two weeks of a month at the top of double sum to infinity: a full bar and a dot at
  // the top, beside an ordinary month, which sets the scale.
  p->finance_history = {week_row(1, 1, 1e308, 0), week_row(1, 2, 1e308, 0), week_row(1, 5, 100, 50)};
  const std::vector<PeriodRow> months = finance_period_rows(*p, FinancePeriod::Month);
  ASSERT_EQ(months.size(), 2u);
  ASSERT_TRUE(std::isinf(months[0].total_in));
  const ChartGeometry g = chart_geometry(months, w, h);
  EXPECT_EQ(g.scale, 100);
  EXPECT_EQ(g.axis_top, "+50€");
  ASSERT_EQ(g.columns.size(), 2u);
  EXPECT_EQ(g.columns[0].income.h, half);
  EXPECT_EQ(g.columns[0].dot_y, top);
  EXPECT_EQ(g.columns[1].income.h, half);
  EXPECT_EQ(g.columns[1].expenses.h, half / 2);
  EXPECT_EQ(g.columns[1].dot_y, zero - half / 2);
}

TEST_F(FinanceViewTest, YearsCoverTheWholeCareerBeyondTheWeeklyRecords) {
  // Six years of weeks: the weekly records keep the newest five years, the year view
  // all six, each with the sums of all its weeks.
  for (int y = 1; y <= 6; ++y)
    for (int w = 1; w <= 52; ++w) file_finance_history(*p, week_row(y, w, 10 * y, 4));
  ASSERT_EQ(p->finance_history.size(), FINANCE_HISTORY_MAX);
  const std::vector<PeriodRow> rows = finance_period_rows(*p, FinancePeriod::Year);
  EXPECT_EQ(labels(rows), (std::vector<std::string>{"Jahr 1", "Jahr 2", "Jahr 3", "Jahr 4", "Jahr 5", "Jahr 6"}));
  for (size_t i = 0; i < rows.size(); ++i) {
    const double in = 52 * 10.0 * static_cast<double>(i + 1);
    EXPECT_EQ(rows[i].total_in, in) << i;
    EXPECT_EQ(rows[i].gig_income, in) << i;
    EXPECT_EQ(rows[i].total_out, 52 * 4.0) << i;
    EXPECT_EQ(rows[i].net, in - 52 * 4.0) << i;
  }
}

// Three years of real weeks: one row a year, each net the change of the money over
// that year; a save keeps the rows, and a save written before they were kept gets
// them from its weekly history.
class FinanceYearsTest : public mvtest::CoreTest {};

TEST_F(FinanceYearsTest, ThreeYearsOfWeeksGiveThreeRowsThatMatchTheMoney) {
  rng().seed(34);
  SimOptions opt;
  opt.rivals = 1;
  auto gs = new_sim_game(opt);
  Player& h = *gs->players[0];
  h.money = 50000;  // the simple player's weeks cost more than they bring: no bankruptcy in three years
  std::vector<double> money_at_start;
  while (gs->current_week <= 3 * 52 && gs->phase == "playing") {
    if (gs->current_week_in_year() == 1) money_at_start.push_back(h.money);
    play_sim_week(*gs, opt);
  }
  ASSERT_EQ(gs->phase, "playing");
  money_at_start.push_back(h.money);

  const std::vector<PeriodRow> rows = finance_period_rows(h, FinancePeriod::Year);
  ASSERT_EQ(rows.size(), 3u);
  for (size_t y = 0; y < rows.size(); ++y) {
    EXPECT_EQ(h.finance_years[y].weeks, 52) << y;
    EXPECT_NEAR(rows[y].net, money_at_start[y + 1] - money_at_start[y], 1e-6) << "year " << y + 1;
  }

  const Json doc = build_save_document(*gs, nullptr, "Jahre");
  const LoadedGame again = load_game_document(doc);
  EXPECT_EQ(Json(again.state->players[0]->finance_years), Json(h.finance_years));

  Json older = doc;
  older["players"][0].erase("finance_years");
  const LoadedGame old = load_game_document(older);
  EXPECT_EQ(Json(old.state->players[0]->finance_years), Json(h.finance_years));
}

}  // namespace
