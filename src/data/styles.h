#pragma once
// The style vocabulary: raw genre tags to the game's style names, the tempo
// range of each style (STYLE_BPM) and the estimates derived from a style.
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace mv {

// The process-wide tempo table (style -> lowest, highest tempo). Thread-safe:
// the music-folder scan reads it on its worker thread.
std::optional<std::pair<double, double>> style_bpm(const std::string& style);
// Enters or replaces a row (user styles and their aliases).
void set_style_bpm(const std::string& style, double lo, double hi);

// The distinct style names the genre table maps to, in table order.
std::vector<std::string> genre_map_styles();

}  // namespace mv
