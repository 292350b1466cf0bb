#pragma once
// Track release and the weekly random events (with merch income and remix
// requests).
#include <cstdint>
#include <optional>
#include <vector>

#include "systems/weekly_step.h"

namespace mv {

class GameState;
class Player;
class Track;

struct ReleaseOutcome {
  int64_t fans_gained = 0;
  std::optional<bool> in_chart;  // humans with a chart system only
  bool key_bonus = false;
};
ReleaseOutcome release_track(GameState& gs, Player& player, Track& track);

struct RandomEventsOutcome {
  std::vector<EventNote> notes;
  double merch_income = 0.0;  // the merch money paid this week
};
// The week's random events, merch income and remix requests. Every money
// movement is logged with a category.
RandomEventsOutcome simulate_random_events(GameState& gs, Player& player);

}  // namespace mv
