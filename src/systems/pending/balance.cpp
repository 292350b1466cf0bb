// Stand-in for balance and career pressure until they are built: the table keeps
// its start values, difficulties change nothing and no pressure is applied.
#include "systems/balance.h"

namespace mv {

BalanceValues& BALANCE() {
  static BalanceValues values;
  return values;
}
Json apply_difficulty(Player&, const std::string&) { return Json::object(); }
void apply_difficulty_values(const std::string&) {}
void apply_balance_to_player(Player&) {}
void update_blacklists(Player&) {}
std::vector<EventNote> check_reputation_consequences(Player&, GameState&) { return {}; }
std::vector<EventNote> check_virality(Player&, GameState&) { return {}; }
bool apply_fan_plateau(Player&) { return false; }
std::vector<EventNote> tick_equipment_wear(Player&, GameState&) { return {}; }
double get_wear_quality_penalty(const Player&) { return 0.0; }
std::pair<bool, std::string> repair_equipment(Player&, const std::string&) { return {false, ""}; }
double get_venue_crowd_modifier(const std::string&, const Player&) { return 1.0; }
bool is_venue_blacklisted(const Player&, const std::string&) { return false; }

}  // namespace mv
