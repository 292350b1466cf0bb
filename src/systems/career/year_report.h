#pragma once
// The year report shown to the human in the last week of a year: the year's
// change in fans, earnings and reputation from the weekly statistics, and the
// year's releases.
#include <cstdint>
#include <optional>
#include <string>

#include "systems/common/report_records.h"

namespace mv {

class GameState;
class Player;

// The report of one year (weeks (year - 1) * 52 + 1 to year * 52) from the
// statistics snapshots that hold the player; none when there is no such snapshot.
std::optional<YearReport> generate_year_report(const Player& player, const GameState& gs, int year);

}  // namespace mv
