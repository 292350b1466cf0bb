#pragma once
// The two bars that frame the page area while a game runs. These are their frames:
// the signals, the status line and the buttons the window connects; the player's
// standing in the top bar builds on them.
#include <QWidget>

class QLabel;
class QPushButton;
class QTimer;

namespace mv {

class Player;
class GameState;

class TopBar : public QWidget {
  Q_OBJECT
 public:
  explicit TopBar(QWidget* parent = nullptr);
  // Refreshes the player's standing; nothing without a player.
  void update_player(Player* player, GameState* gs);

 signals:
  void sig_tutorial();
};

class FooterBar : public QWidget {
  Q_OBJECT
 public:
  explicit FooterBar(QWidget* parent = nullptr);
  // Shows a coloured status line; 5 s after each call the line is emptied.
  void set_msg(const QString& text, const QString& color = QString());
  // Sets the button texts again after a language change.
  void retranslate();

  static constexpr int kMessageMs = 5000;

  QLabel* msg_lbl = nullptr;
  QPushButton* week_btn = nullptr;
  QPushButton* stats_btn = nullptr;
  QPushButton* save_btn = nullptr;
  QPushButton* exit_btn = nullptr;

 signals:
  void sig_end_week();
  void sig_save();
  void sig_stats();
  void sig_exit();
};

}  // namespace mv
