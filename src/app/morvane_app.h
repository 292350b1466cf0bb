#pragma once
// The one main window: bars, the page stack and the operations through which pages,
// dialogs and the turn flow talk to the window.
#include <QMainWindow>
#include <map>
#include <optional>
#include <string>

#include "app/eula_dialog.h"

class QStackedWidget;

namespace mv {

class Player;
class GameState;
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
  // Removes the badge of a page that has just been built.
  void _clear_badge(const std::string& tab_id, Player* player);

  GameState* gs = nullptr;  // the game state; owned by the new-game and load flows
  TopBar* topbar = nullptr;
  NavBar* navbar = nullptr;
  FooterBar* footer = nullptr;
  QStackedWidget* stack = nullptr;
  MenuScreen* menu = nullptr;  // the start menu page while it is on show

  std::optional<std::string> _active_tab;
  std::optional<std::string> _pending_sub_tab;
  std::optional<std::string> _last_label_section;
  std::map<std::string, std::string> _active_badges;

 private:
  void _not_available();
  EulaDecision _eula_decision = EulaDecision::Skipped;
};

}  // namespace mv
