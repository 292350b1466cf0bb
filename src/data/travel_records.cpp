// The field lists of journeys, second homes and tours.
#include "data/travel_records.h"

#include <algorithm>
#include <cmath>

#include "data/saved_ranges.h"

namespace mv {

namespace {

// Amounts from a save are held to sane ranges, so no sum over them overflows (weeks
// to those a game reaches, data/saved_ranges.h).
constexpr double kMaxAmount = 1000000000000;

template <class R>
Field<R> amount(const char* key, int64_t R::*m) {
  // An int64_t has room for about 9.2 million values at this limit before a sum overflows.
  // Negative values stay allowed.
  return field::whole(key, m, -kMaxAmount, kMaxAmount);
}
// The counterpart for double members. Callers narrow the range where a negative or huge value
// makes no sense, and use it for plain factors too.
template <class R>
Field<R> money(const char* key, double R::*m, double lo = -kMaxAmount, double hi = kMaxAmount) {
  return field::number(key, m, lo, hi);
}

}  // namespace

// The pointer only picks the overload by its type and is not read. The table is built on the first
// call and then shared by saving and loading, so a key is spelled in one place for both.
const FieldTable<RouteLeg>& fields_of(const RouteLeg*) {
  using R = RouteLeg;
  static const FieldTable<R> table({
      field::text("from", &R::from),
      field::text("to", &R::to),
      field::whole("hours", &R::hours, 0, 10000),
      amount("cost", &R::cost),
      field::text("transport", &R::transport),
  });
  return table;
}
void to_json(Json& j, const RouteLeg& l) { j = fields_of(&l).write(l); }
// Assigns a whole new record, so nothing the target held before survives, even where the JSON
// lacks a key.
void from_json(const Json& j, RouteLeg& l) { l = read_record<RouteLeg>(j); }

const FieldTable<TravelPlan>& fields_of(const TravelPlan*) {
  using R = TravelPlan;
  // A plan saved without depart_week takes the week before its arrival, so arrive_week 12 gives
  // 11. That is why arrive_week is listed first. Widening to int64_t before subtracting keeps the
  // step from overflowing an int.
  static const FieldTable<R> table({
      field::text("destination", &R::destination),
      field::week("arrive_week", &R::arrive_week),
      field::week("depart_week", &R::depart_week, [](const R& p) { return int64_t{p.arrive_week} - 1; }),
      field::records("route", &R::route),
      field::whole("total_hours", &R::total_hours, 0, 1000000),
      amount("total_cost", &R::total_cost),
      field::opt_text("gig_offer_id", &R::gig_offer_id),
      field::text("status", &R::status),
  });
  return table;
}
void to_json(Json& j, const TravelPlan& p) { j = fields_of(&p).write(p); }
void from_json(const Json& j, TravelPlan& p) { p = read_record<TravelPlan>(j); }

const FieldTable<SecondHome>& fields_of(const SecondHome*) {
  using R = SecondHome;
  // Rent and deposit start at 0, unlike the signed amounts of legs and stops.
  static const FieldTable<R> table({
      field::text("city_id", &R::city_id),
      money("weekly_rent", &R::weekly_rent, 0),
      money("deposit", &R::deposit, 0),
      field::week("since_week", &R::since_week),
  });
  return table;
}
void to_json(Json& j, const SecondHome& h) { j = fields_of(&h).write(h); }
void from_json(const Json& j, SecondHome& h) { h = read_record<SecondHome>(j); }

const FieldTable<TourStop>& fields_of(const TourStop*) {
  using R = TourStop;
  // The amount helper serves fans_gain too, although it counts fans and not euros; a stop may
  // therefore hold a loss of fans.
  static const FieldTable<R> table({
      field::text("city", &R::city),
      field::text("scope", &R::scope),
      field::text("venue_id", &R::venue_id),
      field::week("week", &R::week),
      amount("fee", &R::fee),
      field::flag("played", &R::played),
      field::opt_text("result", &R::result),
      amount("fans_gain", &R::fans_gain),
      amount("travel_cost", &R::travel_cost),
  });
  return table;
}
void to_json(Json& j, const TourStop& s) { j = fields_of(&s).write(s); }
void from_json(const Json& j, TourStop& s) { s = read_record<TourStop>(j); }

int Tour::stops_played() const {
  // Counted from the flags on each call, so there is no stored counter to keep in step with the
  // stops.
  return static_cast<int>(std::count_if(stops.begin(), stops.end(), [](const TourStop& s) { return s.played; }));
}
// The size is cast to int before the subtraction, which keeps the arithmetic signed. Five stops
// with two played leave three, and a tour without stops gives 0.
int Tour::stops_remaining() const { return static_cast<int>(stops.size()) - stops_played(); }

const FieldTable<Tour>& fields_of(const Tour*) {
  using R = Tour;
  // A tour saved without end_week ends in its start week, which is why start_week stands before
  // it. The two factors are held to 0-100, while the totals keep the wide signed range. The key
  // "slots" differs from the member slot_count and must stay as it is for existing saves to load.
  static const FieldTable<R> table({
      field::text("id", &R::id),
      field::text("name", &R::name),
      field::text("player_name", &R::player_name),
      field::week("start_week", &R::start_week),
      field::week("end_week", &R::end_week, [](const R& t) { return int64_t{t.start_week}; }),
      field::whole("slots", &R::slot_count, 0, 1000),
      money("fan_bonus", &R::fan_bonus, 0, 100),
      money("cost_mult", &R::cost_mult, 0, 100),
      field::flag("active", &R::active),
      field::flag("completed", &R::completed),
      field::records("stops", &R::stops),
      money("total_earned", &R::total_earned),
      money("total_costs", &R::total_costs),
  });
  return table;
}
void to_json(Json& j, const Tour& t) { j = fields_of(&t).write(t); }
void from_json(const Json& j, Tour& t) { t = read_record<Tour>(j); }

}  // namespace mv
