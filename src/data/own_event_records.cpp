#include "data/own_event_records.h"

#include <algorithm>
#include <cmath>

namespace mv {

const std::vector<EventFormat>& EVENT_FORMATS() {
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

const EventFormat* find_event_format(const std::string& id) {
  for (const EventFormat& f : EVENT_FORMATS())
    if (f.id == id) return &f;
  return nullptr;
}

const std::vector<SupportAct>& SUPPORT_ACTS() {
  static const std::vector<SupportAct> rows = {
      {"LOCAL OPENER", 100, 50},
      {"SCENE DJ", 400, 200},
      {"REGIONAL ACT", 1200, 800},
      {"NATIONAL ACT", 5000, 3000},
  };
  return rows;
}

const SupportAct* find_support_act(const std::string& name) {
  for (const SupportAct& a : SUPPORT_ACTS())
    if (a.name == name) return &a;
  return nullptr;
}

int64_t PlannedEvent::break_even_attendance() const {
  if (ticket_price <= 0) return capacity;
  const double n = std::trunc(total_cost() / ticket_price);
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
constexpr double MAX_WEEK = 1e6;
constexpr double MAX_TICKET = 999999;

double held(const Json& j, const char* key, double lo, double hi, double def = 0.0) {
  const double x = jdouble(j, key, def);
  return std::isfinite(x) ? std::clamp(x, lo, hi) : def;
}
int64_t held_whole(const Json& j, const char* key, double lo, double hi) {
  return static_cast<int64_t>(std::trunc(held(j, key, lo, hi)));
}
}  // namespace

void to_json(Json& j, const SupportAct& a) { j = Json{{"name", a.name}, {"cost", a.cost}, {"draw", a.draw}}; }

void from_json(const Json& j, SupportAct& a) {
  a = SupportAct{};
  a.name = jstr(j, "name");
  a.cost = held(j, "cost", 0, MAX_MONEY);
  a.draw = held_whole(j, "draw", 0, MAX_PEOPLE);
}

void to_json(Json& j, const PlannedEvent& e) {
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
  j["support_act"] = e.support_act ? Json(*e.support_act) : Json();
  j["support_cost"] = e.support_cost;
  j["support_draw"] = e.support_draw;
  j["status"] = e.status;
  j["result"] = e.result ? Json(*e.result) : Json();
  j["profit"] = e.profit;
}

void from_json(const Json& j, PlannedEvent& e) {
  e = PlannedEvent{};
  e.format_id = jstr(j, "format_id");
  e.name = jstr(j, "name");
  e.player_name = jstr(j, "player_name");
  e.week_planned = static_cast<int>(held_whole(j, "week_planned", -MAX_WEEK, MAX_WEEK));
  e.capacity = held_whole(j, "capacity", 0, MAX_PEOPLE);
  e.venue_cost = held(j, "venue_cost", 0, MAX_MONEY);
  e.ticket_price = held(j, "ticket_price", 0, MAX_TICKET);
  e.risk = held(j, "risk", 0, 1);
  e.genre = jstr(j, "genre");
  if (const Json& a = jobj(j, "support_act"); !a.empty()) e.support_act = a.get<SupportAct>();
  e.support_cost = held(j, "support_cost", 0, MAX_MONEY);
  e.support_draw = held_whole(j, "support_draw", 0, MAX_PEOPLE);
  e.status = jstr(j, "status", EVENT_PLANNED);
  e.result = jopt_str(j, "result");
  e.profit = held(j, "profit", -MAX_MONEY, MAX_MONEY);
}

}  // namespace mv
