#pragma once
// Fixture of the shell's widget tests: the agreement accepted and the catalog hint
// switched off (so no modal dialog pops up unasked), the interface delays shrunk to a
// hundredth, and helpers to start a game in a window and to let events run.
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QPushButton>
#include <functional>
#include <memory>

#include "app/home_config.h"
#include "app/morvane_app.h"
#include "app/turn_services.h"
#include "app/ui_timing.h"
#include "base/json_io.h"
#include "base/lang.h"
#include "base/rng.h"
#include "data/booking_offer.h"
#include "systems/game_state.h"
#include "systems/gigs/calendar.h"
#include "systems/week/sim_driver.h"
#include "ui_support.h"

namespace mvtest {

// The window's services for a dialog tested on its own: each does nothing, and a
// test overrides what it wants to watch.
class NullTurnServices : public mv::TurnServices {
 public:
  mv::GameState* game() override { return nullptr; }
  QWidget* window() override { return nullptr; }
  void raise_window() override {}
  void switch_tab(const std::string&, bool) override {}
  void set_msg(const QString&, mv::Tone) override {}
  void update_topbar() override {}
  void show_toast(const QString&, const QString&, mv::Tone) override {}
  void set_week_button_enabled(bool) override {}
  void store_week_results(const mv::WeekResults&) override {}
  void show_menu() override {}
  void quit() override {}
  std::optional<mv::TutorialStep> next_tutorial_step() override { return std::nullopt; }
  void show_tutorial(const mv::TutorialStep&) override {}
};

class ShellTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    write_text(mv::home_config_path(), R"({"eula_accepted": true, "hide_catalog_hint": true})");
    mv::set_ui_time_scale(0.01);
  }
  void TearDown() override {
    mv::set_ui_time_scale(1.0);
    UiTest::TearDown();
  }
  // Lets events run until `done` holds or `limit_ms` have passed; returns `done()`.
  static bool run_until(const std::function<bool()>& done, int limit_ms = 2000) {
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < limit_ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return done();
  }
  // Lets the events of the next `ms` milliseconds run (the delays are scaled already).
  static void run_for(int ms) {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  }
  // A new game with one human named "Testa" and no rivals, made the window's game.
  static void give_game(mv::MorvaneApp& w, int rivals = 0) {
    mv::SimOptions opt;
    opt.human_name = "Testa";
    opt.rivals = rivals;
    auto gs = mv::new_sim_game(opt);
    w.set_game(std::move(gs), std::make_unique<mv::GameCalendar>(1));
  }
};

// Pictures of screens for looking at them, in German and English: written only when
// MORVANE_SHOTS_DIR names a folder (under a real display: QT_QPA_PLATFORM=xcb).
class ShotTest : public ShellTest {
 protected:
  // The folder, made; empty when the variable is not set.
  static QString shots_dir() {
    const QString dir = QString::fromLocal8Bit(qgetenv("MORVANE_SHOTS_DIR"));
    if (!dir.isEmpty()) QDir().mkpath(dir);
    return dir;
  }
  // The window in `lang` with a new game (the generator seeded alike each time), its
  // bars shown, no tutorial, 1280 x 800.
  static void open_window(mv::MorvaneApp& w, const char* lang) {
    mv::load_language(lang);
    w.retranslate_shell();  // the window was made in the language before
    mv::rng().seed(11);
    give_game(w);
    w.set_bars_visible(true);
    w.tutorial().active = false;
    w.resize(1280, 800);
    w.show();
  }
  // Runs `shoot` once per language with a window opened in it (see open_window), the
  // folder and the language's prefix of the picture names ("de_"), then goes back to
  // German. Skips the test when no folder is set.
  static void in_both_languages(
      const std::function<void(mv::MorvaneApp& w, const char* lang, const QString& dir, const QString& tag)>& shoot) {
    const QString dir = shots_dir();
    if (dir.isEmpty()) GTEST_SKIP() << "MORVANE_SHOTS_DIR is not set";
    for (const char* lang : {"de", "en"}) {
      mv::MorvaneApp w;
      open_window(w, lang);
      shoot(w, lang, dir, QString(lang) + "_");
    }
    mv::load_language("de");
  }
  // Shows the widget, lets its events run and saves it as `name`.png in `dir`.
  static void save_shot(QWidget* w, const QString& dir, const QString& name) {
    w->show();
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_TRUE(w->grab().save(dir + "/" + name + ".png")) << name.toStdString();
  }
  // Clicks the first enabled button of that object name under `root`; false when none is.
  static bool click_first_enabled(QWidget* root, const char* name) {
    for (QPushButton* b : root->findChildren<QPushButton*>(name)) {
      if (!b->isEnabled()) continue;
      b->click();
      return true;
    }
    return false;
  }
  // A gig offer of a club in Berlin, Hamburg or London for the pictures, with a
  // travel cost when `travel` is not 0.
  static mv::BookingOffer shot_offer(const std::string& id, const std::string& venue, const std::string& city, int week,
                                     bool accepted, int64_t fee, int64_t travel) {
    mv::BookingOffer o;
    o.id = id;
    o.venue_id = id;
    o.venue_name = venue;
    o.city_id = city;
    o.city_name = city == "hamburg" ? "Hamburg" : city == "london" ? "London" : "Berlin";
    o.week = week;
    o.accepted = accepted;
    o.fee = fee;
    o.ttl = 3;
    o.capacity = 400;
    o.needs_travel = city != "berlin";
    if (travel) o.travel_cost = travel;
    return o;
  }
};

}  // namespace mvtest
