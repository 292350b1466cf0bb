#pragma once
// The home a fuzz target runs in: a temporary folder of its own for HOME and the
// user data, so the loader, the weeks and the highscores read and write only there.
#include <QDir>
#include <QTemporaryDir>
#include <cstdlib>
#include <string>

#include "base/lang.h"
#include "base/paths.h"
#include "systems/save/save_files.h"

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

}  // namespace fuzz
