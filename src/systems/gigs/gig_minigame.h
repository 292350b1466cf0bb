#pragma once
// The rules of the gig mini-game, played before a due gig is simulated: the
// player picks how to approach the crowd, then taps the beat of three music
// excerpts. The result is a small crowd bonus that the gig simulation adds to the
// crowd score. A gig without a prepared set skips the tapping and costs a
// penalty instead. The dialogs only show these rules; nothing here needs a window.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/tone.h"

namespace mv {

class Player;
struct BookingOffer;

// How the player opens the night.
enum class CrowdApproach { Slow, Hype, Vibe };
// The approach bonus: slow build-up 0.08, straight hype 0.12, reading the vibe 0.10.
double approach_bonus(CrowdApproach approach);
// Translation key of the approach's button.
const char* approach_key(CrowdApproach approach);
// The crowd the approach names: the offer's capacity, 100 when it has none.
int64_t approach_crowd_size(const BookingOffer& offer);

inline constexpr double GIG_NO_SET_PENALTY = -0.15;
// Bounds of the crowd bonus a gig takes from its mini-game: the worst night without a
// set and the best night with one.
inline constexpr double MINIGAME_BONUS_MIN = -0.15;
inline constexpr double MINIGAME_BONUS_MAX = 0.25;
inline constexpr int GIG_EXCERPTS = 3;
inline constexpr size_t GIG_MIN_TAPS = 4;
inline constexpr size_t GIG_MAX_TAPS = 16;
inline constexpr double GIG_EXCERPT_VOLUME = 0.72;
inline constexpr int GIG_SEEK_DELAY_MS = 400;
inline constexpr int GIG_TAP_FLASH_MS = 90;
inline constexpr int GIG_PAUSE_MS = 900;
inline constexpr int GIG_FADE_STEPS = 10;
inline constexpr int GIG_FADE_STEP_MS = 40;

// The booking id the set check uses: the booking key the set planner stores the set
// under and the gig plays it from (`booking_key`, so a residency night finds its
// residency's set).
std::string minigame_booking_id(const BookingOffer& offer);
// Whether the player prepared a set (at least one record) for this gig.
bool gig_has_set(const Player& player, const BookingOffer& offer);

// How even the taps were, 0..1: 1 - min(1, mean deviation of the intervals /
// (half the mean interval + 0.001)); fewer than two taps give 0.
double tap_consistency(const std::vector<double>& tap_times);
// The tempo the taps suggest: 60 / mean interval; none before the second tap.
std::optional<double> tap_tempo(const std::vector<double>& tap_times);

// The verdict of one excerpt's consistency: key and tone.
struct TapVerdict {
  const char* key;
  Tone tone;
};
TapVerdict tap_verdict(double consistency);
// The tone of the running timing line: GREEN above 0.75, YELLOW above 0.5, else RED.
Tone timing_tone(double consistency);

// The tapping bonus from the finished excerpts' scores (their mean; 0 without any):
// 0.10 from 0.85, 0.07 from 0.7, 0.04 from 0.5, else 0.01.
double tapping_bonus(const std::vector<double>& excerpt_scores);
// Approach + tapping, clamped to 0..0.25.
double minigame_result(double approach, double tapping);
// Without a set: approach - 0.15, clamped to -0.15..0.25.
double minigame_result_without_set(double approach);
// The crowd bonus a gig is played with: `bonus` held within MINIGAME_BONUS_MIN..
// MINIGAME_BONUS_MAX, and 0 for a value that is no finite number.
double crowd_bonus_within_bounds(double bonus);

// One excerpt's tapping. A tap after the end is ignored; the 16th tap ends it by
// itself; it can be ended by hand from the 4th tap on.
enum class TapOutcome { Ignored, Counted, Ended };
class TapRound {
 public:
  // Records a tap at `seconds`: ignored after the end, Ended for the 16th.
  TapOutcome tap(double seconds);
  bool can_finish() const { return !finished_ && times_.size() >= GIG_MIN_TAPS; }
  // Ends the tapping by hand (also before the 4th tap, as Escape does); false when it
  // had already ended.
  bool finish();
  bool finished() const { return finished_; }
  // True once the tapping reached GIG_MAX_TAPS taps.
  bool full() const { return times_.size() >= GIG_MAX_TAPS; }
  const std::vector<double>& times() const { return times_; }
  double consistency() const { return tap_consistency(times_); }

 private:
  std::vector<double> times_;
  bool finished_ = false;
};

// The name an excerpt is shown by: the player's record scanned from that file
// ("artist – title", or the title), else the title its tags give (`tag_title`), else
// the record whose title the file's name spells ("13_Puls_Nebel.mp3" finds "Puls
// Nebel"), else the file's name without folder, extension and a leading track number,
// underscores as spaces. Never a bare file name where the library knows a title.
std::string excerpt_name(const Player& player, const std::string& path, const std::string& tag_title);

// The three excerpt files, drawn from the process-wide generator: three different
// files from three or more candidates, three draws with repetition from one or two,
// three empty entries from none.
std::vector<std::string> draw_excerpts(const std::vector<std::string>& candidates);

}  // namespace mv
