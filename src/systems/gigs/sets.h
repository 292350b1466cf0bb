#pragma once
// DJ sets: the records the player brings to one booking, judged against the
// venue's sound (styles and tempo range), the records' hype, the tempo flow and
// the harmony of neighbouring keys. A played set is blended into the crowd score
// the gig simulation worked out.
//
// Sets live in the player's `booking_sets`, keyed by the booking key as text: a
// gig's key is its offer id (the venue id when it has none), a residency's
// "resident_" followed by the club id. Every caller goes through booking_key(), so
// a key given as the number 17 and as the text "17" is one set.
#include <string>
#include <utility>
#include <vector>

#include "base/json_io.h"
#include "data/library_entry.h"
#include "data/tables.h"
#include "systems/action_result.h"

namespace mv {

class GameState;
class Player;
struct BookingOffer;

// ---------------------------------------------------------------- keys

// Prefix of the sets kept for residency nights.
inline constexpr const char* RESIDENT_SET_PREFIX = "resident_";

// A booking id as text: texts stay as they are, whole numbers lose any ".0"
// (17, 17.0 and "17" give "17"), other numbers are written in full; anything
// else gives "".
std::string booking_key(const Json& id);
// The key of a gig's set: "resident_" + venue id for a residency night, else the
// offer id, else its venue id, else "unknown".
std::string booking_key(const BookingOffer& offer);
// The key of a residency's set: "resident_" + the club id.
std::string resident_set_key(const std::string& club_id);
// True for an offer that stands for a residency night (`is_resident` among its keys).
bool is_resident_offer(const BookingOffer& offer);

// ---------------------------------------------------------------- storage

// Gives the player an empty `booking_sets` when missing (another value is replaced).
void init_booking_sets(Player& player);
// The set stored under that key (compared as text), in playing order; empty when none.
std::vector<LibraryEntry> get_set_for_booking(const Player& player, const std::string& booking_id);
std::vector<LibraryEntry> get_set_for_booking(const Player& player, const Json& booking_id);
// Stores a copy of the tracks as the set of that key, replacing an earlier one;
// an empty list clears it. Cover pictures are left out: a set needs none. Checks
// nothing: the planner stores through store_booking_set (systems/gigs/set_actions.h).
void save_set_for_booking(Player& player, const std::string& booking_id, const std::vector<LibraryEntry>& tracks);
// Drops every set whose key is neither among the active keys (compared as text)
// nor a residency set.
void cleanup_old_sets(Player& player, const std::vector<std::string>& active_booking_ids);
// After a gig was played: its set is used up; a residency set stays for the next night.
void drop_played_set(Player& player, const BookingOffer& offer);

// ---------------------------------------------------------------- scoring

// The sound a venue expects; no styles means any style.
struct VenueProfile {
  std::vector<std::string> styles;
  int bpm_lo = 100;
  int bpm_hi = 180;
};
// Built-in profiles by venue id ("_default" among them), in table order.
const std::vector<std::pair<std::string, VenueProfile>>& VENUE_GENRE_PROFILES();

// The profile of a venue: the styles and tempo range of `venue_styles` when given
// (a club record's own sound), else the built-in profile of the normalised id
// (lower case, blanks and hyphens as underscores), else the styles and tempo range
// of the world club of that id (the user's clubs included), else the default.
VenueProfile get_venue_profile(const std::string& venue_id);
VenueProfile get_venue_profile(const std::string& venue_id, const std::vector<std::string>& venue_styles,
                               std::pair<int, int> bpm_range = {125, 145});

struct SetScore {
  double score = 0.0;                 // 0-1, three decimals
  std::string label_key;              // translation key of the label
  std::string label;                  // the label in the current language
  std::vector<std::string> warnings;  // what does not fit (RED); praise is set_praise's
};
// Judges a set against the venue's profile. No tracks: 0.0; fewer than five: 0.15.
SetScore calc_set_score(const std::vector<LibraryEntry>& tracks, const std::string& venue_id);
SetScore calc_set_score(const std::vector<LibraryEntry>& tracks, const VenueProfile& profile);
// What a set does well, shown apart from its warnings (GREEN): the praise of a coherent
// key flow (harmony from HARMONY_COHERENT). Empty for fewer than five records.
std::vector<std::string> set_praise(const std::vector<LibraryEntry>& tracks);

// The crowd score after the set prepared for this booking, and the feedback line.
// The set is judged against the venue id's profile, as the set planner shows it;
// the venue record does not change the judgement.
std::pair<double, std::string> apply_set_to_gig(Player& player, const BookingOffer& offer, double base_crowd_score,
                                                const VenueRow& venue_data);

// The set planner stores and clears sets through the actions of systems/set_actions.h.

}  // namespace mv
