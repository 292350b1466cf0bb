/*
 * Sells gear out of the merged catalog. One refusal check serves both the queries and the
 * purchase, so a buy button and the purchase behind it follow the same rule. The purchase runs
 * that check first and changes the player after it passes: money, log entry, then ownership.
 */
#include "systems/gear.h"

#include "data/player.h"
#include "data/tables.h"
#include "data/user_content.h"
#include "systems/finance.h"

namespace mv {

namespace {

bool owns_gear(const Player& player, const EquipmentRow& item) {
  // The "technics" row has its own flag, so it is owned beside whatever dj_equipment names and
  // neither replaces the other.
  if (item.cat == "dj") return item.id == "technics" ? player.has_technics : player.dj_equipment == item.id;
  return player.owns_prod_equipment(item.id);
}

// Why the player cannot buy the gear now; ok when nothing stands in the way.
ActionResult gear_refusal(const std::vector<EquipmentRow>& catalog, const Player& player, const std::string& eq_id,
                          const EquipmentRow** row) {
  const EquipmentRow* item = find_row(catalog, eq_id);
  if (row) *row = item;
  if (!item) return ActionResult::failure("shop_no_money");
  if (owns_gear(player, *item)) return ActionResult::failure("shop_already_owned", {{"name", loc_name(*item)}});
  // Money equal to the price is enough: 500 buys a row that costs 500.
  if (player.money < item->price) return ActionResult::failure("shop_no_money");
  return ActionResult::success("");
}

}  // namespace

ActionResult check_buy_equipment(const Player& player, const std::string& eq_id) {
  return gear_refusal(get_equipment_catalog(), player, eq_id, nullptr);
}

bool can_buy_equipment(const GameState&, const Player& player, const std::string& eq_id) {
  return check_buy_equipment(player, eq_id).ok;
}

ActionResult buy_equipment(GameState&, Player& player, const std::string& eq_id) {
  // Kept in a local for the whole purchase because item points at a row inside it.
  const auto catalog = get_equipment_catalog();
  const EquipmentRow* item = nullptr;
  if (ActionResult r = gear_refusal(catalog, player, eq_id, &item); !r.ok) return r;
  player.money -= item->price;
  // Both kinds of gear are logged, so the week's finance row adds up to the change of money.
  if (item->price != 0) log_transaction(player, -item->price, "Ausrüstung", loc_name(*item));
  if (item->cat == "dj") {
    if (item->id == "technics")
      player.has_technics = true;
    else
      player.dj_equipment = item->id;
  } else {
    player.prod_equipment.push_back(item->id);
  }
  return ActionResult::success("shop_bought", {{"name", loc_name(*item)}}, Changed::Money | Changed::Gear);
}

}  // namespace mv
