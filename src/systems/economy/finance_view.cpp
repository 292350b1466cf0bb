/*
 * Turns a player's money, loans and finance history into texts, tones and pixel positions, without
 * changing the player. The history runs in two steps: finance_period_rows first brings weeks,
 * months and years into one row type, then the table, the summary and the chart each work from
 * those rows alone. Amounts stay unrounded doubles until a text or a pixel is made from them.
 * Saved figures may be infinite or no number, so the whole-euro and pixel conversions deal with
 * those first.
 */
#include "systems/economy/finance_view.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <optional>
#include <utility>

#include "base/figures.h"
#include "base/format.h"
#include "base/lang.h"
#include "base/text.h"
#include "data/finance_records.h"
#include "data/player.h"
#include "data/stage_names.h"
#include "data/user_content.h"
#include "systems/economy/loan_actions.h"
#include "systems/economy/loans.h"
#include "systems/economy/shop_actions.h"

namespace mv {

// ---- overview

FinanceOverview finance_overview(const Player& player) {
  FinanceOverview v;
  v.balance = fmt_money(player.money);
  v.balance_tone = player.money >= 0 ? Tone::Green : Tone::Red;
  v.total_earned = fmt_money(player.total_earned);
  v.monthly_costs = fmt_money(player.monthly_costs);
  const double weekly = get_weekly_loan_payments(player);
  v.loan_weekly = fmt_money(weekly);
  v.loan_weekly_tone = weekly > 0 ? Tone::Red : Tone::Gray3;
  // Rent of 60 with instalments of 5 a week gives 60 + 4 x 5 = 80, still yellow since the limit
  // itself is not above it; 6 a week gives 84 and red.
  v.total_monthly_value = player.monthly_costs + 4 * weekly;
  v.total_monthly = fmt_money(v.total_monthly_value);
  v.total_monthly_tone = v.total_monthly_value > FINANCE_MONTHLY_RED_ABOVE ? Tone::Red : Tone::Yellow;
  return v;
}

std::vector<TransactionEntry> recent_transactions(const Player& player) {
  const auto& all = player.rt.all_transactions;
  const size_t week = std::min(player.rt.week_transactions.size(), all.size());
  // With a long log, 3 entries this week ask for 10, 12 ask for 12 and 20 ask for 15. The next
  // line then lowers that to what the log holds, so a log of 6 gives 6.
  const size_t wanted = std::min(RECENT_TRANSACTIONS_MAX, std::max(week, RECENT_TRANSACTIONS_MIN));
  const size_t n = std::min(wanted, all.size());
  // New entries sit at the back of the log, so copying from its reverse begin gives the newest
  // first. The count must not exceed the log's size, or the end iterator would run past it.
  return std::vector<TransactionEntry>(all.rbegin(), all.rbegin() + static_cast<std::ptrdiff_t>(n));
}

std::vector<TransactionLine> recent_transaction_lines(const Player& player) {
  std::vector<TransactionLine> out;
  // Fetched once and held through the loop, as the text of each line is made with it.
  const auto software = shared_software_catalog();
  for (const TransactionEntry& e : recent_transactions(player)) {
    TransactionLine line;
    line.category = transaction_category_label(e);
    line.text = utf8_elide(shown_transaction_text(e, *software), TRANSACTION_TEXT_CHARS);
    line.amount = e.amount >= 0 ? "+" + fmt_money(e.amount) : fmt_money(e.amount);
    line.tone = e.amount >= 0 ? Tone::Green : Tone::Red;
    out.push_back(std::move(line));
  }
  return out;
}

// ---- loans

std::vector<LoanCardView> open_loan_cards(const GameState& gs, const Player& player) {
  std::vector<LoanCardView> out;
  for (size_t i = 0; i < player.loans.size(); ++i) {
    const LoanEntry& loan = player.loans[i];
    LoanCardView v;
    // The place in the list as it is now: cards have to be rebuilt once loans are added or
    // removed, or the index may point to another loan.
    v.index = i;
    v.name = loan_display_name(loan);
    v.remaining = t("remaining") + fmt_money(loan.remaining);
    v.weekly = fmt_money(loan.weekly_payment);
    v.weeks_left = loan.weeks_left;
    v.can_repay = can_repay_loan(gs, player, i);
    out.push_back(std::move(v));
  }
  return out;
}

std::vector<LoanOfferView> loan_offers(const GameState& gs, const Player& player) {
  std::vector<LoanOfferView> out;
  for (const LoanOption& o : get_loan_options()) {
    LoanOfferView v;
    v.id = o.id;
    v.name = o.name;
    v.weekly_value = o.weekly_payment();
    v.info = t("finance_loan_info", {{"amount", fmt_money(o.amount)},
                                     {"rate", fmt_percent_nearest(o.rate)},
                                     {"weeks", o.weeks},
                                     {"weekly", fmt_money(v.weekly_value)}});
    // Collects only the gates the loan really has, so a minimum of 0 writes nothing and a loan
    // with neither keeps an empty requirements text.
    std::vector<std::string> gates;
    if (o.min_stage > 0) gates.push_back(t("finanzen_req_stage", {{"stage", stage_display_name(o.min_stage)}}));
    if (o.min_rep > 0) gates.push_back(t("finanzen_req_rep", {{"rep", whole(o.min_rep)}}));
    if (!gates.empty()) {
      v.requirements = t("finance_req_prefix");
      for (size_t i = 0; i < gates.size(); ++i) v.requirements += (i ? " · " : "") + gates[i];
    }
    // Compared by the kind's id, so one open loan closes only the offer of its own kind.
    v.active = std::any_of(player.loans.begin(), player.loans.end(), [&](const LoanEntry& e) { return e.id == o.id; });
    v.gate_failed = player.stage < o.min_stage || !reputation_reaches(player.reputation, o.min_rep);
    v.available = !v.active && !v.gate_failed;
    // The order matters when both apply: a failed gate is named before the loan already open.
    if (v.gate_failed)
      v.closed_reason = t("finance_locked");
    else if (v.active)
      v.closed_reason = t("finance_active_loan");
    // Asked of the loan rules separately, not derived from the available flag above.
    v.can_take = can_apply_for_loan(gs, player, o.id);
    out.push_back(std::move(v));
  }
  return out;
}

// ---- history

int finance_month_of(int week_in_year) { return (week_in_year - 1) / 4 + 1; }

namespace {

void add_week(PeriodRow& row, const FinanceHistoryEntry& e) {
  // Sums the columns first and takes the net from the new sums, so it stays right after each
  // further week.
  row += finance_columns(e);
  row.net = row.total_in - row.total_out;
}

// Groups records by a key in the order the keys first occur.
template <class Key>
class Grouping {
 public:
  void add(const Key& key, const std::string& label, const FinanceHistoryEntry& e) {
    // keys_ and rows_ run in parallel: a key's position is also its row's position, so both must
    // grow together.
    auto it = std::find(keys_.begin(), keys_.end(), key);
    if (it == keys_.end()) {
      keys_.push_back(key);
      rows_.push_back(PeriodRow{});
      rows_.back().label = label;
      // The push may have moved the keys and made the old iterator invalid, so it is set anew to
      // the last key.
      it = keys_.end() - 1;
    }
    add_week(rows_[static_cast<size_t>(it - keys_.begin())], e);
  }
  std::vector<PeriodRow> last(size_t n) && {
    // Drops rows from the front, where the earliest keys are: 14 months with n = 12 lose the first
    // 2.
    if (rows_.size() > n) rows_.erase(rows_.begin(), rows_.end() - static_cast<std::ptrdiff_t>(n));
    // Moves the rows out, which is why the method can only be called on a grouping that is given
    // up.
    return std::move(rows_);
  }

