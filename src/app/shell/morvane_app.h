#pragma once
// The one main window: bars, the page stack and the operations through which pages,
// dialogs and the turn flow talk to the window. The window only delegates: the bars,
// the menu, the game flows (new game, load, save, leave), the tutorial and the toasts
// each live in their own files. Pages reach it only through ShellActions.
#include <QMainWindow>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "app/shell/toasts.h"
#include "dialogs/eula_dialog.h"
#include "pages/page_context.h"
#include "systems/week/tutorial.h"
#include "systems/week/weekly_step.h"

class QScrollArea;
class QStackedWidget;

namespace mv {

class Player;
class GameState;
class GameCalendar;
class TopBar;
class NavBar;
class FooterBar;
class MenuScreen;
class TurnFlow;
class TurnServices;
class WindowServices;
class WindowServicesOf;

class MorvaneApp : public QMainWindow, public ShellActions {
  Q_OBJECT
 public:
  // Builds the window; before it returns, the first-start agreement runs (unless it was
  // accepted before) and the start menu is shown. When the agreement is declined the
  // caller ends the program (see eula_declined).
  explicit MorvaneApp(QWidget* parent = nullptr);
  ~MorvaneApp() override;

  // ---- what pages ask of the window (ShellActions)
  // Makes `tab_id` the active page and rebuilds it. `sub_tab` is kept as the sub-section
  // hint (also when none). For the page already on show without `force` only the page
  // is rebuilt; otherwise the navigation bar marks it too.
  void switch_tab(const std::string& tab_id, bool force = false,
                  const std::optional<std::string>& sub_tab = std::nullopt) override;
  // Rebuilds the active page; nothing when no page is active.
  void refresh_page() override;
  // A line in the footer in the tone.
  void set_msg(const QString& text, Tone tone) override;
  // Refreshes the top bar and the badges from the current player; nothing without one.
  void update_topbar() override;
  // A short notice at the lower right, in the tone.
  void show_toast(const QString& icon, const QString& text, Tone tone) override;
  std::optional<std::string> take_pending_sub_tab() override;
  std::optional<std::string> last_section(const std::string& page_id) const override;
  void set_last_section(const std::string& page_id, const std::string& section) override;
  // The results of the last processed week, by player name; none before the first.
  const WeekResults* last_week_results() const override;
  QWidget* dialog_parent() override { return this; }
  // The background music that belongs to this window (none before it was made).
  MusicControls* music_controls() override;
  // Footer and navigation bar relabel themselves; the top bar shows the player again.
  void retranslate_shell() override;

  // ---- pages
  // Puts `page` into the stack as the only page; the previous pages are deleted once
  // control returns to the event loop.
  void set_page(QWidget* page);
  // Scrolls the page area back to its top left corner (where it scrolls at all: a
  // window held below its minimum).
  void scroll_pages_home();
  // Shows the start menu: game phase "menu", bars hidden, pages dropped, a new menu page.
  void _show_menu();
  // Shows or hides the top bar, the navigation bar and the footer together.
  void set_bars_visible(bool visible);

  // ---- the window's parts and state, for the flows (read through these, set through
  // the operations of this class)
  // The game state; none after leaving a game.
  GameState* gs() const { return gs_; }
  // The calendar of the game; it stays after leaving a game until the next game replaces it.
  GameCalendar* calendar() const { return calendar_; }
  // The game state's current player; none while no game state exists.
  Player* current_player() const;
  // The tutorial state the window owns.
  TutorialSystem& tutorial() { return tutorial_; }
  TopBar* topbar() const { return topbar_; }
  NavBar* navbar() const { return navbar_; }
  FooterBar* footer() const { return footer_; }
  QStackedWidget* stack() const { return stack_; }
  QScrollArea* page_scroll() const { return page_scroll_; }
  // The start menu page while it is on show; none otherwise.
  MenuScreen* menu() const { return menu_; }
  // The tab id of the page on show (none at first; kept when leaving a game).
  const std::optional<std::string>& active_tab() const { return _active_tab; }
  // The navigation badges: page id -> badge text.
  const std::map<std::string, std::string>& active_badges() const { return _active_badges; }
  // What a page's badge remembered for the named player when the page last opened (0
  // before; see PageBadge): the studio's count of unreleased tracks.
  int badge_seen(const std::string& player_name, const std::string& page_id) const;

  bool eula_declined() const { return _eula_decision == EulaDecision::Declined; }

