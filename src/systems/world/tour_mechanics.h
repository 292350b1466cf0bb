#pragma once
// The tour mechanics beneath the tour page's checked actions (systems/world/tour_actions.h)
// and the weekly hook: they change the player without asking whether they may. For
// the core and its tests only; pages call the actions.
#include <cstdint>
#include <optional>
#include <string>

#include "systems/world/tours.h"

namespace mv {

// What one played stop reports: the last stop reports `completed` and the tour's bonus fans.
struct TourStopOutcome {
  bool completed = false;
  int64_t bonus_fans = 0;
  int64_t fee = 0;
  int64_t fans = 0;
  std::string result;
};
// Plays a stop once; none for an index out of range or a stop already played.
// The fee (less the agent's cut) and the travel cost are logged ("Gig", "Reise").
std::optional<TourStopOutcome> play_stop(Tour& tour, size_t stop_idx, double crowd_score, Player& player);
// Ends a tour early: 50 euros per unplayed stop, reputation down by a tenth of
// that; returns the penalty.
int64_t cancel_tour(Tour& tour, Player& player);

}  // namespace mv
