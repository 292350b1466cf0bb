#pragma once
// The local highscore table in the home folder.
#include <string>

#include "base/json_io.h"

namespace mv {

class GameState;
class Player;

// Adds a row for the player and writes the table (newest twenty by score);
// returns the row. A failure to write passes to the caller.
Json save_highscore(const Player& player, const GameState& gs, const std::string& win_condition);

}  // namespace mv
