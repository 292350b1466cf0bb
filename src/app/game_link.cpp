#include "app/game_link.h"

namespace mv {

// The game state type is not part of the build yet, so no game state can exist and
// neither function has anything to look at.
Player* current_player_of(GameState*) { return nullptr; }
void set_menu_phase(GameState*) {}

}  // namespace mv
