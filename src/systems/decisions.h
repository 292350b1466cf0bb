#pragma once
// Weekly decisions (dilemmas) offered to the human.
#include <optional>

#include "base/json_io.h"

namespace mv {

class GameState;
class Player;

// A WeeklyDecision map, or none this week.
std::optional<Json> get_random_dilemma(Player& player, GameState& gs);

}  // namespace mv
