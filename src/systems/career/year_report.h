#pragma once
// The year report shown to the human in the last week of a year: the year's
// change in fans, earnings and reputation from the weekly statistics, and the
// year's releases.
#include <cstdint>
#include <optional>
#include <string>

#include "base/json_io.h"

namespace mv {

class GameState;
class Player;

struct YearReport {
  int year = 1;
  std::string player;  // the name
  int64_t fan_start = 0;
  int64_t fan_end = 0;
  int64_t fan_gain = 0;
  double money_earned = 0.0;  // cumulative earnings, last snapshot minus first
  double money_end = 0.0;
  double rep_start = 0.0;  // one decimal
  double rep_end = 0.0;
  int64_t gigs_total = 0;  // whole career
  int tracks_year = 0;     // own tracks released in the year
  std::string best_track;  // "–" when none was released
  int64_t best_streams = 0;
  std::string stage_end;      // name of the stage the player meets now
  int64_t total_streams = 0;  // all own tracks
};
void to_json(Json& j, const YearReport& r);
void from_json(const Json& j, YearReport& r);

// The report of one year (weeks (year - 1) * 52 + 1 to year * 52) from the
// statistics snapshots that hold the player; none when there is no such snapshot.
std::optional<YearReport> make_year_report(const Player& player, const GameState& gs, int year);
// The same as a YearReport map, as the week result carries it.
std::optional<Json> generate_year_report(const Player& player, const GameState& gs, int year);

}  // namespace mv
