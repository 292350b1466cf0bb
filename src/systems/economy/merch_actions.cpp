/*
 * Sells merch lines from one fixed table and builds the page that offers them. The page's cards
 * and the purchase go through the same check, so a card's can_buy holds the answer a purchase
 * would get at that moment. Ownership is kept as line ids in Player::merch_items; a purchase also
 * raises the stored weekly income, while the page header adds its figure up from the table.
 */
#include "systems/economy/merch_actions.h"

#include <algorithm>

#include "base/format.h"
#include "base/lang.h"
#include "data/player.h"
#include "systems/common/finance.h"

namespace mv {

namespace {

// Hands the literal back unchanged; the table holds language keys, and t() translates them when a
// line is bought or shown.
constexpr const char* KEY(const char* k) { return k; }

const MerchLine* find_line(const std::string& id) {
  for (const MerchLine& line : MERCH_LINES())
    if (line.id == id) return &line;
  return nullptr;
}

}  // namespace

const std::vector<MerchLine>& MERCH_LINES() {
  static const std::vector<MerchLine> lines = {
      {"poster", KEY("merch_line_poster"), 300, 15, 100},  {"usb", KEY("merch_line_usb"), 500, 25, 200},
      {"shirts", KEY("merch_line_shirts"), 800, 40, 500},  {"hoodies", KEY("merch_line_hoodies"), 1500, 80, 1000},
      {"vinyl", KEY("merch_line_vinyl"), 2500, 120, 2000}, {"bundle", KEY("merch_line_bundle"), 5000, 300, 10000},
  };
  return lines;
}

ActionResult can_buy_merch(const GameState&, const Player& player, const std::string& line_id) {
  const MerchLine* line = find_line(line_id);
  if (!line) return ActionResult::failure("merch_unknown");
  if (player.merch_items.count(line->id)) return ActionResult::failure("merch_owned").with_tone(Tone::Green);
  if (player.total_fans() < line->min_fans)
    return ActionResult::failure("min_fans_needed", {{"fans", fmt_fans(line->min_fans)}}).with_tone(Tone::Yellow);
  if (player.money < line->cost) return ActionResult::failure("shop_no_money");
  return ActionResult::success("");
}

ActionResult buy_merch(GameState& gs, Player& player, const std::string& line_id) {
  if (ActionResult r = can_buy_merch(gs, player, line_id); !r.ok) return r;
  // The check above has already refused unknown ids, so find_line cannot return null here.
  const MerchLine& line = *find_line(line_id);
  const std::string name = t(line.name_key);
  player.money -= line.cost;
  log_transaction(player, -static_cast<double>(line.cost), TxCategory::Merch, name);
  player.merch_items.insert(line.id);
  // A running sum, raised once per line because an owned line is refused above. Poster and then
  // usb add 15 + 25 = 40.
  player.merch_income_weekly += line.weekly;
  player.merch_unlocked = true;
  return ActionResult::success("merch_unlocked_msg", {{"name", name}}, Changed::Money | Changed::Career);
}

// Recomputed from the table and the owned ids, without reading merch_income_weekly; an owned id
// that has no row in the table adds nothing.
int64_t merch_owned_weekly(const Player& player) {
  int64_t sum = 0;
  for (const MerchLine& line : MERCH_LINES())
    if (player.merch_items.count(line.id)) sum += line.weekly;
  return sum;
}

MerchPageView merch_page_view(const GameState& gs, const Player& player) {
  MerchPageView v;
  v.header = t("fans_merch_weekly", {{"fans", fmt_fans(player.total_fans())},
                                     {"income", fmt_money(static_cast<double>(merch_owned_weekly(player)))}});
  for (const MerchLine& line : MERCH_LINES()) {
    MerchCardView c;
    c.id = line.id;
    c.name = t(line.name_key);
    c.cost_info =
        t("merch_cost_info",
          {{"cost", fmt_money(line.cost)}, {"weekly", fmt_money(line.weekly)}, {"fans", fmt_fans(line.min_fans)}});
    c.owned = player.merch_items.count(line.id) > 0;
    c.can_buy = can_buy_merch(gs, player, line.id);
    v.cards.push_back(std::move(c));
  }
  return v;
}

}  // namespace mv
