#pragma once
// What the shop page shows and does with gear and software: the rows of the DJ
// gear, studio gear and software lists (with what each costs and why a button is
// grey), buying and cancelling software, and the status line of the current gear.
// Buying gear itself is `buy_equipment` (systems/gear.h).
#include <string>
#include <vector>

#include "base/tone.h"
#include "data/transaction.h"
#include "systems/action_result.h"

namespace mv {

class GameState;
class Player;
struct SoftwareRow;
struct TransactionEntry;

// ---------------------------------------------------------------- gear

// One row of a gear list, in the merged equipment table's order.
struct ShopGearRow {
  std::string id;
  std::string name;  // in the display language
  std::string desc;
  double price = 0.0;    // euros, the row's own price
  double quality = 0.0;  // 0-1
  bool owned = false;
  ActionResult can_buy;  // ok, or why the buy button is grey (can_buy_equipment)
};

// The DJ gear rows. Owned: the current DJ gear, and the turntable once bought. A
// row that is not owned and of lower quality than the current DJ gear is left out,
// so the list never offers a downgrade; the turntable is never left out, since it
// is owned beside the controller rather than in its place.
std::vector<ShopGearRow> shop_dj_gear(const GameState& gs, const Player& player);
// The studio gear rows, all of them; owned when in the player's studio.
std::vector<ShopGearRow> shop_prod_gear(const GameState& gs, const Player& player);

// ---------------------------------------------------------------- software

// One row of the software list, in the merged software table's order.
struct ShopSoftwareRow {
  std::string id;
  std::string name;
  std::string desc;
  double charge_now = 0.0;  // charged at purchase: the one-time price, else the first month
  double monthly = 0.0;     // charged at every month end while owned
  // What the row costs, as charged: "9.99€/Mo" for a subscription, "99€" for a
  // one-time price, both joined by " + " when the row has both, "GRATIS" for none.
  std::string price_text;
  bool owned = false;
  ActionResult can_buy;
  ActionResult can_cancel;  // ok for an owned subscription
};
std::vector<ShopSoftwareRow> shop_software(const GameState& gs, const Player& player);
// The row's price text, as in ShopSoftwareRow::price_text.
std::string software_price_text(const SoftwareRow& row);
// What buying the row takes from the money at once (never below 0).
double software_charge_now(const SoftwareRow& row);

// Buys a software row: its charge_now is paid (logged as "Software" with its name
// when above 0) and it is installed; software that adds production quality
// replaces the pirated DAW. Refused with "shop_already_installed" when owned,
// "shop_no_money_short" when the money does not reach a price above 0, and
// "shop_unknown_item" for an id the table lacks. Free software can be taken at any
// balance. Success: "msg_activated" with the name.
ActionResult buy_software(GameState& gs, Player& player, const std::string& sw_id);

// Ends a subscription: the software is uninstalled and no longer charged at the month
// end; what was paid stays paid. Refused with "shop_not_subscribed" for software that
// is not owned or has no monthly fee. Success: "shop_sw_cancelled" with the name.
ActionResult can_cancel_software(const GameState& gs, const Player& player, const std::string& sw_id);
ActionResult cancel_software(GameState& gs, Player& player, const std::string& sw_id);

// The log text of a software purchase: the row's name as bought, with the row's id
// among its values, so the purchase is known again in any language.
TxText software_purchase_log(const SoftwareRow& row);
// Whether the software row was bought this week (its purchase, known by the row's id,
// is among the week's transactions). The month-end step leaves such a row uncharged:
// its purchase paid the month already.
bool software_bought_this_week(const Player& player, const SoftwareRow& row);
// The software subscriptions a month end charges: the monthly fees of the rows of
// `catalog` the player owns, less those bought this week. The weekly step charges this
// sum and the finance preview foretells it, so the two never disagree.
double software_subscriptions_due(const Player& player, const std::vector<SoftwareRow>& catalog);

// A logged entry's text in the language on show. A software purchase names its program
// as `catalog` (the software table) names it now, whatever language it was bought in;
// the name logged at purchase stands for a program no longer in the table. Every other
// entry reads as transaction_text gives it.
std::string shown_transaction_text(const TransactionEntry& tx, const std::vector<SoftwareRow>& catalog);

// ---------------------------------------------------------------- status line

struct ShopStatus {
  std::string dj_name;                      // the current DJ gear's name, "?" without a row
  double dj_gear_quality = 0.0;             // that gear's own quality, as its shop row shows it; 0 without a row
  double dj_quality = 0.0;                  // the player's DJ quality: the gear blended with the skill
  double dj_wear = 0.0;                     // 0-1, 0 when not recorded
  std::vector<std::string> software_names;  // the first two owned rows, table order
  double prod_quality = 0.0;
};
ShopStatus shop_status(const GameState& gs, const Player& player);
// The tone of the status line's DJ gear: RED above 0.7 wear, YELLOW above 0.4, else GREEN.
Tone dj_gear_status_tone(double wear);

}  // namespace mv
