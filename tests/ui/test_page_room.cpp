// The room the window gives its pages: at the window's own size each page of the
// late-career game fills the page area exactly, with no scroll bar around it, also a
// page of wrapped texts whose preferred height is larger than the room; the window a
// 1280x800 screen gets shows every page whole without an outer scroll bar; and a page
// opened after another one was scrolled starts at its top.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <memory>
#include <string>

#include "app/shell/morvane_app.h"
#include "data/player.h"
#include "late_career.h"
#include "pages/page_table.h"
#include "shell_support.h"
#include "systems/gigs/calendar.h"
#include "systems/world/tour_actions.h"
#include "ui_shell/startup.h"

namespace {

class PageRoomTest : public mvtest::ShellTest {
 protected:
  void TearDown() override {
    mv::available_area_override().reset();
    ShellTest::TearDown();
  }
  // A window of the late-career game, sized and placed as the game starts it on a
  // screen whose available area is `area`.
  std::unique_ptr<mv::MorvaneApp> window_on(const QRect& area) {
    mv::available_area_override() = area;
    auto w = std::make_unique<mv::MorvaneApp>();
    w->set_game(mvtest::late_career_game(), std::make_unique<mv::GameCalendar>(1));
    w->set_bars_visible(true);
    w->tutorial().active = false;
    w->setGeometry(mv::main_window_geometry(mv::screen_available_area(w.get()), mv::window_frame_margins(w.get())));
    w->show();
    QCoreApplication::processEvents();
    return w;
  }
  static void open(mv::MorvaneApp& w, const std::string& page) {
    w.switch_tab(page, true);
    settle();
  }
  static void settle() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
  }
  // Whether the page area shows its page whole: no outer scroll bar, and the page's
  // least size within the area.
  static void expect_fits(mv::MorvaneApp& w, const std::string& what) {
    QScrollArea* area = w.page_scroll();
    EXPECT_EQ(area->verticalScrollBar()->maximum(), 0) << what;
    EXPECT_EQ(area->horizontalScrollBar()->maximum(), 0) << what;
    EXPECT_FALSE(area->verticalScrollBar()->isVisible()) << what;
    QWidget* page = w.stack()->currentWidget();
    ASSERT_NE(page, nullptr) << what;
    EXPECT_EQ(page->size(), area->viewport()->size()) << what;
    const QSize least = page->minimumSizeHint();
    EXPECT_LE(least.height(), area->viewport()->height()) << what;
    EXPECT_LE(least.width(), area->viewport()->width()) << what;
  }
};

TEST_F(PageRoomTest, EveryPageFillsTheRoomOfAFullSizeWindowWithoutScrolling) {
  mv::MorvaneApp w;
  w.set_game(mvtest::late_career_game(), std::make_unique<mv::GameCalendar>(1));
  w.set_bars_visible(true);
  w.tutorial().active = false;
  w.resize(1280, 800);
  w.show();
  // The press page's articles wrap: their preferred height is more than the room.
  for (const char* page : {"presse", "dashboard", "booking", "set", "settings", "credits"}) {
    w.switch_tab(page, true);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    QScrollArea* area = w.page_scroll();
    EXPECT_EQ(area->verticalScrollBar()->maximum(), 0) << page;
    EXPECT_EQ(area->horizontalScrollBar()->maximum(), 0) << page;
    EXPECT_EQ(w.stack()->currentWidget()->size(), area->viewport()->size()) << page;
  }
}

// The window a 1280x800 screen gets is 704 px high: every page of the table fits it
// whole, and so does each inner page of the pages that host others.
TEST_F(PageRoomTest, EveryPageFitsTheWindowOfA1280x800Screen) {
  auto w = window_on(QRect(0, 0, 1280, 800));
  ASSERT_EQ(w->height(), 704);
  for (const mv::PageRow& row : mv::page_table()) {
    open(*w, row.id);
    expect_fits(*w, row.id);
    // Inner tabs (the studio's, the finance page's) and inner page stacks (the shop's).
    QWidget* page = w->stack()->currentWidget();
    if (!page) continue;
    QList<QPointer<QTabWidget>> hosts;
    for (QTabWidget* tabs : page->findChildren<QTabWidget*>()) hosts << tabs;
    for (const QPointer<QTabWidget>& tabs : hosts) {
      for (int i = 0; tabs && i < tabs->count(); ++i) {
        if (!tabs->isTabEnabled(i)) continue;
        tabs->setCurrentIndex(i);
        settle();
        expect_fits(*w, std::string(row.id) + " / tab " + std::to_string(i));
      }
    }
    QList<QPointer<QTabBar>> bars;
    for (QTabBar* bar : page->findChildren<QTabBar*>())
      if (!qobject_cast<QTabWidget*>(bar->parentWidget())) bars << bar;
    for (const QPointer<QTabBar>& bar : bars) {
      for (int i = 0; bar && i < bar->count(); ++i) {
        if (!bar->isTabEnabled(i)) continue;
        bar->setCurrentIndex(i);
        settle();
        expect_fits(*w, std::string(row.id) + " / bar " + std::to_string(i));
      }
    }
  }
  // The running tour ends in its abort button.
  mv::Player& p = *w->current_player();
  p.booking_offers.clear();
  p.active_tour.reset();
  p.stage = 4;
  ASSERT_TRUE(mv::book_tour(*w->gs(), p, "world").ok);
  open(*w, "tour");
  expect_fits(*w, "running tour");
}

// A page opened after another was scrolled starts at its top; rebuilding the same page
// (after an action on it) keeps the place the player had.
TEST_F(PageRoomTest, ANewPageOpensAtItsTopAndARefreshKeepsItsPlace) {
  // A screen lower than the window's minimum: the page area scrolls.
  auto w = window_on(QRect(0, 0, 1024, 600));
  QScrollBar* bar = w->page_scroll()->verticalScrollBar();
  open(*w, "shop");
  ASSERT_GT(bar->maximum(), 0);
  EXPECT_EQ(bar->value(), 0) << "a page opens at its top";
  bar->setValue(bar->maximum());
  w->refresh_page();
  settle();
  EXPECT_EQ(bar->value(), bar->maximum()) << "a rebuild keeps the place";
  for (const char* page : {"finanzen", "shop", "produktion"}) {
    bar->setValue(bar->maximum());
    open(*w, page);
    EXPECT_EQ(bar->value(), 0) << page;
  }
}

}  // namespace
