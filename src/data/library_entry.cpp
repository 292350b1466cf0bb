#include "data/library_entry.h"

namespace mv {

// Minimal first version; the catalog module completes reading and writing.
LibraryEntry library_entry_from_json(const Json& j) {
  LibraryEntry e;
  e.title = jstr(j, "title");
  e.artist = jstr(j, "artist");
  e.style = jstr(j, "style");
  e.id = jstr(j, "id");
  return e;
}

Json library_entry_to_json(const LibraryEntry& e) {
  Json j = Json::object();
  j["title"] = e.title;
  j["artist"] = e.artist;
  j["style"] = e.style;
  if (!e.id.empty()) j["id"] = e.id;
  return j;
}

}  // namespace mv
