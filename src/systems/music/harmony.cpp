/*
 * Works with musical keys as wheel codes, a number from 1 to 12 with the letter A or B. A track's
 * key comes from its tag when that can be read, and otherwise from a hash that picks from the pool
 * of its style, so a track without a tag still has a repeatable key. Keys are scored in pairs, and
 * a set's harmony is the mean over neighbouring tracks. The remaining functions word a key
 * according to the player's skill and draw a key with its quality and hype effects for a new
 * track. The lookup tables are built from CAMELOT() on first use and are not changed afterwards.
 */
#include "systems/music/harmony.h"

#include <map>
#include <utility>

#include "base/lang.h"
#include "base/rng.h"
#include "base/text.h"
#include "data/library_entry.h"
#include "data/player.h"
#include "systems/common/skill_bonuses.h"

namespace mv {

namespace {

// Also decides what counts as a code: is_camelot_code asks this map, so the wheel list is the
// single place that defines the valid ones.
const std::map<std::string, std::string>& name_by_code() {
  static const std::map<std::string, std::string> m = [] {
    std::map<std::string, std::string> out;
    for (const auto& k : CAMELOT()) out[k.code] = k.name;
    return out;
  }();
  return m;
}

// Lower-cased key tags as tag writers spell them, plus every key name lower-cased.
const std::map<std::string, std::string>& code_by_tag() {
  // normalize_key looks tags up in lower case, so an alias added here with a capital letter would
  // not be found.
  static const std::map<std::string, std::string> m = [] {
    std::map<std::string, std::string> out = {
        {"abm", "1A"},     {"ab min", "1A"},  {"g#m", "1A"},    {"b", "1B"},      {"b maj", "1B"},  {"ebm", "2A"},
        {"eb min", "2A"},  {"d#m", "2A"},     {"f#", "2B"},     {"f# maj", "2B"}, {"gb", "2B"},     {"bbm", "3A"},
        {"bb min", "3A"},  {"a#m", "3A"},     {"db", "3B"},     {"db maj", "3B"}, {"c#", "3B"},     {"fm", "4A"},
        {"f min", "4A"},   {"ab", "4B"},      {"ab maj", "4B"}, {"g#", "4B"},     {"cm", "5A"},     {"c min", "5A"},
        {"eb", "5B"},      {"eb maj", "5B"},  {"d#", "5B"},     {"gm", "6A"},     {"g min", "6A"},  {"bb", "6B"},
        {"bb maj", "6B"},  {"a#", "6B"},      {"dm", "7A"},     {"d min", "7A"},  {"f", "7B"},      {"f maj", "7B"},
        {"am", "8A"},      {"a min", "8A"},   {"c", "8B"},      {"c maj", "8B"},  {"em", "9A"},     {"e min", "9A"},
        {"g", "9B"},       {"g maj", "9B"},   {"bm", "10A"},    {"b min", "10A"}, {"d", "10B"},     {"d maj", "10B"},
        {"f#m", "11A"},    {"f# min", "11A"}, {"gbm", "11A"},   {"a", "11B"},     {"a maj", "11B"}, {"dbm", "12A"},
        {"db min", "12A"}, {"c#m", "12A"},    {"e", "12B"},     {"e maj", "12B"},
    };
    // Aliases win over key names; the names only add what the aliases lack.
    for (const auto& k : CAMELOT()) out.emplace(to_lower(k.name), k.code);
    return out;
  }();
  return m;
}

// Wheel number of a code (1-12) and whether it is minor; false when not a code.
bool parse_code(const std::string& code, int& number, char& letter) {
  // The check leaves just the numbers 1 to 12 for stoi, which would throw on other text. On false
  // both outputs are left untouched. "11B" gives 11 and 'B'.
  if (!is_camelot_code(code)) return false;
  number = std::stoi(code.substr(0, code.size() - 1));
  letter = code.back();
  return true;
}

std::string text_of(const Json& track, const char* key) {
  if (!track.is_object()) return "";
  auto it = track.find(key);
  if (it == track.end()) return "";
  if (it->is_string()) return it->get<std::string>();
  if (it->is_number_integer()) return it->dump();  // numeric ids are hashed as written
  // Fractions, booleans, null and nested values count as absent, the same as a missing key.
  return "";
}

std::string first_non_empty(const std::string& a, const std::string& b) { return a.empty() ? b : a; }

std::string character_of(int number, char letter) {
  if (letter == 'A') {
    if (number >= 5 && number <= 7) return t("key_char_dark");
    if (number >= 8 && number <= 10) return t("key_char_driving");
    // Reached by the minor numbers 1 to 4, 11 and 12.
    return t("key_char_clear");
  }
  if (number >= 8 && number <= 10) return t("key_char_warm");
  if (number == 11 || number == 12 || number == 1) return t("key_char_bright");
  // Reached by the major numbers 2 to 7.
  return t("key_char_lush");
}

}  // namespace

const std::vector<CamelotKey>& CAMELOT() {
  // A static inside the function is built at the first call, so the maps above can rely on it
  // whatever the order in which other globals are set up.
  static const std::vector<CamelotKey> v = {
      {"1A", "Ab min"}, {"1B", "B maj"},  {"2A", "Eb min"},  {"2B", "F# maj"}, {"3A", "Bb min"},  {"3B", "Db maj"},
      {"4A", "F min"},  {"4B", "Ab maj"}, {"5A", "C min"},   {"5B", "Eb maj"}, {"6A", "G min"},   {"6B", "Bb maj"},
      {"7A", "D min"},  {"7B", "F maj"},  {"8A", "A min"},   {"8B", "C maj"},  {"9A", "E min"},   {"9B", "G maj"},
      {"10A", "B min"}, {"10B", "D maj"}, {"11A", "F# min"}, {"11B", "A maj"}, {"12A", "Db min"}, {"12B", "E maj"},
  };
  return v;
}

// The match is exact: "8a" and " 8A" are refused, so callers bring the text into shape first.
bool is_camelot_code(const std::string& code) { return name_by_code().count(code) > 0; }

std::string camelot_key_name(const std::string& code) {
  auto it = name_by_code().find(code);
  return it == name_by_code().end() ? "" : it->second;
}

const std::vector<std::string>& genre_key_pool(const std::string& style) {
  static const std::vector<std::string> fallback = {"7A", "8A", "9A", "8B", "9B"};
  static const std::map<std::string, std::vector<std::string>> pools = {
      {"Techno", {"6A", "7A", "8A", "9A", "10A"}},
      {"Dark Techno", {"5A", "6A", "7A", "8A"}},
      {"Industrial", {"5A", "6A", "7A"}},
      {"Industrial Techno", {"5A", "6A", "7A"}},
      {"Acid", {"6A", "7A", "8A"}},
      {"Acid Techno", {"6A", "7A", "8A"}},
      {"Minimal", {"8A", "9A", "10A"}},
      {"Minimal Techno", {"8A", "9A", "10A"}},
      {"Detroit Techno", {"7A", "8A", "9A", "10A"}},
      {"House", {"8B", "9B", "10B", "11B"}},
      {"Deep House", {"7A", "8A", "9A", "7B", "8B"}},
      {"Tech House", {"8A", "9A", "8B", "9B"}},
      {"Melodic Techno", {"7A", "8A", "9A", "8B", "9B"}},
      {"Melodic House", {"8B", "9B", "10B", "8A"}},
      {"Trance", {"9B", "10B", "11B", "12B"}},
      {"Drum & Bass", {"6A", "7A", "8A", "9A"}},
      {"Jungle", {"6A", "7A", "8A"}},
      {"Hardcore", {"5A", "6A", "7A"}},
      {"EBM", {"5A", "6A", "7A", "8A"}},
      {"Electronic", {"7A", "8A", "9A", "8B"}},
  };
  // Style names match by exact spelling, so "techno" gets the fallback pool. No pool may be empty,
  // because get_key_for_fields divides by the pool's size.
  auto it = pools.find(style);
  return it == pools.end() ? fallback : it->second;
}

const std::vector<KeyChoiceEffect>& KEY_CHOICE_EFFECTS() {
  // apply_key_choice uses the first row for an unknown choice, so "random" has to stay in front.
  // The missing hype of "experimental" means that it is drawn at the time of the choice.
  static const std::vector<KeyChoiceEffect> v = {
      {"random", 0.0, 0.0, 0},
      {"genre_fit", 0.04, 0.02, 30},
      {"trend", 0.02, 0.05, 0},
      {"experimental", 0.0, std::nullopt, 60},
  };
  return v;
}

std::string normalize_key(const std::string& raw) {
  const std::string stripped = trim(raw);
  if (stripped.empty()) return "";
  // Codes are tried in upper case and tags in lower case: " 8a " gives "8A", and "Am" gives "8A"
  // through the alias table. Text that matches neither gives "".
  const std::string upper = to_upper(stripped);
  if (is_camelot_code(upper)) return upper;
  auto it = code_by_tag().find(to_lower(stripped));
  return it == code_by_tag().end() ? "" : it->second;
}

std::string get_key_for_fields(const std::string& raw_key, const std::string& style, const std::string& id,
                               const std::string& title) {
  std::string code = normalize_key(raw_key);
  // A readable tag wins, and style, id and title are then not looked at.
  if (!code.empty()) return code;
  const auto& pool = genre_key_pool(style.empty() ? "Electronic" : style);
  // Eight hex digits are 32 bits and fit the seed. A seed of 12 on a pool of five picks index 2.
  // Changing a pool's order or length, or joining title and id the other way round, would give
  // tracks without a tag different keys.
  const uint64_t seed = std::stoull(md5_hex(id + title).substr(0, 8), nullptr, 16);
  return pool[seed % pool.size()];
}

std::string get_key_for_track(const Json& track) {
  // "key" goes before "musical_key" and "style" before "genre". A first field with text in it wins
  // even if that text turns out not to be a readable key.
  return get_key_for_fields(first_non_empty(text_of(track, "key"), text_of(track, "musical_key")),
                            first_non_empty(text_of(track, "style"), text_of(track, "genre")), text_of(track, "id"),
                            text_of(track, "title"));
}

std::string get_key_for_track(const LibraryEntry& track) {
  return get_key_for_fields(first_non_empty(track.key, text_of(track.extra, "musical_key")),
                            first_non_empty(track.style, track.genre), track.id, track.title);
}

double camelot_score(const std::string& key1, const std::string& key2) {
  // An unknown key is neutral: 0.5 counts neither as a match nor as a clash.
  if (key1.empty() || key2.empty()) return 0.5;
  int n1 = 0, n2 = 0;
  char l1 = 0, l2 = 0;
  if (!parse_code(to_upper(trim(key1)), n1, l1) || !parse_code(to_upper(trim(key2)), n2, l2)) return 0.5;
  if (n1 == n2 && l1 == l2) return 1.0;
  if (n1 == n2) return 0.8;
  const int diff = n1 > n2 ? n1 - n2 : n2 - n1;
  // A difference of 11 is the step across the end of the wheel, so 12A and 1A are neighbours like
  // 8A and 9A.
  if (diff == 1 || diff == 11) return 0.9;
  return 0.1;
}

namespace {
SetHarmony harmony_of_keys(const std::vector<std::string>& keys) {
  SetHarmony h;
  // With fewer than two keys there is no transition to judge, so the default result goes back
  // without warnings.
  if (keys.size() < 2) return h;
  double sum = 0.0;
  int clashes = 0;
  for (size_t i = 1; i < keys.size(); ++i) {
    const double pair = camelot_score(keys[i - 1], keys[i]);
    sum += pair;
    // Just the lowest pair score is a clash; pairs with an unknown key, at 0.5, are not.
    clashes += pair <= 0.1 ? 1 : 0;
  }
  // Divides by the number of transitions, one less than the number of keys. 8A, 9A, 3A gives (0.9
  // + 0.1) / 2 = 0.5 with one clash. The coherence limit below is compared with this rounded
  // value.
  h.score = round_half_even(sum / static_cast<double>(keys.size() - 1), 3);
  if (h.score >= HARMONY_COHERENT)
    h.warnings.push_back(t("set_harmony_coherent", {{"pct", fixed(h.score * 100.0, 0)}}));
  if (clashes == 1) h.warnings.push_back(t("set_harmony_clash_one"));
  if (clashes >= 2) h.warnings.push_back(t("set_harmony_clash_many", {{"n", clashes}}));
  return h;
}
}  // namespace

double set_harmony_score_of_keys(const std::vector<std::string>& keys) { return harmony_of_keys(keys).score; }

std::vector<std::string> set_harmony_warnings_of_keys(const std::vector<std::string>& keys) {
  return harmony_of_keys(keys).warnings;
}

namespace {
// Keeps the order of the tracks, which matters because harmony is judged between neighbours.
std::vector<std::string> keys_of(const std::vector<LibraryEntry>& tracks) {
  std::vector<std::string> keys;
  keys.reserve(tracks.size());
  for (const auto& t : tracks) keys.push_back(get_key_for_track(t));
  return keys;
}
std::vector<std::string> keys_of(const Json& tracks) {
  std::vector<std::string> keys;
  // Anything but an array gives no keys and so ends in the default result of harmony_of_keys.
  if (!tracks.is_array()) return keys;
  for (const auto& t : tracks) keys.push_back(get_key_for_track(t));
  return keys;
}
}  // namespace

double set_harmony_score(const std::vector<LibraryEntry>& tracks) { return set_harmony_score_of_keys(keys_of(tracks)); }
double set_harmony_score(const Json& tracks) { return set_harmony_score_of_keys(keys_of(tracks)); }
std::vector<std::string> set_harmony_warnings(const std::vector<LibraryEntry>& tracks) {
  return set_harmony_warnings_of_keys(keys_of(tracks));
}
std::vector<std::string> set_harmony_warnings(const Json& tracks) {
  return set_harmony_warnings_of_keys(keys_of(tracks));
}
SetHarmony set_harmony(const std::vector<LibraryEntry>& tracks) { return harmony_of_keys(keys_of(tracks)); }

std::vector<std::string> get_compatible_keys(const std::string& key) {
  int n = 0;
  char l = 0;
  if (key.empty() || !parse_code(to_upper(key), n, l)) return {};
  const std::string own = std::to_string(n) + l;
  const std::string other = std::to_string(n) + (l == 'A' ? 'B' : 'A');
  // Both steps wrap around the wheel. "12A" gives 12A, 12B, 11A and 1A, in the order own key,
  // other letter, one down, one up.
  const std::string down = std::to_string(n == 1 ? 12 : n - 1) + l;
  const std::string up = std::to_string(n == 12 ? 1 : n + 1) + l;
  return {own, other, down, up};
}

std::string key_label(const std::string& key, int skill) {
  int n = 0;
  char l = 0;
  const std::string code = to_upper(key);
  if (key.empty() || !parse_code(code, n, l)) return "?";
  const std::string character = character_of(n, l);
  // The label grows with skill: below 30 it is the character alone, from 30 the key name follows
  // in brackets, and from 60 the code leads. 8A at 60 reads "8A – A min" with the character in
  // brackets.
  if (skill < 30) return character;
  if (skill < 60) return character + " (" + camelot_key_name(code) + ")";
  return code + " – " + camelot_key_name(code) + " (" + character + ")";
}

KeyBadgeSkill key_badge_skill(const Player& player) {
  return KeyBadgeSkill{static_cast<int>(whole(player.skill_djing)), has_skill(player, "harmonic_mix")};
}

namespace {
// What the badge of a valid code shows at the skill (badges are shown at all).
std::string badge_text_of(const std::string& code, KeyBadgeSkill skill) {
  // The fixed 60 and 30 choose the wording of key_label. Without the harmonic mix skill, or below
  // 30 with it, the bare code is shown.
  if (skill.harmonic_mix && skill.dj_skill >= 60) return key_label(code, 60);
  if (skill.harmonic_mix && skill.dj_skill >= 30) return key_label(code, 30);
  return code;
}

// Either condition is enough, so a player with the harmonic mix skill sees badges at a low level
// too.
bool badges_shown(KeyBadgeSkill skill) { return skill.harmonic_mix || skill.dj_skill >= 30; }
}  // namespace

std::optional<KeyBadgeText> key_badge_text(const LibraryEntry& track, KeyBadgeSkill skill) {
  const std::string code = to_upper(get_key_for_track(track));
  if (code.empty() || !is_camelot_code(code)) return std::nullopt;
  if (!badges_shown(skill)) return std::nullopt;
  return KeyBadgeText{badge_text_of(code, skill), code.back() == 'A', code};
}

std::string widest_key_badge_text(KeyBadgeSkill skill) {
  std::string widest;
  if (!badges_shown(skill)) return widest;
  // Goes through the 24 codes with the same wording the badges use, so the result is as long as
  // the longest badge at this skill. Length is counted in characters and not bytes, since the
  // translated words may hold multi-byte letters.
  for (int n = 1; n <= 12; ++n)
    for (const char mode : {'A', 'B'}) {
      std::string text = badge_text_of(std::to_string(n) + mode, skill);
      if (utf8_length(text) > utf8_length(widest)) widest = std::move(text);
    }
  return widest;
}

std::string skill_visibility(int skill) {
  if (skill < 30) return "none";
  if (skill < 60) return "char";
  if (skill < 90) return "camelot";
  return "full";
}

KeyChoiceResult apply_key_choice(const std::string& choice, const std::string& genre, const TrendGenreQuery& trend) {
  const auto& effects = KEY_CHOICE_EFFECTS();
  // An unknown choice matches no row below and keeps this default.
  const KeyChoiceEffect* row = &effects.front();  // "random"
  for (const auto& e : effects)
    if (e.id == choice) row = &e;

  KeyChoiceResult out;
  out.quality = row->quality;
  out.hype = row->hype.value_or(0.0);
  if (row->id == "experimental") {
    // Replaces the 0.0 set above: four times in ten the gamble adds 0.1, otherwise it costs 0.08.
    out.hype = rng().chance(0.4) ? 0.1 : -0.08;
    out.key = rng().choice(genre_key_pool(genre));
  } else if (row->id == "trend" && trend) {
    std::string trending;
    bool asked = true;
    try {
      trending = trend();
    } catch (...) {
      asked = false;  // a broken market still lets the producer finish the track
    }
    // After a failed query the empty style leads to the fallback pool, not to the pool of the
    // track's own genre.
    out.key = rng().choice(genre_key_pool(asked ? trending : std::string()));
  } else {
    out.key = rng().choice(genre_key_pool(genre));
  }
  return out;
}

KeyChoiceResult apply_key_choice_to_track(const std::string& track_genre, const std::string& choice, int /*skill*/,
                                          const TrendGenreQuery& trend) {
  // An empty genre becomes "Techno" here, so such a track draws from that pool and not from the
  // fallback.
  return apply_key_choice(choice, track_genre.empty() ? "Techno" : track_genre, trend);
}

KeyChoiceChange apply_key_choice_to_track(Track* track, const std::string& choice, int skill,
                                          const TrendGenreQuery& trend) {
  const KeyChoiceResult r = apply_key_choice_to_track(track ? track->genre : std::string(), choice, skill, trend);
  // Just the key is written to the track; quality and hype go back to the caller. Without a track
  // the draw still happens and its effects are returned.
  if (track) track->key = r.key;
  return {r.quality, r.hype};
}

}  // namespace mv
