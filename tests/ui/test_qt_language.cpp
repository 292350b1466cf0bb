// Qt's own texts (the folder chooser's and stock message boxes' buttons) follow the
// game's language; English, and a language the system has no file for, leave Qt's own.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFileInfo>

#include "ui_shell/qt_language.h"

namespace {

TEST(QtLanguage, QtTextsFollowTheGameLanguage) {
  if (!QFileInfo(mv::qt_translation_file("de")).isFile()) GTEST_SKIP() << "no Qt translation installed";
  auto cancel = [] { return QCoreApplication::translate("QPlatformTheme", "Cancel"); };
  struct Case {
    const char* code;
    bool in_force;
    const char* cancel;
  };
  const Case cases[] = {
      {"de", true, "Abbrechen"}, {"en", false, "Cancel"}, {"de", true, "Abbrechen"}, {"xx", false, "Cancel"}};
  for (const Case& c : cases) {
    EXPECT_EQ(mv::apply_qt_language(c.code), c.in_force) << c.code;
    EXPECT_EQ(cancel(), QString(c.cancel)) << c.code;
  }
  mv::apply_qt_language("en");
}

}  // namespace
