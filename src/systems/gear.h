#pragma once
// Buying gear from the merged equipment catalog (built-in rows and the user's own).
#include <string>

#include "systems/action_result.h"

namespace mv {

class GameState;
class Player;

// Whether the gear exists in the catalog, is not owned yet and the player has its price.
bool can_buy_equipment(const GameState& gs, const Player& player, const std::string& eq_id);
// The same rule with its reason: "shop_no_money" for an unknown id or too little
// money, "shop_already_owned" (with the name) for gear the player has.
ActionResult check_buy_equipment(const Player& player, const std::string& eq_id);

// Buys gear at the price of its row in the merged catalog (a row of the player's own
// content at its own price): DJ gear replaces the current DJ gear (the turntable is
// owned beside it), studio gear is added to the studio. Both are logged as
// "Ausrüstung" with the gear's name. Refused, with nothing changed, for an unknown
// id, gear already owned or too little money; otherwise "shop_bought" with the name.
ActionResult buy_equipment(GameState& gs, Player& player, const std::string& eq_id);

}  // namespace mv
