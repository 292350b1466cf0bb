#include "systems/economy/gear_actions.h"

#include "base/text.h"
#include "data/player.h"
#include "data/tables.h"
#include "data/user_content.h"
#include "systems/common/finance.h"
#include "systems/economy/gear_wear.h"

namespace mv {

namespace {

bool owns_gear(const Player& player, const EquipmentRow& item) {
  if (item.cat == "dj") return item.id == "technics" ? player.has_technics : player.dj_equipment == item.id;
  return player.owns_prod_equipment(item.id);
}

// Why the player cannot buy the gear now; ok when nothing stands in the way.
ActionResult gear_refusal(const std::vector<EquipmentRow>& catalog, const Player& player, const std::string& eq_id,
                          const EquipmentRow** row) {
  const EquipmentRow* item = find_row(catalog, eq_id);
  if (row) *row = item;
  if (!item) return ActionResult::failure("shop_no_money");
  // Owning it already is a notice, not an error.
  if (owns_gear(player, *item))
    return ActionResult::failure("shop_already_owned", {{"name", loc_name(*item)}}).with_tone(Tone::Gray2);
  if (player.money < item->price) return ActionResult::failure("shop_no_money");
  return ActionResult::success("");
}

// The gear a repair is for: the current DJ gear when no id is given.
std::string repaired_gear(const Player& player, const std::string& eq_id) {
  return eq_id.empty() ? player.dj_equipment : eq_id;
}

}  // namespace

ActionResult can_buy_equipment(const GameState&, const Player& player, const std::string& eq_id) {
  return gear_refusal(get_equipment_catalog(), player, eq_id, nullptr);
}

ActionResult buy_equipment(GameState&, Player& player, const std::string& eq_id) {
  const auto catalog = get_equipment_catalog();
  const EquipmentRow* item = nullptr;
  if (ActionResult r = gear_refusal(catalog, player, eq_id, &item); !r.ok) return r;
  player.money -= item->price;
  // Both kinds of gear are logged, so the week's finance row adds up to the change of money.
  if (item->price != 0) log_transaction(player, -item->price, TxCategory::Gear, loc_name(*item));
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

ActionResult can_repair_equipment(const GameState&, const Player& player, const std::string& eq_id) {
  const double cost = repair_cost(repaired_gear(player, eq_id));
  if (player.money < cost) return ActionResult::failure("fig_repair_no_money", {{"cost", fmt_money(cost)}});
  return ActionResult::success("");
}

ActionResult repair_equipment(GameState& gs, Player& player, const std::string& eq_id) {
  if (ActionResult r = can_repair_equipment(gs, player, eq_id); !r.ok) return r;
  const std::string eq = repaired_gear(player, eq_id);
  const double cost = repair_cost(eq);
  player.money -= cost;
  log_transaction(player, -cost, TxCategory::Gear, to_upper(eq));
  player.equipment_wear[eq] = 0.0;
  return ActionResult::success("fig_repair_done", {{"cost", fmt_money_change(-cost)}}, Changed::Money | Changed::Gear);
}

}  // namespace mv
