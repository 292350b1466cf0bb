/*
 * Wraps direct access to the game state's fields in functions that accept a null state. Phases are
 * compared as exact strings, so a game in "menu" counts as neither playing nor over.
 */
#include "ui_shell/game_link.h"

#include "systems/game_state.h"

namespace mv {

Player* current_player_of(GameState* gs) { return gs ? gs->current_player() : nullptr; }

bool is_playing(const GameState* gs) { return gs && gs->phase == "playing"; }

bool is_game_over(const GameState* gs) { return gs && gs->phase == "gameover"; }

void set_menu_phase(GameState* gs) {
  if (gs) gs->phase = "menu";
}

std::unique_ptr<GameState> new_game_state(const std::string& win_condition) {
  auto state = std::make_unique<GameState>();
  state->win_condition = win_condition;
  state->phase = "playing";
  return state;
}

int current_week_of(const GameState* gs, int without_game) { return gs ? gs->current_week : without_game; }

}  // namespace mv
