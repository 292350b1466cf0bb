// The events page built with the stand-in shell: the figures and buttons of the
// format cards following the support drop-down at once, a booking with an act that
// pays for both, a cancel that asks first and names the fee actually taken, the
// planned and played cards, and a build that leaves the player as it was.
#include <gtest/gtest.h>

#include <QDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <memory>
#include <string>
#include <vector>

#include "base/format.h"
#include "base/lang.h"
#include "data/player.h"
#include "dialogs/modal_runner.h"
#include "page_support.h"
#include "pages/common/line_card.h"
#include "pages/events/events_tab.h"
#include "systems/gigs/events_view.h"
#include "systems/gigs/own_event_actions.h"
#include "systems/gigs/own_events.h"
#include "systems/save/record_fields.h"
#include "ui/chooser.h"
#include "ui/qstr.h"
#include "ui/scroll_widget.h"

namespace {

// Drives the events page through its widgets and checks the player, the shell's recorded messages
// and the cards. page() builds a tab with all its rows, the static helpers find cards by object
// name and format id, and emitted button signals stand for clicks. A built tab is not expected to
// show a booking or cancellation by itself: the action asks the shell for a refresh, which is only
// counted here, so tests call page() again to see the new state.
class EventsPageTest : public mvtest::PageTest {
 protected:
  void TearDown() override {
    // The runner set by answer_with() refers to local variables of the test, so it must be gone
    // once the test has ended.
    mv::set_modal_runner({});
    mv::load_language("de");
    PageTest::TearDown();
  }
  mv::Player& p() { return *gs->current_player(); }
  std::unique_ptr<mv::EventsTab> page() {
    auto tab = std::make_unique<mv::EventsTab>(ctx());
    tab->build();
    // All rows are built at once so that searches for child widgets find each card.
    for (auto* list : tab->findChildren<mv::ScrollWidget*>()) list->build_all_rows();
    return tab;
  }
  // Gives null for an id that has no card; the helpers below use the result directly, so they need
  // the id of a format on the page.
  static mv::LineCard* format_card(QWidget* tab, const char* id) {
    for (mv::LineCard* c : tab->findChildren<mv::LineCard*>("events_format"))
      if (c->property("format_id").toString() == id) return c;
    return nullptr;
  }
  // The card's third line: the break-even.
  static QString break_even(QWidget* tab, const char* id) { return format_card(tab, id)->lines()[2][0].text; }
  static bool bookable(QWidget* tab, const char* id) { return !format_card(tab, id)->button_refused(0); }
  static QString line_text(mv::LineCard* card, size_t line, size_t part = 0) { return card->lines()[line][part].text; }
  // Picks by the entry's data, which is the act's name; an empty name is the entry for no support
  // act.
  static void choose(QWidget* tab, const char* act) {
    auto* box = tab->findChild<mv::Chooser*>("events_support");
    box->setCurrentIndex(box->findData(QString(act)));
  }
  // Answers the next questions with `yes` and counts them.
  void answer_with(const bool& yes, int& asked) {
    // Both variables are captured by reference: a test can change its answer between two
    // questions, and both must outlive the runner.
    mv::set_modal_runner([&yes, &asked](QDialog& d) {
      ++asked;
      auto* box = qobject_cast<QMessageBox*>(&d);
      EXPECT_NE(box, nullptr);
      // EXPECT_NE records a failure but carries on, so a dialog of another type has to be left
      // here before it is used.
      if (!box) return d.result();
      box->findChild<QPushButton*>(yes ? "confirm_yes" : "confirm_no")->click();
      return d.result();
    });
  }
};

TEST_F(EventsPageTest, FiguresAndTheBookButtonFollowTheSupportActAtOnce) {
  p().stage = 1;
  p().money = 600;  // the rave's venue (500), not with the scene DJ (400) on top
  for (const char* lang : {"de", "en"}) {
    mv::load_language(lang);
    auto tab = page();
    EXPECT_EQ(tab->findChildren<QWidget*>("events_format").size(), 3) << lang;
    auto be = [](int n, double profit) {
      return mv::tq("events_breakeven", {{"be", mv::fmt_count(n)}, {"profit", mv::fmt_money(profit)}});
    };
    EXPECT_EQ(break_even(tab.get(), "rave"), be(41, 4300)) << lang;
    EXPECT_TRUE(bookable(tab.get(), "rave"));

    // The act adds 400 to the cost, so the profit drops from 4300 to 3900 and the break-even rises
    // from 41 to 75. The rave now needs 900 and the player has 600.
    choose(tab.get(), "SCENE DJ");
    EXPECT_EQ(tab->support_act(), "SCENE DJ");
    EXPECT_EQ(break_even(tab.get(), "rave"), be(75, 3900)) << lang;
    EXPECT_FALSE(bookable(tab.get(), "rave"));
    EXPECT_EQ(format_card(tab.get(), "rave")->button_refusal(0), mv::tq("shop_no_money"));
    EXPECT_TRUE(format_card(tab.get(), "rave")->texts().contains(mv::tq("shop_no_money")));
    EXPECT_TRUE(bookable(tab.get(), "house_party"));  // 100 + 400

    // Going back to no act has to restore the figures and clear the refusal on the same page,
    // without a rebuild.
    choose(tab.get(), "");
    EXPECT_EQ(break_even(tab.get(), "rave"), be(41, 4300)) << lang;
    EXPECT_TRUE(bookable(tab.get(), "rave"));
    EXPECT_TRUE(format_card(tab.get(), "rave")->button_refusal(0).isEmpty());
  }
}

TEST_F(EventsPageTest, BookingWithAnActPaysForBothAndRebuilds) {
  p().stage = 1;
  p().money = 700;
  gs->current_week = 10;
  auto tab = page();
  choose(tab.get(), "LOCAL OPENER");
  emit format_card(tab.get(), "rave")->button_clicked(0);
  ASSERT_EQ(p().planned_events.size(), 1u);
  // The venue's 500 and the opener's 100 are taken together: 700 - 600 = 100.
  EXPECT_DOUBLE_EQ(p().money, 100);
  EXPECT_EQ(p().planned_events[0].support_act->name, "LOCAL OPENER");
  ASSERT_FALSE(shell.lines.empty());
  EXPECT_EQ(shell.lines.back().tone, mv::Tone::Green);
  EXPECT_EQ(shell.lines.back().text,
            mv::tq("event_booked_msg",
                   {{"name", "WAREHOUSE RAVE + LOCAL OPENER"}, {"total", mv::fmt_money(600)}, {"week", 12}}));
  EXPECT_EQ(shell.topbar_updates, 1);
  EXPECT_EQ(shell.refreshes, 1);

  // The rebuilt page lists it as planned, two weeks ahead, with its break-even.
  tab = page();
  // The planned card's title is the format alone, while the booking message also names the act.
  const QList<mv::LineCard*> planned = tab->findChildren<mv::LineCard*>("events_planned");
  ASSERT_EQ(planned.size(), 1);
  EXPECT_EQ(line_text(planned[0], 0), "WAREHOUSE RAVE");
  // Booked in week 10 for week 12, so two weeks are left. The break-even of 50 lies above the 41
  // without an act because the opener's fee is included.
  EXPECT_EQ(line_text(planned[0], 1), mv::qs(mv::fmt_plural("event_weeks_left", 2, {{"w", 12}, {"be", "50"}})));
}

TEST_F(EventsPageTest, CancellingAsksFirstAndNamesTheFeeActuallyTaken) {
  struct Case {
    double money;
    double taken;
  };
  // The full fee is 2500, but no more is taken than the player has, and nothing from a negative
  // balance: 1000 gives 1000, -300 gives 0 and 9000 gives 2500.
  for (const Case& c : std::vector<Case>{{1000, 1000}, {-300, 0}, {9000, 2500}}) {
    SCOPED_TRACE(c.money);
    // A new planned event for each case, since the previous round left its event cancelled.
    p().planned_events = {
        mv::make_planned_event("open_air", p(), gs->current_week, std::nullopt, std::string("House"))};
    p().money = c.money;
    shell.lines.clear();
    shell.topbar_updates = shell.refreshes = 0;
    // Starts as a refusal and is switched to yes below, so one card is clicked through both
    // answers.
    bool yes = false;
    int asked = 0;
    answer_with(yes, asked);
    auto tab = page();
    auto* cancel = tab->findChild<mv::LineCard*>("events_planned");
    ASSERT_NE(cancel, nullptr);
    EXPECT_FALSE(cancel->button_refused(0));
    emit cancel->button_clicked(0);
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(p().planned_events[0].is_planned());  // the player said no
    EXPECT_DOUBLE_EQ(p().money, c.money);
    EXPECT_TRUE(shell.lines.empty());

    yes = true;
    // The same card is used again: a refused question must leave its button working.
    emit cancel->button_clicked(0);
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(p().planned_events[0].status, mv::EVENT_CANCELLED);
    EXPECT_DOUBLE_EQ(p().money, c.money - c.taken);
    ASSERT_EQ(shell.lines.size(), 1u);
    EXPECT_EQ(shell.lines.back().tone, mv::Tone::Yellow);
    EXPECT_EQ(shell.lines.back().text,
              mv::tq("event_cancelled_msg", {{"name", "OPEN AIR FESTIVAL"}, {"fee", mv::fmt_money(c.taken)}}));
    // One update after two clicks, so the refusal caused none.
    EXPECT_EQ(shell.topbar_updates, 1);
    EXPECT_EQ(shell.refreshes, 1);
    // Looked for on a newly built page, where a cancelled event no longer counts as planned.
    EXPECT_TRUE(page()->findChildren<QWidget*>("events_planned").isEmpty());
  }
}

TEST_F(EventsPageTest, PlayedEventsShowTheLastThreeAndTheBuildChangesNothing) {
  p().stage = 4;
  p().money = 50000;
  // Five nights, two more than the page shows, with a different result for each of the three
  // newest.
  const std::vector<std::pair<std::string, double>> nights = {
      {"GREAT", 500}, {"OK", 20}, {"WEAK", -80}, {"PROBLEM", -300}, {"GREAT", 900}};
  for (size_t i = 0; i < nights.size(); ++i) {
    // Made as a planned event and then turned into a played one by overwriting its status, result
    // and profit.
    mv::PlannedEvent e = mv::make_planned_event("club_night", p(), 1, std::nullopt, std::string("House"));
    e.name = "NIGHT " + std::to_string(i);
    e.status = mv::EVENT_PLAYED;
    e.result = nights[i].first;
    e.profit = nights[i].second;
    p().planned_events.push_back(e);
  }
  // One event that is still planned, with a support act, so both kinds of card appear together.
  p().planned_events.push_back(
      mv::make_planned_event("festival", p(), gs->current_week, mv::SUPPORT_ACTS()[3], std::string("House")));
  // The whole saved form of the player is compared at the end, so a change to any saved field by
  // building the page or choosing an act would show.
  const mv::Json before = mv::save_detail::player_to_save(*gs, p());
  for (const char* lang : {"de", "en"}) {
    mv::load_language(lang);
    auto tab = page();
    choose(tab.get(), "NATIONAL ACT");
    const QList<mv::LineCard*> played = tab->findChildren<mv::LineCard*>("events_played");
    ASSERT_EQ(played.size(), 3) << lang;
    // Newest first: the list is read from its end, so nights 4, 3 and 2 appear while 1 and 0 drop
    // out.
    const std::vector<std::pair<QString, QString>> want = {
        {"NIGHT 4", mv::tq("event_result_great")},
        {"NIGHT 3", mv::tq("event_result_problem")},
        {"NIGHT 2", mv::tq("event_result_weak")},
    };
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(line_text(played[i], 0, 0), want[i].first) << lang;
      EXPECT_EQ(line_text(played[i], 0, 1), want[i].second) << lang;
    }
    EXPECT_EQ(line_text(played[0], 0, 2), mv::qs(mv::fmt_money_change(900)));
    EXPECT_EQ(tab->findChildren<QWidget*>("events_planned").size(), 1);
    // Stage 4 offers five formats, against three at stage 1 in the first test.
    EXPECT_EQ(tab->findChildren<QWidget*>("events_format").size(), 5);
    EXPECT_EQ(tab->findChild<QLabel*>("events_header")->text(),
              mv::tq("capital_stage", {{"money", mv::fmt_money(50000)}, {"stage", "INTERNATIONAL"}}));
  }
  EXPECT_EQ(mv::save_detail::player_to_save(*gs, p()), before);
  EXPECT_TRUE(shell.lines.empty());
}

}  // namespace
