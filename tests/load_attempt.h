#pragma once
// A load as the game's load flow makes it: the loaded game, or none and the message
// the load failed with.
#include <exception>
#include <optional>
#include <string>

#include "systems/save/save_files.h"

namespace mvtest {

inline std::optional<mv::LoadedGame> load_attempt(const std::string& path, std::string* error = nullptr) {
  try {
    return mv::load_game(path);
  } catch (const std::exception& e) {
    if (error) *error = e.what();
    return std::nullopt;
  }
}

}  // namespace mvtest
