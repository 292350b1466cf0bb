// The dashboard, booking and week-plan pages built from a page context with a
// stand-in shell: what they show, which core action a click calls and how the page
// answers (rebuild, hidden card, footer line), and the dashboard's scene pictures.
#include <QAbstractButton>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QMediaPlayer>
#include <QPointer>
#include <QPushButton>
#include <QSlider>
#include <QStackedWidget>
#include <QVideoFrame>
#include <QVideoFrameFormat>
#include <cstring>
#include <functional>
#include <memory>

#include "base/paths.h"
#include "base/rng.h"
#include "data/player.h"
#include "media_child.h"
#include "page_support.h"
#include "pages/booking/booking_cards.h"
#include "pages/booking/booking_tab.h"
#include "pages/dashboard/dashboard_tab.h"
#include "pages/dashboard/scene_art.h"
#include "pages/dashboard/scene_video.h"
#include "pages/page_factory.h"
#include "pages/plan/plan_tab.h"
#include "services/audio_backend.h"
#include "source_dir.h"
#include "systems/world/travel.h"
#include "ui/qstr.h"
#include "ui/ui_timing.h"

namespace {

// Lets events run until `done` holds or `limit_ms` have passed; returns `done()`.
bool run_until(const std::function<bool()>& done, int limit_ms = 2000) {
  QElapsedTimer clock;
  clock.start();
  while (!done() && clock.elapsed() < limit_ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  return done();
}

class WeekPagesTest : public mvtest::PageTest {
 protected:
  void SetUp() override {
    PageTest::SetUp();
    player().booking_offers.clear();
    // The pages read scene files from a program folder of the test's own.
    program_dir_ = home() + "/program";
    QDir().mkpath(QString::fromStdString(program_dir_ + "/assets"));
    mv::set_program_dir_override(program_dir_);
  }
  mv::Player& player() { return *gs->current_player(); }
  template <class Page>
  std::unique_ptr<Page> build() {
    std::unique_ptr<mv::BgWidget> page(mv::make_tab(tab_id<Page>(), ctx()));
    auto* typed = dynamic_cast<Page*>(page.get());
    EXPECT_NE(typed, nullptr);
    page.release();
    return std::unique_ptr<Page>(typed);
  }
  template <class Page>
  static const char* tab_id() {
    if constexpr (std::is_same_v<Page, mv::BookingTab>) return "booking";
    if constexpr (std::is_same_v<Page, mv::PlanTab>) return "plan";
    return "dashboard";
  }
  mv::BookingOffer& add_offer(const std::string& id, bool accepted) {
    mv::BookingOffer o;
    o.id = id;
    o.venue_name = "CLUB " + id;
    o.fee = 250;
    o.week = gs->current_week;
    o.accepted = accepted;
    player().booking_offers.push_back(o);
    return player().booking_offers.back();
  }
  static QList<mv::GigCard*> cards(QWidget* page, const char* name) { return page->findChildren<mv::GigCard*>(name); }
  // The index of a card's painted button of that name; -1 when it has none.
  static int button_in(const mv::GigCard* card, const char* name) { return card->button_index(name); }
  // A click on a card's painted button of that name.
  static void press(mv::GigCard* card, const char* name) {
    const int index = card->button_index(name);
    ASSERT_GE(index, 0) << name;
    emit card->button_clicked(index);
  }
  std::string program_dir_;
};

// ---------------------------------------------------------------- booking page

TEST_F(WeekPagesTest, DecliningHidesTheCardWithoutRebuildingThePage) {
  add_offer("a", false);
  add_offer("b", false);
  auto page = build<mv::BookingTab>();
  auto offer_cards = cards(page.get(), "offer_card");
  ASSERT_EQ(offer_cards.size(), 2);
  press(offer_cards[1], "offer_decline");
  EXPECT_TRUE(offer_cards[1]->isHidden());
  EXPECT_FALSE(offer_cards[0]->isHidden());
  ASSERT_EQ(player().booking_offers.size(), 1u);
  EXPECT_EQ(player().booking_offers[0].id, "a");
  EXPECT_TRUE(shell.switches.empty());  // no rebuild
  EXPECT_EQ(shell.refreshes, 0);
  EXPECT_TRUE(shell.lines.empty());  // and no message
}

TEST_F(WeekPagesTest, AcceptRebuildsThePageAndUnderABookingLockOnlyReports) {
  add_offer("a", false);
  player().booking_lock = true;
  player().booking_lock_weeks = 2;
  {
    auto page = build<mv::BookingTab>();
    mv::GigCard* card = cards(page.get(), "offer_card")[0];
    EXPECT_FALSE(card->button_refused(button_in(card, "offer_accept")));  // a lock does not grey the button out
    press(card, "offer_accept");
    EXPECT_FALSE(player().booking_offers[0].accepted);
    ASSERT_EQ(shell.lines.size(), 1u);
    EXPECT_EQ(shell.lines[0].text, mv::tq("booking_locked", {{"weeks", 2}}));
    EXPECT_EQ(shell.lines[0].tone, mv::Tone::Red);
    EXPECT_TRUE(shell.switches.empty());
  }
  player().booking_lock = false;
  auto page = build<mv::BookingTab>();
  press(cards(page.get(), "offer_card")[0], "offer_accept");
  EXPECT_TRUE(player().booking_offers[0].accepted);
  EXPECT_EQ(shell.refreshes, 1);  // the page rebuilds itself
  EXPECT_TRUE(shell.switches.empty());
}

TEST_F(WeekPagesTest, FullSlotsDisableAcceptWithTheFixedNotice) {
  player().stage = 0;
  for (const char* id : {"a", "b", "c", "d"}) add_offer(id, true);  // more than the two slots
  add_offer("open", false);
  auto page = build<mv::BookingTab>();
  EXPECT_EQ(cards(page.get(), "booked_card").size(), 4);
  EXPECT_EQ(page->findChild<QLabel*>("booking_slot_dots")->property("lit").toInt(), 2);
  mv::GigCard* offer = cards(page.get(), "offer_card")[0];
  const int accept = button_in(offer, "offer_accept");
  EXPECT_TRUE(offer->button_refused(accept));
  EXPECT_EQ(offer->button_refusal(accept), "Keine Slots mehr frei");
  EXPECT_EQ(page->findChild<QLabel*>("booking_status")->text(), mv::tq("booking_no_slots"));
}

TEST_F(WeekPagesTest, AGigAbroadWithoutJourneyIsMarkedAndPlansItWithOneClick) {
  player().money = 1000;
  mv::BookingOffer& o = add_offer("far", true);
  o.needs_travel = true;
  o.city_id = "paris";
  o.week = gs->current_week + 2;
  mv::BookingOffer& now = add_offer("now", true);  // this week: no journey comes in time
  now.needs_travel = true;
  now.city_id = "london";
  auto page = build<mv::BookingTab>();
  auto booked = cards(page.get(), "booked_card");
  ASSERT_EQ(booked.size(), 2);
  EXPECT_TRUE(booked[0]->property("lacks_journey").toBool());
  const int late = button_in(booked[1], "quick_travel");
  ASSERT_GE(late, 0);
  EXPECT_TRUE(booked[1]->button_refused(late));
  EXPECT_EQ(booked[1]->button_refusal(late), mv::tq("booking_quick_travel_late"));

  const int go = button_in(booked[0], "quick_travel");
  ASSERT_GE(go, 0);
  ASSERT_FALSE(booked[0]->button_refused(go));
  press(booked[0], "quick_travel");
  ASSERT_EQ(player().travel_plan.size(), 1u);
  EXPECT_EQ(player().travel_plan[0].destination, "paris");
  EXPECT_EQ(player().travel_plan[0].arrive_week, gs->current_week + 1);
  ASSERT_EQ(shell.lines.size(), 1u);
  EXPECT_EQ(shell.lines[0].text, mv::tq("msg_travel_planned_city",
                                        {{"city", mv::world_city_name("paris")}, {"arrive", gs->current_week + 1}}));
  EXPECT_EQ(shell.refreshes, 1);

  // Rebuilt, the gig counts as covered and offers no journey any more.
  auto again = build<mv::BookingTab>();
  auto covered = cards(again.get(), "booked_card");
  EXPECT_FALSE(covered[0]->property("lacks_journey").toBool());
  EXPECT_EQ(button_in(covered[0], "quick_travel"), -1);
}

// ---------------------------------------------------------------- week plan

TEST_F(WeekPagesTest, SlidersKeepTheWeekAt60AndWriteThePlanAtOnce) {
  player().week_plan = mv::WeekPlan{10, 10, 10, 10, 10, 0};
  auto page = build<mv::PlanTab>();
  QSlider* rest = page->slider(mv::PlanActivity::Rest);
  rest->setValue(20);
  EXPECT_EQ(rest->value(), 10);
  EXPECT_EQ(player().week_plan.rest, 10);
  EXPECT_EQ(page->total_label()->text(), "60H / 60H");
  EXPECT_EQ(text_color(page->total_label()), QColor(mv::colors().GREEN));
  page->slider(mv::PlanActivity::Djing)->setValue(0);
  EXPECT_EQ(player().week_plan.djing, 0);
  EXPECT_EQ(page->total_label()->text(), mv::tq("plan_unassigned", {{"h", 50}, {"u", 10}}));
  EXPECT_TRUE(shell.switches.empty());  // the page never rebuilds for a slider

  page->findChild<QPushButton*>("plan_tmpl_erholung_woche")->click();
  EXPECT_EQ(rest->value(), 40);
  EXPECT_EQ(page->burnout_line()->text(), mv::tq("plan_vacation_active", {{"risk", player().burnout_risk}}));
  EXPECT_EQ(page->findChild<QLabel*>("plan_frozen"), nullptr);  // no week ended yet
}

TEST_F(WeekPagesTest, ABurnedOutPlayerGetsDisabledSlidersAndTemplates) {
  player().burnout_risk = 100;  // counts as burned out without the flag
  auto page = build<mv::PlanTab>();
  for (const auto& row : mv::plan_activities()) EXPECT_FALSE(page->slider(row.activity)->isEnabled()) << row.key;
  for (const auto& tp : mv::get_plan_templates())
    EXPECT_FALSE(page->findChild<QPushButton*>(QString::fromStdString("plan_tmpl_" + tp.id))->isEnabled());
}

// ---------------------------------------------------------------- dashboard

TEST_F(WeekPagesTest, PaintedScenesAreTheSameEachTimeAndLeaveTheGameGeneratorAlone) {
  mv::rng().seed(7);
  const int64_t expected = mv::rng().randint(0, 1 << 30);
  mv::rng().seed(7);
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(mv::paint_studio_placeholder(i), mv::paint_studio_placeholder(i)) << i;
    EXPECT_EQ(mv::paint_venue_placeholder(i), mv::paint_venue_placeholder(i)) << i;
  }
  EXPECT_NE(mv::paint_venue_placeholder(1), mv::paint_venue_placeholder(2));
  EXPECT_EQ(mv::rng().randint(0, 1 << 30), expected);
}

TEST_F(WeekPagesTest, ABrokenScenePictureShowsThePaintedPlaceholder) {
  write_text(program_dir_ + "/assets/studio_0.png", "not a picture");
  player().dj_equipment = "ctrl_cheap";
  player().prod_equipment.clear();
  player().software = {"pirated_daw"};
  auto page = build<mv::DashboardTab>();
  EXPECT_EQ(page->scene().kind, mv::DashboardScene::Kind::StudioPicture);
  EXPECT_TRUE(page->showing_placeholder());
  EXPECT_EQ(page->findChild<QLabel*>("dash_scene_picture")->pixmap().toImage(),
            mv::studio_placeholder_pixmap(0).toImage());
}

TEST_F(WeekPagesTest, AnUnplayableVideoFallsBackToThePaintedClubAndThePlayerStopsWithThePage) {
  write_text(program_dir_ + "/assets/venue_0.mp4", "not a video");
  add_offer("a", true);
  mv::set_ui_time_scale(0);
  auto page = build<mv::DashboardTab>();
  EXPECT_EQ(page->scene().kind, mv::DashboardScene::Kind::VenueVideo);
  EXPECT_TRUE(page->showing_placeholder());  // the painted club until a frame comes
  EXPECT_EQ(page->media_player(), nullptr);  // made only by the delayed start
  // Made once the media back end has started, which takes seconds on a first run.
  ASSERT_TRUE(run_until([&] { return page->media_player() != nullptr; }, 60000));
  QPointer<QMediaPlayer> media = page->media_player();
  ASSERT_FALSE(media.isNull());
  EXPECT_TRUE(page->showing_placeholder());
  EXPECT_FALSE(page->showing_video());
  page.reset();
  EXPECT_TRUE(media.isNull());  // the player went with its page
  mv::set_ui_time_scale(1);
}

// The media back end's first start of a run takes seconds on a busy machine and runs
// in its warm-up process: the dashboard shows the painted club meanwhile, without a
// media player (making one would hold the window until the start ended), and plays
// its video once the start has ended.
TEST_F(WeekPagesTest, TheSceneVideoWaitsForTheMediaBackEndBehindThePaintedClub) {
  if (!mv::media_backend_available()) GTEST_SKIP() << "no media back end here";
  ASSERT_TRUE(QFile::copy(QString(MORVANE_SOURCE_DIR) + "/assets/venue_0.mp4",
                          QString::fromStdString(program_dir_ + "/assets/venue_0.mp4")));
  add_offer("a", true);
  mv::set_ui_time_scale(0);
  mvtest::HeldMediaBackend held;
  auto page = build<mv::DashboardTab>();
  // The delayed start asked for the back end, whose start is held.
  ASSERT_TRUE(run_until([] { return mv::media_backend_started(); }));
  EXPECT_FALSE(mv::media_backend_ready());
  EXPECT_EQ(page->media_player(), nullptr);
  EXPECT_TRUE(page->showing_placeholder());
  held.release();
  ASSERT_TRUE(run_until([&] { return page->media_player() != nullptr; }, 60000));
  EXPECT_TRUE(mv::media_backend_ready());
  mv::set_ui_time_scale(1);
}

// In a window the dashboard is rebuilt at every week end and page switch: the scene
// video is paused with the page that goes and taken over by the next dashboard, not
// stopped and made again (stopping a playing video holds the window for a moment).
TEST_F(WeekPagesTest, TheSceneVideoIsHandedOnToTheNextDashboardOfTheWindow) {
  ASSERT_TRUE(QFile::copy(QString(MORVANE_SOURCE_DIR) + "/assets/venue_0.mp4",
                          QString::fromStdString(program_dir_ + "/assets/venue_0.mp4")));
  add_offer("a", true);
  mv::set_ui_time_scale(0);
  QWidget window;
  auto* stack = new QStackedWidget(&window);
  window.resize(1280, 800);
  window.show();
  auto show_dashboard = [&] {
    mv::BgWidget* page = mv::make_tab("dashboard", ctx(), stack);
    while (stack->count() > 0) {  // as the window replaces its page
      QWidget* old = stack->widget(0);
      stack->removeWidget(old);
      old->hide();
      old->deleteLater();
    }
    stack->addWidget(page);
    stack->setCurrentWidget(page);
    return dynamic_cast<mv::DashboardTab*>(page);
  };
  QPointer<mv::DashboardTab> first = show_dashboard();
  ASSERT_TRUE(run_until([&] { return first->media_player() != nullptr; }, 60000));
  QPointer<QMediaPlayer> media = first->media_player();
  if (!run_until([&] { return media->error() != QMediaPlayer::NoError || first->showing_video(); }, 5000) ||
      media->error() != QMediaPlayer::NoError)
    GTEST_SKIP() << "no video playback here";

  QPointer<mv::DashboardTab> second = show_dashboard();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(first.isNull());
  ASSERT_TRUE(run_until([&] { return second->media_player() != nullptr; }));
  EXPECT_EQ(second->media_player(), media.data());  // the same player, not a new one
  EXPECT_EQ(media->parent(), second.data());
  EXPECT_EQ(media->playbackState(), QMediaPlayer::PlayingState);
  EXPECT_TRUE(second->showing_video());
  // The frames are painted in the page: no widget of the window needs a window of its own.
  auto* view = second->findChild<mv::SceneVideoView*>("dash_scene_video");
  ASSERT_NE(view, nullptr);
  EXPECT_TRUE(run_until([&] { return view->has_frame(); }));
  for (const QWidget* w : window.findChildren<QWidget*>())
    EXPECT_EQ(w->internalWinId(), 0u) << w->metaObject()->className();

  // Another page in between: the video waits paused under the window, shown nowhere.
  stack->currentWidget()->hide();
  EXPECT_EQ(second->media_player(), nullptr);
  ASSERT_FALSE(media.isNull());
  EXPECT_EQ(media->playbackState(), QMediaPlayer::PausedState);
  EXPECT_EQ(media->parent(), &window);
  mv::set_ui_time_scale(1);
}

// A 4x2 frame whose left half is one colour and right half another, in each of the
// 4:2:0 layouts the media framework hands over, and one in a picture format: shown at
// its own size, at half of it and at twice it, each pixel keeps its half's colour.
TEST(SceneVideo, FramesBecomePicturesOfTheSizeShown) {
  using F = QVideoFrameFormat;
  struct Yuv {
    int y, u, v;
  };
  const Yuv white{235, 128, 128}, red{81, 90, 240};
  const auto close = [](QRgb got, QRgb want) {
    return std::abs(qRed(got) - qRed(want)) <= 2 && std::abs(qGreen(got) - qGreen(want)) <= 2 &&
           std::abs(qBlue(got) - qBlue(want)) <= 2;
  };
  const QRgb kWhite = qRgb(255, 255, 255), kRed = qRgb(255, 0, 0);
  for (const F::PixelFormat format : {F::Format_YUV420P, F::Format_YV12, F::Format_NV12, F::Format_NV21}) {
    QVideoFrame frame(F(QSize(4, 2), format));
    ASSERT_TRUE(frame.map(QVideoFrame::WriteOnly));
    for (int x = 0; x < 4; ++x)
      for (int y = 0; y < 2; ++y)
        frame.bits(0)[y * frame.bytesPerLine(0) + x] = static_cast<uchar>((x < 2 ? white : red).y);
    for (int cx = 0; cx < 2; ++cx) {
      const Yuv& c = cx == 0 ? white : red;
      const bool swap = format == F::Format_YV12 || format == F::Format_NV21;
      const int first = swap ? c.v : c.u, second = swap ? c.u : c.v;
      if (format == F::Format_NV12 || format == F::Format_NV21) {
        frame.bits(1)[cx * 2] = static_cast<uchar>(first);
        frame.bits(1)[cx * 2 + 1] = static_cast<uchar>(second);
      } else {
        frame.bits(1)[cx] = static_cast<uchar>(first);
        frame.bits(2)[cx] = static_cast<uchar>(second);
      }
    }
    frame.unmap();
    // Twice the frame's size (a scaled screen): smoothed up, the outer columns keep their colour.
    const QImage larger = mv::scene_frame_picture(frame, QSize(8, 4));
    ASSERT_EQ(larger.size(), QSize(8, 4));
    EXPECT_TRUE(close(larger.pixel(0, 2), kWhite) && close(larger.pixel(7, 2), kRed)) << format;
    for (const QSize size : {QSize(4, 2), QSize(2, 1)}) {
      const QImage picture = mv::scene_frame_picture(frame, size);
      ASSERT_EQ(picture.size(), size) << format;
      for (int x = 0; x < size.width(); ++x) {
        const QRgb want = x < size.width() / 2 ? kWhite : kRed;
        EXPECT_TRUE(close(picture.pixel(x, size.height() - 1), want))
            << "format " << format << " at " << x << ": " << std::hex << picture.pixel(x, size.height() - 1);
      }
    }
  }
  // The picture format of this machine's byte order.
  const F::PixelFormat rgb_format = F::imageFormatFromPixelFormat(F::Format_BGRX8888) != QImage::Format_Invalid
                                        ? F::Format_BGRX8888
                                        : F::Format_XRGB8888;
  QVideoFrame rgb(F(QSize(2, 1), rgb_format));
  ASSERT_TRUE(rgb.map(QVideoFrame::WriteOnly));
  const QImage::Format image_format = F::imageFormatFromPixelFormat(rgb_format);
  ASSERT_NE(image_format, QImage::Format_Invalid);
  QImage source(2, 1, image_format);
  source.setPixel(0, 0, kWhite);
  source.setPixel(1, 0, kRed);
  std::memcpy(rgb.bits(0), source.constBits(), static_cast<size_t>(source.bytesPerLine()));
  rgb.unmap();
  const QImage picture = mv::scene_frame_picture(rgb, QSize(2, 1));
  EXPECT_TRUE(close(picture.pixel(0, 0), kWhite) && close(picture.pixel(1, 0), kRed));
  EXPECT_TRUE(mv::scene_frame_picture(QVideoFrame(), QSize(2, 1)).isNull());
  EXPECT_TRUE(mv::scene_frame_picture(rgb, QSize()).isNull());
}

TEST_F(WeekPagesTest, TheDashboardShowsTheWayToTheNextStageAndCutsRivals) {
  player().stage = 4;
  auto page = build<mv::DashboardTab>();
  const QString all = [&] {
    QString s;
    for (QLabel* l : page->findChildren<QLabel*>()) s += l->text() + "\n";
    return s;
  }();
  EXPECT_TRUE(all.contains(mv::tq("max_stage_short")));
  EXPECT_TRUE(all.contains(mv::tq("max_stage_reached")));
  EXPECT_FALSE(all.contains(mv::tq("stage_up_ready")));
}

}  // namespace
