/*
 * Trims typed text, cuts it, then trims again, since the cut can expose a trailing space.
 */
#include "systems/career/player_name.h"

#include "base/text.h"

namespace mv {

std::string player_name_from_input(std::string_view typed) {
  const std::string name = trim(utf8_left(trim(typed), kPlayerNameMaxChars));
  return name.empty() ? "DJ" : name;
}

}  // namespace mv
