#pragma once
// Every page of a running game in one table: its id, its navigation group, its label
// and tooltip, its letter key, the builder of its page class, its badge and its own
// style rules. The tab factory builds pages from it, the navigation bar lists its
// groups and pages in its order, the window's letter keys and badges come from it and
// the application style sheet takes each page's rules from it; adding a page is one
// row. A page not built yet is a row without a builder and shows a placeholder.
#include <QString>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "base/tone.h"

class QWidget;

namespace mv {

class BgWidget;
class Player;
struct PageContext;

// The navigation's groups, in the order of the bar; Hidden pages are reached from
// other pages (the studio's inner tabs) or by their letter key only.
enum class PageGroup { Play, Career, Growth, Info, Hidden };

struct PageGroupRow {
  PageGroup group;
  const char* label_key;  // translation key of the group button
  Tone tone;              // the group's colour
};
// The four groups of the bar in order (Hidden is none of them).
const std::vector<PageGroupRow>& page_groups();

// A page builder: a new page laid out from the context. A `host` given is the widget
// the page will be shown in: the page is hidden and placed under it before it is laid
// out, so its widgets take their style once instead of again when it moves in.
using PageBuilder = BgWidget* (*)(const PageContext& ctx, QWidget* host);

// A page's badge in the navigation. `text` gives the badge of the player ("" for
// none); `seen` is what `opened` returned when the page was last opened for this
// player (0 before). `opened` runs when the page is built for the player and returns
// the value to remember.
struct PageBadge {
  std::string (*text)(const Player& player, int seen);
  int (*opened)(Player& player);
};

struct PageRow {
  const char* id;
  PageGroup group;
  const char* label_key;    // translation key of the page's name
  const char* tooltip_key;  // translation key of its line in the navigation; null for none
  char shortcut;            // its letter key ('W'); 0 for none
  PageBuilder builder;      // null: the page is not part of the program yet
  const PageBadge* badge;   // null: the page has no badge
  QString (*sheet)();       // the page's own style rules; null for none
};

// The game's pages: the navigation's groups in their order, each group's pages in the
// order of its list, then the hidden pages.
const std::vector<PageRow>& page_registry();
// The row of an id in the game's table; none for an unknown id.
const PageRow* find_page(std::string_view id);

// The navigation badges of a player: page id -> badge text, for each page whose badge
// shows now. `seen` gives what a page remembered when it was last opened (see PageBadge).
std::map<std::string, std::string> page_badges(const Player& player,
                                               const std::function<int(const std::string& page_id)>& seen);

// The pages' own style rules, joined in the table's order (each page's once).
QString page_sheets();

}  // namespace mv
