#pragma once
// What the end of the week needs of the main window: the game, the window as
// the parent of its dialogs, the pages, the footer line, the top bar, toasts,
// the end-of-week button, the start menu, the tutorial and the place where the
// week's results are kept. The window implements it; the turn flow and the
// week's dialogs see nothing else of the window.
#include <QString>
#include <optional>
#include <string>

#include "base/tone.h"
#include "systems/week/tutorial.h"

class QWidget;

namespace mv {

class GameState;
class WeekResults;

class TurnServices {
 public:
  virtual ~TurnServices() = default;

  // The game being played, or none.
  virtual GameState* game() = 0;
  // The parent of the week's dialogs.
  virtual QWidget* window() = 0;
  // Raises and activates the window.
  virtual void raise_window() = 0;
  // Builds the page of `tab_id` anew and shows it.
  virtual void switch_tab(const std::string& tab_id, bool force) = 0;
  // A line in the footer, in the colour of its tone.
  virtual void set_msg(const QString& text, Tone tone) = 0;
  // Shows the player's standing in the top bar again.
  virtual void update_topbar() = 0;
  // A short notice at the lower right, in the colour of its tone.
  virtual void show_toast(const QString& icon, const QString& text, Tone tone) = 0;
  // Puts away every toast, on screen or waiting to show.
  virtual void drop_toasts() = 0;
  // The end-of-week button: disabled while a week end runs, and with it the
  // footer's buttons that save or leave the game.
  virtual void set_week_button_enabled(bool enabled) = 0;
  // Keeps the results of the last processed week (the rivals page reads them).
  virtual void store_week_results(const WeekResults& results) = 0;
  // Leaves the finished game for the start menu.
  virtual void show_menu() = 0;
  // Closes the window, which ends the program.
  virtual void quit() = 0;
  // The tutorial's next due step for the current week and page; none while the
  // tutorial is off or nothing is due.
  virtual std::optional<TutorialStep> next_tutorial_step() = 0;
  virtual void show_tutorial(const TutorialStep& step) = 0;
};

}  // namespace mv
