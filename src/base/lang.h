#pragma once
// Translation lookup: every visible text is a key looked up in the current
// language, with German standing in for a missing text and the key for a text
// missing in both.
#include <cstdint>
#include <initializer_list>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace mv {

// A value for a named placeholder; whole numbers are written plainly, other numbers in
// the shortest form that reads back the same, with ".0" for a whole value ("12.5", "3.0").
struct TVal {
  std::string s;
  TVal(const std::string& v) : s(v) {}
  TVal(std::string_view v) : s(v) {}
  TVal(const char* v) : s(v ? v : "") {}
  TVal(int v) : s(std::to_string(v)) {}
  TVal(long v) : s(std::to_string(v)) {}
  TVal(long long v) : s(std::to_string(v)) {}
  TVal(unsigned v) : s(std::to_string(v)) {}
  TVal(unsigned long v) : s(std::to_string(v)) {}
  TVal(unsigned long long v) : s(std::to_string(v)) {}
  TVal(double v);
};
using TArgs = std::vector<std::pair<std::string, TVal>>;

// (code, display name) in menu order: de Deutsch, en English.
const std::vector<std::pair<std::string, std::string>>& LANGUAGES();
bool is_known_language(const std::string& code);

// Text of a key: current language, then German, then the key itself. With values,
// "{name}" placeholders are filled in one pass ("{{" and "}}" are literal braces);
// a text whose placeholders cannot all be filled is returned unfilled.
std::string t(std::string_view key);
std::string t(std::string_view key, const TArgs& values);

// Fills placeholders of a text (the same rules as t).
std::string format_placeholders(const std::string& text, const TArgs& values);

std::string get_current_language();
// Loads a language (none: the saved choice); unknown codes become "de". Returns the code in force.
std::string load_language(const std::string& code = "");
// Writes the saved choice, then switches (also when writing failed).
void save_language(const std::string& code);
// The saved code, "de" when missing or broken.
std::string _load_pref();
// The entries of assets/lang/<code>.json without "_meta"; empty when missing or broken.
// The file is bounded like every outside file, with room for this many keys.
inline constexpr int64_t LANGUAGE_FILE_MAX_KEYS = 20000;
std::map<std::string, std::string> _load_file(const std::string& code);

}  // namespace mv
