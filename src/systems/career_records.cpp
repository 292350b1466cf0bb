// The JSON forms of the career systems' records: own events,
// streaming lines and press articles. Written once here, so that the systems
// that make these records only fill them in.
#include <algorithm>
#include <iterator>

#include "systems/own_events.h"
#include "systems/remix.h"
#include "systems/rival_pressure.h"

namespace mv {

// ---------------------------------------------------------------- own events

void to_json(Json& j, const SupportAct& a) { j = Json{{"name", a.name}, {"cost", a.cost}, {"draw", a.draw}}; }

void from_json(const Json& j, SupportAct& a) {
  // Resetting first means a record that is filled again carries nothing over from its earlier
  // content.
  a = SupportAct{};
  a.name = jstr(j, "name");
  a.cost = jdouble(j, "cost");
  a.draw = jint(j, "draw");
}

void to_json(Json& j, const EventOutcome& o) {
  j = Json{{"attendance", o.attendance},
           {"profit", o.profit},
           {"result", o.result},
           {"fan_gain", o.fan_gain},
           {"name", o.name}};
}

void from_json(const Json& j, EventOutcome& o) {
  // Starts from the defaults for the same reason as SupportAct: `o` may already hold an older
  // outcome.
  o = EventOutcome{};
  o.attendance = jint(j, "attendance");
  o.profit = jdouble(j, "profit");
  o.result = jstr(j, "result");
  o.fan_gain = jint(j, "fan_gain");
  o.name = jstr(j, "name");
}

void to_json(Json& j, const PlannedEvent& e) {
  // Replaces whatever `j` held, so the object ends up with exactly the keys set below.
  j = Json::object();
  j["format_id"] = e.format_id;
  j["name"] = e.name;
  j["player_name"] = e.player_name;
  j["week_planned"] = e.week_planned;
  j["capacity"] = e.capacity;
  j["venue_cost"] = e.venue_cost;
  j["ticket_price"] = e.ticket_price;
  j["risk"] = e.risk;
  j["genre"] = e.genre;
  // The key is written even without a support act, then with null as its value; `result` below is
  // handled the same way. Readers can rely on both keys being present.
  j["support_act"] = e.support_act ? Json(*e.support_act) : Json();
  j["support_cost"] = e.support_cost;
  j["support_draw"] = e.support_draw;
  j["status"] = e.status;
  j["result"] = e.result ? Json(*e.result) : Json();
  j["profit"] = e.profit;
}

void from_json(const Json& j, PlannedEvent& e) {
  // The reset also clears the optionals, which matters because `support_act` is assigned below
  // only when there is something to read.
  e = PlannedEvent{};
  e.format_id = jstr(j, "format_id");
  e.name = jstr(j, "name");
  e.player_name = jstr(j, "player_name");
  e.week_planned = static_cast<int>(jint(j, "week_planned"));
  e.capacity = jint(j, "capacity");
  e.venue_cost = jdouble(j, "venue_cost");
  e.ticket_price = jdouble(j, "ticket_price");
  e.risk = jdouble(j, "risk");
  e.genre = jstr(j, "genre");
  // Only a non-empty value becomes a support act. An empty object therefore reads as no act at
  // all, not as an act with a blank name and zero cost.
  if (const Json& a = jobj(j, "support_act"); !a.empty()) e.support_act = a.get<SupportAct>();
  e.support_cost = jdouble(j, "support_cost");
  e.support_draw = jint(j, "support_draw");
  // An event stored without a status counts as still planned.
  e.status = jstr(j, "status", "planned");
  e.result = jopt_str(j, "result");
  e.profit = jdouble(j, "profit");
}

// ---------------------------------------------------------------- streaming lines

void to_json(Json& j, const StreamingLine& l) {
  j = Json{{"type", l.type}, {"name", l.name}, {"streams", l.streams}, {"earned", l.earned}};
  // Without a percentage the key is left out altogether, unlike the null that a PlannedEvent
  // writes for its empty optionals.
  if (l.pct) j["pct"] = *l.pct;
}

void from_json(const Json& j, StreamingLine& l) {
  l = StreamingLine{};
  l.type = jstr(j, "type");
  l.name = jstr(j, "name");
  l.streams = jint(j, "streams");
  l.earned = jdouble(j, "earned");
  // Testing for a number first keeps "no percentage" apart from a percentage of 0: a stored 0 sets
  // `pct` to 0.0, while a missing key leaves it unset.
  if (jhas_number(j, "pct")) l.pct = jdouble(j, "pct");
}

// ---------------------------------------------------------------- press

void to_json(Json& j, const PressArticle& a) { j = Json{{"text", a.text}, {"type", a.type}, {"week", a.week}}; }

void from_json(const Json& j, PressArticle& a) {
  a = PressArticle{};
  a.text = jstr(j, "text");
  // The fallback repeats the default of PressArticle::type, so an article without a type reads the
  // same as a freshly made one.
  a.type = jstr(j, "type", "good");
  a.week = static_cast<int>(jint(j, "week"));
}

}  // namespace mv
