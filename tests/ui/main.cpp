#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <cstdlib>

#include "base/paths.h"
#include "services/crash_hook.h"
#include "ui_shell/styles.h"

// Widget tests run offscreen with a throw-away HOME, on the game's own application
// object (it keeps errors in event handlers from crossing Qt's event dispatch).
int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QTemporaryDir home;
  setenv("HOME", home.path().toUtf8().constData(), 1);
  mv::set_userdata_dir_override(home.path().toStdString() + "/userdata");
  mv::MorvaneApplication app(argc, argv);
  mv::install_font_substitutions();
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
