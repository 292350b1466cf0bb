#pragma once
// The tail of the weekly step: one statistics snapshot of every player, the week
// advance, the autosave every fourth step and the win and bankruptcy test.
#include <functional>
#include <optional>
#include <string>

#include "systems/common/stat_records.h"

namespace mv {

class GameState;
class Player;

// Appends one snapshot of all players (newest 500 kept).
void record_week(GameState& gs);

// The tail of the weekly step, in order: snapshot, week advance, autosave (at
// every fourth step), win test. The autosave is written once the week counter has
// moved on, so a loaded autosave resumes at the first week not yet played and
// never charges, records or reports the saved week a second time.
void run_week_tail(GameState& gs);

// The autosave writer, wired by the save module at start-up: called with the game
// state (its `current_week` already the next week) and the save name ("AUTOSAVE_W"
// and the week just played). Every failure it raises is swallowed. Without a
// writer nothing is written.
using AutosaveWriter = std::function<void(GameState& gs, const std::string& name)>;
void set_autosave_writer(AutosaveWriter writer);
// Name of the autosave of a step: "AUTOSAVE_W" and the week just played.
std::string autosave_name(int week);
// The week an autosave name gives ("AUTOSAVE_W20" gives 20); none for any other
// name.
std::optional<int> autosave_week(const std::string& name);
// Calls the autosave writer for the week just played (the week before
// `current_week`); never throws.
void write_autosave(GameState& gs);

// Tests bankruptcy and the win condition with the advanced week; may end the game.
void check_game_end(GameState& gs);
// `winner` none, `_bankrupt_player` the name, phase "gameover".
void declare_bankrupt(GameState& gs, Player& player);

// The step between the labelled weeks of a chart's week axis running from `first_week`
// to `last_week`: a whole number of weeks (1, 2, 5, 10, 20, 50, ...), the smallest that
// needs at most eight steps, so no week is labelled twice and no label falls between weeks.
int week_axis_step(int first_week, int last_week);

// A human below this amount of money is bankrupt.
inline constexpr double BANKRUPTCY_LIMIT = -2000.0;
// Week after which the "time" condition ends the game.
inline constexpr int TIME_LIMIT_WEEKS = 520;
// The "time" score: reputation * 100 + total fans * 0.001 + money * 0.01.
double time_score(const Player& p);
// Whether one player meets the win condition (never for "sandbox" and "time").
bool meets_win_condition(const GameState& gs, const Player& p);

}  // namespace mv
