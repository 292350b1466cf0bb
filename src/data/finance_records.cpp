// Money records a player keeps: the open loans and the weekly finance history.
#include "data/finance_records.h"

#include <algorithm>

namespace mv {

void to_json(Json& j, const LoanEntry& e) {
  j = Json{{"id", e.id},
           {"name", e.name},
           {"remaining", e.remaining},
           {"weekly_payment", e.weekly_payment},
           {"weeks_left", e.weeks_left},
           {"original", e.original}};
}

void from_json(const Json& j, LoanEntry& e) {
  e = LoanEntry{};
  if (!j.is_object()) return;
  e.id = jstr(j, "id");
  e.name = jstr(j, "name");
  e.remaining = jdouble(j, "remaining");
  // Older records name the instalment "weekly".
  e.weekly_payment = j.contains("weekly_payment") ? jdouble(j, "weekly_payment") : jdouble(j, "weekly");
  e.weeks_left = static_cast<int>(std::clamp<int64_t>(jint(j, "weeks_left"), -100000, 100000));
  e.original = jdouble(j, "original");
}

void to_json(Json& j, const FinanceHistoryEntry& e) {
  j = Json{{"week", e.week},
           {"year", e.year},
           {"week_in_year", e.week_in_year},
           {"gig_income", e.gig_income},
           {"remix_income", e.remix_income},
           {"streaming", e.streaming},
           {"track_income", e.track_income},
           {"resident", e.resident},
           {"merch", e.merch},
           {"rent", e.rent},
           {"sw_costs", e.sw_costs},
           {"loan_costs", e.loan_costs},
           {"equip_costs", e.equip_costs},
           {"other_in", e.other_in},
           {"other_out", e.other_out},
           {"total_in", e.total_in},
           {"total_out", e.total_out},
           {"net", e.net},
           {"balance", e.balance}};
}

void from_json(const Json& j, FinanceHistoryEntry& e) {
  e = FinanceHistoryEntry{};
  e.week = static_cast<int>(jint(j, "week"));
  e.year = static_cast<int>(jint(j, "year", 1));
  e.week_in_year = static_cast<int>(jint(j, "week_in_year", 1));
  e.gig_income = jdouble(j, "gig_income");
  e.remix_income = jdouble(j, "remix_income");
  e.streaming = jdouble(j, "streaming");
  e.track_income = jdouble(j, "track_income");
  e.resident = jdouble(j, "resident");
  e.merch = jdouble(j, "merch");
  e.rent = jdouble(j, "rent");
  e.sw_costs = jdouble(j, "sw_costs");
  e.loan_costs = jdouble(j, "loan_costs");
  e.equip_costs = jdouble(j, "equip_costs");
  e.other_in = jdouble(j, "other_in");
  e.other_out = jdouble(j, "other_out");
  e.total_in = jdouble(j, "total_in");
  e.total_out = jdouble(j, "total_out");
  e.net = jdouble(j, "net");
  e.balance = jdouble(j, "balance");
}

}  // namespace mv