  // Starts decoding, off the interface thread, the pictures that pages show and that
  // take long to decode (the world map's), so that they are ready before the player
  // can open those pages. The program calls it once its window shows.
  static void prepare_page_pictures();

  // ---- game flows
  // Setup dialog, then a new game built behind a progress dialog.
  void _new_game();
  // The list of saves to load or delete.
  void _load_dialog();
  // The welcome-back summary after a load.
  void _show_load_recap();
  // The save dialog with its name field.
  void _save_dialog();
  // Asks, then leaves the running game for the start menu without saving.
  void _exit_to_menu();
  // What the game flows and the window's keys see of the window.
  WindowServices& services();
  // Makes a new game (and its calendar) the window's game. The pages are dropped first;
  // the old game is deleted after them.
  void set_game(std::unique_ptr<GameState> state, std::unique_ptr<GameCalendar> calendar);
  // Drops the pages, then the game state (the calendar stays until the next game
  // replaces it).
  void drop_game();

  // ---- turn flow entry points (the end of the week belongs to the turn flow)
  // The end-of-week button: hands over to the turn flow (nothing outside a running game).
  void end_week();
  // Return: ends the week unless a single-line text field has the focus, a week end
  // runs (the button is disabled) or no game is being played.
  void _end_week_if_no_input();
  // The turn flow (tests hand it scripted dialogs).
  TurnFlow& turn_flow() { return *turn_flow_; }

  // ---- tutorial
  // Switches the tutorial on, forgets the completed steps and shows the first step.
  void _restart_tutorial();
  // Shows one tutorial step modally (nothing when the tutorial is off) and what follows.
  void _show_tutorial(const std::optional<TutorialStep>& step);

 protected:
  // Closing the window while a game is being played asks first, as leaving for the
  // start menu does; without a running game the window closes at once.
  void closeEvent(QCloseEvent* event) override;
  // A window that fits the screen's available area keeps its frame on it too: where
  // the window system's title bar or borders would stand off the area, the window
  // moves in and, where it must, gives up their room.
  void showEvent(QShowEvent* event) override;

 private:
  friend class WindowServicesOf;
  // Drops every page (deleted later) and builds the page of `tab_id` from the current
  // player and the game state; without them the stack stays empty.
  void _render_tab(const std::string& tab_id);
  // Runs the first-start agreement (see maybe_show_eula_dialog).
  EulaDecision _maybe_show_eula_dialog();
  // Recomputes the badges from the player and hands them to the navigation bar.
  void _update_badges(Player* player);
  // Removes the badge of a page that has just been built and lets its page table row note
  // what was seen (booking: the offers; produktion: the unreleased tracks).
  void _clear_badge(const std::string& tab_id, Player* player);
  // The letter keys and Return (set up once at construction).
  void _setup_shortcuts();
  // The footer's statistics button and the start menu's highscore button.
  void _show_stats();
  void _show_highscores();
  // Drops the pages, then hands the game state (and `calendar`, when given) over to be
  // deleted after them: a page may still be waiting for its deletion when the game goes.
  void retire_game(std::unique_ptr<GameCalendar> calendar);

  GameState* gs_ = nullptr;  // owned_gs_ while a game exists
  GameCalendar* calendar_ = nullptr;
  TutorialSystem tutorial_;
  TopBar* topbar_ = nullptr;
  NavBar* navbar_ = nullptr;
  FooterBar* footer_ = nullptr;
  QStackedWidget* stack_ = nullptr;
  QScrollArea* page_scroll_ = nullptr;
  MenuScreen* menu_ = nullptr;

  std::optional<std::string> _active_tab;
  // The id of the game page in the stack; none while it holds the start menu or nothing.
  std::optional<std::string> page_on_show_;
  std::optional<std::string> _pending_sub_tab;
  // The section each page showed last, by page id.
  std::map<std::string, std::string> _last_sections;
  std::map<std::string, std::string> _active_badges;
  ToastList _active_toasts;
  // What each page's badge remembered when it last opened, by player name and page id
  // (this run only).
  std::map<std::string, std::map<std::string, int>> _badge_seen;

  EulaDecision _eula_decision = EulaDecision::Skipped;
  std::unique_ptr<GameState> owned_gs_;
  std::unique_ptr<GameCalendar> owned_calendar_;

  WeekResults _last_week_results;
  // The flow goes before the services it uses.
  std::unique_ptr<WindowServices> services_;
  std::unique_ptr<TurnFlow> turn_flow_;
};

}  // namespace mv
