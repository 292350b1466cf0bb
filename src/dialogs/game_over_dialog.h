#pragma once
// The game-over dialog after a week that ended the game: bankruptcy, a winner
// (the player or a rival) or a plain end, then a new game or quitting. It lays
// out a GameOverView of the core.
#include <QDialog>

#include "systems/week/week_end_views.h"

class QPushButton;

namespace mv {

class GameOverDialog : public QDialog {
  Q_OBJECT
 public:
  enum class Choice { None, NewGame, Quit };
  explicit GameOverDialog(const GameOverView& view, QWidget* parent = nullptr);
  Choice choice() const { return choice_; }

  QPushButton* new_game_btn = nullptr;
  QPushButton* quit_btn = nullptr;

 private:
  Choice choice_ = Choice::None;
};

}  // namespace mv
