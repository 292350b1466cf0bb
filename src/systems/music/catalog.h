#pragma once
// The music catalog file ~/.morvane_catalog.json and its queries.
//
// The catalog belongs to the installation, not to a game: a folder scan replaces
// it, the content editor edits it, and the record store, the rivals, the charts,
// remix requests, the genre list and the background music read it.
//
// The file is parsed once per change (its modification time and size, or a write of
// our own) and the parsed catalog is shared by every reader; queries hand out copies.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/json_io.h"
#include "data/library_entry.h"

namespace mv {

// Full path of the catalog file in the player's home folder (follows $HOME).
std::string CATALOG_PATH();
// Bounds of the catalog file: up to kCatalogMaxBytes, lists of kCatalogMaxEntries
// (both catalog_read.h), objects of 1000 members, 32 levels deep. A file beyond them
// reads as no catalog.
JsonLimits catalog_file_limits();

// The catalog file. Keys are written in the order of the members; a key whose
// member holds nothing is left out, so a file read and written again keeps its keys.
struct MusicCatalog {
  std::optional<std::string> source;  // "local_scan" or "catalog_editor"
  std::optional<std::string> scan_dir;
  std::optional<int64_t> total_files;
  std::optional<int64_t> total_found;
  std::optional<int64_t> bpm_from_tag;
  std::optional<int64_t> bpm_estimated;
  std::optional<int64_t> skipped;
  std::vector<LibraryEntry> entries;
  // Keys this program does not know, written back unchanged after `entries`.
  Json extra = Json::object();
  std::optional<std::string> scanned_at;  // "YYYY-MM-DD"
  std::optional<std::string> edited_at;   // "YYYY-MM-DD", only after an edit
};

// Tolerant reading of a catalog object; a bare list of entries reads as a catalog with
// source "local_scan", scan_dir and scanned_at "?", total_found the list's length and
// the three counters 0. Anything else gives nothing. Entries that are not objects are
// dropped; the numbers of every entry are held to their ranges (hold_entry_ranges, data/entry_ranges.h).
std::optional<MusicCatalog> catalog_from_json(const Json& j);
std::optional<MusicCatalog> catalog_from_json(Json&& j);  // moves the texts out of j
// The file form (no run-time keys).
Json catalog_to_json(const MusicCatalog& c);

// Writes a scan result as the catalog file, atomically: sets `scanned_at` to today's
// local date and clears the entries' run-time fields (the result itself is changed).
// Returns false with a reason in `error` when the file cannot be written, or when it
// would be beyond the bounds the reader holds a catalog to (then a text for the player
// naming the file); the old file then stays as it was.
[[nodiscard]] bool save_catalog(MusicCatalog& result, std::string* error = nullptr);

// Writes a catalog as it stands (no date set), atomically; for the content editor,
// which sets `edited_at` itself. False with a reason when the write fails. Both
// writers first keep a catalog file that could not be read aside (as
// "<file>.broken", see keep_broken_aside); when that fails nothing is written.
[[nodiscard]] bool write_catalog(const MusicCatalog& catalog, std::string* error = nullptr);

// The parsed catalog, shared and read-only; nullptr when there is no readable catalog.
// Copy it to change it.
std::shared_ptr<const MusicCatalog> load_catalog();

// Whether the parsed catalog is at hand for the file as it is now (one look at the
// file, no parse): a reader on the interface thread loads it on a background job
// first when it is not, since a large catalog takes a second or more to parse.
bool catalog_ready();

// Why the catalog file on disk, as last read, is not used, for the player: a text
// naming the file when it passed a bound of the whole (larger than kCatalogMaxBytes,
// or more than kCatalogMaxValueBytes besides its covers); empty otherwise and before
// it was read. Such a file is never parsed and never overwritten: a write keeps it
// aside first, as any catalog that could not be read.
std::string catalog_refusal();

// Whether the catalog file exists (even when it cannot be read).
bool catalog_exists();

struct CatalogInfo {
  int64_t total = 0;  // total_found, else the number of entries
  std::string scanned_at = "?";
  std::string scan_dir = "?";
  int64_t bpm_tags = 0;
  int64_t bpm_est = 0;
};
// Summary of the catalog; nothing without a readable catalog.
std::optional<CatalogInfo> catalog_info();

// Sorted list (by character code) of the style names found in the catalog: each
// entry's style, else its genre; stripped, without repeats. Empty without a catalog.
std::vector<std::string> get_catalog_genres();

// Every style name known to the game, sorted by character code: built-in, catalog
// and user styles. Enters the user styles' tempo ranges into the tempo table.
std::vector<std::string> get_all_genres();

// Up to `count` entries whose title, artist or style contains `query` and whose
// style contains `style` (all compared in lower case; "" and "Alle Styles" filter
// nothing). More matches than `count` give a random sample in random order;
// otherwise all matches in file order. The results are copies.
std::vector<LibraryEntry> get_catalog_tracks(int count = 50, const std::string& query = "",
                                             const std::string& style = "");

// Each entry's title, artist and style in lower case, by entry index.
using CatalogLowered = std::vector<std::array<std::string, 3>>;

// Every entry matching as in get_catalog_tracks, as indices into `*catalog` (set to
// the parsed catalog they index, nullptr without one), in file order. `lowered`, when
// given, gets the catalog's lower-case texts, kept when the search parsed it.
std::vector<size_t> get_catalog_matches(const std::string& query, const std::string& style,
                                        std::shared_ptr<const MusicCatalog>* catalog,
                                        std::shared_ptr<const CatalogLowered>* lowered = nullptr);

// Forgets the parsed catalog so the next reader parses the file again.
void forget_catalog_cache();

}  // namespace mv