 private:
  std::vector<Key> keys_;
  std::vector<PeriodRow> rows_;
};

}  // namespace

std::vector<PeriodRow> finance_period_rows(const Player& player, FinancePeriod period) {
  const auto& history = player.finance_history;
  switch (period) {
    case FinancePeriod::Week: {
      std::vector<PeriodRow> out;
      // Compared before subtracting because the sizes are unsigned: 5 - 12 would wrap to a huge
      // start index.
      const size_t from = history.size() > FINANCE_WEEKS_SHOWN ? history.size() - FINANCE_WEEKS_SHOWN : 0;
      for (size_t i = from; i < history.size(); ++i) {
        const FinanceHistoryEntry& e = history[i];
        PeriodRow row;
        add_week(row, e);
        // Replaces the net that add_week computed with the one saved in the record, so it has to
        // come after that call.
        row.net = e.net;
        row.label = t("finanzen_week_key", {{"week", e.week_in_year}});
        out.push_back(std::move(row));
      }
      return out;
    }
    case FinancePeriod::Month: {
      // The year is part of the key, so the same month of two years stays two rows.
      Grouping<std::pair<int, int>> months;
      for (const FinanceHistoryEntry& e : history) {
        const int month = finance_month_of(e.week_in_year);
        months.add({e.year, month}, t("finanzen_month_key", {{"year", e.year}, {"month", month}}), e);
      }
      return std::move(months).last(FINANCE_MONTHS_SHOWN);
    }
    case FinancePeriod::Year: {
      std::vector<PeriodRow> out;
      for (const FinanceYearEntry& y : player.finance_years) {
        PeriodRow row;
        // Copies only the shared columns; the label and the net are not part of them and are set
        // below.
        static_cast<FinanceColumns&>(row) = y;
        row.label = t("finance_year_key", {{"year", y.year}});
        row.net = y.total_in - y.total_out;
        out.push_back(std::move(row));
      }
      return out;
    }
  }
  return {};
}

std::string whole_euros(double euros) {
  // Infinity and NaN have no whole-number value, so they are shown as 0€.
  if (!std::isfinite(euros)) euros = 0;
  return std::to_string(whole(euros)) + "€";
}

namespace {
std::string signed_whole_euros(double euros) { return (euros >= 0 ? "+" : "") + whole_euros(euros); }
}  // namespace

PeriodTableLine period_table_line(const PeriodRow& row) {
  PeriodTableLine line;
  line.label = row.label;
  line.total_in = whole_euros(row.total_in);
  line.total_out = whole_euros(row.total_out);
  line.net = signed_whole_euros(row.net);
  line.net_tone = row.net >= 0 ? Tone::Green : Tone::Red;
  line.gigs = whole_euros(row.gig_income);
  line.remix = whole_euros(row.remix_income);
  line.streaming = fmt_money(row.streaming);
  line.resident = whole_euros(row.resident);
  return line;
}

PeriodSummary period_summary(const std::vector<PeriodRow>& rows) {
  // Adds the unrounded figures, so the total can exceed the sum of the cells: two rows of 10.6
  // each show 10€, but together 21€. The net comes from these totals, not from the rows' own net.
  double in = 0, out = 0;
  for (const PeriodRow& r : rows) {
    in += r.total_in;
    out += r.total_out;
  }
  PeriodSummary s;
  s.income = t("total_income_var", {{"amount", whole_euros(in)}});
  s.expenses = t("total_expenses", {{"amount", whole_euros(out)}});
  s.net = t("finanzen_net_line", {{"amount", signed_whole_euros(in - out)}});
  s.net_tone = in - out >= 0 ? Tone::Green : Tone::Red;
  return s;
}

// ---- the bar chart

namespace {

// A figure's share of the scale, held to -limit..limit; nothing for a figure that is no
// number. A saved week may hold any number or an infinity (and a month of two huge
// weeks sums to one), so nothing becomes whole pixels before it is held.
std::optional<double> share_of(double value, double scale, double limit) {
  // NaN has to leave here, since clamp would pass it through and its conversion to int is
  // undefined.
  if (std::isnan(value)) return std::nullopt;
  return std::clamp(value / scale, -limit, limit);
}

}  // namespace

ChartGeometry chart_geometry(const std::vector<PeriodRow>& rows, int width, int height) {
  ChartGeometry g;
  // Only finite figures set the scale; an infinite one reaches the chart's edge.
  double top = 0;
  for (const PeriodRow& r : rows)
    for (double v : {r.total_in, std::abs(r.total_out)})
      if (std::isfinite(v)) top = std::max(top, v);
  // The fallback keeps the divisions by the scale away from zero.
  g.scale = top > 0 ? top : 1.0;
  // At least 1, so that no rows do not divide by zero, and at most a third of INT_MAX, so that 3 *
  // n fits an int.
  const size_t n = std::clamp<size_t>(rows.size(), 1, INT_MAX / 3);
  const int bar_area = std::max(0, width - CHART_LEFT - CHART_RIGHT);
  // For a width of 800 and 12 rows the area is 800 - 50 - 125 = 625, which gives bars of 625 / 36
  // = 17 and groups of 625 / 12 = 52 pixels.
  g.bar_width = std::max(4, bar_area / (3 * static_cast<int>(n)));
  g.group_width = bar_area / static_cast<int>(n);
  const int chart_height = std::max(0, height - CHART_TOP - CHART_BOTTOM);
  g.half = chart_height / 2;
  g.quarter = chart_height / 4;
  g.zero_y = CHART_TOP + g.half;
  // Half the scale rounded down: a chart of nothing but zeros reads +0€ and -0€.
  const std::string half_scale = std::to_string(whole(g.scale / 2)) + "€";
  g.axis_top = "+" + half_scale;
  g.axis_bottom = "-" + half_scale;
  // The bottom is never above the top, even in a very low widget, because clamp needs its bounds
  // in order.
  const int dot_top = CHART_TOP + 2, dot_bottom = std::max(dot_top, height - CHART_BOTTOM - 2);
  // A bar is at most half the chart high.
  const auto bar_height = [&g](double value) {
    // An infinite figure fills the whole half; 250 on a scale of 1000 with a half of 100 gives 25
    // pixels.
    return static_cast<int>(share_of(value, g.scale, 1.0).value_or(0.0) * g.half);
  };
  for (size_t i = 0; i < rows.size(); ++i) {
    const PeriodRow& r = rows[i];
    ChartColumn c;
    // With groups of 52 pixels the first centre is 50 + 0 + 26 = 76, the second 128.
    c.centre = CHART_LEFT + static_cast<int>(std::min(i, n - 1)) * g.group_width + g.group_width / 2;
    c.label = r.label;
    if (r.total_in > 0) {
      const int h = bar_height(r.total_in);
      c.has_income = true;
      // Pixel rows count downwards, so an income bar starts h above the zero line while an expense
      // bar starts on it. The 2 pixels on either side of the centre keep the pair apart.
      c.income = {c.centre - g.bar_width - 2, g.zero_y - h, g.bar_width, h};
    }
    const double expenses = std::abs(r.total_out);
    if (expenses > 0) {
      const int h = bar_height(expenses);
      c.has_expenses = true;
      c.expenses = {c.centre + 2, g.zero_y, g.bar_width, h};
    }
    // The dot is held to the chart in fractions, whole pixels only then. An offset of
    // more than half the chart lands on an edge anyway, so twice the scale is room enough.
    const std::optional<double> net = share_of(r.net, g.scale, 2.0);
    // A net of zero or NaN draws no dot. The net takes no part in the scale, so it may lie beyond
    // it.
    if (net && r.net != 0) {
      c.has_dot = true;
      c.dot_positive = r.net > 0;
      // With the zero line at 110 and a half of 100, a net of half the scale puts the dot at 110 -
      // 50 = 60.
      const double y = static_cast<double>(g.zero_y) - std::trunc(*net * g.half);
      c.dot_y = static_cast<int>(std::clamp(y, static_cast<double>(dot_top), static_cast<double>(dot_bottom)));
    }
    g.columns.push_back(std::move(c));
  }
  return g;
}

}  // namespace mv
