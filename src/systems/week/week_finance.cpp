/*
 * Charges the month-end costs, totals the week's finance record and turns the week's transaction
 * log into a history row. charge_month_end has to run before close_week_finance, because it leaves
 * the charged rent and software in the WeekContext for that record. close_week_log comes after all
 * money movements: it sums the log into the history row, then empties it for the next week. The
 * row waits in the context until file_finance_history adds it to the player's lists.
 */
#include "systems/week/week_finance.h"

#include "base/figures.h"
#include "base/lang.h"
#include "data/player.h"
#include "data/tables.h"
#include "data/user_content.h"
#include "systems/career/label/label_actions.h"
#include "systems/common/finance.h"
#include "systems/common/week_context.h"
#include "systems/economy/loans.h"
#include "systems/economy/shop_actions.h"
#include "systems/game_state.h"
#include "systems/week/balance.h"

namespace mv {

// In whole cents, as every movement of money.
double month_rent(const Player& p, int year) {
  // The increase is linear, not compounded, and year 1 pays the plain monthly costs. With costs of
  // 800 and a yearly rate of 0.05, year 3 gives 800 * (1 + 2 * 0.05) = 880.
  return whole_cents(p.monthly_costs * (1 + (year - 1) * BALANCE().rent_increase_yearly));
}

const DistributorRow* distributor_due(const Player& p, const std::vector<DistributorRow>& catalog) {
  if (!p.distributor) return nullptr;
  // A distributor id the catalog does not know yields null, so nothing is charged and the
  // subscription stays as it is.
  const DistributorRow* row = find_row(catalog, *p.distributor);
  return row && !distributor_paid_this_week(p, *row) ? row : nullptr;
}

void charge_month_end(WeekContext& c) {
  if (!c.gs.is_month_end()) return;
  Player& p = c.p;
  const double software = software_subscriptions_due(p, *shared_software_catalog());

  double distributor = 0.0;
  const auto distributors = shared_distributor_catalog();
  if (const DistributorRow* row = distributor_due(p, *distributors)) {
    // The test sees the money before rent and software are taken. Those two are charged without
    // such a test, so the balance can fall below zero.
    if (p.money < row->monthly) {
      p.distributor.reset();
      c.note(t("ev_dist_cancelled"), "bad");
    } else {
      distributor = row->monthly;
      log_transaction(p, -distributor, TxCategory::Music, tx_key("tx_subscription", {{"name", row->name}}));
    }
  }

  const double rent = month_rent(p, c.gs.current_year());
  // The three charges leave the money in one step, while the log gets a separate negative entry
  // for each. Both sides must carry the same amounts, or the history row's net drifts from the
  // real change of money.
  p.money -= rent + software + distributor;
  if (rent > 0) log_transaction(p, -rent, TxCategory::Rent, tx_key("tx_rent_living"));
  if (software > 0) log_transaction(p, -software, TxCategory::Software, tx_key("tx_software_subs"));
  c.rent_charged = rent;
  c.software_charged = software;

  p.fan_churn();
  p.gigs_this_month = 0;
}

FinanceHistoryEntry build_finance_history_entry(const GameState& gs, const Player& p) {
  FinanceHistoryEntry e;
  e.week = gs.current_week;
  e.year = gs.current_year();
  e.week_in_year = gs.current_week_in_year();
  double track = 0.0, label = 0.0;
  for (const TransactionEntry& tx : p.rt.week_transactions) {
    const double a = tx.amount;
    // The sign is decided before the category, so a positive Rent entry counts as other_in and not
    // as less rent. Costs are negated to be stored as positive sums, and a zero amount touches no
    // column.
    if (a > 0) {
      switch (tx.category) {
        case TxCategory::Gig:
          e.gig_income += a;
          break;
        case TxCategory::Release:
          track += a;
          break;
        case TxCategory::Resident:
          e.resident += a;
          break;
        case TxCategory::Merch:
          e.merch += a;
          break;
        case TxCategory::Label:
          label += a;
          break;
        case TxCategory::Track:  // stream money logged under the track itself
        case TxCategory::Streaming:
          e.streaming += a;
          break;
        case TxCategory::Remix:  // fees paid on delivery of a remix
          e.remix_income += a;
          break;
        default:
          e.other_in += a;
      }
    } else if (a < 0) {
      switch (tx.category) {
        case TxCategory::Rent:
          e.rent += -a;
          break;
        case TxCategory::Software:
          e.sw_costs += -a;
          break;
        case TxCategory::Loan:
          e.loan_costs += -a;
          break;
        case TxCategory::Gear:
          e.equip_costs += -a;
          break;
        default:
          e.other_out += -a;
      }
    }
  }
  // The tracks' streams and the remixes' share are both "Streaming" entries: the
  // week's streaming, the amount the week's summary shows under that name.
  e.track_income = track + label;
  // Release and label money are added from the locals because track_income already holds both.
  // With 100 from releases and 40 from the label, track_income is 140 and the total gains 140, not
  // 180.
  e.total_in = e.gig_income + track + e.resident + e.merch + label + e.remix_income + e.streaming + e.other_in;
  e.total_out = e.rent + e.sw_costs + e.loan_costs + e.equip_costs + e.other_out;
  e.net = e.total_in - e.total_out;
  e.balance = p.money;
  return e;
}

void close_week_finance(WeekContext& c) {
  Player& p = c.p;
  WeekFinance& f = c.r.finance;
  if (c.gs.is_month_end()) {
    f.rent = c.rent_charged;
    f.sw_costs = c.software_charged;
  }
  f.loan_costs = get_weekly_loan_payments(p);
  // When streaming_earned is set it replaces track_income, even if it is 0; the two are never
  // added together. The other optional incomes count as 0 when absent.
  f.total_in = f.gig_income + (f.streaming_earned ? *f.streaming_earned : f.track_income) + f.merch_income +
               f.resident_income + f.remix_income.value_or(0) + f.event_income.value_or(0) +
               f.label_income.value_or(0) + f.bonus_income.value_or(0);
  f.total_out = f.rent + f.sw_costs + f.loan_costs + f.label_costs.value_or(0);
}

void close_week_log(WeekContext& c) {
  Player& p = c.p;
  // Built now, after the journeys, hotel and streaming of the step, so that every
  // movement of the week lands in this week's record and none in the next one's.
  if (p.is_human) c.history_entry = build_finance_history_entry(c.gs, p);
  // Rivals keep no finance history, but their week list is emptied all the same.
  p.rt.last_week_moves = std::move(p.rt.week_transactions);
  // A moved-from vector has no guaranteed content, so it is cleared explicitly before the next
  // week logs into it.
  p.rt.week_transactions.clear();
  // The old start money must be saved before the next line overwrites it with the current balance.
  p.rt.last_week_start_money = p.rt.week_start_money;
  p.rt.week_start_money = p.money;
}

void file_finance_history(Player& p, const FinanceHistoryEntry& e) {
  add_to_finance_years(p.finance_years, e);
  auto& list = p.finance_history;
  list.push_back(e);
  // Rows are appended at the back, so the surplus is cut from the front, however many rows too
  // long the list is. The yearly sums were updated above and lose nothing by this.
  if (list.size() > FINANCE_HISTORY_MAX)
    list.erase(list.begin(), list.begin() + static_cast<long>(list.size() - FINANCE_HISTORY_MAX));
}

}  // namespace mv
