// The screenshot driver: pictures of the game's pages and dialogs in German and English
// for looking at them (not part of the game, not a test).
//
//   morvane_shots <folder> [filter]   takes the shots into <folder>
//   morvane_shots --list              names the shots
//
// The filter picks shots by name as a test filter does ("PageShots.*:LangShots.*",
// "*Editor*", "-WorldMapShots.*"). Runs offscreen unless QT_QPA_PLATFORM names another
// platform (a real display: QT_QPA_PLATFORM=xcb); every shot runs in a throw-away home.
#include <fnmatch.h>
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "base/paths.h"
#include "services/crash_hook.h"
#include "shell_shots.h"
#include "shot_support.h"
#include "ui_shell/styles.h"

namespace mvtest {

namespace {
QString& folder() {
  static QString dir;
  return dir;
}
}  // namespace

QString shot_folder() { return folder(); }
void set_shot_folder(const QString& dir) { folder() = dir; }

}  // namespace mvtest

namespace {

// Whether a name passes a filter as the test runner reads it: patterns with * and ?
// separated by ':', the ones after a '-' leaving names out.
bool passes(const std::string& name, const std::string& filter) {
  const size_t dash = filter.find('-');
  const auto any = [&](const std::string& patterns) {
    size_t from = 0;
    while (from <= patterns.size()) {
      const size_t to = std::min(patterns.find(':', from), patterns.size());
      if (fnmatch(patterns.substr(from, to - from).c_str(), name.c_str(), 0) == 0) return true;
      from = to + 1;
    }
    return false;
  };
  const std::string in = filter.substr(0, dash);
  const bool chosen = in.empty() ? true : any(in);
  return chosen && (dash == std::string::npos || !any(filter.substr(dash + 1)));
}

}  // namespace

int main(int argc, char** argv) {
  const std::string first = argc > 1 ? argv[1] : "";
  const bool list = first == "--list";
  if (first.empty() || (!list && (first[0] == '-' || argc > 3))) {
    std::printf("usage: morvane_shots <folder> [filter]\n       morvane_shots --list\n");
    return 2;
  }
  const std::string filter = !list && argc > 2 ? argv[2] : "*";
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QTemporaryDir home;
  setenv("HOME", home.path().toUtf8().constData(), 1);
  mv::set_userdata_dir_override(home.path().toStdString() + "/userdata");
  mv::MorvaneApplication app(argc, argv);
  mv::install_font_substitutions();

  std::vector<std::string> args = {argv[0], list ? "--gtest_list_tests" : "--gtest_filter=" + filter};
  std::vector<char*> gtest_argv;
  for (std::string& a : args) gtest_argv.push_back(a.data());
  int gtest_argc = static_cast<int>(gtest_argv.size());
  ::testing::InitGoogleTest(&gtest_argc, gtest_argv.data());
  if (list) {
    const int rc = RUN_ALL_TESTS();
    const std::string shell = mvshots::shell_shots_name();
    std::printf("%s.\n  %s\n", shell.substr(0, shell.find('.')).c_str(), shell.substr(shell.find('.') + 1).c_str());
    return rc;
  }
  const QString dir = QString::fromLocal8Bit(argv[1]);
  QDir().mkpath(dir);
  mvtest::set_shot_folder(dir);
  int rc = RUN_ALL_TESTS();
  // The shell's own pictures come last: they set the look as the game's start does.
  if (passes(mvshots::shell_shots_name(), filter)) rc |= mvshots::take_shell_shots(dir);
  return rc;
}
