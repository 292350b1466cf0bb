// Every page as the player meets it in each place that shows it: the window's page
// stack, the studio's inner tabs and the shop's record store. A page counts only when
// it is on the screen and painted there, not merely built; and the residency road
// played through the window: apply on the residency page, put a mixtape together in
// the studio's mixtape tab, send it, and end weeks until the club answers.
#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QStackedWidget>
#include <QTabWidget>
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "base/rng.h"
#include "data/player.h"
#include "dialogs/modal_runner.h"
#include "pages/common/line_card.h"
#include "pages/common/track_card.h"
#include "pages/mixtape/mixtape_tab.h"
#include "pages/page_builders.h"
#include "pages/page_table.h"
#include "pages/production/production_tab.h"
#include "pages/shop/shop_tab.h"
#include "shell_support.h"
#include "systems/career/residency/residency.h"
#include "systems/game_state.h"
#include "ui/chooser.h"
#include "ui/scroll_widget.h"

namespace {

// Counts the paint events a widget gets.
class PaintCounter : public QObject {
 public:
  explicit PaintCounter(QWidget* w) : QObject(w) { w->installEventFilter(this); }
  int paints = 0;

 protected:
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Paint) ++paints;
    return false;
  }
};

class PageHostTest : public mvtest::ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    window = std::make_unique<mv::MorvaneApp>();  // once the agreement is accepted
    mv::rng().seed(5);
    give_game(w());
    w().set_bars_visible(true);
    w().tutorial().active = false;
    w().resize(1280, 800);
    w().show();
    QCoreApplication::processEvents();
  }
  void TearDown() override {
    window.reset();
    mv::set_modal_runner({});
    mv::set_ui_time_scale(0.01);
    ShellTest::TearDown();
  }
  mv::Player& player() { return *w().current_player(); }
  QWidget* current_page() { return w().stack()->currentWidget(); }

  // The page is on the screen with room of its own and is painted when the window is.
  static void expect_shown_and_painted(QWidget* window, QWidget* page, const std::string& where) {
    SCOPED_TRACE(where);
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->isVisible());
    EXPECT_FALSE(page->visibleRegion().isEmpty());
    EXPECT_GT(page->width(), 100);
    EXPECT_GT(page->height(), 100);
    auto* counter = new PaintCounter(page);
    window->repaint();
    QCoreApplication::processEvents();
    EXPECT_GT(counter->paints, 0);
    delete counter;
  }
  // The page built into an inner tab of the studio: the tab's holder's only page.
  static QWidget* inner_page(QTabWidget* tabs, int index) {
    const auto pages = tabs->widget(index)->findChildren<mv::BgWidget*>(QString(), Qt::FindDirectChildrenOnly);
    return pages.size() == 1 ? pages.front() : nullptr;
  }
  mv::ProductionTab* studio() { return qobject_cast<mv::ProductionTab*>(current_page()); }

  mv::MorvaneApp& w() { return *window; }
  std::unique_ptr<mv::MorvaneApp> window;
};

TEST_F(PageHostTest, EveryPageIsShownAndPaintedWhereverItLives) {
  for (const mv::PageRow& row : mv::page_table()) {
    if (!mv::page_builder(row.id)) continue;
    w().switch_tab(row.id, true);
    QCoreApplication::processEvents();
    expect_shown_and_painted(&w(), current_page(), std::string("window: ") + row.id);
  }

  // The studio's inner pages, built when their tab is first opened, and again after
  // the studio was built anew on one of them.
  w().switch_tab("produktion", true);
  ASSERT_NE(studio(), nullptr);
  for (int i = 0; i < studio()->tabs->count(); ++i) {
    studio()->tabs->setCurrentIndex(i);
    QCoreApplication::processEvents();
    QWidget* page = i == 0 ? studio()->tabs->widget(0) : inner_page(studio()->tabs, i);
    expect_shown_and_painted(&w(), page, "studio tab " + std::to_string(i));
  }
  for (const char* inner : {"mixtape", "remix"}) {
    w().switch_tab("produktion", true, std::string(inner));
    QCoreApplication::processEvents();
    ASSERT_NE(studio(), nullptr);
    expect_shown_and_painted(&w(), inner_page(studio()->tabs, studio()->tabs->currentIndex()),
                             std::string("studio rebuilt on ") + inner);
  }

  // The record store inside the shop.
  w().switch_tab("shop", true);
  auto* shop = qobject_cast<mv::ShopTab*>(current_page());
  ASSERT_NE(shop, nullptr);
  shop->show_section("music");
  QCoreApplication::processEvents();
  if (mv::page_builder(mv::SHOP_STORE_PAGE))
    expect_shown_and_painted(&w(), shop->findChild<QWidget*>("shop_store"), "shop: record store");
}

