/*
 * Builds a short label from style names in the order given, so five choices read as three names
 * and " +2".
 */
#include "systems/editor/style_preview.h"

namespace mv {

std::string styles_preview(const std::vector<std::string>& chosen, std::string_view none_text) {
  if (chosen.empty()) return std::string(none_text);
  std::string out;
  for (std::size_t i = 0; i < chosen.size() && i < 3; ++i) {
    if (i) out += ", ";
    out += chosen[i];
  }
  if (chosen.size() > 3) out += " +" + std::to_string(chosen.size() - 3);
  return out;
}

}  // namespace mv
