#pragma once
// Every modal step of the week's end as the turn flow asks for it. The program
// uses QtTurnDialogs, which opens the real dialogs; widget tests hand the flow
// a scripted stand-in that answers and records each step.
#include <optional>
#include <string>
#include <vector>

#include "base/json_io.h"

class QWidget;

namespace mv {

class GameState;
class Player;
class TurnServices;
struct BookingOffer;
struct FinancePreview;
struct GameOverView;
struct GigResultView;
struct NewWeekContent;
struct StageUpView;
struct WeekSummaryView;
struct WeeklyDecision;

class TurnDialogs {
 public:
  enum class CrisisChoice { None, Loan, Gigs };
  enum class GameOverChoice { None, NewGame, Quit };

  virtual ~TurnDialogs() = default;

  // True when the player confirms the end of the week.
  virtual bool finance_preview(const FinancePreview& preview) = 0;
  // The day-to-night animation under its title; returns once it has run (also
  // when hidden early).
  virtual void day_night(const std::string& title) = 0;
  // The gig mini-game's crowd bonus for a reachable gig.
  virtual double gig_minigame(GameState& gs, Player& player, const BookingOffer& offer) = 0;
  // One dialog per result, in the order given.
  virtual void gig_results(const std::vector<GigResultView>& results) = 0;
  virtual void dilemma(GameState& gs, Player& player, const WeeklyDecision& decision) = 0;
  virtual void week_summary(const WeekSummaryView& summary) = 0;
  virtual void stage_up(const StageUpView& view) = 0;
  virtual void negotiation(GameState& gs, Player& player, const Json& club_data) = 0;
  // Only called when the new week has something to show; the toggles take the
  // player's offers.
  virtual void new_week(Player& player, const NewWeekContent& content) = 0;
  virtual void burnout(const Player& player) = 0;
  virtual CrisisChoice crisis(const Player& player) = 0;
  virtual GameOverChoice game_over(const GameOverView& view) = 0;
};

// The real dialogs, each run through run_modal with the window as parent.
class QtTurnDialogs : public TurnDialogs {
 public:
  explicit QtTurnDialogs(TurnServices& services) : services_(services) {}

  bool finance_preview(const FinancePreview& preview) override;
  void day_night(const std::string& title) override;
  double gig_minigame(GameState& gs, Player& player, const BookingOffer& offer) override;
  void gig_results(const std::vector<GigResultView>& results) override;
  void dilemma(GameState& gs, Player& player, const WeeklyDecision& decision) override;
  void week_summary(const WeekSummaryView& summary) override;
  void stage_up(const StageUpView& view) override;
  void negotiation(GameState& gs, Player& player, const Json& club_data) override;
  void new_week(Player& player, const NewWeekContent& content) override;
  void burnout(const Player& player) override;
  CrisisChoice crisis(const Player& player) override;
  GameOverChoice game_over(const GameOverView& view) override;

 private:
  QWidget* window() const;
  TurnServices& services_;
};

}  // namespace mv
