#pragma once
// The end of the week in the window: one linear sequence of modal steps, from
// the finance preview through the day-to-night animation, the week's gigs and
// their results, the weekly decision and the one weekly step, to the rivals'
// toasts, the summary with its popups, the stage-up, the residency negotiation,
// the new week, its notifications and the dashboard. Whatever a dialog does
// (closes early, fails), the weekly step runs at most once per end of week, and
// the end-of-week button is usable again when the sequence returns. After each
// modal step the sequence stops at once when the game is no longer the window's
// game (left for the start menu meanwhile): it never plays on with a dropped game.
// Each phase asks the core and hands what it returns, every text ready, down to
// the dialogs; only the gigs go one by one, each reachable gig's mini-game just
// before its gig, since both draw from the one generator in the order of play.
#include <QObject>
#include <memory>
#include <optional>
#include <string>

#include "dialogs/turn_dialogs.h"

namespace mv {

class GameState;
class Player;
class TurnServices;
struct BookingOffer;

class TurnFlow : public QObject {
  Q_OBJECT
 public:
  // Delays of the popups and dialogs that follow the week (scaled by ui_ms).
  static constexpr int kBurnoutMs = 0;
  static constexpr int kCrisisMs = 300;
  static constexpr int kTutorialMs = 900;
  static constexpr int kGameOverMs = 1200;

  // Uses the real dialogs until set_dialogs replaces them.
  explicit TurnFlow(TurnServices& services, QObject* parent = nullptr);
  ~TurnFlow() override;

  // The end-of-week button and Return: outside a running game, or while a week
  // end runs, nothing happens. Otherwise the button is disabled, the preview
  // opens and, when confirmed, the week is played; the button is enabled again
  // on return.
  void end_week();
  // Whether a week end is running.
  bool running() const { return running_; }

  // Replaces the dialogs (tests answer them by script); none brings the real
  // ones back.
  void set_dialogs(std::unique_ptr<TurnDialogs> dialogs);
  TurnDialogs& dialogs() { return *dialogs_; }

 private:
  // Whether the window's game is no longer `gs`: the sequence then stops.
  bool game_left(const GameState& gs);
  // The animation, the gig phase and the week processing, after a confirmed
  // preview.
  void play_week(GameState& gs, Player& player);
  // The mini-game's crowd bonus for one reachable gig, within its bounds; 0
  // when the mini-game fails.
  double crowd_bonus(GameState& gs, Player& player, const BookingOffer& offer);
  // The weekly step and what follows it, guarded as a whole.
  void process_week(GameState& gs, Player& player);
  void process_week_inner(GameState& gs, Player& player);
  // A week that could not be processed: the console line, the top bar and the
  // dashboard.
  void report_failed_week(const std::string& error);
  // Popups and dialogs that open by timer once their time has come, each only
  // while the same game is still the window's game.
  void schedule_burnout(GameState& gs, const std::string& player_name);
  void schedule_crisis(GameState& gs, const std::string& player_name);
  void schedule_game_over(GameState& gs);
  void schedule_tutorial();
  // The top bar and the page of the new week: the dashboard, or the page the crisis
  // popup asked for.
  void show_new_week();
  // The page the crisis popup asked for; while a week end runs it replaces the
  // dashboard at the end of the sequence.
  void open_page(const std::string& tab_id);

  TurnServices& services_;
  std::unique_ptr<TurnDialogs> dialogs_;
  bool running_ = false;
  std::optional<std::string> page_after_week_;
};

}  // namespace mv
