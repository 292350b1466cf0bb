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

#include "app/shell/morvane_app.h"
#include "base/json_io.h"
#include "base/lang.h"
#include "base/rng.h"
#include "data/booking_offer.h"
#include "services/home_config.h"
#include "systems/game_state.h"
#include "systems/gigs/calendar.h"
#include "systems/week/sim_driver.h"
#include "ui/ui_timing.h"
#include "ui_shell/turn_services.h"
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
  void drop_toasts() override {}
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

}  // namespace mvtest
