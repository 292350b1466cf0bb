#pragma once
// The records of travel and tours that a player keeps: planned and finished
// journeys with their legs, second homes, and the running tour with its stops.
// The rules that make and change them live in systems/world/travel.h and
// systems/world/tours.h; here is only their shape and their map form for save files.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/json_io.h"
#include "data/field_list.h"

namespace mv {

// One direct connection of a route.
struct RouteLeg {
  std::string from;  // city id
  std::string to;    // city id
  int hours = 0;
  int64_t cost = 0;       // euros
  std::string transport;  // "Zug", "Flug", "Zug/Flug", "Flug/Eurostar" or "Eurostar"
};
void to_json(Json& j, const RouteLeg& l);
void from_json(const Json& j, RouteLeg& l);
const FieldTable<RouteLeg>& fields_of(const RouteLeg*);

// A journey in the player's `travel_plan`: planned by a page, completed by the
// weekly step of its arrival week (completed journeys stay in the list).
struct TravelPlan {
  std::string destination;  // city id
  int arrive_week = 9999;   // absolute week; a plan without one never arrives
  int depart_week = 9998;   // arrival week - 1
  std::vector<RouteLeg> route;
  int total_hours = 0;
  int64_t total_cost = 0;                   // euros, before the skill factor
  std::optional<std::string> gig_offer_id;  // the booking the journey serves, if any
  std::string status = "planned";           // "planned" or "completed"

  bool planned() const { return status == "planned"; }
};
void to_json(Json& j, const TravelPlan& p);
// Tolerant: a missing key or a wrong type gives the member's default.
void from_json(const Json& j, TravelPlan& p);
const FieldTable<TravelPlan>& fields_of(const TravelPlan*);

// A flat the player rents in another city: no hotel there, a weekly rent instead.
struct SecondHome {
  std::string city_id;
  double weekly_rent = 0.0;  // euros
  double deposit = 0.0;      // euros, paid when the flat was taken, returned when it is given up
  int since_week = 0;
};
void to_json(Json& j, const SecondHome& h);
void from_json(const Json& j, SecondHome& h);
const FieldTable<SecondHome>& fields_of(const SecondHome*);

// One stop of a tour: a gig in a tour city in one week.
struct TourStop {
  std::string city;   // display name
  std::string scope;  // "lokal", "regional", "national" or "international"
  std::string venue_id;
  int week = 0;  // absolute
  int64_t fee = 0;
  bool played = false;
  std::optional<std::string> result;  // "great", "ok" or "bad" once played
  int64_t fans_gain = 0;
  int64_t travel_cost = 0;
};
void to_json(Json& j, const TourStop& s);
void from_json(const Json& j, TourStop& s);
const FieldTable<TourStop>& fields_of(const TourStop*);

// A booked tour. It stays on the player after it ended (inactive) until the next
// tour is booked.
struct Tour {
  std::string id;    // template id
  std::string name;  // translated template name
  std::string player_name;
  int start_week = 0;
  int end_week = 0;
  int slot_count = 0;  // "slots" in the map form (a Qt keyword in code)
  double fan_bonus = 1.0;
  double cost_mult = 1.0;
  bool active = true;
  bool completed = false;
  std::vector<TourStop> stops;
  double total_earned = 0.0;
  double total_costs = 0.0;

  int stops_played() const;
  int stops_remaining() const;
  double net_income() const { return total_earned - total_costs; }
};
void to_json(Json& j, const Tour& t);
void from_json(const Json& j, Tour& t);
const FieldTable<Tour>& fields_of(const Tour*);

}  // namespace mv
