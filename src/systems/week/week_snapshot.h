#pragma once
// A copy of everything the weekly step changes, taken before the step and put
// back when an unguarded hook fails, so that a failed week leaves no half-applied
// changes behind and a retry does not charge the week twice.
//
// The copy is made into storage the game state keeps from one step to the next
// (`GameState::_week_snapshot_store`): most of what a week copies looks like the
// week before, so each string, list and record is assigned into the memory of last
// week's copy instead of being allocated anew and freed again after the step.
#include <memory>

#include "systems/game_state.h"

namespace mv {

class WeekSnapshot {
 public:
  explicit WeekSnapshot(GameState& gs);
  // Hands the storage back to the game state for the next step.
  ~WeekSnapshot();
  WeekSnapshot(const WeekSnapshot&) = delete;
  WeekSnapshot& operator=(const WeekSnapshot&) = delete;

  // Puts the game state, every player and every rival controller back as they
  // were when the snapshot was taken. Objects keep their addresses.
  void restore();

 private:
  GameState& gs_;
  std::unique_ptr<WeekSnapshotStore, WeekSnapshotStoreFree> d_;
};

}  // namespace mv
