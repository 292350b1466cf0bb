// The credits dialog and the credits content the in-game page reuses.
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

#include "app/credits_content.h"
#include "app/music_credits.h"
#include "app/qstr.h"
#include "base/version.h"
#include "dialogs/credits_dialog.h"
#include "ui_support.h"

namespace {

class CreditsTest : public mvtest::UiTest {};

QStringList label_texts(QWidget* w) {
  QStringList out;
  for (QLabel* l : w->findChildren<QLabel*>()) out << l->text();
  return out;
}

TEST_F(CreditsTest, DialogHasFourTabsTheSongsAndCloses) {
  mv::CreditsDialog dlg;
  EXPECT_EQ(dlg.windowTitle(), QString("Credits & Impressum"));
  ASSERT_EQ(dlg.tabs->count(), 4);
  EXPECT_EQ(dlg.tabs->tabText(0), mv::tq("menu_credits"));
  EXPECT_EQ(dlg.tabs->tabText(1), mv::tq("credits_tab_disclaimer"));
  EXPECT_EQ(dlg.tabs->tabText(2), mv::tq("credits_tab_version"));
  EXPECT_EQ(dlg.tabs->tabText(3), mv::tq("credits_tab_thanks"));
  const QStringList texts = label_texts(dlg.tabs->widget(0));
  for (const mv::ShippedSong& s : mv::shipped_songs()) {
    EXPECT_TRUE(texts.contains(QString::fromUtf8("  ·  ") + mv::qs(s.title))) << s.title;
    EXPECT_TRUE(texts.contains(mv::qs(s.artist)));
  }
  EXPECT_TRUE(texts.contains(QString::fromUtf8("ENTWICKLUNG")));
  EXPECT_TRUE(texts.contains(QString::fromUtf8("TECHNOLOGIE & BIBLIOTHEKEN")));
  // A tab is filled when it is first opened; opened, each has its column.
  for (int i = 1; i < dlg.tabs->count(); ++i) {
    EXPECT_TRUE(label_texts(dlg.tabs->widget(i)).isEmpty()) << i;
    dlg.tabs->setCurrentIndex(i);
    EXPECT_FALSE(label_texts(dlg.tabs->widget(i)).isEmpty()) << i;
  }
  // Everything is plain text, and the version tab names the version.
  for (QLabel* l : dlg.findChildren<QLabel*>()) EXPECT_EQ(l->textFormat(), Qt::PlainText) << l->text().toStdString();
  EXPECT_TRUE(label_texts(dlg.tabs->widget(2)).contains(mv::qs(mv::get_version_full())));
  EXPECT_FALSE(dlg.tabs->widget(0)->findChildren<QPushButton*>().isEmpty());  // link buttons

  dlg.show();
  dlg.close_btn->click();
  EXPECT_FALSE(dlg.isVisible());
  EXPECT_EQ(dlg.result(), QDialog::Accepted);
}

TEST_F(CreditsTest, PageLookHasItsOwnFirstTabAndTheSourceLink) {
  std::unique_ptr<QTabWidget> tabs(mv::make_credits_tabs(mv::CreditsLook::Page));
  ASSERT_EQ(tabs->count(), 4);
  EXPECT_EQ(tabs->tabText(0), mv::tq("credits_tab_credits"));
  const QStringList texts = label_texts(tabs->widget(0));
  for (const mv::ShippedSong& s : mv::shipped_songs())
    EXPECT_TRUE(texts.contains(QString::fromUtf8("  ·  ") + mv::qs(s.title)));
  // Every technology the game is built with, in both looks.
  std::unique_ptr<QTabWidget> dialog_tabs(mv::make_credits_tabs(mv::CreditsLook::Dialog));
  for (const char* tech : {"TagLib", "libzip", "FFmpeg"}) {
    EXPECT_TRUE(texts.contains(tech)) << tech;
    EXPECT_TRUE(label_texts(dialog_tabs->widget(0)).contains(tech)) << tech;
  }
  bool source_link = false;
  tabs->setCurrentIndex(1);
  for (QPushButton* b : tabs->widget(1)->findChildren<QPushButton*>())
    source_link = source_link || b->text() == mv::tq("credits_source_link");
  EXPECT_TRUE(source_link);
}

}  // namespace
