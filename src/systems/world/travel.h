#pragma once
// Travel between world cities: where a player is, the table of direct
// connections and the route search over it, journeys planned for an arrival week
// and completed by the weekly step, hotel costs away from home, second homes, and
// warnings for accepted gigs that no journey reaches in time.
//
// When a journey reaches a gig. The gigs of a week are played before that
// week's step, and the step completes the journeys arriving in that week. So a
// journey arriving in week W puts the player in its city from week W + 1 on: it
// covers gigs of later weeks, never a gig of week W itself. Every reader that
// asks whether a gig is reached (the booking page, the calendar, the finance
// preview, the warnings, the gig phase) goes through `city_in_week` and
// `gig_reached` below.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "data/travel_records.h"
#include "systems/action_result.h"
#include "systems/common/week_records.h"

namespace mv {

class GameState;
class Player;
struct BookingOffer;
struct WeekContext;

// ---- tables

// The direct connections, each direction its own leg: the listed directions
// first, then their reverses in the same order. The order steers the route search.
const std::vector<RouteLeg>& DIRECT_ROUTES();
// The weekly hotel price of a city (150 for a city the table lacks).
double hotel_price(const std::string& city_id);
namespace travel {
// Stops the booking page, the world map and the player's own journeys allow.
inline constexpr int PAGE_MAX_STOPS = 3;
// How far ahead a journey may be planned, in weeks.
inline constexpr int MAX_PLAN_AHEAD = 52;
}  // namespace travel

// ---- names

// The one name of a world city wherever the game shows it, in the language on show:
// its "cityname_<id>" text, else the world table's name, else the id in title case.
std::string world_city_name(const std::string& city_id);
// The city an offer's gig takes place in (the home city for an offer without one).
std::string offer_city_id(const BookingOffer& offer);
// The city an offer names: a world city by its shown name (world_city_name), else
// the offer's stored city name, else its city id with a capital first letter.
std::string offer_city(const BookingOffer& offer);

// ---- routes

// Adds the missing travel fields with their defaults; existing fields stay.
void init_travel(Player& player);
// The route with the fewest legs (the first found in table order among equals):
// empty when origin and destination are equal, none when no route of at most
// max_stops + 1 legs exists.
std::optional<std::vector<RouteLeg>> find_route(const std::string& origin, const std::string& destination,
                                                int max_stops = 2);
// (total hours, total cost); (0, 0) for an empty or absent route.
std::pair<int, int64_t> route_totals(const std::optional<std::vector<RouteLeg>>& route);
// "BERLIN → FRANKFURT → LONDON", each city by its shown name in capitals; the
// "already there" text for an empty or absent route.
std::string route_description(const std::optional<std::vector<RouteLeg>>& route);

// ---- when a journey reaches a gig (see the top of this file)

// Whether a journey arriving in `arrive_week` has the player in its city for the
// gigs of `gig_week`: only when it arrives in an earlier week.
bool journey_covers_gig(int arrive_week, int gig_week);
// The last arrival week that still covers a gig of `gig_week`.
int latest_arrival_for_gig(int gig_week);
// The city the player is in while the gigs of `week` are played: the destination
// of the planned journey with the latest arrival before that week (of several
// arriving in the same week, the last in the list), else the current city.
std::string city_in_week(const Player& player, int week);
// Whether the player will be in the offer's city when its gig is played. The city
// alone decides, never where the offer was made: a gig at home is missed as well
// while the player stays in another city.
bool gig_reached(const Player& player, const BookingOffer& offer);
// The same rule for the gig phase of `week` (the current week when the gigs are
// played): whether the player is in the offer's city then.
bool gig_reached_in(const Player& player, const BookingOffer& offer, int week);

// Whether the player can still be in the offer's city when its gig is played, in
// `current_week`: already reached (`gig_reached`, or no travel needed), or a journey
// planned now can still arrive in time (the gig lies after this week) along a route
// of at most travel::PAGE_MAX_STOPS stops from the current city. Refusals, with the
// city's name as "city": "fig_gig_unreachable_late", "fig_gig_unreachable_route".
// Money is no refusal: it may still come in before the journey.
ActionResult can_reach_gig(const Player& player, const BookingOffer& offer, int current_week);

// ---- journeys

// The arrival week the quick travel plans for a gig: as late as still covers the
// gig, but not before the current week.
int quick_travel_arrival(int current_week, int gig_week);

// What a journey costs when it completes: its route cost times the skill
// factor (at least half), whole euros.
int64_t journey_fare(const Player& player, const TravelPlan& journey);

// The week's journeys: every planned one whose arrival week has come moves the
// player, is completed and charges its fare (the route cost times the skill
// factor, at least half, whole euros; logged as "Reise"). Notes: `ev_arrived`
// per arrival, and per fare a travel-cost note (`is_travel_cost`, `cost`).
std::vector<EventNote> process_travel_week(Player& player, GameState& gs);

// ---- hotel and second homes

// 0 in the home city or a city with a second home, else the city's hotel price.
double get_hotel_cost(const Player& player, const std::string& city_id);
// The hotel cost of the current city.
double calc_weekly_hotel_cost(const Player& player);

// Where the player spends `week` once that week's journeys have arrived (the weekly
// step completes them before it charges the hotel: `city_in_week` of the next week),
// and the hotel that stay costs. The one rule for the week's hotel charge and for
// the pages where the week is planned.
struct WeekStay {
  std::string city_id;
  double hotel_cost = 0.0;  // 0 at home and in a flat
};
WeekStay week_stay(const Player& player, int week);

// A stay away from home in the current week, by `week_stay`, for the pages where the
// week is planned (dashboard, the calendar's tasks): the city, what its hotel costs
// this week (0 with a flat there), whether a journey is planned at all, whether the
// planned journeys end at home, and whether the way home can be planned now
// (travel_home).
struct AwayStay {
  std::string city_id;
  std::string city_name;
  double weekly_cost = 0.0;
  bool journey_planned = false;       // any journey still to come
  bool journey_home_planned = false;  // the last of them ends at home
  bool can_go_home = false;
};
// None when the week is spent at home (also when a journey home arrives in it).
std::optional<AwayStay> away_stay(const GameState& gs, const Player& player);
// Charges the second homes' rents (logged as "Miete"); one note per positive
// rent, the rent in `cost`.
std::vector<EventNote> process_second_home_costs(Player& player, GameState& gs);

// A flat's weekly rent in a city: 60 % of its hotel price, whole euros; the
// deposit is four weeks' rent.
double second_home_rent(const std::string& city_id);
double second_home_deposit(const std::string& city_id);
// Planning journeys and taking or giving up flats are the pages' actions:
// systems/travel_actions.h.

// ---- warnings

struct TravelWarning {
  BookingOffer const* offer = nullptr;  // points into the player's offers
  std::string city_id;
  int gig_week = 0;
  int weeks_left = 0;   // gig week - current week; 0 or negative when it is late
  bool urgent = false;  // weeks left <= 1
};
// One warning per accepted gig that needs travel and that the player will not
// reach by `gig_reached`.
std::vector<TravelWarning> get_travel_warning(const Player& player, const GameState& gs);

// The weekly hook: journeys, then the hotel, then the second homes' rents.
void travel_week_hook(WeekContext& c);

}  // namespace mv
