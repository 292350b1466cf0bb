/*
 * Builds the shop's gear and software rows from the equipment and software tables and the player's
 * state, and carries out software purchases and cancellations. The checks that fill a software
 * row's button state also run first in the buying and cancelling actions, so a grey button and a
 * refused action give the same reason. A purchase logs the program's id beside its name; the
 * month-end sum and the shown transaction text both read that id back instead of relying on the
 * name.
 */
#include "systems/economy/shop_actions.h"

#include <algorithm>

#include "base/format.h"
#include "base/lang.h"
#include "base/text.h"
#include "data/player.h"
#include "data/tables.h"
#include "data/user_content.h"
#include "systems/common/finance.h"
#include "systems/economy/gear_actions.h"

namespace mv {

namespace {

constexpr const char* PIRATED_DAW = "pirated_daw";
constexpr const char* TURNTABLE = "technics";
constexpr const char* SOFTWARE_BOUGHT_KEY = "tx_software_bought";

// The id of the program a logged software purchase bought; "" for any other entry.
std::string purchased_id(const TransactionEntry& tx) {
  // The text key is tested first because the values of other logged texts may also use the name
  // "id" for something else.
  if (tx.text_key != SOFTWARE_BOUGHT_KEY) return "";
  for (const auto& [name, value] : tx.text_values)
    if (name == "id") return value;
  return "";
}

ShopGearRow gear_row(const GameState& gs, const EquipmentRow& r, const Player& player, bool owned) {
  ShopGearRow row;
  row.id = r.id;
  row.name = loc_name(r);
  row.desc = loc_desc(r);
  row.price = r.price;
  row.quality = r.quality;
  row.owned = owned;
  row.can_buy = can_buy_equipment(gs, player, r.id);
  return row;
}

// The one check behind both the buy button and buy_software. Ownership is tested before money, so
// an installed program reports that it is installed even when the player is broke. `found`, when
// given, is set before any refusal and may be null; it points at a table row, so `catalog` must
// outlive it.
ActionResult software_refusal(const std::vector<SoftwareRow>& catalog, const Player& player, const std::string& sw_id,
                              const SoftwareRow** found) {
  const SoftwareRow* row = find_row(catalog, sw_id);
  if (found) *found = row;
  if (!row) return ActionResult::failure("shop_unknown_item");
  if (player.owns_software(row->id))
    return ActionResult::failure("shop_already_installed", {{"name", loc_name(*row)}}).with_tone(Tone::Gray2);
  const double cost = software_charge_now(*row);
  // Exactly enough money passes: a 99 program can be bought with 99. The test for a cost above 0
  // lets free software through even with a negative balance.
  if (cost > 0 && player.money < cost) return ActionResult::failure("shop_no_money_short");
  return ActionResult::success("");
}

ActionResult cancel_refusal(const std::vector<SoftwareRow>& catalog, const Player& player, const std::string& sw_id,
                            const SoftwareRow** found) {
  const SoftwareRow* row = find_row(catalog, sw_id);
  if (found) *found = row;
  // The null test has to come first, since the later conditions read the row.
  if (!row || !player.owns_software(row->id) || row->monthly <= 0) return ActionResult::failure("shop_not_subscribed");
  return ActionResult::success("");
}

}  // namespace

// ---------------------------------------------------------------- gear

std::vector<ShopGearRow> shop_dj_gear(const GameState& gs, const Player& player) {
  const auto catalog = get_equipment_catalog();
  const EquipmentRow* current = find_row(catalog, player.dj_equipment);
  // Without a table row for the current gear the bar is 0, so no row of quality 0 or more is
  // dropped as a downgrade.
  const double current_quality = current ? current->quality : 0.0;
  std::vector<ShopGearRow> rows;
  for (const EquipmentRow& r : catalog) {
    if (r.cat != "dj") continue;
    const bool turntable = r.id == TURNTABLE;
    // The turntable has its own flag on the player, because dj_equipment holds just one id and
    // that stays with the main gear.
    const bool owned = turntable ? player.has_technics : r.id == player.dj_equipment;
    // Equal quality stays listed: with current gear at 0.5, an unowned row at 0.4 is dropped and
    // one at 0.5 is kept.
    if (!owned && !turntable && r.quality < current_quality) continue;
    rows.push_back(gear_row(gs, r, player, owned));
  }
  return rows;
}

std::vector<ShopGearRow> shop_prod_gear(const GameState& gs, const Player& player) {
  std::vector<ShopGearRow> rows;
  for (const EquipmentRow& r : get_equipment_catalog())
    if (r.cat == "prod") rows.push_back(gear_row(gs, r, player, player.owns_prod_equipment(r.id)));
  return rows;
}

// ---------------------------------------------------------------- software

double software_charge_now(const SoftwareRow& row) {
  // A one-time price takes precedence over the monthly fee instead of adding to it: a row with 99
  // once and 9.99 monthly takes 99 now, a row with just the fee takes 9.99.
  return std::max(0.0, row.onetime != 0 ? row.onetime : row.monthly);
}

std::string software_price_text(const SoftwareRow& row) {
  const std::string monthly = row.monthly > 0 ? fmt_price_monthly(row.monthly) : "";
  const std::string once = row.onetime > 0 ? fmt_price_once(row.onetime) : "";
  if (!once.empty() && !monthly.empty()) return once + " + " + monthly;
  if (!once.empty()) return once;
  if (!monthly.empty()) return monthly;
  return fmt_price_free();
}

std::vector<ShopSoftwareRow> shop_software(const GameState&, const Player& player) {
  const auto catalog = get_software_catalog();
  std::vector<ShopSoftwareRow> rows;
  for (const SoftwareRow& r : catalog) {
    ShopSoftwareRow row;
    row.id = r.id;
    row.name = loc_name(r);
    row.desc = loc_desc(r);
    row.charge_now = software_charge_now(r);
    row.monthly = std::max(0.0, r.monthly);
    row.price_text = software_price_text(r);
    row.owned = player.owns_software(r.id);
    row.can_buy = software_refusal(catalog, player, r.id, nullptr);
    row.can_cancel = cancel_refusal(catalog, player, r.id, nullptr);
    rows.push_back(std::move(row));
  }
  return rows;
}

ActionResult buy_software(GameState&, Player& player, const std::string& sw_id) {
  const auto catalog = get_software_catalog();
  const SoftwareRow* row = nullptr;
  // Refusals return here, before anything on the player has changed; past this line the row is not
  // null.
  if (ActionResult r = software_refusal(catalog, player, sw_id, &row); !r.ok) return r;
  const double cost = software_charge_now(*row);
  const std::string name = loc_name(*row);
  Changed changed = Changed::Gear;
  if (cost > 0) {
    player.money -= cost;
    // The amount is logged as negative, which software_bought_this_week needs to recognise the
    // entry as a purchase.
    log_transaction(player, -cost, TxCategory::Software, software_purchase_log(*row));
    changed = changed | Changed::Money;
  }
  player.software.push_back(row->id);
  // A real production program makes the pirated one unnecessary.
  if (row->prod_quality > 0 && row->id != PIRATED_DAW) std::erase(player.software, std::string(PIRATED_DAW));
  return ActionResult::success("msg_activated", {{"name", name}}, changed);
}

ActionResult can_cancel_software(const GameState&, const Player& player, const std::string& sw_id) {
  // The table is a temporary that ends with this call, so no row pointer is asked for.
  return cancel_refusal(get_software_catalog(), player, sw_id, nullptr);
}

ActionResult cancel_software(GameState&, Player& player, const std::string& sw_id) {
  const auto catalog = get_software_catalog();
  const SoftwareRow* row = nullptr;
  if (ActionResult r = cancel_refusal(catalog, player, sw_id, &row); !r.ok) return r;
  // The id is read from the local table, not from the list being erased, so it stays valid for the
  // message below.
  std::erase(player.software, row->id);
  return ActionResult::success("shop_sw_cancelled", {{"name", loc_name(*row)}}, Changed::Gear);
}

TxText software_purchase_log(const SoftwareRow& row) {
  return tx_key(SOFTWARE_BOUGHT_KEY, {{"name", loc_name(row)}, {"id", row.id}});
}

bool software_bought_this_week(const Player& player, const SoftwareRow& row) {
  // By the row's id the purchase carries, never by its shown name: the name follows the
  // language, which may have changed since the purchase.
  return std::any_of(player.rt.week_transactions.begin(), player.rt.week_transactions.end(),
                     [&](const TransactionEntry& tx) {
                       if (tx.category != TxCategory::Software || tx.amount >= 0) return false;
                       const std::string id = purchased_id(tx);
                       return !id.empty() && id == row.id;
                     });
}

// Example: of two owned subscriptions at 10 and 5, the second bought this week, 10 is due. A row
// with both prices bought this week has paid its one-time price, and its monthly fee is likewise
// left out this time.
double software_subscriptions_due(const Player& player, const std::vector<SoftwareRow>& catalog) {
  double due = 0.0;
  for (const SoftwareRow& row : catalog)
    if (player.owns_software(row.id) && !software_bought_this_week(player, row)) due += row.monthly;
  return due;
}

std::string shown_transaction_text(const TransactionEntry& tx, const std::vector<SoftwareRow>& catalog) {
  const std::string id = purchased_id(tx);
  const SoftwareRow* row = id.empty() ? nullptr : find_row(catalog, id);
  if (!row) return transaction_text(tx);
  // The name is replaced in a copy, so the logged entry keeps the one it was bought under.
  TransactionEntry now = tx;
  for (auto& [name, value] : now.text_values)
    if (name == "name") value = loc_name(*row);
  return transaction_text(now);
}

// ---------------------------------------------------------------- status line

ShopStatus shop_status(const GameState&, const Player& player) {
  ShopStatus s;
  const auto gear = get_equipment_catalog();
  const EquipmentRow* dj = find_row(gear, player.dj_equipment);
  s.dj_name = dj ? loc_name(*dj) : "?";
  s.dj_gear_quality = dj ? dj->quality : 0.0;
  s.dj_quality = player.dj_quality();
  // Looked up with find, as gear without recorded wear has no entry; dj_wear then keeps its
  // default of 0.
  if (auto it = player.equipment_wear.find(player.dj_equipment); it != player.equipment_wear.end())
    s.dj_wear = it->second;
  for (const SoftwareRow& r : get_software_catalog()) {
    if (s.software_names.size() == 2) break;
    if (player.owns_software(r.id)) s.software_names.push_back(loc_name(r));
  }
  s.prod_quality = player.prod_quality();
  return s;
}

// Both limits are exclusive: wear of exactly 0.7 is still yellow and exactly 0.4 still green.
Tone dj_gear_status_tone(double wear) {
  if (wear > 0.7) return Tone::Red;
  if (wear > 0.4) return Tone::Yellow;
  return Tone::Green;
}

}  // namespace mv
