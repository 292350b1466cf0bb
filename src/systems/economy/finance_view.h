#pragma once
// What the finance page shows, decided here: the balance and the running costs with
// their tones, the latest money movements, the open loans, the four loan offers with
// what keeps each one closed, and the week, month and year history as period rows
// with the cells of the table and the geometry of the bar chart. Reads only.
#include <cstddef>
#include <string>
#include <vector>

#include "base/tone.h"
#include "data/finance_records.h"
#include "data/transaction.h"
#include "systems/action_result.h"

namespace mv {

class GameState;
class Player;

// ---- overview

// The head of the page: balance, money earned in all, rent and loan costs.
struct FinanceOverview {
  std::string balance;              // the money, formatted
  Tone balance_tone = Tone::Green;  // GREEN at 0 and above, RED below
  std::string total_earned;
  std::string monthly_costs;               // the rent per month
  std::string loan_weekly;                 // the open loans' weekly instalments together
  Tone loan_weekly_tone = Tone::Gray3;     // RED while any instalment is due
  std::string total_monthly;               // rent plus four weeks of instalments
  Tone total_monthly_tone = Tone::Yellow;  // RED above 80
  double total_monthly_value = 0;
};
// Costs of a month above this show in RED.
inline constexpr double FINANCE_MONTHLY_RED_ABOVE = 80.0;
FinanceOverview finance_overview(const Player& player);

// The latest movements, newest first: every entry of this week, and at least the ten
// newest of the run (when there are so many), never more than fifteen. This week's
// entries are the newest of the all-time list, so the union is the list's tail; each
// entry appears once by its place in the log, so two equal entries both show.
inline constexpr size_t RECENT_TRANSACTIONS_MIN = 10;
inline constexpr size_t RECENT_TRANSACTIONS_MAX = 15;
std::vector<TransactionEntry> recent_transactions(const Player& player);

// One listed movement as the page writes it.
struct TransactionLine {
  std::string category;  // in the display language; "?" when it has none
  std::string text;      // the description, cut to its first 30 characters
  std::string amount;    // "+" and the money at 0 and above, the money alone below
  Tone tone = Tone::Green;
};
inline constexpr size_t TRANSACTION_TEXT_CHARS = 30;
std::vector<TransactionLine> recent_transaction_lines(const Player& player);

// ---- loans

// One open loan's card.
struct LoanCardView {
  size_t index = 0;  // its place in Player::loans, for repay_loan
  std::string name;
  std::string remaining;  // what is still owed, formatted
  std::string weekly;     // the instalment, formatted
  int weeks_left = 0;
  ActionResult can_repay;
};
std::vector<LoanCardView> open_loan_cards(const GameState& gs, const Player& player);

// One kind of loan as the page offers it, in the table's order.
struct LoanOfferView {
  std::string id;
  std::string name;
  double weekly_value = 0;    // amount x (1 + rate) / weeks
  std::string info;           // amount, rate, weeks and instalment in one line
  std::string requirements;   // "" when the kind has no gate
  bool active = false;        // a loan of this kind is open
  bool gate_failed = false;   // the stage or the reputation is short
  bool available = false;     // neither of the two
  std::string closed_reason;  // "" when available, else why not (locked / already open)
  ActionResult can_take;      // can_apply_for_loan now
};
std::vector<LoanOfferView> loan_offers(const GameState& gs, const Player& player);

// ---- history

enum class FinancePeriod { Week, Month, Year };

// One column of the chart and one line of the table: a week's record, or the sum of the
// weeks of a month or a year.
struct PeriodRow : FinanceColumns {
  std::string label;
  double net = 0;
};
// The rows of a period, oldest first. Week: the last 12 weekly records ("W" and the
// week of the year). Month: the records grouped by year and month of four weeks
// ("J2 M13": weeks 49 to 52 are a year's thirteenth month), in the order the months
// first occur, the last 12 of them. Year: the player's yearly sums, every year of the
// career, those whose weekly records have left the history included. Month and year
// rows have net = total_in - total_out.
inline constexpr size_t FINANCE_WEEKS_SHOWN = 12;
inline constexpr size_t FINANCE_MONTHS_SHOWN = 12;
std::vector<PeriodRow> finance_period_rows(const Player& player, FinancePeriod period);
// The month of a week of the year: (week - 1) / 4 + 1, so weeks 49 to 52 give 13.
int finance_month_of(int week_in_year);

// One line of the table, every cell written.
struct PeriodTableLine {
  std::string label, total_in, total_out, net, gigs, remix, streaming, resident;
  Tone net_tone = Tone::Green;
};
PeriodTableLine period_table_line(const PeriodRow& row);
// Whole euros with the euro sign, cut toward zero: 1234.9 gives "1234€".
std::string whole_euros(double euros);

// The summary under the table: income, expenses and the net of the shown rows.
struct PeriodSummary {
  std::string income, expenses, net;
  Tone net_tone = Tone::Green;
};
PeriodSummary period_summary(const std::vector<PeriodRow>& rows);

// ---- the bar chart

// Where the chart draws, in whole pixels of a widget `width` x `height`: margins
// left 50, right 10, top 10, bottom 30; bars of income above the zero line and of
// expenses below it, a dot for the net, the column labels and the two axis texts.
struct ChartBar {
  int x = 0, y = 0, w = 0, h = 0;
};
struct ChartColumn {
  int centre = 0;
  bool has_income = false, has_expenses = false, has_dot = false;
  ChartBar income, expenses;
  int dot_y = 0;             // the dot's centre
  bool dot_positive = true;  // CYAN when positive, ORANGE when negative
  std::string label;
};
struct ChartGeometry {
  double scale = 1;  // the largest income or expense; 1 when all are 0
  int zero_y = 0, half = 0, quarter = 0, bar_width = 0, group_width = 0;
  std::string axis_top, axis_bottom;  // "+" / "-", half the scale in whole euros, "€"
  std::vector<ChartColumn> columns;
};
// The right margin keeps the bars clear of the legend in the top right corner.
inline constexpr int CHART_LEFT = 50, CHART_RIGHT = 125, CHART_TOP = 10, CHART_BOTTOM = 30, CHART_DOT = 6;
ChartGeometry chart_geometry(const std::vector<PeriodRow>& rows, int width, int height);

}  // namespace mv
