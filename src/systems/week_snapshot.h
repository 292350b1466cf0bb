#pragma once
// A copy of everything the weekly step changes, taken before the step and put
// back when an unguarded hook fails, so that a failed week leaves no half-applied
// changes behind and a retry does not charge the week twice.
#include <memory>

namespace mv {

class GameState;

class WeekSnapshot {
 public:
  explicit WeekSnapshot(GameState& gs);
  ~WeekSnapshot();
  WeekSnapshot(const WeekSnapshot&) = delete;
  WeekSnapshot& operator=(const WeekSnapshot&) = delete;

  // Puts the game state, every player and every rival controller back as they
  // were when the snapshot was taken. Objects keep their addresses.
  void restore();

 private:
  struct Data;
  GameState& gs_;
  std::unique_ptr<Data> d_;
};

}  // namespace mv
