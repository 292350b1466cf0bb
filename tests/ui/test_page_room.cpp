// The room the window gives its pages: at the window's own size each page of the
// late-career game fills the page area exactly, with no scroll bar around it, also a
// page of wrapped texts whose preferred height is larger than the room.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <memory>

#include "app/morvane_app.h"
#include "late_career.h"
#include "shell_support.h"
#include "systems/gigs/calendar.h"

namespace {

class PageRoomTest : public mvtest::ShellTest {};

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

}  // namespace
