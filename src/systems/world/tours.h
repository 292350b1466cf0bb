#pragma once
// Tours: a run of gigs in cities of a reach that grows with the career stage, one
// tour at a time. The weekly step plays the stops that have come due; a tour
// played to its last stop pays a bonus of fans and reputation.
//
// Every stop falls within the tour's weeks (start week to end week, both
// included). A template with more stops than that (national, European, world)
// puts two stops into some weeks rather than running past its end week, so the
// weeks the tour page promises are the weeks the tour blocks, and a tour played
// through always reaches its completion bonus.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data/travel_records.h"
#include "systems/action_result.h"

namespace mv {

class GameState;
class Player;
struct BookingOffer;
struct WeekContext;

struct TourTemplate {
  std::string id;
  const char* name_key = "";
  int slot_count = 0;  // "slots" in the map form (a Qt keyword in code)
  int duration_weeks = 0;
  int min_stage = 0;
  double cost_mult = 1.0;
  double fan_bonus = 1.0;
};
// The five templates, weekend to world.
const std::vector<TourTemplate>& TOUR_TEMPLATES();
const TourTemplate* find_tour_template(const std::string& id);

struct TourCity {
  std::string name;  // display name
  std::string scope;
  double fee_factor = 1.0;
};
const std::vector<TourCity>& TOUR_CITIES();
// The travel cost of one stop by scope: "lokal" 0, "regional" 150, "national"
// 400, "international" 1200, any other 0.
int64_t tour_travel_cost(const std::string& scope);
// A stop's city as shown: a world city by world_city_name (systems/world/travel.h) in the
// language on show, any other by the name the stop keeps.
std::string tour_stop_city_name(const std::string& stored);
// The city scopes a stage may tour.
std::vector<std::string> tour_scopes(int stage);
// The week of stop `i` (from 0) of a tour: one a week from the start week while
// the stops fit the tour's weeks, else spread over them (see the top of the file).
int tour_stop_week(int start_week, int i, int slot_count, int duration_weeks);

// Builds a tour from a template and the player's stage, its stops drawn at
// random (a template id not in the table takes the first template's values and
// keeps the id).
Tour make_tour(const std::string& template_id, const Player& player, int start_week);

// The player's tour, running or ended; none when none was booked.
Tour* get_active_tour(Player& player);
const Tour* get_active_tour(const Player& player);
// Whether a tour is running.
bool on_tour(const Player& player);

// Whether a stop of the running tour is played in the gig phase of `week` (an
// unplayed stop whose week has come). The gig phase counts it as the week's gig.
bool tour_stop_due(const Player& player, int week);
// How many stops of the running tour are played in the gig phase of `week`.
int tour_stops_due(const Player& player, int week);
// The first accepted gig in the weeks from `start_week` to `end_week` (both
// included); none when those weeks are free for a tour.
const BookingOffer* gig_in_tour_weeks(const Player& player, int start_week, int end_week);

// Booking and dropping a tour are the tour page's actions: systems/tour_actions.h.

// The weekly hook: plays every unplayed stop whose week has come (crowd from the
// DJ skill) and ends the tour at its end week.
void tour_week_hook(WeekContext& c);

}  // namespace mv
