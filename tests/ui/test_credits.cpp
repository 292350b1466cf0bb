// The credits dialog and the credits content the in-game page reuses.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTabWidget>
#include <QTest>
#include <vector>

#include "base/version.h"
#include "dialogs/credits_dialog.h"
#include "ui/qstr.h"
#include "ui_shell/credits_column.h"
#include "ui_shell/credits_content.h"
#include "ui_shell/music_credits.h"
#include "ui_support.h"

namespace {

class CreditsTest : public mvtest::UiTest {};

// What the column of the inner tab at `index` shows (nothing before it is filled).
QStringList column_texts(QTabWidget* tabs, int index) {
  const mv::CreditsColumn* column = mv::credits_column(tabs, index);
  return column ? column->texts() : QStringList{QStringLiteral("(no column)")};
}

TEST_F(CreditsTest, DialogHasFourTabsTheSongsAndCloses) {
  mv::CreditsDialog dlg;
  EXPECT_EQ(dlg.windowTitle(), QString("Credits & Impressum"));
  ASSERT_EQ(dlg.tabs->count(), 4);
  EXPECT_EQ(dlg.tabs->tabText(0), mv::tq("menu_credits"));
  EXPECT_EQ(dlg.tabs->tabText(1), mv::tq("credits_tab_disclaimer"));
  EXPECT_EQ(dlg.tabs->tabText(2), mv::tq("credits_tab_version"));
  EXPECT_EQ(dlg.tabs->tabText(3), mv::tq("credits_tab_thanks"));
  const QStringList texts = column_texts(dlg.tabs, 0);
  for (const mv::ShippedSong& s : mv::shipped_songs()) {
    EXPECT_TRUE(texts.contains(QString::fromUtf8("  ·  ") + mv::qs(s.title))) << s.title;
    EXPECT_TRUE(texts.contains(mv::qs(s.artist)));
  }
  EXPECT_TRUE(texts.contains(QString::fromUtf8("ENTWICKLUNG")));
  EXPECT_TRUE(texts.contains(QString::fromUtf8("TECHNOLOGIE & BIBLIOTHEKEN")));
  // A tab is filled when it is first opened; opened, each has its column.
  for (int i = 1; i < dlg.tabs->count(); ++i) {
    EXPECT_TRUE(column_texts(dlg.tabs, i).isEmpty()) << i;
    dlg.tabs->setCurrentIndex(i);
    EXPECT_FALSE(column_texts(dlg.tabs, i).isEmpty()) << i;
  }
  // The version tab names the version; the first tab links to the developer.
  EXPECT_TRUE(column_texts(dlg.tabs, 2).contains(mv::qs(mv::get_version_full())));
  EXPECT_TRUE(mv::credits_column(dlg.tabs, 0)->link_texts().contains(mv::tq("credits_dev_link")));

  dlg.show();
  dlg.close_btn->click();
  EXPECT_FALSE(dlg.isVisible());
  EXPECT_EQ(dlg.result(), QDialog::Accepted);
}

TEST_F(CreditsTest, PageLookHasItsOwnFirstTabAndTheSourceLink) {
  std::unique_ptr<QTabWidget> tabs(mv::make_credits_tabs(mv::CreditsLook::Page));
  ASSERT_EQ(tabs->count(), 4);
  EXPECT_EQ(tabs->tabText(0), mv::tq("credits_tab_credits"));
  const QStringList texts = column_texts(tabs.get(), 0);
  for (const mv::ShippedSong& s : mv::shipped_songs())
    EXPECT_TRUE(texts.contains(QString::fromUtf8("  ·  ") + mv::qs(s.title)));
  // Every technology the game is built with, in both looks.
  std::unique_ptr<QTabWidget> dialog_tabs(mv::make_credits_tabs(mv::CreditsLook::Dialog));
  for (const char* tech : {"TagLib", "libzip", "FFmpeg"}) {
    EXPECT_TRUE(texts.contains(tech)) << tech;
    EXPECT_TRUE(column_texts(dialog_tabs.get(), 0).contains(tech)) << tech;
  }
  tabs->setCurrentIndex(1);
  const mv::CreditsColumn* disclaimer = mv::credits_column(tabs.get(), 1);
  ASSERT_NE(disclaimer, nullptr);
  const int source = static_cast<int>(disclaimer->link_texts().indexOf(mv::tq("credits_source_link")));
  ASSERT_GE(source, 0);
  EXPECT_EQ(disclaimer->link_url(source), mv::credits_source_url());
}

// The painted links answer the mouse as the link buttons did: a click released on the
// link it was pressed on opens its address, a click beside it or moved off it nothing.
TEST_F(CreditsTest, ALinkOpensOnAClickReleasedOnIt) {
  std::unique_ptr<QTabWidget> tabs(mv::make_credits_tabs(mv::CreditsLook::Page));
  tabs->resize(900, 700);
  tabs->show();
  QCoreApplication::processEvents();
  mv::CreditsColumn* column = mv::credits_column(tabs.get(), 0);
  ASSERT_NE(column, nullptr);
  column->open_links = false;
  std::vector<QUrl> opened;
  QObject::connect(column, &mv::CreditsColumn::link_clicked, [&](const QUrl& url) { opened.push_back(url); });
  const QRect link = column->link_rect(0);
  ASSERT_FALSE(link.isEmpty());
  struct Case {
    QPoint press, release;
    bool opens;
  };
  const QPoint beside(link.right() + 40, link.center().y());
  for (const Case& c :
       {Case{link.center(), link.center(), true}, Case{beside, beside, false}, Case{link.center(), beside, false}}) {
    opened.clear();
    QTest::mousePress(column, Qt::LeftButton, {}, c.press);
    QTest::mouseRelease(column, Qt::LeftButton, {}, c.release);
    ASSERT_EQ(opened.size(), c.opens ? 1u : 0u) << c.press.x() << "," << c.press.y();
    if (c.opens) {
      EXPECT_EQ(opened[0], column->link_url(0));
    }
  }
  EXPECT_EQ(column->link_url(0), mv::credits_dev_url());
}

}  // namespace
