#pragma once
// Camelot harmony: every track's key as a code "1A" to "12B" on the Camelot
// wheel, the fit of two keys, the harmony of a DJ set, the key badge text and
// the studio's ways of choosing a new track's key.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/json_io.h"

namespace mv {

struct LibraryEntry;
class Player;
class Track;

// One code of the wheel and its key name ("8A", "A min").
struct CamelotKey {
  std::string code;
  std::string name;
};
// The 24 codes in wheel order: 1A, 1B, 2A, 2B, ... 12A, 12B.
const std::vector<CamelotKey>& CAMELOT();
// True when `code` is exactly one of the 24 codes (upper case, no blanks).
bool is_camelot_code(const std::string& code);
// Key name of a code ("C maj" for "8B"); "" when not a code.
std::string camelot_key_name(const std::string& code);

// Key pool of a style (names compared exactly); the default pool
// 7A, 8A, 9A, 8B, 9B for styles without a row of their own.
const std::vector<std::string>& genre_key_pool(const std::string& style);

// One of the studio's ways of choosing a new track's key. `hype` is absent
// for "experimental", whose hype change is drawn on every use.
struct KeyChoiceEffect {
  std::string id;  // "random", "genre_fit", "trend", "experimental"
  double quality = 0.0;
  std::optional<double> hype;
  int min_skill = 0;  // lowest production skill at which the studio offers it
};
// The four choices in the studio's order: random, genre_fit, trend, experimental.
const std::vector<KeyChoiceEffect>& KEY_CHOICE_EFFECTS();

// Camelot code of a key tag in any common notation ("8a", "Am", "A min", "F#");
// "" when the tag cannot be read.
std::string normalize_key(const std::string& raw);

// Key of a track from its parts: the raw key tag when it reads as a code,
// otherwise a key from the style's pool picked by an MD5 of id + title, so the
// same track always gets the same key. An empty style counts as "Electronic".
std::string get_key_for_fields(const std::string& raw_key, const std::string& style, const std::string& id,
                               const std::string& title);
// Key of a track map with `key` / `musical_key`, `style` / `genre`, `id`, `title`.
std::string get_key_for_track(const Json& track);
// Key of a record; a `musical_key` among its unknown keys stands in for an empty `key`.
std::string get_key_for_track(const LibraryEntry& track);

// Harmonic fit of two codes, 0.0-1.0: equal 1.0, neighbours on the wheel 0.9,
// same number with the other letter 0.8, anything else 0.1; 0.5 when either
// key is empty or not a code.
double camelot_score(const std::string& key1, const std::string& key2);

// Mean fit of consecutive keys to three decimals; 0.5 for fewer than two.
double set_harmony_score_of_keys(const std::vector<std::string>& keys);
double set_harmony_score(const std::vector<LibraryEntry>& tracks);
double set_harmony_score(const Json& tracks);  // array of track maps

// The harmony score from which a set counts as coherent.
inline constexpr double HARMONY_COHERENT = 0.85;
// Player-facing notes on a set's harmony: a praise line for a coherent set
// (score from HARMONY_COHERENT) followed by the count of clashing transitions, if any.
std::vector<std::string> set_harmony_warnings_of_keys(const std::vector<std::string>& keys);
std::vector<std::string> set_harmony_warnings(const std::vector<LibraryEntry>& tracks);
std::vector<std::string> set_harmony_warnings(const Json& tracks);  // array of track maps
// Both at once, each key read and each pair of neighbours scored once.
struct SetHarmony {
  double score = 0.5;
  std::vector<std::string> warnings;
};
SetHarmony set_harmony(const std::vector<LibraryEntry>& tracks);

// The key itself, the other letter, and the same letter one number down and up
// on the wheel; empty when the key (upper-cased) is not a code.
std::vector<std::string> get_compatible_keys(const std::string& key);

// Key badge text whose detail grows with skill: the character description
// (below 30), plus the key name (below 60), or code, name and description.
// "?" for a key that is not a code.
std::string key_label(const std::string& key, int skill = 0);
// "none" below 30, "char" below 60, "camelot" below 90, else "full".
std::string skill_visibility(int skill);

// What of a record's key a player can read: the DJ skill (whole part) and whether
// the harmonic-mix skill is unlocked. Taken once per list, not per record.
struct KeyBadgeSkill {
  int dj_skill = 0;
  bool harmonic_mix = false;
};
KeyBadgeSkill key_badge_skill(const Player& player);
// What a record's key badge shows: its text, whether the key is minor (an "A" code)
// and the code for the tooltip.
struct KeyBadgeText {
  std::string text;
  bool minor = false;
  std::string code;
};
// The badge of a record's Camelot key (the key tag, or the key derived from the
// record itself), or none: none without a key, and none below DJ skill 30 without
// the harmonic-mix skill. With that skill the text is the key description of level
// 60 (DJ skill 60 and more) or 30 (30 and more); otherwise the code alone ("8A").
std::optional<KeyBadgeText> key_badge_text(const LibraryEntry& track, KeyBadgeSkill skill);
// The longest text (in characters) any key's badge shows at the skill, so that a list
// can give its column of badges one width on every row; empty when no badge shows.
std::string widest_key_badge_text(KeyBadgeSkill skill);

// What the key choice needs of the genre market: the name of the trending genre.
// An empty function means there is no market; a query that throws counts as a
// failed market and sends the choice to the default pool.
using TrendGenreQuery = std::function<std::string()>;

struct KeyChoiceResult {
  double quality = 0.0;
  double hype = 0.0;
  std::string key;
};
// Applies a key choice for a new track of `genre`; unknown choices count as
// "random". Draws from the process-wide generator.
KeyChoiceResult apply_key_choice(const std::string& choice, const std::string& genre,
                                 const TrendGenreQuery& trend = {});

struct KeyChoiceChange {
  double quality = 0.0;
  double hype = 0.0;
};
// The studio's key decision for a produced track of `track_genre` ("Techno" when
// empty). The production skill does not change the result; the studio uses it
// only to decide which choices it offers.
KeyChoiceResult apply_key_choice_to_track(const std::string& track_genre, const std::string& choice, int skill,
                                          const TrendGenreQuery& trend = {});
// The same on a produced track, storing the key in its `key`; no track counts
// as a Techno track whose key goes nowhere.
KeyChoiceChange apply_key_choice_to_track(Track* track, const std::string& choice, int skill,
                                          const TrendGenreQuery& trend = {});

}  // namespace mv
