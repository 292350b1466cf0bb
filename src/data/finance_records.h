#pragma once
// Money records a player keeps and a save holds: the open loans and the weekly
// finance history. They live in the data layer so that Player can hold them
// typed; the systems that make them (loans, the weekly step's finance) include
// this header.
#include <cstddef>
#include <string>
#include <vector>

#include "base/json_io.h"
#include "data/field_list.h"

namespace mv {

// One open loan of a player.
struct LoanEntry {
  std::string id;    // the kind
  std::string name;  // the kind's name when it was taken
  double remaining = 0;
  double weekly_payment = 0;
  int weeks_left = 0;
  double original = 0;  // the amount borrowed
};
void to_json(Json& j, const LoanEntry& e);
// Tolerant: a missing key or a wrong type gives the field's default.
void from_json(const Json& j, LoanEntry& e);
const FieldTable<LoanEntry>& fields_of(const LoanEntry*);

// One week of a human's money, summed from the week's transaction list by
// category. `other_in`/`other_out` take every category that has no column of its
// own, so that `net` always equals the change of the balance since the entry
// before (as long as every money movement was logged).
struct FinanceHistoryEntry {
  int week = 0;
  int year = 1;
  int week_in_year = 1;
  double gig_income = 0.0;
  double remix_income = 0.0;
  double streaming = 0.0;     // the tracks' streams and the remixes' share
  double track_income = 0.0;  // release income plus label income
  double resident = 0.0;
  double merch = 0.0;
  double rent = 0.0;
  double sw_costs = 0.0;
  double loan_costs = 0.0;
  double equip_costs = 0.0;
  double other_in = 0.0;
  double other_out = 0.0;
  double total_in = 0.0;
  double total_out = 0.0;
  double net = 0.0;
  double balance = 0.0;
};
void to_json(Json& j, const FinanceHistoryEntry& e);
// Tolerant: a missing key or a wrong type gives the field's default.
void from_json(const Json& j, FinanceHistoryEntry& e);
const FieldTable<FinanceHistoryEntry>& fields_of(const FinanceHistoryEntry*);
inline constexpr size_t FINANCE_HISTORY_MAX = 260;

// The nine money columns of a finance period (money in and out, gigs, remixes, streaming,
// residencies, rent, software, loans); a month's or a year's are the sums of its weeks'.
struct FinanceColumns {
  double total_in = 0.0;
  double total_out = 0.0;
  double gig_income = 0.0;
  double remix_income = 0.0;
  double streaming = 0.0;
  double resident = 0.0;
  double rent = 0.0;
  double sw_costs = 0.0;
  double loan_costs = 0.0;

  FinanceColumns& operator+=(const FinanceColumns& other);
};
// A week's record's columns.
FinanceColumns finance_columns(const FinanceHistoryEntry& week);

// One year of a human's money: the weekly records of that year summed as each week
// is filed. Kept for the whole career, so the year view still has the years whose
// weeks have left the bounded weekly history.
struct FinanceYearEntry : FinanceColumns {
  int year = 1;
  int weeks = 0;  // weekly records summed in
};
void to_json(Json& j, const FinanceYearEntry& e);
// Tolerant: a missing key or a wrong type gives the field's default.
void from_json(const Json& j, FinanceYearEntry& e);
const FieldTable<FinanceYearEntry>& fields_of(const FinanceYearEntry*);
// Adds a weekly record to the row of its year: the last row when it is that year's,
// else a new row at the end.
void add_to_finance_years(std::vector<FinanceYearEntry>& years, const FinanceHistoryEntry& week);
// The yearly rows of a weekly history, oldest first (for a save written before the
// yearly rows were kept: as far back as its history goes).
std::vector<FinanceYearEntry> finance_years_of(const std::vector<FinanceHistoryEntry>& history);

}  // namespace mv
