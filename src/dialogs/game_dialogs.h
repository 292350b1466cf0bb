#pragma once
// The dialogs around starting and leaving a game: the new-game setup, the progress
// dialog shown while a game is built or loaded, the question before leaving a game,
// and the welcome-back summary after a load.
#include <QDialog>
#include <optional>
#include <string>

class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

namespace mv {

class Player;
class GameState;

// What the setup dialog hands back when the player presses start.
struct SetupResult {
  std::string name;  // trimmed; "DJ" when empty
  std::string difficulty;
  std::string win_condition;
  int num_ai = 0;
};

class SetupDialog : public QDialog {
  Q_OBJECT
 public:
  explicit SetupDialog(QWidget* parent = nullptr);

  // The difficulty, win-condition and rival values by list position.
  static const std::vector<std::string>& difficulty_values();
  static const std::vector<std::string>& win_condition_values();
  // What the win condition at list position `index` asks of the player.
  static QString win_condition_text(int index);

  QLineEdit* name_input = nullptr;
  QComboBox* diff_combo = nullptr;
  QComboBox* win_combo = nullptr;
  QComboBox* ai_combo = nullptr;
  QLabel* diff_desc = nullptr;
  QLabel* win_desc = nullptr;
  QPushButton* start_btn = nullptr;
  QPushButton* cancel_btn = nullptr;
  std::optional<SetupResult> result_data;

 private:
  void start();
};

// The frameless progress dialog of a new game (ORANGE) or a load (CYAN, with the save's
// name). It is application-modal; `report` sets the bar and the status line and lets
// pending events run except user input, so it paints while nothing else can start.
class ProgressDialog : public QDialog {
  Q_OBJECT
 public:
  enum class Kind { NewGame, Load };
  ProgressDialog(Kind kind, const QString& save_name, QWidget* parent = nullptr);

  void report(int percent, const std::string& text);
  // Centres on the screen of `anchor`, shows, and lets it paint.
  void open_over(QWidget* anchor);

  QProgressBar* bar = nullptr;
  QLabel* status_lbl = nullptr;
  QLabel* name_lbl = nullptr;  // load only
};

// The question before leaving a running game: for the start menu (the footer's
// button) or out of the program (closing the window).
class ExitDialog : public QDialog {
  Q_OBJECT
 public:
  enum class Kind { ToMenu, Quit };
  explicit ExitDialog(QWidget* parent = nullptr, Kind kind = Kind::ToMenu);
  QPushButton* cancel_btn = nullptr;
  QPushButton* confirm_btn = nullptr;
};

// The six lines of the welcome-back summary, filled in.
struct RecapLines {
  std::string year_week, stage, fans, rep, money, gigs;
  std::string stage_color;
};
RecapLines recap_lines(const Player& player, const GameState& gs);
// The money in the display language (fmt_money): 1234.5 -> "1.234,50€" / "€1,234.50".
std::string recap_money_text(double money);

class RecapDialog : public QDialog {
  Q_OBJECT
 public:
  RecapDialog(const Player& player, const GameState& gs, QWidget* parent = nullptr);
  QPushButton* continue_btn = nullptr;
};

}  // namespace mv
