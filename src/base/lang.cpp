/*
 * Turns text keys into visible text in the chosen language and fills in their placeholders. The
 * loaded tables and the code in force sit in one shared state, which the first lookup fills from
 * the saved choice. A key is tried in the current table, then in the German one, and at last
 * stands for itself. Saving a choice writes it to the user data first and then reloads both
 * tables, so later lookups answer in the new language.
 */
#include "base/lang.h"

#include <mutex>

#include "base/console.h"
#include "base/json_io.h"
#include "base/paths.h"
#include "base/text.h"

namespace mv {

// A whole double keeps its ".0": 1.0 becomes "1.0", which is no count of one, so a count passed as
// a double takes the second word form.
TVal::TVal(double v) : s(float_repr(v)) {}

namespace {
struct LangState {
  bool loaded = false;
  std::string code = "de";
  std::map<std::string, std::string> current;
  std::map<std::string, std::string> german;
};
LangState& state() {
  static LangState s;
  return s;
}
void ensure_loaded() {
  if (!state().loaded) load_language();
}
// An entry with an empty text counts as missing, so the caller goes on to its next fallback. The
// pointer leads into the map and must not be kept across a load, which replaces the tables.
const std::string* lookup(const std::map<std::string, std::string>& m, std::string_view key) {
  auto it = m.find(std::string(key));
  if (it == m.end() || it->second.empty()) return nullptr;
  return &it->second;
}
}  // namespace

const std::vector<std::pair<std::string, std::string>>& LANGUAGES() {
  static const std::vector<std::pair<std::string, std::string>> langs = {{"de", "Deutsch"}, {"en", "English"}};
  return langs;
}

bool is_known_language(const std::string& code) {
  for (const auto& [c, name] : LANGUAGES())
    if (c == code) return true;
  return false;
}

namespace {
// Whether a placeholder's value is a count of one: "1", "+1", "-1" or "−1" (the minus
// sign of money changes); "1.0", "1,5" or "1K" are not.
bool is_count_of_one(std::string_view count) {
  for (std::string_view sign : {"+", "-", "\u2212"})
    if (count.starts_with(sign)) {
      count.remove_prefix(sign.size());
      // Only one sign is taken off: "+-1" leaves "-1" and is no count of one.
      break;
    }
  return count == "1";
}
}  // namespace

// "{n|Woche|Wochen}" in a text is the word that agrees with the count n, not the count
// itself: the first form for a count of one, the second otherwise; "{n} {n|Woche|Wochen}"
// reads "1 Woche" and "3 Wochen". Every text with a count and its noun says it so.
std::string format_placeholders(const std::string& text, const TArgs& values) {
  std::string out;
  out.reserve(text.size() + 16);
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '{') {
      if (i + 1 < text.size() && text[i + 1] == '{') {
        out += '{';
        ++i;
        continue;
      }
      size_t close = text.find('}', i + 1);
      // Each failure returns the whole text unfilled and drops what `out` has gathered, so no
      // half-filled text comes out.
      if (close == std::string::npos) return text;
      std::string name = text.substr(i + 1, close - i - 1);
      if (name.empty() || name.find('{') != std::string::npos) return text;
      std::string one, other;
      // In "n|Woche|Wochen" the bars stand at 1 and 7, which gives the name "n" and the two forms.
      // Exactly two bars are needed, but a form may be empty: "Tag{n||e}" reads "Tag" or "Tage".
      const size_t bar = name.find('|');
      const bool plural = bar != std::string::npos;
      if (plural) {
        const size_t bar2 = name.find('|', bar + 1);
        if (bar2 == std::string::npos || name.find('|', bar2 + 1) != std::string::npos) return text;
        one = name.substr(bar + 1, bar2 - bar - 1);
        other = name.substr(bar2 + 1);
        name.resize(bar);
      }
      const TVal* found = nullptr;
      // The search runs to the end without a break, so of a name given twice the last value
      // counts.
      for (const auto& [k, v] : values)
        if (k == name) found = &v;
      if (!found) return text;
      out += plural ? (is_count_of_one(found->s) ? one : other) : found->s;
      // Goes on behind the closing brace; the inserted value is not scanned again, so braces
      // inside it stay as they are.
      i = close;
    } else if (c == '}') {
      if (i + 1 < text.size() && text[i + 1] == '}') {
        out += '}';
        ++i;
        continue;
      }
      return text;  // a lone closing brace: leave the text as it is
    } else {
      out += c;
    }
  }
  return out;
}

std::string t(std::string_view key) {
  ensure_loaded();
  const LangState& s = state();
  if (const std::string* v = lookup(s.current, key)) return *v;
  if (const std::string* v = lookup(s.german, key)) return *v;
  return std::string(key);
}

std::string t(std::string_view key, const TArgs& values) {
  std::string text = t(key);
  // Without values the text is not parsed, and a doubled brace stays doubled.
  if (values.empty()) return text;
  return format_placeholders(text, values);
}

std::string get_current_language() {
  ensure_loaded();
  return state().code;
}

std::map<std::string, std::string> _load_file(const std::string& code) {
  std::map<std::string, std::string> out;
  if (!is_known_language(code)) return out;  // a code never becomes part of a path unchecked
  std::string path = asset_path("lang/" + code + ".json");
  JsonLimits limits;
  limits.max_object_members = LANGUAGE_FILE_MAX_KEYS;
  const JsonFileRead file = read_json_file_checked(path, limits);
  if (file.missing()) return out;
  const Json& j = file.value;
  if (!file.ok() || !j.is_object()) {
    console_line(log_start(), "[LANG] Fehler beim Laden von " + code +
                                  ".json: " + (file.ok() ? std::string("kein Objekt") : file.error));
    return out;
  }
  for (auto it = j.begin(); it != j.end(); ++it) {
    if (it.key() == "_meta") continue;
    if (it.value().is_string()) out[it.key()] = it.value().get<std::string>();
  }
  return out;
}

std::string _load_pref() {
  Json j = read_json_file(userdata_path("language.json"), Json());
  if (!j.is_object()) return "de";
  auto it = j.find("language");
  if (it == j.end() || !it->is_string()) return "de";
  return it->get<std::string>();
}

std::string load_language(const std::string& code_in) {
  LangState& s = state();
  s.loaded = true;  // set first: the lookups below must not recurse
  std::string code = code_in.empty() ? _load_pref() : code_in;
  if (!is_known_language(code)) code = "de";
  s.german = _load_file("de");
  if (code == "de") {
    s.current = s.german;
  } else {
    s.current = _load_file(code);
    // An empty table means the file gave no texts; German then fills in, while the requested code
    // still stays in force.
    if (s.current.empty()) s.current = s.german;
  }
  s.code = code;
  return code;
}

void save_language(const std::string& code) {
  std::string err;
  Json j = Json::object();
  j["language"] = code;
  JsonWriteOptions opt;
  opt.indent = -1;
  if (!write_json_file(userdata_path("language.json"), j, opt, &err))
    console_line(log_start(), "[LANG] Fehler beim Speichern der Sprache: " + err);
  load_language(code);
}

}  // namespace mv
