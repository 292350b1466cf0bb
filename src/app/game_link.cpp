/*
 * Reads the current player and sets the phase, both tolerating a null state.
 */
#include "app/game_link.h"

#include "systems/game_state.h"

namespace mv {

Player* current_player_of(GameState* gs) { return gs ? gs->current_player() : nullptr; }

void set_menu_phase(GameState* gs) {
  if (gs) gs->phase = "menu";
}

}  // namespace mv
