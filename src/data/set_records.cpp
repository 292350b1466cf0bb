/*
 * Converts booking sets to their saved map and back, and looks one up by key. Entries of the wrong
 * type are skipped on loading, so one damaged set doesn't cost the others.
 */
#include "data/set_records.h"

namespace mv {

// The result points into `sets` and is good only until that vector changes.
const BookingSet* find_booking_set(const std::vector<BookingSet>& sets, const std::string& key) {
  for (const BookingSet& s : sets)
    if (s.key == key) return &s;
  return nullptr;
}

Json set_tracks_to_json(const std::vector<LibraryEntry>& tracks) {
  Json list = Json::array();
  for (const LibraryEntry& e : tracks) {
    Json j = library_entry_to_json(e);
    // Erased from the copy, so the entry itself keeps its picture.
    j.erase("cover_b64");
    list.push_back(std::move(j));
  }
  return list;
}

std::vector<LibraryEntry> set_tracks_from_json(const Json& list) {
  std::vector<LibraryEntry> out;
  if (!list.is_array()) return out;
  out.reserve(list.size());
  for (const Json& e : list)
    if (e.is_object()) out.push_back(library_entry_from_json(e));
  return out;
}

Json booking_sets_to_json(const std::vector<BookingSet>& sets) {
  Json map = Json::object();
  // A repeated key would overwrite the earlier list, so keys must be unique.
  for (const BookingSet& s : sets) map[s.key] = set_tracks_to_json(s.tracks);
  return map;
}

std::vector<BookingSet> booking_sets_from_json(const Json& map) {
  std::vector<BookingSet> out;
  if (!map.is_object()) return out;
  for (auto it = map.begin(); it != map.end(); ++it)
    if (it.value().is_array()) out.push_back({it.key(), set_tracks_from_json(it.value())});
  return out;
}

}  // namespace mv
