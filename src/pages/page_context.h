#pragma once
// What a game page is built from: the game state, the player it shows and what it may
// ask of the window. A page never sees the window itself, so a page's rules can be
// exercised with a stand-in shell and without a window.
#include <QString>
#include <optional>
#include <string>

#include "base/tone.h"

class QWidget;

namespace mv {

class GameState;
class Player;
class MusicControls;
struct ActionResult;
class WeekResults;

// The window's services for pages. The main window implements them; tests use a
// stand-in that records the calls.
class ShellActions {
 public:
  virtual ~ShellActions() = default;

  // Makes `page_id` the active page and builds it anew; the page that asks is dropped
  // (deleted once control returns to the event loop). `force` marks an id that is
  // already active in the navigation bar again; `sub_tab` is the sub-section the new
  // page opens (see take_pending_sub_tab). The window declares the same defaults.
  virtual void switch_tab(const std::string& page_id, bool force = false,
                          const std::optional<std::string>& sub_tab = std::nullopt) = 0;
  // Builds the page on show anew, in place: the page that asks is dropped once control
  // returns to the event loop. A page that changed what it shows calls this rather than
  // switching to itself.
  virtual void refresh_page() = 0;
  // A line in the footer in the tone; it empties itself after a while.
  virtual void set_msg(const QString& text, Tone tone) = 0;
  // Shows the player's money, standing and week in the top bar again, and the badges.
  virtual void update_topbar() = 0;
  // A short notice at the lower right of the window.
  virtual void show_toast(const QString& icon, const QString& text, Tone tone) = 0;
  // The sub-section asked for with the last switch_tab, handed out once: the call empties it.
  virtual std::optional<std::string> take_pending_sub_tab() = 0;
  // The section a page showed last (none until it first ran), by page id; a page with
  // sections passes it back as the sub-section when it rebuilds itself.
  virtual std::optional<std::string> last_section(const std::string& page_id) const = 0;
  virtual void set_last_section(const std::string& page_id, const std::string& section) = 0;
  // The results of the last week's end by player name, read only; none before the
  // first week's end.
  virtual const WeekResults* last_week_results() const { return nullptr; }
  // The parent for a page's modal dialogs: the window, so a dialog sits on the window and
  // outlives the page that opened it.
  virtual QWidget* dialog_parent() = 0;
  // The background music's controls (the settings page); none while no music runs.
  virtual MusicControls* music_controls() { return nullptr; }
  // Sets the texts of the bars (footer, navigation bar, top bar) again after the
  // language changed; the page itself is rebuilt with refresh_page.
  virtual void retranslate_shell() {}

  // The footer line for what a player action returned: its message in the result's
  // tone (no line without a message). When the action changed the money or the
  // player's standing, the top bar is refreshed.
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
