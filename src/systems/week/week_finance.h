#pragma once
// The money side of a week: the month-end charges (rent, software, the
// distributor), the week's finance record of every player and the finance
// history row of a human, summed from the week's transactions.
#include <vector>

#include "systems/common/week_records.h"

namespace mv {

class GameState;
class Player;
struct DistributorRow;
struct WeekContext;

// Rent of one month in the given year: monthly costs times
// (1 + (year - 1) * rent_increase_yearly).
double month_rent(const Player& p, int year);

// The distributor a month end charges: the player's distributor as `catalog` knows it,
// unless its month was paid this week on subscribing; none otherwise. The weekly step
// charges it (or ends a subscription the money cannot pay) and the finance preview
// foretells it, so the two never disagree.
const DistributorRow* distributor_due(const Player& p, const std::vector<DistributorRow>& catalog);

// Weekly hook "month_end": at a month's end charges the software subscriptions,
// the distributor (cancelled with a note when the money does not cover it) and
// the rent, then lets fans churn and resets the month's gig count.
void charge_month_end(WeekContext& c);

// Weekly hook "week_finance": completes the week's finance record (month-end
// charges, loan payments, totals).
void close_week_finance(WeekContext& c);

// Weekly hook "week_log", the step's last: builds a human's finance history row from
// the whole week's log (filed after every player's week has run), keeps the log and
// the money the week began with for the week summary (Player::Runtime
// last_week_moves, last_week_start_money) and starts the next week's log.
void close_week_log(WeekContext& c);

// The week's transactions summed by category. Every category without a column of
// its own goes to other_in / other_out, so that net is the whole change of money.
FinanceHistoryEntry build_finance_history_entry(const GameState& gs, const Player& p);

// Appends a row to the player's finance history (the newest FINANCE_HISTORY_MAX kept)
// and adds it to the row of its year in the yearly sums, which keep every year.
void file_finance_history(Player& p, const FinanceHistoryEntry& e);

}  // namespace mv
