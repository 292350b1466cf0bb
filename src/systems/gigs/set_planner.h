#pragma once
// The rules of the set planner: which bookings can get a set (every accepted gig
// and every residency contract), how records match a venue's sound, which records
// of the library are offered for a set and in which order, and how a set grows
// and shrinks. Storing and clearing go through store_booking_set and
// clear_booking_set (systems/gigs/set_actions.h).
#include <string>
#include <vector>

#include "data/library_entry.h"
#include "systems/gigs/sets.h"

namespace mv {

class Player;

// A set holds at most this many records.
inline constexpr size_t SET_MAX_TRACKS = 12;

// One booking a set can be prepared for.
struct PlannerBooking {
  std::string id;        // the key its set is stored under
  std::string label;     // "GIG: venue (Wn)" or "RESIDENT: club"
  std::string venue_id;  // "_default" when unknown
  std::string venue_name;
};
// The accepted offers in list order, then the residency contracts.
std::vector<PlannerBooking> planner_bookings(const Player& player);

// What a record's card shows of its tempo and hype, rounded as everywhere in the
// game: the tempo as `tempo_text` gives it, the hype (0 when missing) as a whole
// percentage by `percent`, so a hype of 0.29 shows 29 %.
struct RecordFigures {
  std::string tempo;
  int hype_pct = 0;
};
RecordFigures record_figures(const LibraryEntry& track);

// The style a record is judged by: `style`, else `genre`, else "".
std::string track_style(const LibraryEntry& track);
// Whether the record fits the venue's sound: its style (lower case) contains one of
// the profile's styles or is contained in one. A profile without styles (a home
// venue) takes any style, as the set's score does; a record without a style matches
// every profile.
bool matches_profile(const LibraryEntry& track, const VenueProfile& profile);
// The expectation line of a venue: its first three styles joined with " / ", or that
// any style goes when it names none, and its tempo range (translated).
std::string expectation_text(const VenueProfile& profile);
// How many records of the library fit the venue's sound (matches_profile).
size_t count_fitting(const std::vector<LibraryEntry>& library, const VenueProfile& profile);
// The same record: the same id, or both without id and the same title and artist.
bool same_record(const LibraryEntry& a, const LibraryEntry& b);

// The records of the library offered for the set, as positions in the library: not
// in the set; with a search text only those whose title, artist or style contains it;
// with a style filter only those whose style or genre contains it (both ignoring
// case). Matching records first, then by hype (high to low); ties keep library order.
std::vector<size_t> library_candidates(const Player& player, const std::vector<LibraryEntry>& set,
                                       const std::string& search, const std::string& style_filter,
                                       const VenueProfile& profile);

enum class SetEdit { Added, Removed, Full, AlreadyIn, NotIn };
// Appends the record unless the set is full or holds it already.
SetEdit add_to_set(std::vector<LibraryEntry>& set, const LibraryEntry& track);
// Takes the record at `index` out of the set (NotIn past its end).
SetEdit remove_from_set(std::vector<LibraryEntry>& set, size_t index);

// The style filters the library offers, in button order: each is the name on its
// button and the text a record's style or genre must hold.
const std::vector<std::string>& set_style_filters();
// The style filter after a click on `style` ("" for "all"): the current filter
// again clears it, any other style becomes the filter.
std::string next_style_filter(const std::string& current, const std::string& clicked);

}  // namespace mv
