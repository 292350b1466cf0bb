#pragma once
// Achievements: forty-three milestones a player unlocks once and keeps. The weekly
// step tests them for every player; an unlocked id stays in the player's
// `achievements` even when the rule later fails.
#include <functional>
#include <string>
#include <vector>

#include "base/json_io.h"

namespace mv {

class GameState;
class Player;

struct Achievement {
  std::string id;
  std::string name;  // fixed English text or translated
  std::string desc;  // translated or fixed
  std::string icon;  // an emoji
  // True when the milestone is met. Rules over career systems the player has not
  // touched (no network, no tour, ...) are not met.
  std::function<bool(Player&, const GameState&)> check;
};
// {id, name, desc, icon}; the rule is not part of the map and is empty when read.
Json achievement_to_json(const Achievement& a);
void to_json(Json& j, const Achievement& a);
void from_json(const Json& j, Achievement& a);

// The forty-three rows in their fixed order, texts in the current language.
std::vector<Achievement> get_achievements();

// Tests every row not yet unlocked; a met row's id joins the player's
// `achievements` (created on first test) and the row is returned, in table order.
// A rule that fails while testing counts as not met.
std::vector<Achievement> check_achievements(Player& player, GameState& gs);

}  // namespace mv
