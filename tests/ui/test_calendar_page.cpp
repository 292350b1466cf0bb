// The calendar page built with the stand-in shell: building it leaves the player as it
// was, each entry's button jumps to its own page, the task list with nothing to do,
// and the inner tab shown last.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QTabWidget>
#include <QTest>
#include <memory>
#include <string>
#include <vector>

#include "calendar_records.h"
#include "data/player.h"
#include "page_support.h"
#include "pages/calendar/calendar_cards.h"
#include "pages/calendar/calendar_tab.h"
#include "systems/gigs/calendar_view.h"
#include "systems/save/save_files.h"
#include "ui/qstr.h"
#include "ui/scroll_widget.h"

namespace {

using mv::CalendarCard;
using mvtest::calendar_application;
using mvtest::calendar_contract;
using mvtest::calendar_demo;
using mvtest::calendar_journey;
using mvtest::calendar_offer;
using mvtest::calendar_remix;

class CalendarPageTest : public mvtest::PageTest {
 protected:
  void SetUp() override {
    PageTest::SetUp();
    gs->current_week = 10;
  }
  mv::Player& player() { return *gs->current_player(); }
  // The page, laid out at a window's size with every row built.
  std::unique_ptr<mv::CalendarTab> page() {
    auto tab = std::make_unique<mv::CalendarTab>(ctx());
    tab->build();
    tab->resize(1200, 900);
    tab->show();
    for (auto* list : tab->findChildren<mv::ScrollWidget*>()) list->build_all_rows();
    QApplication::processEvents();
    return tab;
  }
  static std::vector<CalendarCard*> cards(QWidget* root, const char* list, const char* name) {
    std::vector<CalendarCard*> out;
    auto* scroll = root->findChild<mv::ScrollWidget*>(list);
    if (!scroll) return out;
    for (CalendarCard* c : scroll->findChildren<CalendarCard*>(name)) out.push_back(c);
    return out;
  }
  // Clicks a card's button as the player does; returns the page it asked for.
  std::string click(mv::CalendarTab& tab, CalendarCard* card, int tab_index) {
    tab.tabs()->setCurrentIndex(tab_index);
    QApplication::processEvents();
    const QRect r = card->button_rect();
    EXPECT_FALSE(r.isEmpty());
    const size_t before = shell.switches.size();
    QTest::mouseClick(card, Qt::LeftButton, Qt::NoModifier, r.center());
    if (shell.switches.size() != before + 1) return std::string();
    return shell.switches.back().tab_id;
  }
};

TEST_F(CalendarPageTest, BuildingThePageWritesNothingToThePlayer) {
  mv::Player& p = player();
  // A player whose travel fields were never added, with something on every list.
  p.current_city.reset();
  p.home_city.reset();
  p.city_history.reset();
  p.is_traveling.reset();
  mvtest::add_calendar_records(p, gs->current_week);
  p.active_remix = calendar_remix("Ferro", 12, "accepted");
  const mv::Json before = mv::build_save_document(*gs, nullptr, "kal")["players"];
  {
    auto tab = page();
    tab->tabs()->setCurrentIndex(1);
    QApplication::processEvents();
  }
  EXPECT_EQ(mv::build_save_document(*gs, nullptr, "kal")["players"], before);
  EXPECT_FALSE(p.current_city.has_value());
}

TEST_F(CalendarPageTest, EachGigJumpsByItsOwnTravelCheck) {
  mv::Player& p = player();
  // One week, three gigs: at home, away without a journey, away with one arriving in time.
  p.booking_offers = {calendar_offer("Kiezkeller", "berlin", 13, true, false),
                      calendar_offer("Warehouse", "paris", 13, true, true),
                      calendar_offer("Hafenklub", "hamburg", 13, true, true)};
  p.travel_plan = {calendar_journey("hamburg", 12)};
  // A journey arriving in the gig's own week comes too late for it.
  p.booking_offers.push_back(calendar_offer("Docks", "hamburg", 12, true, true));
  auto tab = page();
  std::vector<std::pair<std::string, std::string>> seen;  // venue, page
  for (CalendarCard* c : cards(tab.get(), "kal_agenda", "kal_entry")) {
    for (const char* venue : {"Kiezkeller", "Warehouse", "Hafenklub", "Docks"}) {
      const QStringList texts = c->texts();
      if (texts.size() > 1 && texts[1].startsWith(venue)) seen.emplace_back(venue, click(*tab, c, 0));
    }
  }
  const std::vector<std::pair<std::string, std::string>> want = {
      // The journey to Hamburg in week 12 keeps the player away from home in week 13, so the
      // home gig needs the way back as much as Paris needs a journey.
      {"Docks", "weltkarte"},
      {"Kiezkeller", "weltkarte"},
      {"Warehouse", "weltkarte"},
      {"Hafenklub", "booking"}};
  EXPECT_EQ(seen, want);
  for (const auto& s : shell.switches) {
    EXPECT_FALSE(s.force);
    EXPECT_FALSE(s.sub_tab.has_value());
  }
}

TEST_F(CalendarPageTest, TasksJumpToThePageOfTheirAction) {
  mv::Player& p = player();
  p.active_remix = calendar_remix("Ferro", 11, "accepted");
  p.booking_offers = {calendar_offer("Warehouse", "paris", 12, true, true),
                      calendar_offer("Kiezkeller", "berlin", 9, false, false)};
  mvtest::set_residencies(p, {calendar_contract("Docks", 400)}, {calendar_application("Tresor", "probeset")});
  p.label_demos = {calendar_demo("Tiefgrund", 12)};
  const mv::CalendarTasks want = mv::calendar_tasks(*gs, p);
  std::vector<std::string> tabs;
  for (const auto* list : {&want.urgent, &want.soon, &want.ongoing})
    for (const mv::CalendarTask& k : *list) tabs.push_back(k.tab);
  ASSERT_EQ(tabs, (std::vector<std::string>{"produktion", "resident", "weltkarte", "booking", "label", "resident"}));

  auto tab = page();
  const std::vector<CalendarCard*> shown = cards(tab.get(), "kal_tasks", "kal_task");
  ASSERT_EQ(shown.size(), tabs.size());
  for (size_t i = 0; i < shown.size(); ++i) EXPECT_EQ(click(*tab, shown[i], 1), tabs[i]) << i;
  // The section bars, in their order.
  QStringList sections;
  for (auto* bar : tab->findChild<mv::ScrollWidget*>("kal_tasks")->findChildren<mv::CalendarBar*>("kal_section"))
    sections << bar->texts();
  EXPECT_EQ(sections,
            (QStringList{mv::tq("kal_section_urgent"), mv::tq("kal_section_soon"), mv::tq("kal_section_ongoing")}));
}

TEST_F(CalendarPageTest, WithNothingToDoOnlyTheAllDoneLineAndTheYearlyEvents) {
  auto tab = page();
  auto* tasks = tab->findChild<mv::ScrollWidget*>("kal_tasks");
  ASSERT_NE(tasks, nullptr);
  EXPECT_NE(tasks->findChild<QLabel*>("kal_all_done"), nullptr);
  EXPECT_TRUE(tasks->findChildren<CalendarCard*>().isEmpty());
  EXPECT_TRUE(tasks->findChildren<mv::CalendarBar*>().isEmpty());
  auto* season = tab->findChild<mv::SeasonList*>("kal_season");
  ASSERT_NE(season, nullptr);
  EXPECT_EQ(season->texts().size(), 33);  // week, symbol and name of eleven events
  EXPECT_EQ(season->texts().front(), "W 1");
}

TEST_F(CalendarPageTest, TheCurrentWeekIsMarkedAndAResidencyFillsEveryWeek) {
  mvtest::set_residencies(player(), {calendar_contract("Docks", 400)});
  auto tab = page();
  const auto bars = tab->findChild<mv::ScrollWidget*>("kal_agenda")->findChildren<mv::CalendarBar*>("kal_week");
  ASSERT_EQ(bars.size(), 18);
  int marked = 0;
  for (const mv::CalendarBar* bar : bars) marked += bar->texts().front().startsWith(QStringLiteral("▶ "));
  EXPECT_EQ(marked, 1);
  EXPECT_TRUE(bars[1]->texts().front().startsWith(QStringLiteral("▶ ")));
  size_t residencies = 0;
  for (CalendarCard* c : cards(tab.get(), "kal_agenda", "kal_entry")) residencies += c->action() == "resident";
  EXPECT_EQ(residencies, 18u);
}

TEST_F(CalendarPageTest, TheInnerTabShownLastOpensAgain) {
  {
    auto tab = page();
    EXPECT_EQ(tab->tabs()->currentIndex(), 0);
    tab->tabs()->setCurrentIndex(1);
  }
  EXPECT_EQ(shell.sections["kalender"], "tasks");
  auto again = page();
  EXPECT_EQ(again->tabs()->currentIndex(), 1);
}

}  // namespace
