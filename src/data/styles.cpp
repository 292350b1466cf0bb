/*
 * Turns free-form genre tags into the game's style names and derives a tempo or an energy from a
 * style. normalize_genre tries the built-in tags first, then the user's styles, and at last makes
 * a name out of the tag itself. That name is the key for the rest: exact, case-sensitive lookups
 * for tempo and energy, each with a default for a name without a row. The tempo table is the one
 * piece of state here that changes at run time, and a mutex guards it. The estimates add chance,
 * from the shared generator or from one the caller passes in.
 */
#include "data/styles.h"

#include <QString>
#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>
#include <unordered_map>

#include "base/rng.h"
#include "base/text.h"
#include "data/user_content.h"

namespace mv {

namespace {

using Sv = std::string_view;

// GENRE_MAP_SIZE must equal the number of rows. A larger size would fill the end with empty tags,
// and as an empty tag is contained in any text, the containment pass would return an empty style.
// Tags meet lower-cased text, so one with a capital would not match. Early rows win the
// containment pass: "schranz techno" holds "techno", the first row, and becomes "Techno".
constexpr std::array<std::pair<Sv, Sv>, GENRE_MAP_SIZE> kGenreMap = {{
    {"techno", "Techno"},
    {"techno (peak time / driving)", "Techno (Peak Time)"},
    {"techno (peak time/driving)", "Techno (Peak Time)"},
    {"peak time techno", "Techno (Peak Time)"},
    {"driving techno", "Techno (Peak Time)"},
    {"techno (raw / deep / hypnotic)", "Techno (Raw / Deep)"},
    {"techno (raw/deep/hypnotic)", "Techno (Raw / Deep)"},
    {"raw techno", "Techno (Raw / Deep)"},
    {"deep techno", "Techno (Raw / Deep)"},
    {"hypnotic techno", "Techno (Raw / Deep)"},
    {"dark techno", "Dark Techno"},
    {"industrial techno", "Industrial Techno"},
    {"industrial", "Industrial Techno"},
    {"ebm", "EBM"},
    {"industrial ebm", "EBM"},
    {"ebm / industrial", "EBM"},
    {"dark electro", "EBM"},
    {"hard techno", "Hard Techno"},
    {"hardcore / hard techno", "Hard Techno"},
    {"hardcore", "Hardcore"},
    {"gabber", "Gabber"},
    {"rave", "Hardcore"},
    {"old school rave", "Hardcore"},
    {"acid techno", "Acid Techno"},
    {"acid", "Acid Techno"},
    {"detroit techno", "Detroit Techno"},
    {"detroit", "Detroit Techno"},
    {"minimal techno", "Minimal Techno"},
    {"minimal", "Minimal Techno"},
    {"minimal / deep tech", "Minimal Techno"},
    {"dub techno", "Dub Techno"},
    {"ambient techno", "Ambient Techno"},
    {"melodic techno", "Melodic Techno"},
    {"melodic house & techno", "Melodic Techno"},
    {"melodic house and techno", "Melodic Techno"},
    {"melodic", "Melodic Techno"},
    {"house", "House"},
    {"deep house", "Deep House"},
    {"tech house", "Tech House"},
    {"progressive house", "Progressive House"},
    {"jackin house", "Jackin House"},
    {"jackin' house", "Jackin House"},
    {"afro house", "Afro House"},
    {"afrohouse", "Afro House"},
    {"afro", "Afro House"},
    {"amapiano", "Amapiano"},
    {"tribal house", "Afro House"},
    {"soulful house", "Deep House"},
    {"funky house", "House"},
    {"chicago house", "House"},
    {"uk house", "House"},
    {"trance", "Trance"},
    {"trance (main floor)", "Trance"},
    {"trance (raw / deep / hypnotic)", "Trance (Dark)"},
    {"psy-trance", "Psy-Trance"},
    {"psytrance", "Psy-Trance"},
    {"psychedelic trance", "Psy-Trance"},
    {"progressive trance", "Progressive Trance"},
    {"uplifting trance", "Trance"},
    {"hard trance", "Trance (Dark)"},
    {"dark psy", "Psy-Trance"},
    {"drum & bass", "Drum & Bass"},
    {"drum and bass", "Drum & Bass"},
    {"dnb", "Drum & Bass"},
    {"d&b", "Drum & Bass"},
    {"liquid drum & bass", "Drum & Bass"},
    {"neurofunk", "Drum & Bass"},
    {"jungle", "Jungle"},
    {"ragga jungle", "Jungle"},
    {"breaks", "Breaks"},
    {"breakbeat", "Breaks"},
    {"break beat", "Breaks"},
    {"uk bass", "UK Bass"},
    {"bass", "Bass / Club"},
    {"bass / club", "Bass / Club"},
    {"club", "Bass / Club"},
    {"140", "140 / Dubstep"},
    {"dubstep", "140 / Dubstep"},
    {"deep dubstep", "140 / Dubstep"},
    {"grime", "140 / Dubstep"},
    {"electro", "Electro"},
    {"electro (classic / detroit)", "Electro"},
    {"elektro", "Electro"},
    {"electroclash", "Electro"},
    {"ambient", "Ambient"},
    {"experimental", "Experimental"},
    {"electronica", "Experimental"},
    {"ambient / experimental", "Experimental"},
    {"drone", "Ambient"},
    {"noise", "Experimental"},
    {"electronic", "Electronic"},
    {"dance", "Electronic"},
    {"edm", "Electronic"},
    {"club music", "Electronic"},
    {"dj mix", "Electronic"},
}};

struct BpmRow {
  Sv style;
  double lo, hi;
};

// Read down the left pair of columns of the design table, then down the right pair.
constexpr std::array<BpmRow, 37> kStyleBpm = {{
    {"Techno", 130, 150},
    {"Dark Techno", 135, 155},
    {"Detroit Techno", 130, 148},
    {"Hard Techno", 140, 160},
    {"Ambient Techno", 120, 140},
    {"Dub Techno", 125, 140},
    {"Melodic Techno", 130, 145},
    {"EBM", 130, 150},
    {"Gabber", 160, 200},
    {"Drum & Bass", 160, 180},
    {"Progressive House", 126, 134},
    {"Industrial", 140, 160},
    {"Industrial Techno", 138, 158},
    {"Acid Techno", 125, 145},
    {"Minimal Techno", 125, 135},
    {"Electro", 110, 130},
    {"Hardcore", 155, 185},
    {"House", 118, 128},
    {"Deep House", 118, 125},
    {"Tech House", 122, 132},
    {"Trance", 128, 145},
    {"Ambient", 70, 110},
    {"Jungle", 155, 175},
    {"Breaks", 120, 140},
    {"Techno (Peak Time)", 135, 155},
    {"Techno (Raw / Deep)", 128, 145},
    {"Jackin House", 124, 132},
    {"Afro House", 118, 128},
    {"Amapiano", 100, 116},
    {"Progressive Trance", 130, 140},
    {"Trance (Dark)", 140, 155},
    {"Psy-Trance", 140, 160},
    {"UK Bass", 130, 145},
    {"Bass / Club", 125, 145},
    {"140 / Dubstep", 138, 145},
    {"Electronic", 120, 140},
    {"Experimental", 80, 160},
}};

// Names must match exactly: "Industrial" has a row but "Industrial Techno" does not, so the latter
// starts at the default of 0.72.
constexpr std::array<std::pair<Sv, double>, 11> kEnergyBase = {{
    {"Industrial", 0.9},
    {"Hard Techno", 0.92},
    {"Hardcore", 0.95},
    {"Gabber", 0.98},
    {"Techno", 0.78},
    {"Minimal Techno", 0.62},
    {"House", 0.65},
    {"Deep House", 0.55},
    {"Ambient", 0.25},
    {"Melodic Techno", 0.7},
    {"Dub Techno", 0.6},
}};
constexpr double kDefaultEnergyBase = 0.72;
constexpr double kDefaultBpmLo = 128, kDefaultBpmHi = 145;

// Not recursive: code that holds it must not call style_bpm or set_style_bpm, which lock it
// themselves.
std::mutex g_bpm_mu;
// Hands out the table without locking, so the caller must hold g_bpm_mu for as long as it uses the
// reference.
std::unordered_map<std::string, std::pair<double, double>>& bpm_table() {
  // Filled on first use; guarded by g_bpm_mu.
  static std::unordered_map<std::string, std::pair<double, double>> t = [] {
    std::unordered_map<std::string, std::pair<double, double>> m;
    for (const auto& r : kStyleBpm) m[std::string(r.style)] = {r.lo, r.hi};
    return m;
  }();
  return t;
}

// Ordered bounds for a draw; rows with unusable numbers fall back to the default range.
std::pair<double, double> draw_range(const std::string& style) {
  // style_bpm returns a copy and has released the lock by now, so the random draw that follows is
  // made without holding it.
  auto row = style_bpm(style);
  double lo = kDefaultBpmLo, hi = kDefaultBpmHi;
  // One NaN or infinite bound discards the whole row. Finite bounds entered the wrong way round
  // are swapped: {140, 120} draws from 120 to 140.
  if (row && std::isfinite(row->first) && std::isfinite(row->second)) {
    lo = std::min(row->first, row->second);
    hi = std::max(row->first, row->second);
  }
  return {lo, hi};
}

// The text goes through QString so that digits of other scripts count as well as 0 to 9. An empty
// text gives false, so the caller tests for that case separately.
bool only_digits(const std::string& s) {
  if (s.empty()) return false;
  const QString q = QString::fromStdString(s);
  for (QChar ch : q)
    if (ch.digitValue() < 0) return false;
  return true;
}

// Adds 0.002 for each bpm above 100 and nothing below it. "Techno" at 140 with noise 0.02 gives
// 0.78 + 0.08 + 0.02 = 0.88; "Gabber" at 200 would reach 1.18 without noise and is cut to 1.0. A
// NaN or infinite tempo adds no lift, which keeps it out of the result.
double finish_energy(const std::string& style, double bpm, double noise) {
  double tempo_lift = std::isfinite(bpm) ? std::max(0.0, (bpm - 100.0) / 100.0 * 0.2) : 0.0;
  double e = std::min(1.0, energy_base(style) + tempo_lift + noise);
  return round_half_even(std::max(0.0, e), 2);
}

}  // namespace

const std::array<std::pair<std::string_view, std::string_view>, GENRE_MAP_SIZE>& GENRE_MAP() { return kGenreMap; }

// A style keeps the place of its first tag: "EBM" stands for four tags but appears once, right
// after "Industrial Techno".
std::vector<std::string> genre_map_styles() {
  std::vector<std::string> out;
  for (const auto& [tag, style] : kGenreMap)
    if (std::find(out.begin(), out.end(), style) == out.end()) out.emplace_back(style);
  return out;
}

std::optional<std::pair<double, double>> style_bpm(const std::string& style) {
  std::lock_guard<std::mutex> lock(g_bpm_mu);
  auto& t = bpm_table();
  auto it = t.find(style);
  if (it == t.end()) return std::nullopt;
  // Copied while the lock is held; through a reference, the caller could read the row while
  // another thread replaces it.
  return it->second;
}

// Overwrites built-in rows too, and the next estimate for the style draws from the new range. The
// name is stored as given, so its case has to match later lookups.
void set_style_bpm(const std::string& style, double lo, double hi) {
  std::lock_guard<std::mutex> lock(g_bpm_mu);
  bpm_table()[style] = {lo, hi};
}

double energy_base(const std::string& style) {
  for (const auto& [name, base] : kEnergyBase)
    if (name == style) return base;
  return kDefaultEnergyBase;
}

std::vector<std::pair<std::string, std::string>> custom_style_map() {
  std::vector<std::pair<std::string, std::string>> out;
  std::map<std::string, size_t> where;
  // `where` maps each key to its index in `out`: keys stay unique while `out` keeps entry order,
  // which decides the first hit in normalize_genre's partial match.
  auto put = [&](const std::string& key, const std::string& name) {
    auto it = where.find(key);
    if (it != where.end()) {
      out[it->second].second = name;  // a later row takes the key over, in place
    } else {
      where[key] = out.size();
      out.emplace_back(key, name);
    }
  };
  try {
    bool ok = true;
    std::vector<CustomStyle> rows = load_custom_styles(&ok);
    if (!ok) return {};
    for (const CustomStyle& row : rows) {
      const std::string name = trim(row.name);
      if (name.empty()) continue;
      const std::string lname = to_lower(name);
      put(lname, name);
      for (const std::string& alias : row.aliases) {
        const std::string a = to_lower(trim(alias));
        // An empty key must not get in: it is contained in every text, so normalize_genre would
        // give this style to any tag that reaches the partial match.
        if (!a.empty()) put(a, name);
      }
      // A one-word name also answers to four compounds: "Schranz" enters "schranz", then "schranz
      // trance", "schranz techno", "schranz house" and "schranz music". These go through put as
      // well, so they can take over a key from an earlier row.
      if (lname.find(' ') == std::string::npos) {
        for (const char* suffix : {" trance", " techno", " house", " music"}) put(lname + suffix, name);
      }
    }
  } catch (...) {
    // A failure halfway drops what was collected, so a partial map is not returned;
    // normalize_genre then goes on to its title-cased fallback.
    return {};
  }
  return out;
}

std::string normalize_genre(const std::string& raw) {
  const std::string stripped = trim(raw);
  // Empty (also blank-only) tags and numeric genre codes carry no style of their own.
  if (stripped.empty() || only_digits(stripped)) return "Techno";

  // Only an ampersand between spaces is rewritten: "Drum & Bass" becomes "drum and bass" and meets
  // that row, while "d&b" stays as it is and has its own.
  const std::string look = replace_all(to_lower(stripped), " & ", " and ");
  for (const auto& [tag, style] : kGenreMap)
    if (look == tag) return std::string(style);
  for (const auto& [tag, style] : kGenreMap)
    if (look.find(tag) != std::string::npos) return std::string(style);

  // Reached only when no built-in tag occurs anywhere in the text. The part before the first slash
  // starts over from the top: "Schranz/Tekk" is judged as "Schranz", and a leading slash leaves an
  // empty text and so "Techno". The text gets shorter with each call, so the recursion ends.
  if (size_t slash = raw.find('/'); slash != std::string::npos) return normalize_genre(raw.substr(0, slash));
  if (size_t comma = raw.find(','); comma != std::string::npos) return normalize_genre(raw.substr(0, comma));

  const auto custom = custom_style_map();
  // The whole map is searched for an exact key first, so that a partial match earlier in the list
  // cannot win over it.
  for (const auto& [key, name] : custom)
    if (key == look) return name;
  // Works both ways: the tag may hold a key or be a fragment of one. With the key "schranz", both
  // "schranz set" and "schran" give that style.
  for (const auto& [key, name] : custom)
    if (look.find(key) != std::string::npos || key.find(look) != std::string::npos) return name;

  std::string titled = title_case(stripped);
  if (utf8_length(titled) < 2) return "Techno";
  return titled;
}

// Takes one draw from the shared generator; the overload below draws from the caller's instead and
// does not advance the shared one.
double estimate_bpm(const std::string& style) {
  auto [lo, hi] = draw_range(style);
  return round_half_even(rng().uniform(lo, hi), 1);
}

double estimate_bpm(const std::string& style, LocalRng& gen) {
  auto [lo, hi] = draw_range(style);
  return round_half_even(gen.uniform(lo, hi), 1);
}

double estimate_energy(const std::string& style, double bpm) {
  return finish_energy(style, bpm, rng().uniform(-0.05, 0.05));
}

double estimate_energy(const std::string& style, double bpm, LocalRng& gen) {
  return finish_energy(style, bpm, gen.uniform(-0.05, 0.05));
}

// This table is separate from the one set_style_bpm changes, so a range entered there has no
// effect here. The built-in ranges differ as well: "Melodic Techno" is 120 to 135 here and 130 to
// 145 in kStyleBpm.
StyleFeel style_feel(const std::string& style) {
  static const std::map<std::string, StyleFeel> table = {
      {"Techno", {130, 150, 0.7}},   {"Industrial", {140, 160, 0.85}},     {"Acid", {125, 145, 0.75}},
      {"Minimal", {125, 135, 0.45}}, {"Melodic Techno", {120, 135, 0.55}}, {"Dark Techno", {135, 150, 0.8}},
      {"House", {118, 128, 0.6}},    {"Deep House", {118, 125, 0.4}},      {"Tech House", {122, 132, 0.65}},
  };
  auto it = table.find(style);
  return it != table.end() ? it->second : StyleFeel{125, 145, 0.65};
}

}  // namespace mv
