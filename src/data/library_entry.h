#pragma once
// One track record as it lives in the music catalog, the record store, every
// player's record library, DJ sets, mixtapes and save files.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/json_io.h"

namespace mv {

class Track;

struct LibraryEntry {
  std::string title;
  std::string artist;
  std::string label;
  std::string year;
  std::string style;
  std::string key;    // as read from the key tag, any notation; "" when none
  std::string genre;  // broad genre ("Electronic" for scanned tracks)
  std::optional<double> bpm;
  std::optional<double> energy;
  std::optional<double> hype;
  std::optional<double> price;
  std::string catno;
  std::optional<int64_t> have;
  std::optional<int64_t> want;
  std::string thumb;
  std::string cover_b64;
  std::string id;  // 8 hex digits, "ai_NNNNN", or "" for own productions
  std::optional<int64_t> week_bought;
  std::optional<double> quality;  // own productions only
  std::string track_type;         // "own_production", "remix" or "" for records
  std::string original_artist;    // remixes only
  std::optional<std::string> country;

  // Keys this record does not know, kept in their order and written back unchanged.
  // A known key whose value has the wrong type also lands here, so nothing read is lost.
  Json extra = Json::object();

  // Text keys written even when their text is empty, one bit per text field. Reading
  // sets the bit of every text key present, so "label": "" stays in the file while a
  // key that was never there stays absent. keep_key() sets a bit by key name.
  uint32_t kept_text_keys = 0;

  // Run-time only, never written to a file.
  std::string _file_path;         // set by a folder scan: the audio file
  bool _has_local_cover = false;  // the record store caches its decoded cover elsewhere
  Track* _track_ref = nullptr;    // own productions: the produced track (not owned)

  // Whether the record holds the key: a known text key that is non-empty or kept, a
  // known number that holds a value, or an unknown key in `extra`. A known key whose
  // value had the wrong type counts as absent. Lets readers apply defaults only to
  // keys that are absent.
  bool has_key(std::string_view key) const;
  // Writes this text key even when empty (no effect for other keys).
  void keep_key(std::string_view key);
  // Keeps every text key of the record's core (title ... cover_b64, and id).
  void keep_core_keys();
};

// Tolerant reading: a missing key or a wrong type gives the field's default.
// Non-objects give an empty record.
LibraryEntry library_entry_from_json(const Json& j);
// Same, moving the texts out of `j` instead of copying them.
LibraryEntry library_entry_from_json(Json&& j);
// Writes the known keys that are set, in the record's order, then the unknown ones;
// never the run-time fields.
Json library_entry_to_json(const LibraryEntry& e);

}  // namespace mv
