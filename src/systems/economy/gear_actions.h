#pragma once
// What the shop page and the gear's wear may do with the player's gear: buying gear
// from the merged equipment catalog (built-in rows and the user's own) and repairing
// worn DJ gear. Wear itself and the forced repair of worn-out gear are the weekly
// step's (systems/week/balance.h), the wear numbers systems/economy/gear_wear.h.
#include <string>

#include "systems/action_result.h"

namespace mv {

class GameState;
class Player;

// Whether buy_equipment would buy the gear: refused with "shop_no_money" for an id
// the catalog lacks or a price above the player's money, "shop_already_owned" (with
// the name) for gear the player has.
ActionResult can_buy_equipment(const GameState& gs, const Player& player, const std::string& eq_id);
// Buys gear at the price of its row in the merged catalog (a row of the player's own
// content at its own price): DJ gear replaces the current DJ gear (the turntable is
// owned beside it), studio gear is added to the studio. Both are logged as
// "Ausrüstung" with the gear's name. Success: "shop_bought" with the gear's name.
ActionResult buy_equipment(GameState& gs, Player& player, const std::string& eq_id);

// Whether repair_equipment would repair the gear (the current DJ gear when `eq_id` is
// empty): refused with "fig_repair_no_money" and the cost when the money is short.
ActionResult can_repair_equipment(const GameState& gs, const Player& player, const std::string& eq_id = "");
// Repairs the gear when can_repair_equipment allows it: "fig_repair_done" with the cost
// after paying. The payment is logged with category "Ausrüstung".
ActionResult repair_equipment(GameState& gs, Player& player, const std::string& eq_id = "");

}  // namespace mv
