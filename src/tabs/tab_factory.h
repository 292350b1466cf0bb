#pragma once
// Every page of a running game is built afresh by one factory from its tab id.
#include <string>
#include <vector>

#include "tabs/bg_widget.h"

namespace mv {

class Player;
class GameState;
class MorvaneApp;

// A page builder: (current player, game state, main window) -> a new page.
using TabBuilder = BgWidget* (*)(Player*, GameState*, MorvaneApp*);

struct TabEntry {
  const char* id;
  TabBuilder builder;  // null: the page is not part of the program yet
};

// The tab ids and their builders, in the order of the navigation groups, then
// "remix" and "mixtape".
const std::vector<TabEntry>& tab_table();
bool is_tab_id(const std::string& tab_id);

// The page of a tab id, built by its builder. An id outside the table, or one whose
// page is not part of the program yet, gives the placeholder page titled with the id
// in upper case, in GRAY2, without hint. A builder's error passes on to the caller.
BgWidget* make_tab(const std::string& tab_id, Player* player, GameState* gs, MorvaneApp* app);

}  // namespace mv
