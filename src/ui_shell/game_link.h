#pragma once
// What the window and its flows (game start, saving, shortcuts, tutorial) ask of the game
// state's own fields: its phase, its week, a fresh game. They hold the state and hand it
// to the core, the bars, the dialogs and the pages; these functions are the one place in
// that code that reads or sets the state's fields.
#include <memory>
#include <string>

namespace mv {

class Player;
class GameState;

// The game state's current player; none for no game state.
Player* current_player_of(GameState* gs);
// Whether a game is being played (a game state in the "playing" phase).
bool is_playing(const GameState* gs);
// Whether the game has ended (the "gameover" phase).
bool is_game_over(const GameState* gs);
// Puts the game into the "menu" phase (nothing for no game state).
void set_menu_phase(GameState* gs);
// An empty game state for a new game: the "playing" phase and the chosen win condition.
std::unique_ptr<GameState> new_game_state(const std::string& win_condition);
// The absolute week of the game; `without_game` for no game state.
int current_week_of(const GameState* gs, int without_game);

}  // namespace mv
