#pragma once
// The game-over dialog after a week that ended the game: bankruptcy, a winner
// (the player or a rival) or a plain end, then a new game or quitting.
#include <QDialog>

class QPushButton;

namespace mv {

class GameState;

class GameOverDialog : public QDialog {
  Q_OBJECT
 public:
  enum class Choice { None, NewGame, Quit };
  // What the dialog shows, by the first case that holds.
  enum class Content { Bankrupt, Won, Plain };
  explicit GameOverDialog(const GameState& gs, QWidget* parent = nullptr);

  static Content content_for(const GameState& gs);
  Choice choice() const { return choice_; }

  QPushButton* new_game_btn = nullptr;
  QPushButton* quit_btn = nullptr;

 private:
  Choice choice_ = Choice::None;
};

}  // namespace mv
