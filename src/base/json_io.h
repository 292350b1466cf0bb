#pragma once
// The one JSON file module: tolerant reads, atomic writes, key order kept.
#include <nlohmann/json.hpp>
#include <string>

namespace mv {

using Json = nlohmann::ordered_json;

struct JsonWriteOptions {
  int indent = 2;             // -1 writes compact (no indentation, ", " and ": " separators)
  bool ensure_ascii = false;  // escape non-ASCII characters as \uXXXX
};

// Reads and parses a JSON file. Missing, unreadable or broken files give `fallback`;
// never throws. When `error` is given it receives a short reason on failure.
Json read_json_file(const std::string& path, const Json& fallback = Json(), std::string* error = nullptr);

// Parses a text; broken text gives `fallback`.
Json parse_json(const std::string& text, const Json& fallback = Json(), std::string* error = nullptr);

// Serialises as the game's files are written (indent 2, UTF-8 as is unless ensure_ascii).
std::string dump_json(const Json& j, const JsonWriteOptions& opt = {});

// Writes atomically: a temporary file in the same folder, flushed, then renamed over
// the target. Creates the parent folder when missing. Returns false (with a reason in
// `error`) when anything fails; the old file then stays as it was.
bool write_json_file(const std::string& path, const Json& j, const JsonWriteOptions& opt = {},
                     std::string* error = nullptr);
// Same for plain bytes.
bool write_file_atomic(const std::string& path, const std::string& bytes, std::string* error = nullptr);
// Reads a whole file; false when it cannot be read.
bool read_file(const std::string& path, std::string& out);

// Tolerant field readers: a missing key or a wrong type gives the default.
// Numbers accept integers and floats; bools accept only booleans.
double jdouble(const Json& obj, const char* key, double def = 0.0);
int64_t jint(const Json& obj, const char* key, int64_t def = 0);  // floats are cut towards zero
bool jbool(const Json& obj, const char* key, bool def = false);
std::string jstr(const Json& obj, const char* key, const std::string& def = "");
// The value under key when it has the wanted kind, else a null/empty Json.
const Json& jobj(const Json& obj, const char* key);  // object or empty object
const Json& jarr(const Json& obj, const char* key);  // array or empty array

// A finite double from any JSON value (numbers, numeric strings); otherwise def.
double to_number(const Json& v, double def);

}  // namespace mv
