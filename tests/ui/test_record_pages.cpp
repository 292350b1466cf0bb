// The tour, score and achievements pages built with the stand-in shell: the templates a
// stage opens, a booking that turns the page into the running tour, an abort that asks
// first and then shows the lower standing in the top bar, a tour without stops, the
// ranking's cards, and the achievements' count, next goal and list.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <memory>
#include <set>
#include <string>

#include "base/format.h"
#include "base/lang.h"
#include "data/player.h"
#include "data/stage_names.h"
#include "dialogs/modal_runner.h"
#include "page_support.h"
#include "pages/achievements/achievements_tab.h"
#include "pages/score/score_tab.h"
#include "pages/tour/tour_tab.h"
#include "systems/career/achievements.h"
#include "systems/career/standings.h"
#include "systems/world/tour_actions.h"
#include "systems/world/tour_view.h"
#include "systems/world/tours.h"
#include "ui/kit.h"
#include "ui/painted_rows.h"
#include "ui/qstr.h"
#include "ui/scroll_widget.h"

namespace {

// The texts `root` and the widgets under it paint.
QStringList painted(QWidget* root) {
  QStringList out;
  QList<QWidget*> all = root->findChildren<QWidget*>();
  all.prepend(root);
  for (QWidget* w : all)
    if (const auto* src = dynamic_cast<const mv::kit::TextSource*>(w)) out << src->texts();
  return out;
}

class RecordPagesTest : public mvtest::PageTest {
 protected:
  void TearDown() override {
    mv::set_modal_runner({});
    mv::load_language("de");
    PageTest::TearDown();
  }
  mv::Player& p() { return *gs->current_player(); }
  template <class Page>
  std::unique_ptr<Page> page() {
    auto tab = std::make_unique<Page>(ctx());
    tab->build();
    for (auto* list : tab->template findChildren<mv::ScrollWidget*>()) list->build_all_rows();
    return tab;
  }
  // Answers the next questions with `yes` and counts them.
  void answer_with(const bool& yes, int& asked) {
    mv::set_modal_runner([&yes, &asked](QDialog& d) {
      ++asked;
      auto* box = qobject_cast<QMessageBox*>(&d);
      EXPECT_NE(box, nullptr);
      if (!box) return d.result();
      box->findChild<QPushButton*>(yes ? "confirm_yes" : "confirm_no")->click();
      return d.result();
    });
  }
};

TEST_F(RecordPagesTest, TheStageOpensTemplatesAndABookingShowsTheRunningTour) {
  for (const char* lang : {"de", "en"}) {
    mv::load_language(lang);
    p().stage = 0;
    auto tab = page<mv::TourTab>();
    const QList<QWidget*> cards = tab->findChildren<QWidget*>("tour_card");
    ASSERT_EQ(cards.size(), 5) << lang;
    std::set<QString> open;
    for (QWidget* c : cards)
      if (c->property("tourcard").toString() == "open") open.insert(c->property("tour_id").toString());
    EXPECT_EQ(open, std::set<QString>{"weekend"}) << lang;
    EXPECT_EQ(tab->findChildren<QPushButton*>("tour_book").size(), 1);
    const QList<QLabel*> locked = tab->findChildren<QLabel*>("tour_locked");
    ASSERT_EQ(locked.size(), 4);
    EXPECT_EQ(locked.back()->text(), mv::tq("tour_locked_stage", {{"stage", mv::stage_display_name(4)}}));
    EXPECT_EQ(tab->findChild<QLabel*>("tour_none")->text(), mv::tq("tour_no_active"));

    p().stage = 4;
    tab = page<mv::TourTab>();
    EXPECT_EQ(tab->findChildren<QPushButton*>("tour_book").size(), 5) << lang;
    EXPECT_TRUE(tab->findChildren<QLabel*>("tour_locked").isEmpty());
  }

  // Booking the world tour: a green line, the page rebuilt, then the running view.
  auto tab = page<mv::TourTab>();
  QPushButton* world = nullptr;
  for (QWidget* c : tab->findChildren<QWidget*>("tour_card"))
    if (c->property("tour_id").toString() == "world") world = c->findChild<QPushButton*>("tour_book");
  ASSERT_NE(world, nullptr);
  world->click();
  ASSERT_TRUE(mv::on_tour(p()));
  EXPECT_EQ(shell.refreshes, 1);
  ASSERT_FALSE(shell.lines.empty());
  EXPECT_EQ(shell.lines.back().tone, mv::Tone::Green);
  EXPECT_EQ(shell.lines.back().text, mv::tq("tour_booked_msg", {{"name", mv::t("tour_world")}, {"stops", 20}}));

  tab = page<mv::TourTab>();
  EXPECT_TRUE(tab->findChildren<QWidget*>("tour_card").isEmpty());
  EXPECT_EQ(tab->findChild<QLabel*>("tour_name")->text(), mv::tq("tour_world"));
  const auto view = mv::running_tour_view(p());
  ASSERT_TRUE(view);
  EXPECT_EQ(tab->findChild<QLabel*>("tour_stats")->text(), mv::qs(view->stats));
  auto* stops = tab->findChild<mv::PairList*>("tour_stops");
  ASSERT_NE(stops, nullptr);
  ASSERT_EQ(stops->rows().size(), 20u);
  EXPECT_EQ(stops->rows().front().left.text, mv::qs(view->stops.front().text));
  EXPECT_DOUBLE_EQ(tab->findChild<mv::RatioBar*>("tour_progress")->fraction(), 0.0);
  EXPECT_NE(tab->findChild<QPushButton*>("tour_abort"), nullptr);
}

// A tour over a booked gig is refused: the button looks refused and says why on
// hover, and a click tells it in the footer instead of doing nothing.
TEST_F(RecordPagesTest, ARefusedBookingSaysWhyInTheFooterWhenClicked) {
  for (const char* lang : {"de", "en"}) {
    mv::load_language(lang);
    p().stage = 1;
    p().active_tour.reset();
    mv::BookingOffer gig;
    gig.id = "club_gig";
    gig.venue_name = "Tresor";
    gig.week = gs->current_week + 1;
    gig.accepted = true;
    p().booking_offers = {gig};
    shell.lines.clear();
    shell.refreshes = 0;
    const QString why = mv::tq("tour_gig_conflict", {{"venue", "Tresor"}, {"week", gig.week}});

    auto tab = page<mv::TourTab>();
    QPushButton* weekend = nullptr;
    for (QWidget* c : tab->findChildren<QWidget*>("tour_card"))
      if (c->property("tour_id").toString() == "weekend") weekend = c->findChild<QPushButton*>("tour_book");
    ASSERT_NE(weekend, nullptr) << lang;
    EXPECT_TRUE(weekend->property("refused").toBool()) << lang;
    EXPECT_EQ(weekend->toolTip(), why) << lang;
    weekend->click();
    EXPECT_FALSE(mv::on_tour(p())) << lang;
    EXPECT_EQ(shell.refreshes, 0) << lang;
    ASSERT_EQ(shell.lines.size(), 1u) << lang;
    EXPECT_EQ(shell.lines.back().text, why) << lang;
    EXPECT_EQ(shell.lines.back().tone, mv::Tone::Red) << lang;
  }
}

TEST_F(RecordPagesTest, AnAbortAsksFirstThenCostsReputationAndRefreshesTheTopBar) {
  p().stage = 1;
  ASSERT_TRUE(mv::book_tour(*gs, p(), "regional").ok);
  p().reputation = 6;
  p().money = 750;
  bool yes = false;
  int asked = 0;
  answer_with(yes, asked);

  auto tab = page<mv::TourTab>();
  auto* abort_btn = tab->findChild<QPushButton*>("tour_abort");
  ASSERT_NE(abort_btn, nullptr);
  abort_btn->click();
  EXPECT_EQ(asked, 1);
  EXPECT_TRUE(mv::on_tour(p()));  // kept: the player said no
  EXPECT_DOUBLE_EQ(p().reputation, 6);
  EXPECT_EQ(shell.refreshes, 0);
  EXPECT_EQ(shell.topbar_updates, 0);

  yes = true;
  abort_btn->click();
  EXPECT_EQ(asked, 2);
  EXPECT_FALSE(p().active_tour);
  EXPECT_DOUBLE_EQ(p().reputation, 0);
  EXPECT_DOUBLE_EQ(p().money, 750);
  ASSERT_FALSE(shell.lines.empty());
  EXPECT_EQ(shell.lines.back().text, mv::tq("tour_cancelled"));
  EXPECT_EQ(shell.lines.back().tone, mv::Tone::Red);
  EXPECT_EQ(shell.topbar_updates, 1);  // the lower standing shows at once
  EXPECT_EQ(shell.refreshes, 1);
  tab = page<mv::TourTab>();
  EXPECT_EQ(tab->findChildren<QWidget*>("tour_card").size(), 5);
}

TEST_F(RecordPagesTest, ATourWithoutStopsShowsNoneOfNoneAndAnEmptyBar) {
  mv::Tour tour;
  tour.name = "Leere Tour";
  tour.end_week = gs->current_week + 2;
  p().active_tour = tour;
  auto tab = page<mv::TourTab>();
  EXPECT_EQ(tab->findChild<QLabel*>("tour_name")->text(), "Leere Tour");
  EXPECT_EQ(tab->findChild<QLabel*>("tour_stats")->text(), mv::qs(mv::running_tour_view(p())->stats));
  EXPECT_TRUE(tab->findChild<mv::PairList*>("tour_stops")->rows().empty());
  EXPECT_DOUBLE_EQ(tab->findChild<mv::RatioBar*>("tour_progress")->fraction(), 0.0);
}

TEST_F(RecordPagesTest, TheScorePageRanksByFansAndMarksThePlayer) {
  auto set_fans = [](mv::Player& pl, int64_t fans) {
    pl.fans_local = fans;
    pl.fans_social = pl.fans_streaming = pl.fans_festival = 0;
  };
  set_fans(p(), 9000);
  for (const char* name : {"BETA", "ALPHA"}) {
    gs->players.push_back(std::make_unique<mv::Player>(name, "#00C0FF", false));
    set_fans(*gs->players.back(), 4000);
  }
  auto tab = page<mv::ScoreTab>();
  const QList<QWidget*> cards = tab->findChildren<QWidget*>("score_card");
  ASSERT_EQ(cards.size(), 3);
  QStringList order;
  for (QWidget* c : cards) order << c->property("player_name").toString();
  EXPECT_EQ(order, (QStringList{"Testa", "BETA", "ALPHA"}));  // equal fans keep the game's order
  const QStringList first = painted(cards[0]);
  EXPECT_TRUE(first.contains("#1"));
  EXPECT_TRUE(first.contains(mv::tq("score_you")));
  EXPECT_TRUE(first.contains("👥 " + mv::qs(mv::fmt_fans(9000))));
  EXPECT_FALSE(painted(cards[1]).contains(mv::tq("score_you")));
  EXPECT_TRUE(painted(cards[2]).contains("#3"));
}

TEST_F(RecordPagesTest, TheAchievementsPageCountsAndPointsToTheNextGoal) {
  const std::vector<mv::Achievement> table = mv::get_achievements();
  // A new game: nothing held, the table's first row as the next goal.
  p().achievements.reset();
  auto tab = page<mv::AchievementsTab>();
  EXPECT_EQ(tab->findChild<QLabel*>("ach_count")->text(), mv::tq("ach_unlocked", {{"n", 0}, {"total", 43}}));
  ASSERT_NE(tab->findChild<QWidget*>("ach_next_box"), nullptr);
  EXPECT_EQ(tab->findChild<QLabel*>("ach_next_name")->text(), mv::qs(table.front().icon + " " + table.front().name));
  EXPECT_EQ(tab->findChildren<QWidget*>("ach_card").size(), 43);
  EXPECT_EQ(tab->findChild<QLabel*>("ach_all_done"), nullptr);

  // Two held and an id the table no longer lists: two counted, the held ones on top.
  p().achievements = std::set<std::string>{"first_track", "abroad", "gone_row"};
  tab = page<mv::AchievementsTab>();
  EXPECT_EQ(tab->findChild<QLabel*>("ach_count")->text(), mv::tq("ach_unlocked", {{"n", 2}, {"total", 43}}));
  EXPECT_DOUBLE_EQ(tab->findChild<mv::RatioBar*>("ach_progress")->fraction(), 2.0 / 43);
  const QList<QWidget*> cards = tab->findChildren<QWidget*>("ach_card");
  ASSERT_EQ(cards.size(), 43);
  std::set<QString> top{cards[0]->property("ach_id").toString(), cards[1]->property("ach_id").toString()};
  EXPECT_EQ(top, (std::set<QString>{"first_track", "abroad"}));
  EXPECT_TRUE(painted(cards[0]).contains("✓"));
  EXPECT_TRUE(painted(cards[2]).contains("?"));
  EXPECT_FALSE(painted(cards[2]).contains("✓"));
  EXPECT_EQ(tab->findChild<QLabel*>("ach_next_name")->text(), mv::qs(table.front().icon + " " + table.front().name));

  // Everything held: the note instead of the box.
  p().achievements = std::set<std::string>{};
  for (const mv::Achievement& a : table) p().achievements->insert(a.id);
  tab = page<mv::AchievementsTab>();
  EXPECT_EQ(tab->findChild<QWidget*>("ach_next_box"), nullptr);
  ASSERT_NE(tab->findChild<QLabel*>("ach_all_done"), nullptr);
  EXPECT_EQ(tab->findChild<QLabel*>("ach_all_done")->text(), mv::tq("ach_all_done"));
}

// A card is shorter than most list rows: the first portion of them leaves the view half
// empty, and the list must build on until the view is full, not wait for a scroll
// that a list without a scroll bar never gets.
TEST_F(RecordPagesTest, TheAchievementsListFillsItsViewWhenShown) {
  auto tab = std::make_unique<mv::AchievementsTab>(ctx());
  tab->build();
  tab->resize(1000, 900);
  tab->show();
  auto* list = tab->findChild<mv::ScrollWidget*>("ach_list");
  ASSERT_NE(list, nullptr);
  for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
  ASSERT_GT(list->viewport()->height(), 0);
  EXPECT_GT(list->_layout->sizeHint().height(), list->viewport()->height());
}

}  // namespace
