#pragma once
// What a game page is built from: the game state, the player it shows and what it may
// ask of the window. A page never sees the window itself, so a page's rules can be
// exercised with a stand-in shell and without a window.
#include <QString>
#include <optional>
#include <string>

class QWidget;

namespace mv {

class GameState;
class Player;
class MusicControls;
struct ActionResult;

// The window's services for pages. The main window implements them; tests use a
// stand-in that records the calls.
class ShellActions {
 public:
  virtual ~ShellActions() = default;

  // Makes `tab_id` the active page and builds it anew; the page that asks is dropped
  // (deleted once control returns to the event loop). `force` marks an id that is
  // already active in the navigation bar again; `sub_tab` is the sub-section the new
  // page opens (see take_pending_sub_tab). The window declares the same defaults.
  virtual void switch_tab(const std::string& tab_id, bool force = false,
                          const std::optional<std::string>& sub_tab = std::nullopt) = 0;
  // Builds the page on show anew.
  virtual void refresh_tab() = 0;
  // A line in the footer in `color` (GREEN when empty); it empties itself after a while.
  virtual void set_msg(const QString& text, const QString& color = QString()) = 0;
  // Shows the player's money, standing and week in the top bar again, and the badges.
  virtual void update_topbar() = 0;
  // A short notice at the lower right of the window.
  virtual void _show_toast(const QString& icon, const QString& text, const QString& color) = 0;
  // The sub-section asked for with the last switch_tab, handed out once: the call empties it.
  virtual std::optional<std::string> take_pending_sub_tab() = 0;
  // The section the label page showed last (none until it first ran); the label pages
  // pass it back as the sub-section when they rebuild themselves.
  virtual std::optional<std::string> last_label_section() const = 0;
  virtual void set_last_label_section(const std::string& section) = 0;
  // The parent for a page's modal dialogs: the window, so a dialog sits on the window and
  // outlives the page that opened it.
  virtual QWidget* dialog_parent() = 0;
  // The background music's controls (the settings page); none while no music runs.
  virtual MusicControls* music_controls() { return nullptr; }
  // Sets the texts of the bars (footer, navigation bar, top bar) again after the
  // language changed; the page itself is rebuilt with refresh_tab.
  virtual void retranslate_shell() {}

  // The footer line for what a player action returned: its message in GREEN when the
  // action went through, in RED when it did not (no line without a message). When the
  // action changed the money or the player's standing, the top bar is refreshed.
  void message(const ActionResult& result);
};

// Everything a page is built from. The references outlive the page: the window drops
// its pages before it drops the game.
struct PageContext {
  GameState& gs;
  Player& player;
  ShellActions& shell;
};

}  // namespace mv
