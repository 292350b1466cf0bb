#pragma once
// A record in the form a save keeps it: only the keys a filter lets through, written
// and read straight from the record, without a whole map of the record in between.
// Kept out of library_entry.h, which nearly every file includes; only the save
// files need these.
#include <functional>
#include <string_view>

#include "data/library_entry.h"

namespace mv {

// Which keys of a record a save keeps.
using EntryKeyFilter = std::function<bool(std::string_view key)>;
// Whether a save keeps the value of an unknown key: a text, number, boolean or null.
bool saved_scalar(const Json& v);

// The same map as library_entry_to_json with every key `keep` refuses left out, and
// every unknown key left out whose value is no text, number, boolean or null.
Json library_entry_to_json_kept(const LibraryEntry& e, const EntryKeyFilter& keep);
// The same record as library_entry_from_json of `j` with those keys removed first.
LibraryEntry library_entry_from_json_kept(const Json& j, const EntryKeyFilter& keep);

// The record as its saved map gives it back with `dropped_key` left out of the map:
// the same as library_entry_from_json of library_entry_to_json(e) without that key,
// made without the map in between when the record holds no unknown keys.
LibraryEntry library_entry_read_back(const LibraryEntry& e, std::string_view dropped_key);

}  // namespace mv
