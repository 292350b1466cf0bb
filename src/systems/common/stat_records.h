#pragma once
// The weekly statistics every player leaves: one snapshot of each player's values
// per week, kept by the game state, shown by the statistics and written to saves.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "base/json_io.h"
#include "data/field_list.h"

namespace mv {

// One player's values at the end of a week.
struct PlayerStats {
  double money = 0.0;   // rounded to 2 decimals
  int64_t fans = 0;     // total fans
  double rep = 0.0;     // rounded to 1 decimal
  int64_t streams = 0;  // sum over the player's tracks
  int64_t gigs = 0;
  int stage = 0;
  int64_t tracks = 0;
  double earned = 0.0;  // total earned, rounded to 2 decimals
};
const FieldTable<PlayerStats>& fields_of(const PlayerStats*);
void to_json(Json& j, const PlayerStats& s);
void from_json(const Json& j, PlayerStats& s);

// One week of statistics: the week just played and every player's values, in
// player order.
struct StatSnapshot {
  int week = 0;
  int year = 1;
  std::vector<std::pair<std::string, PlayerStats>> players;
  const PlayerStats* find(const std::string& name) const;
};
// Saved as {week, year, players: {name: stats, ...}} in player order.
const FieldTable<StatSnapshot>& fields_of(const StatSnapshot*);
void to_json(Json& j, const StatSnapshot& s);
void from_json(const Json& j, StatSnapshot& s);
inline constexpr size_t STAT_HISTORY_MAX = 500;

}  // namespace mv
