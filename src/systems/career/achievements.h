#pragma once
// Achievements: forty-three milestones a player unlocks once and keeps. The weekly
// step tests them for every player; an unlocked id stays in the player's
// `achievements` even when the rule later fails.
#include <functional>
#include <string>
#include <vector>

#include "base/json_io.h"
#include "systems/common/report_records.h"

namespace mv {

class GameState;
class Player;

// The forty-three rows in their fixed order, texts in the current language.
std::vector<Achievement> get_achievements();

// Tests every row not yet unlocked; a met row's id joins the player's
// `achievements` (created on first test) and the row is returned, in table order.
// A rule that fails while testing counts as not met.
std::vector<Achievement> check_achievements(Player& player, GameState& gs);

}  // namespace mv
