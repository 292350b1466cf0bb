#pragma once
// Buying gear from the merged equipment catalog (built-in rows and the user's own).
#include <string>

#include "systems/action_result.h"

namespace mv {

class GameState;
class Player;

// Whether the gear exists in the catalog and the player has its price.
bool can_buy_equipment(const GameState& gs, const Player& player, const std::string& eq_id);

// Buys gear: DJ gear replaces the current DJ gear (the turntable is owned beside
// it), studio gear is listed once however often it is bought. Refused with
// "shop_no_money" for an unknown id or too little money (nothing changes);
// otherwise "shop_bought" with the gear's name.
ActionResult buy_equipment(GameState& gs, Player& player, const std::string& eq_id);

}  // namespace mv
