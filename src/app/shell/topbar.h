#pragma once
// The two bars that frame the page area while a game runs: the top bar with the
// human player's standing and the tutorial button, the footer with the status line,
// the exit, statistics, save and end-of-week buttons and the full-screen key. Both
// only display and emit signals; the window acts on them.
#include <QWidget>
#include <string>

#include "base/tone.h"
#include "ui/fitted_label.h"

class QLabel;
class QPushButton;

namespace mv {

class Player;
class GameState;

// Money as the top bar shows it, in the display language (fmt_money): German
// "1.234,50€", English "€1,234.50".
std::string topbar_money_text(double money);
// "REP: " and the reputation with no decimals (a half goes to the even neighbour).
std::string topbar_rep_text(double reputation);
// "FANS: " and the short fan count ("999", "1K", "999K", "1.2M").
std::string topbar_fans_text(int64_t fans);

class TopBar : public QWidget {
  Q_OBJECT
 public:
  explicit TopBar(QWidget* parent = nullptr);
  // Refreshes the player's standing from the player and the game state; nothing
  // without a player.
  void update_player(Player* player, GameState* gs);

  QLabel* tag_lbl = nullptr;
  QLabel* name_lbl = nullptr;
  QLabel* stage_lbl = nullptr;
  QLabel* money_lbl = nullptr;
  QLabel* rep_lbl = nullptr;
  QLabel* fans_lbl = nullptr;
  QLabel* week_lbl = nullptr;
  QPushButton* help_btn = nullptr;

 signals:
  void sig_tutorial();
};

class FooterBar : public QWidget {
  Q_OBJECT
 public:
  explicit FooterBar(QWidget* parent = nullptr);
  // Shows a status line in the colour of its tone (green by default); 5 s after each
  // call the line is emptied, whatever it shows then.
  void set_msg(const QString& text, Tone tone = Tone::Green);
  // Sets the button texts again after a language change.
  void retranslate();

  static constexpr int kMessageMs = 5000;

  FittedLabel* msg_lbl = nullptr;  // wraps, and ends in "…" with the whole text on hover
  QPushButton* week_btn = nullptr;
  QPushButton* stats_btn = nullptr;
  QPushButton* save_btn = nullptr;
  QPushButton* exit_btn = nullptr;

 signals:
  void sig_end_week();
  void sig_save();
  void sig_stats();
  void sig_exit();

 protected:
  // F11 toggles full screen, Escape leaves it; the choice is stored in settings.json.
  void keyPressEvent(QKeyEvent* event) override;
};

// Switches a window to full screen or back and stores the choice as "fullscreen" in
// settings.json (a failure to write is ignored: the window keeps its new state).
void set_window_fullscreen(QWidget* window, bool fullscreen);

}  // namespace mv
