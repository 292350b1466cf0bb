/*
 * Runs the steps that begin a game, show the recap, leave a game and name a save. A new game goes
 * from the setup dialog through player and calendar creation to the window, which takes ownership
 * of both, and then to the game start. The dialogs are modal, so each function waits for the
 * answer before it goes on.
 */
#include "app/game_flow.h"

#include <QMessageBox>
#include <QTimer>
#include <cstdio>

#include "app/game_link.h"
#include "app/modal_runner.h"
#include "app/morvane_app.h"
#include "app/qstr.h"
#include "app/ui_timing.h"
#include "base/console.h"
#include "data/player.h"
#include "dialogs/dialog_kit.h"
#include "dialogs/game_dialogs.h"
#include "systems/calendar.h"
#include "systems/game_state.h"
#include "systems/save/save_files.h"

namespace mv {

void run_new_game(MorvaneApp& app) {
  SetupDialog setup(&app);
  // An accepted dialog without result data counts as cancelled, so the dereference below has a
  // value.
  if (run_modal(setup) != QDialog::Accepted || !setup.result_data) return;
  const SetupResult choice = *setup.result_data;

  // The new game is built aside: the window's game changes only once it is whole.
  std::unique_ptr<GameState> state = new_game_state(choice.win_condition);
  std::unique_ptr<GameCalendar> calendar;
  std::string error;
  {
    ProgressDialog progress(ProgressDialog::Kind::NewGame, QString(), &app);
    progress.open_over(&app);
    try {
      setup_players(*state, {choice.name}, choice.num_ai, choice.difficulty,
                    [&progress](int percent, const std::string& text) { progress.report(percent, text); });
      // Needs the state's year; a throw here ends in the same handlers as a failed player setup.
      calendar = std::make_unique<GameCalendar>(state->current_year());
      progress.report(100, t("loading_done"));
    } catch (const std::exception& e) {
      error = e.what();
    } catch (...) {
      // The text doubles as the failure flag tested below, so an unknown exception needs a
      // non-empty one.
      error = "?";
    }
    progress.close();
  }
  if (!error.empty()) {
    console_line(log_save(), "[Game] new game failed: " + error);
    show_message(&app, QMessageBox::Critical, tq("error_title"), tq("new_game_failed"));
    return;
  }
  // Must precede the game start, which asks this tutorial whether to schedule a first step.
  app.tutorial() = TutorialSystem();
  app.set_game(std::move(state), std::move(calendar));
  start_game(app);
}

void start_game(MorvaneApp& app) {
  app.set_bars_visible(true);
  app.update_topbar();
  app.activateWindow();  // back from the setup or load dialogs: the letter keys need the window active
  MorvaneApp* w = &app;
  QTimer::singleShot(0, w, [w] { w->switch_tab("dashboard", true); });
  if (app.tutorial().active) {
    if (auto step = app.tutorial().check_at_start())
      QTimer::singleShot(ui_ms(1200), w, [w, step] { w->_show_tutorial(step); });
  }
}

void show_load_recap(MorvaneApp& app) {
  Player* player = app.current_player();
  if (!app.gs() || !player) return;
  RecapDialog dlg(*player, *app.gs(), &app);
  run_modal(dlg);
}

void run_exit_dialog(MorvaneApp& app) {
  ExitDialog dlg(&app);
  if (run_modal(dlg) != QDialog::Accepted) return;
  app.drop_game();
  app._show_menu();
}

std::string default_save_name_for(MorvaneApp& app) {
  Player* player = app.current_player();
  return player_save_name(player ? player->name : std::string(), current_week_of(app.gs(), 1));
}

}  // namespace mv
