#pragma once
// Achievements: rows tested every week; an unlocked id stays in `achievements`.
#include <vector>

#include "base/json_io.h"

namespace mv {

class GameState;
class Player;

// The rows newly met this week (maps with at least `id`, `icon`, `name`).
std::vector<Json> check_achievements(Player& player, GameState& gs);

}  // namespace mv
