// Money records a player keeps: the open loans and the weekly finance history.
#include "data/finance_records.h"

#include "data/saved_ranges.h"

namespace mv {

// Maps the loan, weekly and yearly money records to and from JSON, and sums weekly records into
// yearly rows. Each record type has one field table, built on the first fields_of call and shared
// afterwards; the unnamed pointer argument only picks the overload. Writing goes through that
// table, and from_json replaces the whole record with what read_record returns. Yearly rows grow
// week by week through add_to_finance_years, which finance_years_of replays over a history.
const FieldTable<LoanEntry>& fields_of(const LoanEntry*) {
  using R = LoanEntry;
  static const FieldTable<R> table = [] {
    // Older records name the instalment "weekly".
    Field<R> weekly = field::number("weekly_payment", &R::weekly_payment);
    // The capture copies the plain reader before the assignment replaces it; calling self.read
    // here instead would recurse. The old key's value goes into the entry first, then the plain
    // reader runs.
    weekly.read = [plain = weekly.read](const Field<R>& self, const Json& in, R& e) {
      if (!field::at(in, self.key)) e.weekly_payment = jdouble(in, "weekly");
      return plain(self, in, e);
    };
    // Older records name the weeks left "weeks_remaining"; "weeks_left" is read first.
    Field<R> weeks = field::weeks("weeks_left", &R::weeks_left, -static_cast<double>(WEEKS_BOUND));
    // The old key is read through a copy of the field with its key swapped, so it gets the same
    // bounds as "weeks_left".
    weeks.read = [plain = weeks.read](const Field<R>& self, const Json& in, R& e) {
      if (field::at(in, self.key) || !field::at(in, "weeks_remaining")) return plain(self, in, e);
      Field<R> older = self;
      older.key = "weeks_remaining";
      return plain(older, in, e);
    };
    return FieldTable<R>({
        field::text("id", &R::id),
        field::text("name", &R::name),
        field::number("remaining", &R::remaining),
        weekly,
        weeks,
        field::number("original", &R::original),
    });
  }();
  return table;
}
void to_json(Json& j, const LoanEntry& e) { j = fields_of(&e).write(e); }
void from_json(const Json& j, LoanEntry& e) { e = read_record<LoanEntry>(j); }

const FieldTable<FinanceHistoryEntry>& fields_of(const FinanceHistoryEntry*) {
  using R = FinanceHistoryEntry;
  // Keep total_in and total_out above net: with 500 in, 320 out and no net, the fallback gives 180
  // only once both are read.
  static const FieldTable<R> table({
      field::week("week", &R::week),
      field::year("year", &R::year),
      field::whole("week_in_year", &R::week_in_year, 0, 52),
      field::number("gig_income", &R::gig_income),
      field::number("remix_income", &R::remix_income),
      field::number("streaming", &R::streaming),
      field::number("track_income", &R::track_income),
      field::number("resident", &R::resident),
      field::number("merch", &R::merch),
      field::number("rent", &R::rent),
      field::number("sw_costs", &R::sw_costs),
      field::number("loan_costs", &R::loan_costs),
      field::number("equip_costs", &R::equip_costs),
      field::number("other_in", &R::other_in),
      field::number("other_out", &R::other_out),
      field::number("total_in", &R::total_in),
      field::number("total_out", &R::total_out),
      // A record without its net works it out from the money in and out read before it.
      field::number("net", &R::net, -field_detail::kNoBound, field_detail::kNoBound,
                    [](const R& e) { return e.total_in - e.total_out; }),
      field::number("balance", &R::balance),
  });
  return table;
}
void to_json(Json& j, const FinanceHistoryEntry& e) { j = fields_of(&e).write(e); }
void from_json(const Json& j, FinanceHistoryEntry& e) { e = read_record<FinanceHistoryEntry>(j); }

FinanceColumns& FinanceColumns::operator+=(const FinanceColumns& o) {
  total_in += o.total_in;
  total_out += o.total_out;
  gig_income += o.gig_income;
  remix_income += o.remix_income;
  streaming += o.streaming;
  resident += o.resident;
  rent += o.rent;
  sw_costs += o.sw_costs;
  loan_costs += o.loan_costs;
  return *this;
}

// Filled by position, so the order must match the members of FinanceColumns; all are doubles, and
// a swap would still compile. Merch, for one, has no column, so the columns need not add up to the
// totals.
FinanceColumns finance_columns(const FinanceHistoryEntry& w) {
  return FinanceColumns{w.total_in, w.total_out, w.gig_income, w.remix_income, w.streaming,
                        w.resident, w.rent,      w.sw_costs,   w.loan_costs};
}

const FieldTable<FinanceYearEntry>& fields_of(const FinanceYearEntry*) {
  using R = FinanceYearEntry;
  // The money columns are members of the base record: named as the year's own.
  using M = double R::*;
  // A bare &R::total_in points to a member of FinanceColumns; M and the explicit R tie the field
  // to the yearly record.
  static const FieldTable<R> table({
      field::year("year", &R::year),
      field::weeks("weeks", &R::weeks),
      field::number<R>("total_in", M{&R::total_in}),
      field::number<R>("total_out", M{&R::total_out}),
      field::number<R>("gig_income", M{&R::gig_income}),
      field::number<R>("remix_income", M{&R::remix_income}),
      field::number<R>("streaming", M{&R::streaming}),
      field::number<R>("resident", M{&R::resident}),
      field::number<R>("rent", M{&R::rent}),
      field::number<R>("sw_costs", M{&R::sw_costs}),
      field::number<R>("loan_costs", M{&R::loan_costs}),
  });
  return table;
}
void to_json(Json& j, const FinanceYearEntry& e) { j = fields_of(&e).write(e); }
void from_json(const Json& j, FinanceYearEntry& e) { e = read_record<FinanceYearEntry>(j); }

// Looks only at the last row, so weeks must come in order: years 1, 1, 2 give two rows, but 1, 2,
// 1 give three. Filing a week twice counts it twice.
void add_to_finance_years(std::vector<FinanceYearEntry>& years, const FinanceHistoryEntry& week) {
  if (years.empty() || years.back().year != week.year) {
    years.push_back(FinanceYearEntry{});
    years.back().year = week.year;
  }
  // Taken after the push_back, which may move the rows.
  FinanceYearEntry& y = years.back();
  ++y.weeks;
  y += finance_columns(week);
}

std::vector<FinanceYearEntry> finance_years_of(const std::vector<FinanceHistoryEntry>& history) {
  std::vector<FinanceYearEntry> years;
  for (const FinanceHistoryEntry& week : history) add_to_finance_years(years, week);
  return years;
}

}  // namespace mv
