#pragma once
// One track record as it lives in the music catalog, the record store, every
// player's record library, DJ sets, mixtapes and save files.
#include <optional>
#include <string>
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
  std::optional<double> quality;     // own productions only
  std::string track_type;            // "own_production", "remix" or "" for records
  std::string original_artist;       // remixes only
  std::optional<std::string> country;

  // Keys this record does not know, kept in their order and written back unchanged.
  Json extra = Json::object();

  // Run-time only, never written to a file.
  std::string _file_path;
  bool _has_local_cover = false;  // the record store caches its decoded cover elsewhere
  Track* _track_ref = nullptr;    // own productions: the produced track (not owned)
};

// Tolerant reading: missing keys or wrong types give the field's default.
LibraryEntry library_entry_from_json(const Json& j);
// Writes the known keys that are set, then the unknown ones; never the run-time fields.
Json library_entry_to_json(const LibraryEntry& e);

}  // namespace mv
