#pragma once
// The merch page: six merch lines, each opened once by a fan minimum and a one-off
// price, each adding a fixed amount to the weekly merch income that the weekly step
// pays (systems/music/release_events.h). A line stays owned for the rest of the game.
#include <cstdint>
#include <string>
#include <vector>

#include "systems/action_result.h"

namespace mv {

class GameState;
class Player;

// One merch line. Its name is a brand name, the same in every language.
struct MerchLine {
  std::string id;
  std::string name_key;
  int cost = 0;    // euros, once
  int weekly = 0;  // euros a week
  int64_t min_fans = 0;
};
// Poster & Prints, USB-Sticks Mix, T-Shirts, Hoodies & Caps, Vinyl-Release, Fan-Bundle.
const std::vector<MerchLine>& MERCH_LINES();

// Whether buy_merch would buy the line now. Refused for an unknown line
// ("merch_unknown"), one already owned ("merch_owned"), total fans below its minimum
// ("min_fans_needed" with `fans`, YELLOW) and money short of its price
// ("shop_no_money"), in that order.
ActionResult can_buy_merch(const GameState& gs, const Player& player, const std::string& line_id);
// Pays the price (logged under the merch column with the line's name), adds the line
// to the player's merch, its weekly amount to the weekly merch income and starts the
// merch business. Success: "merch_unlocked_msg" with `name`.
ActionResult buy_merch(GameState& gs, Player& player, const std::string& line_id);

// The weekly euros of the lines the player owns.
int64_t merch_owned_weekly(const Player& player);

struct MerchCardView {
  std::string id;
  std::string name;
  std::string cost_info;  // price, weekly amount and fan minimum
  bool owned = false;
  ActionResult can_buy;
};
struct MerchPageView {
  std::string header;  // total fans and the owned lines' weekly income
  std::vector<MerchCardView> cards;
};
MerchPageView merch_page_view(const GameState& gs, const Player& player);

}  // namespace mv