TEST_F(PageHostTest, TheResidencyRoadPlaysThroughTheWindow) {
  const std::string club = "kiezkeller";
  mv::Player& p = player();
  p.reputation = 0;  // a new player: the starter clubs are on offer
  p.skill_djing = 70;
  p.money = 5000;
  p.monthly_costs = 0;
  p.current_city = "berlin";
  p.city_rep = mv::CityReputation{};
  p.city_rep->add("berlin", 60);
  for (int week = 1; week <= 3; ++week) {
    mv::GigHistoryEntry g;
    g.venue_id = club;
    g.venue_name = "Kiezkeller Berlin";
    g.result = "OK";
    g.crowd_score = 0.6;
    g.week = week;
    p.gig_history.push_back(g);
  }
  p.music_library.clear();
  for (int i = 0; i < 12; ++i) {
    mv::LibraryEntry e;
    e.id = "road" + std::to_string(i);
    e.title = "Road Record " + std::to_string(i);
    e.artist = "Road Artist";
    e.style = "Techno";
    e.bpm = 128 + i % 3;
    e.energy = 0.5 + 0.025 * i;
    e.hype = 0.8;
    p.music_library.push_back(e);
  }
  auto application = [&]() -> const mv::ResidentApplication* {
    for (const auto& a : p.resident_applications)
      if (a.club_id == club) return &a;
    return nullptr;
  };

  // ---- the application, on the residency page
  w().switch_tab("resident", true);
  QCoreApplication::processEvents();
  for (auto* list : current_page()->findChildren<mv::ScrollWidget*>()) list->build_all_rows();
  mv::LineCard* club_card = nullptr;
  for (auto* card : current_page()->findChildren<mv::LineCard*>("resident_club"))
    if (card->property("club_id").toString() == QString::fromStdString(club)) club_card = card;
  ASSERT_NE(club_card, nullptr);
  emit club_card->button_clicked(0);
  QCoreApplication::processEvents();
  ASSERT_NE(application(), nullptr);
  EXPECT_EQ(application()->status, "open");

  // ---- the mixtape, in the studio's mixtape tab
  w().switch_tab("produktion", true);
  ASSERT_NE(studio(), nullptr);
  studio()->tabs->setCurrentIndex(1);
  QCoreApplication::processEvents();
  auto* mixtape = qobject_cast<mv::MixtapeTab*>(inner_page(studio()->tabs, 1));
  ASSERT_NE(mixtape, nullptr);
  expect_shown_and_painted(&w(), mixtape, "mixtape tab");
  for (int i = 0; i < 12; ++i) {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    mixtape->collection->build_all_rows();
    auto* card = mixtape->collection->findChild<mv::TrackCard*>("mixtape_lib_card");
    ASSERT_NE(card, nullptr) << i;
    emit card->clicked();
  }
  EXPECT_EQ(mixtape->tracklist().size(), 12u);
  // Graded for the club it goes to, where the chooser offers it.
  for (int i = 0; i < mixtape->club_box->count(); ++i)
    if (mixtape->club_box->itemText(i).contains("Kiezkeller")) mixtape->club_box->setCurrentIndex(i);
  ASSERT_TRUE(mixtape->save_btn->isEnabled());
  mixtape->save_btn->click();
  ASSERT_EQ(p.mixtapes.size(), 1u);

  // ---- sent with the open application, from the saved mixtape's card
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  mixtape->saved->build_all_rows();
  auto* saved = mixtape->saved->findChild<mv::LineCard*>("mixtape_saved_card");
  ASSERT_NE(saved, nullptr);
  ASSERT_EQ(saved->button_count(), 2);  // delete and send
  emit saved->button_clicked(1);
  ASSERT_NE(application(), nullptr);
  EXPECT_EQ(application()->status, "pending");
  ASSERT_TRUE(application()->mixtape);
  ASSERT_TRUE(application()->response_week);
  const int answer_week = *application()->response_week;

  // ---- weeks end through the window's own turn flow until the club answers
  mv::set_ui_time_scale(0);
  mv::set_modal_runner(mv::accept_at_once);
  w().switch_tab("dashboard", true);
  for (int guard = 0; guard < 8 && application() && application()->status == "pending"; ++guard) {
    const int week = w().gs()->current_week;
    p.money = std::max(p.money, 5000.0);
    w().end_week();
    ASSERT_TRUE(run_until([&] { return w().gs() && w().gs()->current_week == week + 1; }, 5000)) << week;
    run_for(10);
  }
  ASSERT_NE(application(), nullptr);
  EXPECT_NE(application()->status, "pending");
  const std::string answered = application()->status;
  EXPECT_TRUE(answered == "probeset" || answered == "negotiating" || answered == "rejected") << answered;
  EXPECT_EQ(w().gs()->current_week, answer_week + 1);

  // The studio's mixtape tab shows the answer.
  w().switch_tab("produktion", true, std::string("mixtape"));
  QCoreApplication::processEvents();
  ASSERT_NE(studio(), nullptr);
  auto* after = qobject_cast<mv::MixtapeTab*>(inner_page(studio()->tabs, studio()->tabs->currentIndex()));
  ASSERT_NE(after, nullptr);
  expect_shown_and_painted(&w(), after, "mixtape tab after the answer");
}

}  // namespace
