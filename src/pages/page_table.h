#pragma once
// Every page of a running game in one table, as the shell reads it: its id, its
// navigation group, its label and tooltip, its letter key and its badge. The navigation
// bar lists its groups and pages in its order, and the window's letter keys and badges
// come from it. What builds each page, and each page's own style rules, stand in a
// table of their own beside the pages (pages/page_builders.h), which only the window
// and the page factory read, and the window's sheets take the pages' rules from
// pages/page_sheets.h; adding a page is one row in each table.
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "base/tone.h"

namespace mv {

class Player;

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
  const PageBadge* badge;   // null: the page has no badge
};

// The game's pages: the navigation's groups in their order, each group's pages in the
// order of its list, then the hidden pages.
const std::vector<PageRow>& page_table();
// The row of an id in the game's table; none for an unknown id.
const PageRow* find_page(std::string_view id);

// The navigation badges of a player: page id -> badge text, for each page whose badge
// shows now. `seen` gives what a page remembered when it was last opened (see PageBadge).
std::map<std::string, std::string> page_badges(const Player& player,
                                               const std::function<int(const std::string& page_id)>& seen);

}  // namespace mv
