#pragma once
// The one JSON file module: tolerant reads, atomic writes, key order kept.
#include <cstdint>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace mv {

using Json = nlohmann::ordered_json;

struct JsonWriteOptions {
  int indent = 2;             // -1 writes compact (no indentation, ", " and ": " separators)
  bool ensure_ascii = false;  // escape non-ASCII characters as \uXXXX
};

// Bounds an outside JSON text must keep before it is parsed. The parser copies values
// recursively and the key-ordered object looks every new key up among all before it,
// so a deeply nested file would exhaust the stack and a very wide object would take
// minutes; both are refused by a flat scan before a single value is built.
struct JsonLimits {
  int64_t max_bytes = int64_t{64} << 20;  // size of the file or text
  int max_depth = 256;                    // objects and arrays open at once
  int64_t max_object_members = 1000;      // members of one object
  int64_t max_array_items = 1000000;      // items of one array
  // No bound at all (for texts the game made itself).
  static constexpr int64_t kNoLimit = INT64_MAX;
};

// Whether `text` keeps `limits`: one pass over the bytes, without recursion and
// without parsing (a text that keeps them may still be broken JSON). On false `why`
// receives which bound was broken.
bool json_within_limits(std::string_view text, const JsonLimits& limits, std::string* why = nullptr);

// What became of a read: the file was parsed, there is no file, or a file is there
// that could not be used (not a regular file, no permission, beyond the limits, not
// valid JSON). Only `unreadable` files are kept aside before a new one is written.
enum class JsonFileState { ok, missing, unreadable };

struct JsonFileRead {
  Json value;  // the document; the fallback unless state is ok
  JsonFileState state = JsonFileState::missing;
  std::string error;  // a short reason unless state is ok
  bool ok() const { return state == JsonFileState::ok; }
  bool missing() const { return state == JsonFileState::missing; }
  bool unreadable() const { return state == JsonFileState::unreadable; }
};

// Reads the bytes of an outside file within `limits.max_bytes`, the one prologue of
// every bounded reader: a missing file (or a dangling link) gives `missing`; a folder,
// a pipe, a file without permission, or one larger than allowed (checked before the
// read and again after it, for a file that grows meanwhile) gives `unreadable` with the
// reason in `error`, and an oversized one prints "[Json] <path>: <reason> — ignored".
// Never waits on a named pipe; never throws. `text` holds the bytes only for `ok`.
JsonFileState read_file_within(const std::string& path, const JsonLimits& limits, std::string& text,
                               std::string& error);

// Reads an outside JSON file within `limits`: the size is checked before the file is
// read and the shape before it is parsed. A file beyond the limits prints
// "[Json] <path>: <reason> — ignored". Never throws.
JsonFileRead read_json_file_checked(const std::string& path, const JsonLimits& limits = {},
                                    const Json& fallback = Json());
// The same, as a value: the document, or `fallback` for a missing, unreadable,
// oversized or broken file (the reason in `error`).
Json read_json_file_bounded(const std::string& path, const JsonLimits& limits, const Json& fallback = Json(),
                            std::string* error = nullptr);

// Reads and parses a JSON file within the default JsonLimits. Missing, unreadable,
// oversized or broken files give `fallback`; never throws. When `error` is given it
// receives a short reason on failure.
Json read_json_file(const std::string& path, const Json& fallback = Json(), std::string* error = nullptr);

// Parses a text within the default JsonLimits; broken or oversized text gives `fallback`.
Json parse_json(const std::string& text, const Json& fallback = Json(), std::string* error = nullptr);
// Parses a text within the given limits; broken or oversized text gives `fallback`.
Json parse_json_bounded(std::string_view text, const JsonLimits& limits, const Json& fallback = Json(),
                        std::string* error = nullptr);

// Moves a file that could not be read out of the way before a new one takes its
// place, so that nothing the player had is overwritten: "<path>" becomes
// "<path>.broken", or "<path>.broken.N" with the first free N from 1, never replacing
// anything, and the console gets "[Json] <path> could not be read — kept as <new>".
// True when nothing is left at `path` (moved, or there was nothing); false when the
// move failed, and then the caller must not write. `moved_to` receives the new name.
bool keep_broken_aside(const std::string& path, std::string* moved_to = nullptr);

// Before a file the game rewrites is replaced: when something is at `path` that cannot
// be read within `limits`, or that `usable` turns down (for example a list where a map
// belongs), it is kept aside with keep_broken_aside. A missing or usable file stays.
// True when the write may go ahead; false when a broken file could not be moved.
bool keep_aside_if_unreadable(const std::string& path, const JsonLimits& limits = {},
                              const std::function<bool(const Json&)>& usable = {});

// Serialises as the game's files are written (indent 2, UTF-8 as is unless ensure_ascii).
std::string dump_json(const Json& j, const JsonWriteOptions& opt = {});

// Writes atomically: a temporary file in the same folder, flushed, then renamed over
// the target. Creates the parent folder when missing. A symbolic link at the target
// is replaced by the new file, never written through; the temporary file is created
// fresh and never through a link either. Returns false (with a reason in `error`)
// when anything fails; the old file then stays as it was.
bool write_json_file(const std::string& path, const Json& j, const JsonWriteOptions& opt = {},
                     std::string* error = nullptr);
// The same for a document the caller is done with: written behind (see WritesBehind),
// it is also turned into text on the writer thread.
bool write_json_file(const std::string& path, Json&& j, const JsonWriteOptions& opt = {}, std::string* error = nullptr);
// Same for plain bytes.
bool write_file_atomic(const std::string& path, const std::string& bytes, std::string* error = nullptr);
// Reads a whole file; false when it cannot be read.
bool read_file(const std::string& path, std::string& out);
// Opens a file for reading only when it is a regular file once links are followed,
// and never waits: a named pipe, a device or a link to one is refused at once, not
// opened until a writer comes. The descriptor (the caller closes it), or -1 with a
// reason in `error`.
int open_regular_file(const std::string& path, std::string* error = nullptr);

// Removes what interrupted atomic writes left in `dir`: only the writer's own
// temporary files (".<name>.<16 hex digits>.morvane-tmp"; "career.json.backup" and
// other programs' files stay) that are regular files not touched for
// `min_age_seconds`, so a write still running in another program keeps its file.
// Prints "[Json] <path> left by an interrupted write — removed" for each. Returns how many were removed.
int remove_stale_temp_files(const std::string& dir, int64_t min_age_seconds = 60);

// Tolerant field readers: a missing key or a wrong type gives the default.
// Numbers accept integers and floats; bools accept only booleans.
double jdouble(const Json& obj, const char* key, double def = 0.0);
int64_t jint(const Json& obj, const char* key, int64_t def = 0);  // floats are cut towards zero
bool jbool(const Json& obj, const char* key, bool def = false);
std::string jstr(const Json& obj, const char* key, const std::string& def = "");
// The value under key when it has the wanted kind, else a null/empty Json.
const Json& jobj(const Json& obj, const char* key);  // object or empty object
const Json& jarr(const Json& obj, const char* key);  // array or empty array
// The text under key, or none when the key is missing or not a string.
std::optional<std::string> jopt_str(const Json& obj, const char* key);
// Whether key holds a number (integer or float).
bool jhas_number(const Json& obj, const char* key);

// A finite double from any JSON value (numbers, numeric strings); otherwise def.
double to_number(const Json& v, double def);

}  // namespace mv
