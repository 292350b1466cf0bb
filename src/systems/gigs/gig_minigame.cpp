/*
 * Holds the scoring rules of the tapping game and the naming and drawing of its music excerpts. A
 * `TapRound` collects the tap times of one excerpt, `tap_consistency` turns them into a score from
 * 0 to 1, and `tapping_bonus` turns the mean of the scores into a small bonus. That bonus joins
 * the approach bonus in `minigame_result`; a gig without a set goes through
 * `minigame_result_without_set` instead. Apart from the random draw of excerpts and the taps a
 * round stores, the functions work only on what they are given.
 */
#include "systems/gigs/gig_minigame.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <numeric>

#include "base/rng.h"
#include "base/text.h"
#include "data/booking_offer.h"
#include "data/player.h"
#include "systems/gigs/sets.h"

namespace mv {

double approach_bonus(CrowdApproach approach) {
  switch (approach) {
    case CrowdApproach::Slow:
      return 0.08;
    case CrowdApproach::Hype:
      return 0.12;
    case CrowdApproach::Vibe:
      return 0.10;
  }
  // Reached only by a value outside the three enumerators, for example one cast from a number.
  return 0.0;
}

const char* approach_key(CrowdApproach approach) {
  switch (approach) {
    case CrowdApproach::Slow:
      return "gig_mini_slow";
    case CrowdApproach::Hype:
      return "gig_mini_hype";
    case CrowdApproach::Vibe:
      return "gig_mini_vibe";
  }
  return "gig_mini_vibe";
}

int64_t approach_crowd_size(const BookingOffer& offer) { return offer.capacity > 0 ? offer.capacity : 100; }

std::string minigame_booking_id(const BookingOffer& offer) { return booking_key(offer); }

bool gig_has_set(const Player& player, const BookingOffer& offer) {
  return !get_set_for_booking(player, minigame_booking_id(offer)).empty();
}

namespace {

// Letters and digits only, ASCII lowered: "13_Puls_Nebel" and "Puls Nebel" meet as
// "pulsnebel" once the track number is gone.
std::string name_key(const std::string& s) {
  std::string out;
  for (unsigned char ch : s) {
    // Bytes of non-ASCII characters are kept as they are, so umlauts still tell two titles apart,
    // but their case is not folded.
    if (ch >= 0x80)
      out += static_cast<char>(ch);
    else if (std::isalnum(ch))
      out += static_cast<char>(ch >= 'A' && ch <= 'Z' ? ch - 'A' + 'a' : ch);
  }
  return out;
}

// The file's name without folder and extension, a leading track number ("13_",
// "07 - ") dropped and underscores as spaces.
std::string file_title(const std::string& path) {
  const size_t slash = path.find_last_of("/\\");
  std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  // A dot in first place is no extension: cutting there would leave an empty name.
  if (const size_t dot = name.find_last_of('.'); dot != std::string::npos && dot > 0) name.erase(dot);
  size_t i = 0;
  while (i < name.size() && std::isdigit(static_cast<unsigned char>(name[i]))) ++i;
  // The digits go only when a separator and further text follow: "13_Puls" becomes "Puls", while
  // "2Steps" and "1999" stay whole.
  if (i > 0 && i < name.size()) {
    size_t j = i;
    while (j < name.size() && (name[j] == '_' || name[j] == ' ' || name[j] == '-' || name[j] == '.')) ++j;
    if (j > i && j < name.size()) name.erase(0, j);
  }
  std::replace(name.begin(), name.end(), '_', ' ');
  return trim(name);
}

std::string record_name(const LibraryEntry& e) {
  return trim(e.artist).empty() ? trim(e.title) : trim(e.artist) + " – " + trim(e.title);
}

}  // namespace

std::string excerpt_name(const Player& player, const std::string& path, const std::string& tag_title) {
  // The record scanned from this very file.
  for (const LibraryEntry& e : player.music_library)
    if (!e._file_path.empty() && e._file_path == path && !trim(e.title).empty()) return record_name(e);
  if (!trim(tag_title).empty()) return trim(tag_title);
  // A loaded game knows its records without their files: the file's own name finds
  // the record of that title.
  const std::string stem = file_title(path);
  const std::string key = name_key(stem);
  // A name made only of punctuation gives an empty key, which would match any title that also
  // reduces to nothing.
  if (!key.empty())
    for (const LibraryEntry& e : player.music_library)
      if (!trim(e.title).empty() && (name_key(e.title) == key || name_key(e.artist + e.title) == key))
        return record_name(e);
  return stem.empty() ? std::string("?") : stem;
}

namespace {
std::vector<double> intervals(const std::vector<double>& t) {
  std::vector<double> out;
  for (size_t i = 1; i < t.size(); ++i) out.push_back(t[i] - t[i - 1]);
  return out;
}
double mean(const std::vector<double>& v) {
  return v.empty() ? 0.0 : std::accumulate(v.begin(), v.end(), 0.0) / static_cast<double>(v.size());
}
}  // namespace

// Taps at 0, 0.5, 1.0 and 1.6 give intervals 0.5, 0.5 and 0.6 with mean 0.533 and mean deviation
// 0.044; divided by 0.268 that is 0.166, so the score is about 0.83. Two taps have a single
// interval and therefore no deviation, which scores 1.
double tap_consistency(const std::vector<double>& tap_times) {
  if (tap_times.size() < 2) return 0.0;
  const std::vector<double> iv = intervals(tap_times);
  const double m = mean(iv);
  double dev = 0.0;
  for (double x : iv) dev += std::fabs(x - m);
  dev /= static_cast<double>(iv.size());
  // The 0.001 keeps the divisor above zero when all taps share one time. Times running backwards
  // can make it negative and lift the result above 1, which the clamp below catches.
  const double c = 1.0 - std::min(1.0, dev / (m * 0.5 + 0.001));
  return std::isfinite(c) ? std::clamp(c, 0.0, 1.0) : 0.0;
}

std::optional<double> tap_tempo(const std::vector<double>& tap_times) {
  if (tap_times.size() < 2) return std::nullopt;
  const double m = mean(intervals(tap_times));
  // Written as a negation so that a NaN mean is turned away along with zero and negative ones. A
  // mean of 0.5 seconds gives 120 beats per minute.
  if (!(m > 0.0)) return std::nullopt;
  return 60.0 / m;
}

TapVerdict tap_verdict(double c) {
  if (c >= 0.85) return {"gig_mini_perfect", Tone::Green};
  if (c >= 0.7) return {"gig_mini_good", Tone::Cyan};
  if (c >= 0.5) return {"gig_mini_ok", Tone::Yellow};
  return {"gig_mini_miss", Tone::Red};
}

// These limits differ from `tap_verdict`: 0.72 is Yellow here but already "good" there, and
// exactly 0.5 is Red here but Yellow there.
Tone timing_tone(double c) { return c > 0.75 ? Tone::Green : c > 0.5 ? Tone::Yellow : Tone::Red; }

// Scores of 0.9, 0.8 and 0.6 have a mean of 0.77 and earn 0.07.
double tapping_bonus(const std::vector<double>& scores) {
  const double m = mean(scores);
  if (m >= 0.85) return 0.10;
  if (m >= 0.7) return 0.07;
  if (m >= 0.5) return 0.04;
  return 0.01;
}

double minigame_result(double approach, double tapping) {
  return std::clamp(approach + tapping, 0.0, MINIGAME_BONUS_MAX);
}

double minigame_result_without_set(double approach) {
  // Hype without a set ends at 0.12 - 0.15 = -0.03, so even the strongest approach does not make
  // up for the missing set.
  return std::clamp(approach + GIG_NO_SET_PENALTY, GIG_NO_SET_PENALTY, MINIGAME_BONUS_MAX);
}

double crowd_bonus_within_bounds(double bonus) {
  // Must come before the clamp, which would hand a NaN through unchanged and turn an infinity into
  // a full bonus or penalty.
  if (!std::isfinite(bonus)) return 0.0;
  return std::clamp(bonus, MINIGAME_BONUS_MIN, MINIGAME_BONUS_MAX);
}

TapOutcome TapRound::tap(double seconds) {
  if (finished_) return TapOutcome::Ignored;
  // Stored before the limit is tested, so the 16th tap still counts towards the consistency.
  times_.push_back(seconds);
  if (times_.size() < GIG_MAX_TAPS) return TapOutcome::Counted;
  finished_ = true;
  return TapOutcome::Ended;
}

bool TapRound::finish() {
  if (finished_) return false;
  finished_ = true;
  return true;
}

std::vector<std::string> draw_excerpts(const std::vector<std::string>& candidates) {
  if (candidates.empty()) return std::vector<std::string>(GIG_EXCERPTS);
  if (candidates.size() >= GIG_EXCERPTS) return rng().sample(candidates, GIG_EXCERPTS);
  std::vector<std::string> out;
  for (int i = 0; i < GIG_EXCERPTS; ++i) out.push_back(rng().choice(candidates));
  return out;
}

}  // namespace mv
