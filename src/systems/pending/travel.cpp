// Stand-in for travel until it is built: everyone stays at home and pays nothing.
#include "systems/travel.h"

namespace mv {

void init_travel(Player&) {}
std::vector<EventNote> process_travel_week(Player&, GameState&) { return {}; }
double calc_weekly_hotel_cost(const Player&) { return 0.0; }
std::vector<EventNote> process_second_home_costs(Player&, GameState&) { return {}; }

}  // namespace mv
