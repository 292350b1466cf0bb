// The map form of journeys, second homes and tours.
#include "data/travel_records.h"

#include <algorithm>
#include <cmath>

namespace mv {

namespace {

// Weeks and amounts from a save are held to sane ranges, so no sum over them
// overflows and no week lies beyond any game.
constexpr int64_t kMaxWeek = 1000000;
constexpr int64_t kMaxAmount = 1000000000000;

int week_of(const Json& j, const char* key, int def) {
  return static_cast<int>(std::clamp<int64_t>(jint(j, key, def), -kMaxWeek, kMaxWeek));
}
int64_t amount_of(const Json& j, const char* key) {
  return std::clamp<int64_t>(jint(j, key, 0), -kMaxAmount, kMaxAmount);
}
double money_of(const Json& j, const char* key, double def = 0.0) {
  const double v = jdouble(j, key, def);
  return std::isfinite(v) ? std::clamp(v, -1e12, 1e12) : def;
}

template <class R>
std::vector<R> list_of(const Json& j, const char* key) {
  std::vector<R> out;
  for (const Json& e : jarr(j, key))
    if (e.is_object()) out.push_back(e.get<R>());
  return out;
}

}  // namespace

void to_json(Json& j, const RouteLeg& l) {
  j = Json{{"from", l.from}, {"to", l.to}, {"hours", l.hours}, {"cost", l.cost}, {"transport", l.transport}};
}
void from_json(const Json& j, RouteLeg& l) {
  l = RouteLeg{};
  l.from = jstr(j, "from");
  l.to = jstr(j, "to");
  l.hours = static_cast<int>(std::clamp<int64_t>(jint(j, "hours", 0), 0, 10000));
  l.cost = amount_of(j, "cost");
  l.transport = jstr(j, "transport");
}

void to_json(Json& j, const TravelPlan& p) {
  j = Json::object();
  j["destination"] = p.destination;
  j["arrive_week"] = p.arrive_week;
  j["depart_week"] = p.depart_week;
  j["route"] = p.route;
  j["total_hours"] = p.total_hours;
  j["total_cost"] = p.total_cost;
  j["gig_offer_id"] = p.gig_offer_id ? Json(*p.gig_offer_id) : Json();
  j["status"] = p.status;
}
void from_json(const Json& j, TravelPlan& p) {
  p = TravelPlan{};
  p.destination = jstr(j, "destination");
  p.arrive_week = week_of(j, "arrive_week", 9999);
  p.depart_week = week_of(j, "depart_week", p.arrive_week - 1);
  p.route = list_of<RouteLeg>(j, "route");
  p.total_hours = static_cast<int>(std::clamp<int64_t>(jint(j, "total_hours", 0), 0, 1000000));
  p.total_cost = amount_of(j, "total_cost");
  p.gig_offer_id = jopt_str(j, "gig_offer_id");
  p.status = jstr(j, "status", "planned");
}

void to_json(Json& j, const SecondHome& h) {
  j = Json{
      {"city_id", h.city_id}, {"weekly_rent", h.weekly_rent}, {"deposit", h.deposit}, {"since_week", h.since_week}};
}
void from_json(const Json& j, SecondHome& h) {
  h = SecondHome{};
  h.city_id = jstr(j, "city_id");
  h.weekly_rent = std::max(0.0, money_of(j, "weekly_rent"));
  h.deposit = std::max(0.0, money_of(j, "deposit"));
  h.since_week = week_of(j, "since_week", 0);
}

void to_json(Json& j, const TourStop& s) {
  j = Json::object();
  j["city"] = s.city;
  j["scope"] = s.scope;
  j["venue_id"] = s.venue_id;
  j["week"] = s.week;
  j["fee"] = s.fee;
  j["played"] = s.played;
  j["result"] = s.result ? Json(*s.result) : Json();
  j["fans_gain"] = s.fans_gain;
  j["travel_cost"] = s.travel_cost;
}
void from_json(const Json& j, TourStop& s) {
  s = TourStop{};
  s.city = jstr(j, "city");
  s.scope = jstr(j, "scope");
  s.venue_id = jstr(j, "venue_id");
  s.week = week_of(j, "week", 0);
  s.fee = amount_of(j, "fee");
  s.played = jbool(j, "played");
  s.result = jopt_str(j, "result");
  s.fans_gain = amount_of(j, "fans_gain");
  s.travel_cost = amount_of(j, "travel_cost");
}

int Tour::stops_played() const {
  return static_cast<int>(std::count_if(stops.begin(), stops.end(), [](const TourStop& s) { return s.played; }));
}
int Tour::stops_remaining() const { return static_cast<int>(stops.size()) - stops_played(); }

void to_json(Json& j, const Tour& t) {
  j = Json::object();
  j["id"] = t.id;
  j["name"] = t.name;
  j["player_name"] = t.player_name;
  j["start_week"] = t.start_week;
  j["end_week"] = t.end_week;
  j["slots"] = t.slot_count;
  j["fan_bonus"] = t.fan_bonus;
  j["cost_mult"] = t.cost_mult;
  j["active"] = t.active;
  j["completed"] = t.completed;
  j["stops"] = t.stops;
  j["total_earned"] = t.total_earned;
  j["total_costs"] = t.total_costs;
}
void from_json(const Json& j, Tour& t) {
  t = Tour{};
  t.id = jstr(j, "id");
  t.name = jstr(j, "name");
  t.player_name = jstr(j, "player_name");
  t.start_week = week_of(j, "start_week", 0);
  t.end_week = week_of(j, "end_week", t.start_week);
  t.slot_count = static_cast<int>(std::clamp<int64_t>(jint(j, "slots", 0), 0, 1000));
  t.fan_bonus = std::clamp(money_of(j, "fan_bonus", 1.0), 0.0, 100.0);
  t.cost_mult = std::clamp(money_of(j, "cost_mult", 1.0), 0.0, 100.0);
  t.active = jbool(j, "active", true);
  t.completed = jbool(j, "completed");
  t.stops = list_of<TourStop>(j, "stops");
  t.total_earned = money_of(j, "total_earned");
  t.total_costs = money_of(j, "total_costs");
}

}  // namespace mv
