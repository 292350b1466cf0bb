// The world map page with the stand-in shell: built without writing to the player,
// opened on the player's city (named in the game's language), the zoom label after
// button and wheel steps, the wheel keeping the map point under the pointer, a click
// that selects the nearest city and a drag that only scrolls, the route of the
// arrival week on the panel and the map, booking exactly that route, a city that
// no route reaches, and a visit before the map's picture is decoded.
#include <gtest/gtest.h>

#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTest>
#include <QWheelEvent>
#include <atomic>
#include <memory>

#include "base/lang.h"
#include "base/paths.h"
#include "data/player.h"
#include "data/world.h"
#include "page_support.h"
#include "pages/world_map/world_map_look.h"
#include "pages/world_map/world_map_picture.h"
#include "pages/world_map/world_map_tab.h"
#include "pages/world_map/world_map_view.h"
#include "systems/world/travel.h"
#include "systems/world/travel_mechanics.h"
#include "systems/world/world_map.h"
#include "ui/qstr.h"

namespace {

class WorldMapPageTest : public mvtest::PageTest {
 protected:
  void SetUp() override {
    PageTest::SetUp();
    player().stage = 4;
    player().money = 100000;
    mv::init_travel(player());
  }
  void TearDown() override {
    mv::load_language("de");
    PageTest::TearDown();
  }
  mv::Player& player() { return *gs->current_player(); }
  std::unique_ptr<mv::WorldMapTab> page(bool shown = false) {
    auto tab = std::make_unique<mv::WorldMapTab>(ctx());
    tab->build();
    if (shown) {
      tab->resize(1280, 800);
      tab->show();
      QCoreApplication::processEvents();
    }
    return tab;
  }
  static QString label(QWidget* page, const char* name) {
    const auto* l = page->findChild<QLabel*>(name);
    return l ? l->text() : QString();
  }
  // Presses on the map at a point, moves by (dx, dy) and lets go, as the window
  // delivers the events.
  static void send(QWidget* w, QEvent::Type type, QPoint pos, Qt::MouseButton button, Qt::MouseButtons buttons) {
    QMouseEvent e(type, QPointF(pos), QPointF(w->mapToGlobal(pos)), button, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &e);
  }
  static void press_and_release(mv::WorldMapTab& tab, mv::MapPos at, int dx, int dy) {
    QWidget* canvas = tab.map_view()->canvas();
    const QPoint p(at.x, at.y);
    send(canvas, QEvent::MouseButtonPress, p, Qt::LeftButton, Qt::LeftButton);
    // The canvas moves under the pointer as the map follows: the second point is
    // reckoned before the move.
    const QPoint to = p + QPoint(dx, dy);
    const QPointF global = canvas->mapToGlobal(to);
    if (dx || dy) {
      QMouseEvent move(QEvent::MouseMove, QPointF(to), global, Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
      QCoreApplication::sendEvent(canvas, &move);
    }
    send(canvas, QEvent::MouseButtonRelease, canvas->mapFromGlobal(global.toPoint()), Qt::LeftButton, Qt::NoButton);
  }
  static mv::MapPos at(const mv::WorldMapTab& tab, const char* id) {
    return mv::city_pixel(*mv::find_city(id), tab.map_view()->zoom());
  }
};

TEST_F(WorldMapPageTest, BuildingThePageWritesNothingToThePlayer) {
  player().current_city.reset();
  player().home_city.reset();
  player().city_history.reset();
  player().is_traveling.reset();
  auto tab = page(true);
  EXPECT_FALSE(player().current_city.has_value());
  EXPECT_FALSE(player().home_city.has_value());
  EXPECT_FALSE(player().city_history.has_value());
  EXPECT_FALSE(player().is_traveling.has_value());
  EXPECT_EQ(tab->shown_city(), "berlin");  // a player without a city is at home
}

TEST_F(WorldMapPageTest, OpensOnThePlayersCityNamedInTheGamesLanguage) {
  player().current_city = "koeln";
  for (auto [lang, where, heading] : std::vector<std::tuple<const char*, const char*, const char*>>{
           {"de", "Standort: Köln", "Köln  DE"}, {"en", "Location: Cologne", "Cologne  DE"}}) {
    mv::load_language(lang);
    auto tab = page(true);
    EXPECT_EQ(label(tab.get(), "weltkarte_location"), QString::fromUtf8(where)) << lang;
    EXPECT_EQ(label(tab.get(), "weltkarte_city"), QString::fromUtf8(heading)) << lang;
    EXPECT_NE(tab->findChild<QLabel*>("weltkarte_here"), nullptr);
    EXPECT_EQ(tab->findChild<QPushButton*>("weltkarte_book"), nullptr);  // no journey to where one is
    // The city lies in the middle of the map's view (as far as the map reaches up).
    mv::WorldMapView* view = tab->map_view();
    const mv::MapPos city = at(*tab, "koeln");
    EXPECT_NEAR(city.x - view->horizontalScrollBar()->value(), view->viewport()->width() / 2, 1);
    EXPECT_EQ(view->verticalScrollBar()->value(), std::max(0, city.y - view->viewport()->height() / 2));
  }
}

TEST_F(WorldMapPageTest, ZoomLabelFollowsButtonsAndWheel) {
  auto tab = page(true);
  mv::WorldMapView* view = tab->map_view();
  auto zoom_text = [&] { return label(tab.get(), "weltkarte_zoom"); };
  EXPECT_EQ(zoom_text(), "100%");
  tab->findChild<QPushButton*>("weltkarte_zoom_in")->click();
  EXPECT_EQ(zoom_text(), "150%");
  EXPECT_EQ(view->canvas()->size(), QSize(3600, 1800));
  tab->findChild<QPushButton*>("weltkarte_zoom_out")->click();
  EXPECT_EQ(zoom_text(), "100%");
  // Three small deltas of a touchpad make one step, shown as the zoom 0.65.
  for (int i = 0; i < 3; ++i) view->zoom_wheel(40, QPoint(100, 100));
  EXPECT_EQ(zoom_text(), "130%");
  for (int i = 0; i < 5; ++i) view->zoom_wheel(-120, QPoint(100, 100));
  EXPECT_EQ(zoom_text(), "50%");
}

TEST_F(WorldMapPageTest, TheWheelKeepsTheMapPointUnderThePointer) {
  auto tab = page(true);
  mv::WorldMapView* view = tab->map_view();
  const QPoint pointer(300, 200);
  const int h = view->horizontalScrollBar()->value(), v = view->verticalScrollBar()->value();
  ASSERT_GT(h, 0);
  // Through the event, as the wheel sends it to the view.
  QWheelEvent wheel(QPointF(pointer), QPointF(view->viewport()->mapToGlobal(pointer)), QPoint(), QPoint(0, 120),
                    Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
  QCoreApplication::sendEvent(view->viewport(), &wheel);
  EXPECT_EQ(view->zoom().hundredths(), 65);
  EXPECT_EQ(view->horizontalScrollBar()->value(), (h + 300) * 65 / 50 - 300);
  EXPECT_EQ(view->verticalScrollBar()->value(), (v + 200) * 65 / 50 - 200);
}

TEST_F(WorldMapPageTest, AClickSelectsTheCityAndADragOnlyScrolls) {
  auto tab = page(true);
  mv::WorldMapView* view = tab->map_view();
  struct Case {
    const char* what;
    int dx, dy;
    bool selects;
  };
  for (const Case& c : std::vector<Case>{{"a still press", 0, 0, true},
                                         {"three pixels", 3, -3, true},
                                         {"four pixels", 4, 0, false},
                                         {"four pixels up", 0, -4, false}}) {
    SCOPED_TRACE(c.what);
    auto fresh = page(true);
    mv::WorldMapView* v = fresh->map_view();
    const int h = v->horizontalScrollBar()->value();
    press_and_release(*fresh, at(*fresh, "paris"), c.dx, c.dy);
    EXPECT_EQ(v->selected().has_value(), c.selects);
    EXPECT_EQ(fresh->shown_city(), c.selects ? "paris" : "berlin");
    EXPECT_EQ(v->horizontalScrollBar()->value(), h - c.dx);  // the map follows from the first pixel
  }
  // A click in the open sea changes nothing.
  press_and_release(*tab, {10, 590}, 0, 0);
  EXPECT_FALSE(view->selected().has_value());
  EXPECT_EQ(tab->shown_city(), "berlin");
}

TEST_F(WorldMapPageTest, ThePanelShowsAndBooksTheRouteOfTheArrivalWeek) {
  // Arriving in London the week after next: from then on the journey starts there.
  const int week = gs->current_week;
  mv::plan_travel(player(), "london", week + 2, *mv::find_route("berlin", "london", 3));
  auto tab = page(true);
  press_and_release(*tab, at(*tab, "paris"), 0, 0);
  ASSERT_EQ(tab->shown_city(), "paris");
  auto* spin = tab->findChild<QSpinBox*>("weltkarte_week");
  ASSERT_NE(spin, nullptr);
  EXPECT_EQ(spin->minimum(), week + 1);
  EXPECT_EQ(spin->maximum(), week + 12);
  EXPECT_EQ(label(tab.get(), "weltkarte_route_desc"), "BERLIN → FRANKFURT → PARIS");
  EXPECT_EQ(tab->map_view()->preview()->front().from, "berlin");

  spin->setValue(week + 3);
  EXPECT_EQ(label(tab.get(), "weltkarte_route_desc"), "LONDON → PARIS");
  ASSERT_TRUE(tab->map_view()->preview());
  EXPECT_EQ(tab->map_view()->preview()->front().from, "london");

  auto* book = tab->findChild<QPushButton*>("weltkarte_book");
  ASSERT_TRUE(book->isEnabled());
  const double money = player().money;
  book->click();
  ASSERT_EQ(player().travel_plan.size(), 2u);
  const mv::TravelPlan& j = player().travel_plan.back();
  EXPECT_EQ(j.destination, "paris");
  EXPECT_EQ(j.arrive_week, week + 3);
  EXPECT_EQ(j.route.front().from, "london");
  EXPECT_EQ(player().money, money);  // paid when the journey completes
  EXPECT_EQ(shell.refreshes, 1);
  ASSERT_FALSE(shell.lines.empty());
  EXPECT_EQ(shell.lines.back().tone, mv::Tone::Green);
  // The footer names the city as the map does, and the arrival week.
  const std::string paris = mv::map_city_name(*mv::find_city("paris"));
  EXPECT_TRUE(shell.lines.back().text.contains(mv::qs(paris))) << mv::ss(shell.lines.back().text);
  EXPECT_EQ(shell.lines.back().text,
            mv::tq("msg_travel_planned_city", {{"city", paris}, {"arrive", static_cast<int64_t>(week + 3)}}));
}

TEST_F(WorldMapPageTest, BookingIsGreyedWithItsReasonAndUnlinkedCitiesOfferNone) {
  player().money = 10;
  auto tab = page(true);
  press_and_release(*tab, at(*tab, "paris"), 0, 0);
  auto* book = tab->findChild<QPushButton*>("weltkarte_book");
  ASSERT_NE(book, nullptr);
  EXPECT_TRUE(book->toolTip().contains(mv::tq("not_enough_money_cost", {{"cost", ""}}).left(10)));
  EXPECT_TRUE(mvtest::click_says_refusal(book, shell, book->toolTip()));
  EXPECT_TRUE(player().travel_plan.empty());

  press_and_release(*tab, at(*tab, "lagos"), 0, 0);
  ASSERT_EQ(tab->shown_city(), "lagos");
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);  // the panel of Paris goes
  EXPECT_NE(tab->findChild<QLabel*>("weltkarte_no_route"), nullptr);
  EXPECT_EQ(tab->findChild<QPushButton*>("weltkarte_book"), nullptr);
  EXPECT_FALSE(tab->map_view()->preview().has_value());
}

TEST_F(WorldMapPageTest, ALockedCityCannotBeSelected) {
  player().stage = 0;
  auto tab = page(true);
  press_and_release(*tab, at(*tab, "new_york"), 0, 0);
  EXPECT_FALSE(tab->map_view()->selected().has_value());
  EXPECT_EQ(tab->shown_city(), "berlin");
}

TEST_F(WorldMapPageTest, AVisitBeforeThePictureIsThereShowsThePageAndPaintsTheMapWhenItArrives) {
  // As the first visit of a run that comes before the start's decode has ended.
  mv::WorldMapPicture& picture = mv::WorldMapPicture::instance();
  picture.forget();
  auto tab = page(true);
  mv::WorldMapView* view = tab->map_view();
  // The page was built and painted without decoding the picture on the interface
  // thread: the decode runs meanwhile, and the map says so over its view.
  EXPECT_EQ(picture.state(), mv::WorldMapPicture::State::Loading);
  QPointer<QLabel> note = view->loading_note();
  ASSERT_TRUE(note);
  EXPECT_EQ(note->text(), mv::tq("weltkarte_map_loading"));
  EXPECT_TRUE(note->isVisible());
  // Open sea far from every city: the plain ground until the picture is there.
  const QPoint sea(100, 1100);
  const auto colour_at = [&] { return view->canvas()->grab(QRect(sea, QSize(1, 1))).toImage().pixelColor(0, 0); };
  EXPECT_EQ(colour_at(), mv::world_map_shades().ground);
  // The page answers meanwhile.
  press_and_release(*tab, at(*tab, "paris"), 0, 0);
  EXPECT_EQ(tab->shown_city(), "paris");

  ASSERT_TRUE(QTest::qWaitFor([&] { return picture.state() != mv::WorldMapPicture::State::Loading; }, 120000));
  ASSERT_TRUE(picture.ready());
  EXPECT_TRUE(QTest::qWaitFor([&] { return note.isNull(); }, 10000));
  EXPECT_NE(colour_at(), mv::world_map_shades().ground);
}

TEST_F(WorldMapPageTest, TheDecodeStopsWhenCancelledAndNamesWhatItCouldNotRead) {
  const QString shipped = mv::qs(mv::asset_path("world_map.png"));
  const std::atomic<bool> cancel{true};
  const mv::MapPictures stopped = mv::decode_map_pictures(shipped, &cancel);
  EXPECT_TRUE(stopped.source.isNull());
  EXPECT_FALSE(stopped.error.isEmpty());

  const mv::MapPictures none = mv::decode_map_pictures(mv::qs(mv::asset_path("no_such_map.png")));
  EXPECT_TRUE(none.source.isNull());
  EXPECT_FALSE(none.error.isEmpty());

  const mv::MapPictures map = mv::decode_map_pictures(shipped);
  EXPECT_EQ(map.source.size(), QSize(mv::MAP_W, mv::MAP_H));
  EXPECT_EQ(map.half.size(), QSize(mv::MAP_W / 2, mv::MAP_H / 2));
  EXPECT_TRUE(map.error.isEmpty());
}

}  // namespace
