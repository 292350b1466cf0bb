/*
 * Maps tones to their palette names and back through one shared table, searched from the front in
 * both directions, so a row added there serves both lookups.
 */
#include "base/tone.h"

#include <array>
#include <utility>

namespace mv {

namespace {
constexpr std::array<std::pair<Tone, const char*>, 11> kNames = {{
    {Tone::Green, "GREEN"},
    {Tone::Cyan, "CYAN"},
    {Tone::Yellow, "YELLOW"},
    {Tone::Red, "RED"},
    {Tone::Orange, "ORANGE"},
    {Tone::White, "WHITE"},
    {Tone::Gray, "GRAY"},
    {Tone::Gray2, "GRAY2"},
    {Tone::Gray3, "GRAY3"},
    {Tone::Purple, "PURPLE"},
    {Tone::Pink, "PINK"},
}};
}  // namespace

const char* tone_name(Tone tone) {
  for (const auto& [t, name] : kNames)
    if (t == tone) return name;
  // Reached only by a value without a row, such as a number cast to Tone.
  return "WHITE";
}

std::optional<Tone> tone_from_name(std::string_view name) {
  for (const auto& [t, n] : kNames)
    if (name == n) return t;
  return std::nullopt;
}

}  // namespace mv
