#pragma once
// The DJ sets a player keeps: the records prepared for one booking, under the
// booking's key (systems/gigs/sets.h makes the keys and judges the sets). Saved as a map
// of key to the records' maps, in the order the sets were first stored.
#include <string>
#include <vector>

#include "data/library_entry.h"

namespace mv {

struct BookingSet {
  std::string key;                   // the booking key, "resident_<club>" for a residency
  std::vector<LibraryEntry> tracks;  // in playing order
};

// The set stored under `key`; none when there is none.
const BookingSet* find_booking_set(const std::vector<BookingSet>& sets, const std::string& key);

// A list of records as a set keeps them: their maps without the cover pictures.
Json set_tracks_to_json(const std::vector<LibraryEntry>& tracks);
// The records of a saved list; entries that are no maps are left out, anything but a
// list gives none.
std::vector<LibraryEntry> set_tracks_from_json(const Json& list);

// The sets as saved: a map of booking key to record list.
Json booking_sets_to_json(const std::vector<BookingSet>& sets);
// The sets of a saved map; keys whose value is no list are left out.
std::vector<BookingSet> booking_sets_from_json(const Json& map);

}  // namespace mv
