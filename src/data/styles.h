#pragma once
// The style vocabulary: raw genre tags to the game's style names, the tempo
// range of each style (STYLE_BPM) and the estimates derived from a style.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace mv {

class LocalRng;

// Raw genre tags (lower case) and the style each stands for. The order matters:
// the containment pass of normalize_genre takes the first tag found in the text.
inline constexpr size_t GENRE_MAP_SIZE = 95;
const std::array<std::pair<std::string_view, std::string_view>, GENRE_MAP_SIZE>& GENRE_MAP();

// The distinct style names the genre table maps to, in table order (36 names).
std::vector<std::string> genre_map_styles();

// ---- STYLE_BPM: the process-wide tempo table (style -> lowest, highest tempo).
// Starts with the built-in rows; user styles and their aliases are entered at run
// time. Thread-safe: the music-folder scan reads it on its worker thread.
std::optional<std::pair<double, double>> style_bpm(const std::string& style);
// Enters or replaces a row (user styles and their aliases). Bounds are stored as
// given; the estimates order them before drawing.
void set_style_bpm(const std::string& style, double lo, double hi);

// Energy base of a style (0.72 for styles without their own value).
double energy_base(const std::string& style);

// How a record of a style feels when it lacks its own values: the tempo range a
// missing tempo is drawn from and the energy base a missing energy starts at.
// Used for records bought or loaded without them (125-145, 0.65 for styles
// without a row).
struct StyleFeel {
  double bpm_lo, bpm_hi, energy_base;
};
StyleFeel style_feel(const std::string& style);

// Raw genre tag (may be empty) -> the game's style name. Reads the user's
// custom_styles.json when the built-in table does not know the tag.
std::string normalize_genre(const std::string& raw);

// The custom-style lookup used by normalize_genre: lower-case key -> style name, in
// the order keys were first entered. Built afresh from custom_styles.json on each call;
// empty when the file is missing or cannot be read.
std::vector<std::pair<std::string, std::string>> custom_style_map();

// A random tempo within the style's range (128-145 without a row), one decimal.
double estimate_bpm(const std::string& style);
double estimate_bpm(const std::string& style, LocalRng& gen);
// The style's energy base, raised with the tempo above 100, plus a little noise;
// 0 to 1, two decimals.
double estimate_energy(const std::string& style, double bpm);
double estimate_energy(const std::string& style, double bpm, LocalRng& gen);

}  // namespace mv
