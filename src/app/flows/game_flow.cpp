/*
 * Leads the window through starting, recapping and leaving a game, with WindowServices as the only
 * way to the window's state. run_new_game() goes from the setup dialog through building the game
 * to start_game(), which shows the bars and queues the dashboard and the first tutorial step. The
 * dialogs run modally, so each function goes on only after the player has answered.
 */
#include "app/flows/game_flow.h"

#include <QMessageBox>
#include <QTimer>

#include "app/flows/window_services.h"
#include "base/console.h"
#include "data/player.h"
#include "dialogs/dialog_kit.h"
#include "dialogs/game_dialogs.h"
#include "dialogs/modal_runner.h"
#include "services/catalog_loader.h"
#include "systems/game_state.h"
#include "systems/gigs/calendar.h"
#include "systems/save/save_files.h"
#include "systems/week/new_game.h"
#include "ui/qstr.h"
#include "ui/ui_timing.h"
#include "ui_shell/game_link.h"

namespace mv {

void run_new_game(WindowServices& app) {
  SetupDialog setup(app.window());
  // Cancelling, or accepting without a result, leaves the current game untouched.
  if (run_modal(setup) != QDialog::Accepted || !setup.result_data) return;
  const SetupResult choice = *setup.result_data;

  // The new game is built aside: the window's game changes only once it is whole.
  std::unique_ptr<GameState> state = new_game_state(choice.win_condition);
  std::unique_ptr<GameCalendar> calendar;
  std::string error;
  {
    ProgressDialog progress(ProgressDialog::Kind::NewGame, QString(), app.window());
    progress.open_over(app.window());
    // The charts are seeded from the catalog: read in the background, waited for here.
    CatalogLoader::instance().wait_until_ready([&progress] { progress.report(0, t("loading_library")); });
    // Exceptions are caught inside the block so that the progress dialog is closed before an error
    // message opens.
    try {
      setup_players(*state, {choice.name}, choice.num_ai, choice.difficulty,
                    [&progress](int percent, const std::string& text) { progress.report(percent, text); });
      calendar = std::make_unique<GameCalendar>(state->current_year());
      progress.report(100, t("loading_done"));
    } catch (const std::exception& e) {
      error = e.what();
    } catch (...) {
      error = "?";
    }
    progress.close();
  }
  if (!error.empty()) {
    console_line(log_save(), "[Game] new game failed: " + error);
    show_message(app.window(), QMessageBox::Critical, tq("error_title"), tq("new_game_failed"));
    return;
  }
  // Reset before start_game(), which reads the tutorial to decide on a first step.
  app.tutorial() = TutorialSystem();
  // Ownership moves to the window; state and calendar are empty afterwards.
  app.set_game(std::move(state), std::move(calendar));
  start_game(app);
}

void start_game(WindowServices& app) {
  app.set_bars_visible(true);
  app.update_topbar();
  app.window()->activateWindow();  // back from the setup or load dialogs: the letter keys need the window active
  WindowServices* w = &app;
  // A delay of 0 runs the switch once control is back in the event loop. With the window as
  // context, the call is dropped if the window is gone by then.
  QTimer::singleShot(0, app.window(), [w] { w->switch_tab("dashboard", true); });
  if (app.tutorial().active) {
    if (const std::optional<TutorialStep> step = app.tutorial().check_at_start())
      QTimer::singleShot(ui_ms(1200), app.window(), [w, step] { w->show_tutorial(*step); });
  }
}

void show_load_recap(WindowServices& app) {
  // Without a game or a player there is nothing to recap.
  Player* player = app.current_player();
  if (!app.game() || !player) return;
  RecapDialog dlg(*player, *app.game(), app.window());
  run_modal(dlg);
}

void run_exit_dialog(WindowServices& app) {
  ExitDialog dlg(app.window());
  if (run_modal(dlg) != QDialog::Accepted) return;
  // The game is dropped before the menu appears, without being saved here.
  app.drop_game();
  app.show_menu();
}

std::string default_save_name_for(WindowServices& app) {
  Player* player = app.current_player();
  // Without a player the name is built from an empty string.
  return player_save_name(player ? player->name : std::string(), current_week_of(app.game(), 1));
}

}  // namespace mv
