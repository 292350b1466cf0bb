#pragma once
// What the pages may do about travel: plan a journey to a world city (the world map),
// the one-click journey to an accepted gig and the way home (the booking page), and
// take or give up a flat in a city. Journeys are completed and paid by the weekly
// step (systems/world/travel.h). Each `can_…` answers its action's rule without changing
// anything; the action asks it first and changes nothing on a refusal.
#include <optional>
#include <string>

#include "systems/action_result.h"

namespace mv {

class GameState;
class Player;

// Whether start_journey would plan a journey from where the player will be before
// `arrive_week` to a world city (at most travel::PAGE_MAX_STOPS stops). Refusals: an arrival
// week before the current week or beyond travel::MAX_PLAN_AHEAD ("reise_bad_week"), an
// unknown city or one the player is in by then ("reise_already_there"), no route
// ("reise_no_route"), money below the route's cost ("not_enough_money_cost" with
// `cost`).
ActionResult can_start_journey(const GameState& gs, const Player& player, const std::string& destination,
                               int arrive_week);
// Plans the journey; it is paid when it completes. Success: "msg_travel_planned_city"
// with the `city` as the game names it and `arrive`.
ActionResult start_journey(GameState& gs, Player& player, const std::string& destination, int arrive_week,
                           std::optional<std::string> gig_offer_id = std::nullopt);

// Whether quick_travel would plan the journey to an accepted offer's city, arriving
// in `quick_travel_arrival`. Refusals: no accepted offer with that id or it is reached
// already ("booking_offer_gone"), too late to arrive in time ("reise_too_late"), and
// the refusals of can_start_journey.
ActionResult can_quick_travel(const GameState& gs, const Player& player, const std::string& offer_id);
ActionResult quick_travel(GameState& gs, Player& player, const std::string& offer_id);
// The booking page's quick-travel button of an accepted offer that lacks its
// journey: clickable while the journey can be planned, and also when only the
// money or the route stands in the way (the click then reports that refusal);
// greyed out with `tip` as its tooltip when no journey can be planned for the
// gig any more ("booking_quick_travel_late" when it is too late).
struct QuickTravelButton {
  bool enabled = false;
  ActionResult tip;  // no key while enabled
};
QuickTravelButton quick_travel_button(const GameState& gs, const Player& player, const std::string& offer_id);

// Whether travel_home would plan the way home, arriving at the end of this week:
// "reise_already_there" with a journey planned, then the refusals of
// can_start_journey ("reise_already_there" at home).
ActionResult can_travel_home(const GameState& gs, const Player& player);
ActionResult travel_home(GameState& gs, Player& player);

// Whether rent_second_home would take a flat in a world city, paying the deposit
// now. Refusals: an unknown city, the home city or a city with a flat already
// ("home_not_possible"), money below the deposit ("not_enough_money_cost" with
// `cost`). Success: "home_rented".
ActionResult can_rent_second_home(const GameState& gs, const Player& player, const std::string& city_id);
ActionResult rent_second_home(GameState& gs, Player& player, const std::string& city_id);
// Whether give_up_second_home would give the flat up and return its deposit:
// refused without a flat there ("home_none"). Success: "home_given_up".
ActionResult can_give_up_second_home(const GameState& gs, const Player& player, const std::string& city_id);
ActionResult give_up_second_home(GameState& gs, Player& player, const std::string& city_id);

}  // namespace mv
