#pragma once
// The year report shown to the human in the last week of a year.
#include <optional>

#include "base/json_io.h"

namespace mv {

class GameState;
class Player;

// A YearReport map, or none when the statistics hold no snapshot of the player in that year.
std::optional<Json> generate_year_report(const Player& player, const GameState& gs, int year);

}  // namespace mv
