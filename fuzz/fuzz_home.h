#pragma once
// The home a fuzz target runs in: a temporary folder of its own for HOME and the
// user data, so the loader, the weeks and the highscores read and write only there.
#include <QDir>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>

#include "base/lang.h"
#include "base/paths.h"
#include "base/rng.h"
#include "systems/save/save_files.h"
#include "systems/week/balance.h"

namespace fuzz {

// Makes the home, loads the German texts and returns the save file each input is
// written to.
inline std::string make_fuzz_home() {
  static QTemporaryDir dir;
  const std::string home = dir.path().toStdString() + "/home";
  QDir().mkpath(QString::fromStdString(home));
  setenv("HOME", home.c_str(), 1);
  mv::set_userdata_dir_override(dir.path().toStdString() + "/userdata");
  mv::load_language("de");
  mv::ensure_save_dir();
  return mv::SAVE_DIR() + "/fuzz.json";
}

// Writes one input to `file` and loads it as the game loads a save, each input from
// the same seed and balance; nothing when the loader refuses it.
inline std::optional<mv::LoadedGame> load_input(const std::string& file, const uint8_t* data, size_t size) {
  mv::rng().seed(1);
  mv::BALANCE() = mv::BalanceValues{};
  {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  try {
    return mv::load_game(file);
  } catch (const mv::SaveError&) {
    return std::nullopt;
  }
}

}  // namespace fuzz
