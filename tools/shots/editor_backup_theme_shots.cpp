// Pictures of the editor's theme page in German and English, inside the editor's own
// style sheet at the editor's size.
#include <gtest/gtest.h>

#include <QDialog>
#include <QDir>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <memory>

#include "base/lang.h"
#include "editor/editor_pages.h"
#include "shot_support.h"
#include "ui_support.h"

namespace {

class EditorThemeShots : public mvtest::UiTest {};

TEST_F(EditorThemeShots, ThemePageInBothLanguages) {
  const QString dir = mvtest::shot_folder();
  QDir().mkpath(dir);
  for (const char* lang : {"de", "en"}) {
    mv::load_language(lang);
    QDialog frame;
    frame.setStyleSheet(mv::editor::editor_style_sheet());
    auto* col = new QVBoxLayout(&frame);
    col->setContentsMargins(0, 0, 0, 0);
    col->addWidget(mv::editor::theme_page());
    frame.resize(1360, 760);
    frame.show();
    QCoreApplication::processEvents();
    EXPECT_TRUE(frame.grab().save(dir + "/editor_theme_" + lang + ".png"));
    // The font rows and the preview, at the end of the list.
    auto* scroll = frame.findChild<QScrollArea*>();
    ASSERT_NE(scroll, nullptr);
    scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
    QCoreApplication::processEvents();
    EXPECT_TRUE(frame.grab().save(dir + "/editor_theme_" + lang + "_end.png"));
  }
  mv::load_language("de");
}

}  // namespace
