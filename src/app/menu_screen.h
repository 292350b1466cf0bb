#pragma once
// The start page shown whenever no game runs: title, the eight menu buttons and the
// version. New game, load, highscores and quit go to the window as signals; a button
// whose dialog is not part of the program yet says so in the page's message line.
#include <QWidget>
#include <utility>
#include <vector>

class QLabel;
class QPushButton;

namespace mv {

class MenuScreen : public QWidget {
  Q_OBJECT
 public:
  explicit MenuScreen(QWidget* parent = nullptr);
  // Shows a short notice under the buttons (plain text).
  void show_notice(const QString& text);

  std::vector<std::pair<QPushButton*, const char*>> _menu_btns;
  QLabel* _tagline_lbl = nullptr;
  QLabel* _notice_lbl = nullptr;

 signals:
  void sig_new_game();
  void sig_load_game();
  void sig_highscores();
  void sig_quit();
};

}  // namespace mv
