#pragma once
// The records of played gigs: how a fee came about, the outcome of one gig (kept
// for the week's summary) and the entries of a player's gig history (kept in save
// files). Made by the gig simulation (systems/gigs/bookings.h).
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/json_io.h"
#include "data/field_list.h"

namespace mv {

// How a gig fee came about. `factors` holds (name, whole percentage) in the
// order "city_rep", "skill", "agent", "label_360", then always "crowd" (shown
// only, it does not change the fee).
struct FeeBreakdown {
  std::optional<int64_t> base;  // the offer fee it started from; none for a no-show
  std::vector<std::pair<std::string, int>> factors;
  int64_t final_fee = 0;  // "final"
};

// The outcome of one gig. A no-show has `result` "NO_SHOW", `venue_name`,
// `city_id`, `error`, crowd score 0 and the negative penalty as `fee`; the
// other fields stay at their defaults.
struct GigResult {
  std::string venue;  // venue name
  std::string venue_id;
  int64_t fee = 0;                   // paid, after all factors
  std::optional<int64_t> offer_fee;  // the offer's fee (0 for a probe gig); none for a no-show
  std::string result;                // "GREAT", "OK", "BAD" or "NO_SHOW"
  double crowd_score = 0.0;
  int64_t fans_gain = 0;
  int64_t hardcore_gain = 0;
  std::string set_feedback;
  FeeBreakdown fee_breakdown;
  bool is_probe_gig = false;
  std::string probe_for;
  std::optional<int64_t> capacity;  // the venue's capacity; the week summary reads it
  // no-show form
  std::string venue_name;
  std::string city_id;
  std::string error;

  bool is_no_show() const { return result == "NO_SHOW"; }
};

// One filed gig in a player's `gig_history` (newest 50).
struct GigHistoryEntry {
  std::string venue_id;
  std::string venue;
  std::string venue_name;
  std::string result;
  double crowd_score = 0.0;
  int64_t fee = 0;
  int64_t fans_gain = 0;
  int week = 0;
};
void to_json(Json& j, const GigHistoryEntry& e);
void from_json(const Json& j, GigHistoryEntry& e);
const FieldTable<GigHistoryEntry>& fields_of(const GigHistoryEntry*);
inline constexpr size_t GIG_HISTORY_MAX = 50;

}  // namespace mv
