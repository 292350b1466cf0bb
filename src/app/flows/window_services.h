#pragma once
// What the game flows (a new game, loading, saving, leaving) and the window's keys need
// of the main window, besides what the end of the week needs: the window's game and
// calendar, making a game the window's or dropping it, the bars, the start menu's count
// of saves, the tutorial and the welcome-back summary. The window implements it; the
// flows see nothing else of the window.
#include <cstddef>
#include <memory>

#include "ui_shell/turn_services.h"

namespace mv {

class GameCalendar;
class Player;
class TutorialSystem;

class WindowServices : public TurnServices {
 public:
  // The calendar of the game being played, or none.
  virtual GameCalendar* calendar() = 0;
  // The human player of the game being played, or none.
  virtual Player* current_player() = 0;
  virtual TutorialSystem& tutorial() = 0;
  // Makes a new game (and its calendar) the window's game; the pages go first.
  virtual void set_game(std::unique_ptr<GameState> state, std::unique_ptr<GameCalendar> calendar) = 0;
  // Drops the pages, then the game.
  virtual void drop_game() = 0;
  // The top bar, the navigation and the footer shown (a game) or hidden (the menu).
  virtual void set_bars_visible(bool visible) = 0;
  // Whether the footer shows (it is hidden in the start menu).
  virtual bool footer_visible() = 0;
  // The start menu's count of saves, while the menu is there.
  virtual void set_save_count(size_t count) = 0;
  // The welcome-back summary after a load.
  virtual void show_load_recap() = 0;
  // Return: ends the week unless a text field has the focus or a week end runs.
  virtual void end_week_if_no_input() = 0;
};

}  // namespace mv
