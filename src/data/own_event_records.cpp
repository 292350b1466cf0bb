/*
 * Supplies the fixed tables for a player's own events, finds rows in them and converts planned
 * events and support acts to and from their saved form. The tables live for the whole run, so the
 * finders can return plain pointers to rows. A planned event carries its own copies of cost,
 * capacity, price and risk, and its arithmetic uses those copies, not the format row. Reading and
 * writing share one field table per type, whose bounds keep the later sums in range.
 */
#include "data/own_event_records.h"

#include <algorithm>
#include <cmath>

#include "data/saved_ranges.h"

namespace mv {

const std::vector<EventFormat>& EVENT_FORMATS() {
  // After the description each row gives cost, min_stage, capacity, ticket and risk: club_night
  // costs 800, needs stage 1, holds 200, charges 15 and has a risk of 0.15.
  static const std::vector<EventFormat> rows = {
      {"house_party", "HOUSE PARTY", "Kleine Party bei dir. Kein Risiko, kaum Gewinn.", 100, 0, 30, 10, 0.05},
      {"club_night", "EIGENE CLUB NIGHT", "Du mietest einen Club für einen Abend.", 800, 1, 200, 15, 0.15},
      {"rave", "WAREHOUSE RAVE", "Illegales oder halblegales Event. Hohes Risiko, hohe Belohnung.", 500, 1, 400, 12,
       0.35},
      {"open_air", "OPEN AIR FESTIVAL", "Eigenes Open-Air-Festival. Buch auch Support-Acts.", 5000, 2, 1500, 25, 0.2},
      {"festival", "EIGENES FESTIVAL", "Multi-Stage-Festival. Riesiges Investment, riesige Belohnung.", 30000, 3, 8000,
       60, 0.25},
  };
  return rows;
}

// The id must match exactly. The row belongs to the static table, so the caller may keep the
// pointer but must not delete it.
const EventFormat* find_event_format(const std::string& id) {
  for (const EventFormat& f : EVENT_FORMATS())
    if (f.id == id) return &f;
  return nullptr;
}

const std::vector<SupportAct>& SUPPORT_ACTS() {
  // The numbers are cost, then draw: SCENE DJ costs 400 and brings 200 visitors.
  static const std::vector<SupportAct> rows = {
      {"LOCAL OPENER", 100, 50},
      {"SCENE DJ", 400, 200},
      {"REGIONAL ACT", 1200, 800},
      {"NATIONAL ACT", 5000, 3000},
  };
  return rows;
}

// The name serves as the key here, so renaming a row also changes what a lookup has to ask for.
const SupportAct* find_support_act(const std::string& name) {
  for (const SupportAct& a : SUPPORT_ACTS())
    if (a.name == name) return &a;
  return nullptr;
}

// The fraction is cut off: a venue cost of 800 at 15 a ticket is 53.3 and gives 53. The result is
// not limited to the capacity, so a larger number means the event cannot cover its cost by tickets
// alone.
int64_t PlannedEvent::break_even_attendance() const {
  if (ticket_price <= 0) return capacity;
  const double n = std::trunc(total_cost() / ticket_price);
  // Converting a double outside the int64_t range is undefined in C++, so the value is clamped
  // before the cast. An infinite or NaN quotient cannot be clamped to something useful and falls
  // back to the capacity.
  return std::isfinite(n) ? static_cast<int64_t>(std::clamp(n, -1e15, 1e15)) : capacity;
}

// ---------------------------------------------------------------- record form

namespace {
// Bounds of what a read record may hold: a world where an event runs for a
// million weeks or draws more visitors than a country has is a broken file. A
// ticket costs at most what any price of the game may be, so the night's income
// (visitors times ticket) stays far inside a whole number of euros.
constexpr double MAX_MONEY = 1e12;
constexpr double MAX_PEOPLE = 1e8;
// With MAX_PEOPLE visitors the income stays just under 1e14, which a double still holds to the
// exact euro.
constexpr double MAX_TICKET = 999999;
}  // namespace

const FieldTable<SupportAct>& fields_of(const SupportAct*) {
  using R = SupportAct;
  static const FieldTable<R> table({
      field::text("name", &R::name),
      field::number("cost", &R::cost, 0, MAX_MONEY),
      field::whole("draw", &R::draw, 0, MAX_PEOPLE),
  });
  return table;
}
void to_json(Json& j, const SupportAct& a) { j = fields_of(&a).write(a); }
void from_json(const Json& j, SupportAct& a) { a = read_record<SupportAct>(j); }

const FieldTable<PlannedEvent>& fields_of(const PlannedEvent*) {
  using R = PlannedEvent;
  // support_cost and support_draw are saved next to support_act, and total_cost reads support_cost
  // alone, so code that changes the act has to set all three. Only profit may be negative, since
  // an event can lose money.
  static const FieldTable<R> table({
      field::text("format_id", &R::format_id),
      field::text("name", &R::name),
      field::text("player_name", &R::player_name),
      field::week("week_planned", &R::week_planned),
      field::whole("capacity", &R::capacity, 0, MAX_PEOPLE),
      field::number("venue_cost", &R::venue_cost, 0, MAX_MONEY),
      field::number("ticket_price", &R::ticket_price, 0, MAX_TICKET),
      field::number("risk", &R::risk, 0, 1),
      field::text("genre", &R::genre),
      field::opt_record("support_act", &R::support_act),
      field::number("support_cost", &R::support_cost, 0, MAX_MONEY),
      field::whole("support_draw", &R::support_draw, 0, MAX_PEOPLE),
      field::text("status", &R::status),
      field::opt_text("result", &R::result),
      field::number("profit", &R::profit, -MAX_MONEY, MAX_MONEY),
  });
  return table;
}
void to_json(Json& j, const PlannedEvent& e) { j = fields_of(&e).write(e); }
// Assigns a whole new record, so nothing the target held before survives, even for keys missing in
// the input.
void from_json(const Json& j, PlannedEvent& e) { e = read_record<PlannedEvent>(j); }

}  // namespace mv
