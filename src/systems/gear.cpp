#include "systems/gear.h"

#include "data/player.h"
#include "data/tables.h"
#include "data/user_content.h"

namespace mv {

namespace {

// The catalog row of the gear when the player can pay for it, else none.
const EquipmentRow* affordable(const std::vector<EquipmentRow>& catalog, const Player& player,
                               const std::string& eq_id) {
  const EquipmentRow* item = find_row(catalog, eq_id);
  return item && player.money >= item->price ? item : nullptr;
}

}  // namespace

bool can_buy_equipment(const GameState&, const Player& player, const std::string& eq_id) {
  return affordable(get_equipment_catalog(), player, eq_id) != nullptr;
}

ActionResult buy_equipment(GameState&, Player& player, const std::string& eq_id) {
  const auto catalog = get_equipment_catalog();
  const EquipmentRow* item = affordable(catalog, player, eq_id);
  if (!item) return ActionResult::failure("shop_no_money");
  player.money -= item->price;
  if (item->cat == "dj") {
    if (item->id == "technics")
      player.has_technics = true;
    else
      player.dj_equipment = item->id;
  } else if (!player.owns_prod_equipment(item->id)) {
    player.prod_equipment.push_back(item->id);
  }
  return ActionResult::success("shop_bought", {{"name", loc_name(*item)}}, Changed::Money | Changed::Gear);
}

}  // namespace mv
