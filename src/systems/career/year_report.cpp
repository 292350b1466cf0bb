/*
 * Condenses the weekly statistics snapshots and the player's track list into one year's summary. A
 * pass over the snapshots keeps the first and last one in the year that hold the player, and the
 * changes in fans, earnings and reputation come from that pair. A pass over the tracks counts the
 * year's releases and finds the most streamed. Gig total, stage and total streams are read from
 * the player as it stands at the call.
 */
#include "systems/career/year_report.h"

#include "base/text.h"
#include "data/player.h"
#include "data/tables.h"
#include "systems/game_state.h"

namespace mv {

std::optional<YearReport> generate_year_report(const Player& player, const GameState& gs, int year) {
  // Year 2 with 52 weeks covers weeks 53 to 104, both ends included.
  const int first_week = (year - 1) * WEEKS_PER_YEAR + 1;
  const int last_week = year * WEEKS_PER_YEAR;

  const PlayerStats* first = nullptr;
  const PlayerStats* last = nullptr;
  for (const auto& snap : gs.stat_history) {
    if (snap.week < first_week || snap.week > last_week) continue;
    const PlayerStats* s = snap.find(player.name);
    if (!s) continue;
    // History order alone decides which is first and last. With one matching snapshot both point
    // to it, so every gain is 0.
    if (!first) first = s;
    last = s;
  }
  if (!first) return std::nullopt;

  YearReport r;
  r.year = year;
  r.player = player.name;
  r.fan_start = first->fans;
  r.fan_end = last->fans;
  r.fan_gain = sat_sub(last->fans, first->fans);
  r.money_earned = round_half_even(last->earned - first->earned, 2);
  r.money_end = last->money;
  r.rep_start = round_half_even(first->rep, 1);
  r.rep_end = round_half_even(last->rep, 1);
  r.gigs_total = player.gigs_played;

  const Track* best = nullptr;
  r.total_streams = player.all_streams();
  for (const auto& track : player.tracks) {
    if (!track) continue;
    if (!track->released || !track->release_week) continue;
    const int w = *track->release_week;
    if (w < first_week || w > last_week) continue;
    r.tracks_year += 1;
    // The strict comparison keeps the earlier track in the list on a tie.
    if (!best || track->streams > best->streams) best = track.get();
  }
  r.best_track = best ? best->title : "–";
  r.best_streams = best ? best->streams : 0;
  r.stage_end = player.get_stage_data().name;
  return r;
}

}  // namespace mv
