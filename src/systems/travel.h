#pragma once
// Travel between world cities: the travel fields, the weekly travel, hotel and
// second-home costs.
#include "systems/weekly_step.h"

namespace mv {

class GameState;
class Player;

// Adds the missing travel fields with their defaults.
void init_travel(Player& player);
// The week's travel; notes with `is_travel_cost` carry the cost paid in `cost`.
std::vector<EventNote> process_travel_week(Player& player, GameState& gs);
// The hotel cost of the current city (0 at home or at a second home).
double calc_weekly_hotel_cost(const Player& player);
// Charges the second homes' rents; one note per rent, the rent in `cost`.
// Every charge is logged with a category.
std::vector<EventNote> process_second_home_costs(Player& player, GameState& gs);

}  // namespace mv
