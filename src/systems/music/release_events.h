#pragma once
// Track release and the weekly random events (with merch income and remix
// requests).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/json_io.h"
#include "data/remix_offer.h"
#include "systems/common/week_records.h"

namespace mv {

class GameState;
class Player;
class Track;

struct ReleaseOutcome {
  int64_t fans_gained = 0;
  std::optional<bool> in_chart;  // humans with a chart system only
  bool key_bonus = false;
};
// Releases the track now: streaming fans, news, stage, and a chart entry when
// the game has charts.
ReleaseOutcome release_track(GameState& gs, Player& player, Track& track);

struct RandomEventsOutcome {
  std::vector<EventNote> notes;
  double merch_income = 0.0;  // the merch money paid this week
};
// The week's random events, merch income and remix requests. Every money
// movement is logged with a category: "Ausrüstung" (broken gear), "Merch" (merch
// income, a merch refund), "Ereignis" (every other event's money). The news of a
// rival on the rise ("competitor_up") comes only in a game with a rival.
RandomEventsOutcome simulate_random_events(GameState& gs, Player& player);
// Whether the game has a computer rival.
bool has_rivals(const GameState& gs);

// RemixRequest (a remix request kept in `pending_remixes`) lives in data/remix_offer.h.

// Weekly fan cap of the random events by stage (200 at stage 0 up to 30,000 at 4).
int64_t random_event_fan_cap(int stage);
// 0.3 + stage * 0.2: the factor on a built-in event's chance.
double random_event_stage_scale(int stage);

}  // namespace mv
