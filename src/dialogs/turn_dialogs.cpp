/*
 * Opens the modal steps of the week's end on behalf of the turn flow, with the window that
 * services_ returns as parent. Dialogs built here live on the stack and run through show_modal, so
 * a method returns once its dialog has closed. The mini-game, the decision and the negotiation go
 * to the free functions of week_dialogs, and the day-to-night animation runs through its own
 * play(). Answers travel back as return values: a bool, a bonus, or a choice translated from the
 * dialog's enum into the one TurnDialogs declares.
 */
#include "dialogs/turn_dialogs.h"

#include <QDialog>
#include <QWidget>

#include "dialogs/burnout_dialog.h"
#include "dialogs/crisis_dialog.h"
#include "dialogs/day_night_dialog.h"
#include "dialogs/finance_preview_dialog.h"
#include "dialogs/game_over_dialog.h"
#include "dialogs/gig_result_dialog.h"
#include "dialogs/modal_runner.h"
#include "dialogs/new_week_dialog.h"
#include "dialogs/stage_up_dialog.h"
#include "dialogs/week_dialogs.h"
#include "dialogs/week_summary_dialog.h"
#include "systems/week/decisions.h"
#include "ui_shell/turn_services.h"

namespace mv {

namespace {
// Raised and active, so the dialog takes the keyboard at once.
int show_modal(QDialog& dlg) {
  dlg.raise();
  dlg.activateWindow();
  // finance_preview is the one caller that reads this code; crisis and game_over ask the dialog
  // for its choice.
  return run_modal(dlg);
}
}  // namespace

QWidget* QtTurnDialogs::window() const { return services_.window(); }

bool QtTurnDialogs::finance_preview(const FinancePreview& preview) {
  services_.raise_window();
  FinancePreviewDialog dlg(preview, window());
  // Any result other than Accepted counts as not confirmed.
  return show_modal(dlg) == QDialog::Accepted;
}

void QtTurnDialogs::day_night(const std::string& title) {
  DayNightDialog dlg(title, window());
  dlg.play();
}

double QtTurnDialogs::gig_minigame(GameState& gs, Player& player, const BookingOffer& offer) {
  return run_gig_minigame(window(), gs, player, offer);
}

void QtTurnDialogs::gig_results(const std::vector<GigResultView>& results) {
  // One dialog closes before the next is built; an empty list shows nothing.
  for (const GigResultView& r : results) {
    GigResultDialog dlg(r, window());
    show_modal(dlg);
  }
}

void QtTurnDialogs::dilemma(GameState& gs, Player& player, const WeeklyDecision& decision) {
  show_dilemma_dialog(window(), services_, gs, player, decision);
}

void QtTurnDialogs::week_summary(const WeekSummaryView& summary) {
  // Without a window there is no height to pass on, so 780 takes its place.
  WeekSummaryDialog dlg(summary, window() ? window()->height() : 780, window());
  show_modal(dlg);
}

void QtTurnDialogs::stage_up(const StageUpView& view) {
  StageUpDialog dlg(view, window());
  show_modal(dlg);
}

void QtTurnDialogs::negotiation(GameState& gs, Player& player, const Json& club_data) {
  show_negotiation_dialog(window(), services_, gs, player, club_data);
}

void QtTurnDialogs::new_week(Player& player, const NewWeekContent& content) {
  NewWeekDialog dlg(player, content, window());
  show_modal(dlg);
}

void QtTurnDialogs::burnout(const Player& player) {
  BurnoutDialog dlg(player, window());
  show_modal(dlg);
}

TurnDialogs::CrisisChoice QtTurnDialogs::crisis(const Player& player) {
  CrisisDialog dlg(player, window());
  show_modal(dlg);
  // With no default case, the compiler can warn about a value added to the dialog's enum; until it
  // is mapped, it ends as None.
  switch (dlg.choice()) {
    case CrisisDialog::Choice::Loan:
      return CrisisChoice::Loan;
    case CrisisDialog::Choice::Gigs:
      return CrisisChoice::Gigs;
    case CrisisDialog::Choice::None:
      break;
  }
  return CrisisChoice::None;
}

TurnDialogs::GameOverChoice QtTurnDialogs::game_over(const GameOverView& view) {
  GameOverDialog dlg(view, window());
  show_modal(dlg);
  switch (dlg.choice()) {
    case GameOverDialog::Choice::NewGame:
      return GameOverChoice::NewGame;
    case GameOverDialog::Choice::Quit:
      return GameOverChoice::Quit;
    case GameOverDialog::Choice::None:
      break;
  }
  return GameOverChoice::None;
}

}  // namespace mv
