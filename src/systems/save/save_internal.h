#pragma once
// Pieces shared by the save writer, the reader and the listing. Not for other
// systems: they call save_files.h.
#include <cstdint>
#include <istream>
#include <set>
#include <string>
#include <vector>

#include "base/json_io.h"
#include "data/library_entry.h"
#include "data/saved_ranges.h"
#include "data/tables.h"

namespace mv {

class Player;

namespace save_detail {

// Deepest nesting a saved free-form value keeps; anything deeper becomes null.
inline constexpr int SAFE_MAX_DEPTH = 10;
// Records a save keeps of a library in `music_library`; the rest follow in
// `music_library_more`.
inline constexpr size_t HUMAN_LIBRARY_CAP = 50;
inline constexpr size_t RIVAL_LIBRARY_CAP = 150;
inline constexpr size_t NEWS_KEPT = 30;
inline constexpr size_t PRESS_KEPT = 10;
inline constexpr size_t GIG_HISTORY_KEPT = 30;
// Upper bound of counts read from a file (weeks and numbers of weeks are held to
// WEEK_BOUND and WEEKS_BOUND, the game's week counter to LAST_WEEK: data/saved_ranges.h).
inline constexpr int64_t MAX_COUNT = COUNT_BOUND;
// Upper bound of a fan count read from a file (FANS_BOUND, data/saved_ranges.h); a
// count is written held to it too, so one played on past it reads back as saved.
inline constexpr int64_t MAX_FANS = FANS_BOUND;
// The lasting bonuses a player collects (skills unlocked and endgame goals reached,
// each once), read and written within what a game grants, with room to spare: all
// of them together pay 1,680 euros a week, add 0.15 to a track's quality and 0.5 to
// the gig fee factor.
inline constexpr double MAX_WEEKLY_INCOME_BONUS = 1'000'000.0;  // euros a week
inline constexpr double MAX_TRACK_QUALITY_BONUS = 1.0;          // a track's whole quality range
inline constexpr double MAX_GIG_FEE_BONUS = 10.0;               // ten times the fee on top
// The rent a month before its yearly rise (a new game sets 200 to 600 euros by the
// difficulty; nothing changes it later), and the weekly merch income: a rival's is two
// euros per thousand fans (at most eight billion euros at FANS_BOUND), the
// human's the few lines bought.
inline constexpr double MAX_MONTHLY_COSTS = 1'000'000.0;
inline constexpr double MAX_MERCH_INCOME = 10'000'000'000.0;

// A free-form value made writable: nesting deeper than SAFE_MAX_DEPTH becomes
// null, everything else is copied. Recurses at most SAFE_MAX_DEPTH + 1 levels, so
// it is also the safe way to take a value out of a file of unknown depth.
Json safe(const Json& value, int depth = 0);
// The same for a value the caller is done with: moved, not copied, when nothing in
// it is cut.
Json safe(Json&& value, int depth = 0);
// Whether safe(value, depth) is the value itself, so that it may be read as it is.
bool safe_as_is(const Json& value, int depth = 0);
// A record read from a free-form value: from the value itself when safe() would
// keep it whole, else from its safe copy.
template <class R>
R safe_get(const Json& value, int depth = 0) {
  return safe_as_is(value, depth) ? value.template get<R>() : safe(value, depth).template get<R>();
}

// Record keys kept beside TRACK_FIELDS so that a load gives back what the player
// owns: the musical key and the details of own productions and remixes.
const std::vector<std::string>& DETAIL_FIELDS();

// A library record as saved: only the given keys whose value is a text, a
// number, a boolean or null, in the record's own order.
Json clean_record(const Json& record, bool with_details);
Json clean_entry(const LibraryEntry& entry, bool with_details);
// The record a saved map gives, read as if cleaned by clean_record first.
LibraryEntry saved_entry_from_json(const Json& record, bool with_details);
// A list of records as saved; entries that are not maps are dropped.
Json clean_tracks(const Json& list, bool with_details = false);
// Mixtapes as saved: {name ("?"), week (0), quality ({}), tracklist (cleaned)}.
Json clean_mixtape(const Json& mixtape);

// Fills what a loaded record lacks: tempo and energy from its style, hype and
// price drawn at random, then the week bought and the texts. "Lacks" means absent,
// 0 or empty, except for the price, where 0 is a record got for free. Every number
// is then held to its range (hold_entry_ranges, data/entry_ranges.h).
void repair_library_entry(LibraryEntry& entry);
// The part of the repair that draws nothing: the week bought (1) and the text keys
// title, artist, style, genre, label, year and cover_b64 where they are absent.
void fill_record_texts(LibraryEntry& entry);
bool needs_text_fill(const LibraryEntry& entry);

// ---- reading values

// The value under `key` of a map; none for a missing key or a value that is no map.
const Json* find_key(const Json& obj, const char* key);
// Raise SaveError naming `where` as missing / of the wrong type.
[[noreturn]] void missing(const std::string& where);
[[noreturn]] void wrong_type(const std::string& where);
// Required values: a missing key or a wrong type raises SaveError naming `where`.
const Json& required(const Json& obj, const char* key, const std::string& where);
std::string required_str(const Json& obj, const char* key, const std::string& where);
double required_num(const Json& obj, const char* key, const std::string& where);
int64_t required_int(const Json& obj, const char* key, const std::string& where, int64_t lo, int64_t hi);
bool required_bool(const Json& obj, const char* key, const std::string& where);
// The texts of a list (other entries skipped); [] for anything but a list.
std::vector<std::string> string_list(const Json& v);
std::set<std::string> string_set(const Json* v);
// A week plan read back, each hour count held to 0-168.
WeekPlan read_week_plan(const Json& v);

// ---- writing values

Json set_list(const std::set<std::string>& s);

// Whole number of a value within [lo, hi]; non-numbers, NaN give `def`.
int64_t clamp_value(const Json& value, int64_t def, int64_t lo, int64_t hi);
// The same for the value under `key` (`def` when missing).
int64_t clamp_int(const Json& obj, const char* key, int64_t def, int64_t lo, int64_t hi);

// The values a row of the save list shows, read from the head of a document.
struct SaveHead {
  bool has_name = false, has_week = false;  // the keys are present (of any type)
  bool name_is_text = false;
  std::string name;
  int64_t week = 0;
  int64_t year = 1;
  std::vector<std::string> players;
};
// Reads a document only as far as the listed values (and never past `players`).
// False when it is no JSON object, is broken before that point, or holds neither
// `current_week` nor `save_name`.
bool read_save_head(std::istream& in, SaveHead& out);

// The local time now, formatted with strftime.
std::string local_time(const char* format);
// Local date and time with microseconds, ISO 8601 ("2026-03-01T18:04:05.123456").
std::string local_iso_now();

}  // namespace save_detail
}  // namespace mv
