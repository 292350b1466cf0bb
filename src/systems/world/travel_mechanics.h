#pragma once
// The travel mechanics beneath the pages' checked travel actions
// (systems/world/travel_actions.h): they change the player without asking whether they
// may. For the core and its tests only; pages call the actions.
#include <optional>
#include <string>
#include <vector>

#include "systems/world/travel.h"

namespace mv {

// Appends a planned journey (departure one week before arrival, the route's
// totals) and returns it. Pays nothing; the weekly step charges the fare.
TravelPlan& plan_travel(Player& player, const std::string& destination, int arrive_week,
                        const std::vector<RouteLeg>& route, std::optional<std::string> gig_offer_id = std::nullopt);

}  // namespace mv
