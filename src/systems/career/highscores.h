#pragma once
// The local highscore table: the best twenty scores of all games played on this
// computer, in ~/.morvanedyn/highscores.json (plain ASCII, non-ASCII escaped).
//
// A running career keeps one row, updated in place every week, so that one long
// game does not push every other game out of the table.
//
// The table is kept in memory between calls. The weekly running row of a career
// that was written less than a second ago waits in memory for the next write (a
// headless game plays hundreds of weeks a second; a player never ends weeks that
// fast): load_highscores() and flush_highscores() write it, and so does the end of
// the program.
#include <cstdint>
#include <string>
#include <vector>

#include "base/json_io.h"
#include "data/field_list.h"

namespace mv {

class GameState;
class Player;

inline constexpr size_t HIGHSCORE_TABLE_MAX = 20;

struct HighscoreEntry {
  std::string name;
  int64_t score = 0;
  int64_t fans = 0;
  double money = 0.0;  // two decimals
  double rep = 0.0;    // one decimal
  int64_t gigs = 0;
  int64_t streams = 0;    // all own tracks, all time
  int years = 1;          // game year when entered
  std::string condition;  // "laufend" for a running game
  std::string date;       // local date, "dd.MM.yyyy"
  // Which running career the row belongs to; empty for rows of older files. Rows
  // with the same career and the condition "laufend" are one row.
  std::string career;
};
// A row as the table file holds it: `career` only when the row has one.
const FieldTable<HighscoreEntry>& fields_of(const HighscoreEntry*);
void to_json(Json& j, const HighscoreEntry& e);
void from_json(const Json& j, HighscoreEntry& e);

// The table file's path.
std::string highscore_file_path();

// The table, best first. Creates ~/.morvanedyn when missing. A missing, unreadable
// or broken file, or one without an "entries" list, gives an empty table; rows
// that are not maps are skipped. A file that was there but could not be read is
// kept aside ("highscores.json.broken") before the next table is written.
std::vector<HighscoreEntry> load_highscores();

// Enters the player's current score: the row of this running career when the
// table has one (condition "laufend") is replaced, otherwise a row is added; the
// rows are sorted by score (stable), the best twenty kept and the file written
// atomically (a running row written again within the write interval waits, see
// above). Returns the row, also when it did not make the twenty. Throws
// std::runtime_error when the file cannot be written.
HighscoreEntry save_highscore(const Player& player, const GameState& gs, const std::string& win_condition);

// The same for the running row of the weekly step (condition "laufend"), except that
// the file goes to the background writer when that is switched on
// (base/background_writes.h): the step never waits for the disk. A failed write is
// printed; the table is read afresh then.
void save_running_highscore(const Player& player, const GameState& gs);

// Writes a running row that is still waiting. Throws std::runtime_error when the
// file cannot be written. Nothing happens when nothing waits.
void flush_highscores();
// How long a career's running row may wait before it is written (1000 ms by
// default; 0 writes on every call).
void set_highscore_write_interval_ms(int ms);

// Whole part of fans x 0.5 + total earnings x 0.01 + reputation x 1000
// + gigs x 50 + all-time streams of all own tracks x 0.001.
int64_t calc_score(const Player& player);

// The career a player's rows belong to: the game's id and the player's name, the
// same for every week of the game and after a load, a new one for a new game.
std::string highscore_career_key(const Player& player, const GameState& gs);

}  // namespace mv
