#pragma once
// The one main window: bars, the page stack and the operations through which pages,
// dialogs and the turn flow talk to the window. The window only delegates: the bars,
// the menu, the game flows (new game, load, save, leave), the tutorial and the toasts
// each live in their own files.
#include <QMainWindow>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "app/eula_dialog.h"
#include "app/toasts.h"
#include "systems/tutorial.h"

class QStackedWidget;

namespace mv {

class Player;
class GameState;
class GameCalendar;
class TopBar;
class NavBar;
class FooterBar;
class MenuScreen;

class MorvaneApp : public QMainWindow {
  Q_OBJECT
 public:
  // Builds the window; before it returns, the first-start agreement runs (unless it was
  // accepted before) and the start menu is shown. When the agreement is declined the
  // caller ends the program (see eula_declined).
  explicit MorvaneApp(QWidget* parent = nullptr);
  ~MorvaneApp() override;

  // Makes `tab_id` the active page and rebuilds it. `sub_tab` is kept as the sub-section
  // hint (also when none). For the page already on show without `force` only the page
  // is rebuilt; otherwise the navigation bar marks it too.
  void switch_tab(const std::string& tab_id, bool force = false,
                  const std::optional<std::string>& sub_tab = std::nullopt);
  // Rebuilds the active page; nothing when no page is active.
  void refresh_tab();
  // Drops every page (deleted later) and builds the page of `tab_id` from the current
  // player and the game state; without them the stack stays empty.
  void _render_tab(const std::string& tab_id);
  // Refreshes the top bar and the badges from the current player; nothing without one.
  void update_topbar();
  // A coloured line in the footer (GREEN by default).
  void set_msg(const QString& text, const QString& color = QString());
  // The game state's current player; none while no game state exists.
  Player* current_player() const;
  // Shows the start menu: game phase "menu", bars hidden, pages dropped, a new menu page.
  void _show_menu();
  // Runs the first-start agreement (see maybe_show_eula_dialog).
  EulaDecision _maybe_show_eula_dialog();
  bool eula_declined() const { return _eula_decision == EulaDecision::Declined; }

  // Puts `page` into the stack as the only page; the previous pages are deleted once
  // control returns to the event loop.
  void _set_page(QWidget* page);

  // ---- navigation badges and shortcuts
  // Recomputes the badges from the player and hands them to the navigation bar.
  void _update_badges(Player* player);
  // Removes the badge of a page that has just been built (booking: offers seen;
  // produktion: the unreleased tracks counted as seen).
  void _clear_badge(const std::string& tab_id, Player* player);
  // The letter keys and Return (set up once at construction).
  void _setup_shortcuts();

  // ---- game flows
  // Setup dialog, then a new game built behind a progress dialog.
  void _new_game();
  // Bars shown, dashboard opened on the next turn of the event loop, the tutorial's
  // start step 1200 ms later.
  void _start_game();
  // The list of saves to load or delete.
  void _load_dialog();
  // Loads the save of a listed entry behind a progress dialog.
  void _do_load(const std::string& path);
  // The welcome-back summary after a load.
  void _show_load_recap();
  // The save dialog with its name field.
  void _save_dialog();
  // Asks, then leaves the running game for the start menu without saving.
  void _exit_to_menu();
  // Makes a new game (and its calendar) the window's game; the old one is dropped.
  void set_game(std::unique_ptr<GameState> state, std::unique_ptr<GameCalendar> calendar);
  // Drops the game state (the calendar stays until the next game replaces it).
  void drop_game();

  // ---- turn flow entry points (the end of the week belongs to the turn flow)
  void _end_week();
  // Return: ends the week unless a single-line text field has the focus or no game runs.
  void _end_week_if_no_input();

  // ---- targets of other parts of the program
  void _show_stats();
  void _show_highscores();

  // ---- tutorial and toasts
  // Switches the tutorial on, forgets the completed steps and shows the first step.
  void _restart_tutorial();
  // Shows one tutorial step modally (nothing when the tutorial is off) and what follows.
  void _show_tutorial(const std::optional<TutorialStep>& step);
  // A short notice at the lower right.
  void _show_toast(const QString& icon, const QString& text, const QString& color);

  GameState* gs = nullptr;  // the game state (owned by the window, see set_game)
  GameCalendar* calendar = nullptr;
  TutorialSystem tutorial;
  TopBar* topbar = nullptr;
  NavBar* navbar = nullptr;
  FooterBar* footer = nullptr;
  QStackedWidget* stack = nullptr;
  MenuScreen* menu = nullptr;  // the start menu page while it is on show

  std::optional<std::string> _active_tab;
  std::optional<std::string> _pending_sub_tab;
  std::optional<std::string> _last_label_section;
  std::map<std::string, std::string> _active_badges;
  ToastList _active_toasts;
  // Unreleased tracks per player name when the studio page last opened (this run only).
  std::map<std::string, int> _tracks_seen;

 private:
  void _not_available();
  EulaDecision _eula_decision = EulaDecision::Skipped;
  std::unique_ptr<GameState> owned_gs_;
  std::unique_ptr<GameCalendar> owned_calendar_;
};

}  // namespace mv
