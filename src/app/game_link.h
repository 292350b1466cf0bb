#pragma once
// What the window asks of the game state. The window only holds a pointer to it;
// these functions are the one place that looks inside.
namespace mv {

class Player;
class GameState;

// The game state's current player; none for no game state.
Player* current_player_of(GameState* gs);
// Puts the game into the "menu" phase (nothing for no game state).
void set_menu_phase(GameState* gs);

}  // namespace mv
