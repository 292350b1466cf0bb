#pragma once
// When the fallback music program plays on and when it gives up. Plain C++ without Qt:
// the program and its test both include it.
//
// A command-line player that cannot open the sound device (no device, no sound server)
// still starts and then ends within a second or so, for every song. Started again for
// each song, over and over, such a player costs over half a core for the whole session
// and plays nothing; a few songs in a row that end that quickly mean there is no sound
// here, and the program stops.
#include <chrono>

namespace mv::music_child {

// A song that ends sooner than this did not play: the shipped songs last far longer.
inline constexpr std::chrono::milliseconds kShortestPlay{5000};
// Songs in a row that did not play before the program gives up.
inline constexpr int kFailuresToGiveUp = 3;
// The pause after a song that did not play, before the next one.
inline constexpr std::chrono::milliseconds kPauseAfterFailure{3000};
// The program's exit code when it gave up for want of sound; the game says so.
inline constexpr int kExitNoSound = 3;

// How one song went: whether its player could be started and how long it ran.
struct PlayOutcome {
  bool started = false;
  std::chrono::milliseconds ran{0};
};

// What comes after a song.
struct NextStep {
  std::chrono::milliseconds pause{0};  // before the next song
  bool give_up = false;                // no next song: there is no sound here
};

// The songs in a row that did not play so far, updated by next_step.
struct PlayStreak {
  int failures = 0;
};

// A song that played resets the streak and the next follows at once; one that did not
// (its player not started, or ended within kShortestPlay) adds to the streak and the
// next follows after kPauseAfterFailure, until kFailuresToGiveUp in a row give up.
inline NextStep next_step(PlayStreak& streak, const PlayOutcome& song) {
  if (song.started && song.ran >= kShortestPlay) {
    streak.failures = 0;
    return {};
  }
  ++streak.failures;
  if (streak.failures >= kFailuresToGiveUp) return {std::chrono::milliseconds{0}, true};
  return {kPauseAfterFailure, false};
}

}  // namespace mv::music_child
