#pragma once
// The rule for the name a player types for a new game.
#include <cstddef>
#include <string>
#include <string_view>

namespace mv {

// The longest name a player takes, in characters (the new-game field holds no more):
// a name goes into the save file names, which the file system bounds in bytes.
inline constexpr size_t kPlayerNameMaxChars = 40;

// A typed player name as the game takes it: trimmed, its first kPlayerNameMaxChars
// characters (never cut inside one), "DJ" when nothing is left.
std::string player_name_from_input(std::string_view typed);

}  // namespace mv
