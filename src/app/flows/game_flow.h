#pragma once
// The window's operations that begin, restore, store and leave a game. A new or loaded
// game is built aside and becomes the window's game only when it was built whole; the
// progress dialogs close on every path.
#include <cstddef>
#include <string>

namespace mv {

class WindowServices;

// Setup dialog; on start a new game behind the progress dialog, then the game start.
// A failure while setting up leaves the window's game as it was and says so.
void run_new_game(WindowServices& app);
// Shows the bars, opens the dashboard on the next turn of the event loop and the
// tutorial's start step 1200 ms later.
void start_game(WindowServices& app);
// The load dialog ("Laden" information box when there are no saves).
void run_load_dialog(WindowServices& app);
// Loads one listed save behind the progress dialog. On success: the game start, the
// tutorial off, the end-of-week button on, `save_loaded` in the footer and the recap
// 600 ms later; true. On failure a message box; the window's game stays; false.
bool load_save_file(WindowServices& app, const std::string& path);
// The welcome-back summary (nothing without a game state or player).
void show_load_recap(WindowServices& app);
// The save dialog (nothing without a game state).
void run_save_dialog(WindowServices& app);
// The question before leaving; on confirm the game is dropped and the menu shows.
void run_exit_dialog(WindowServices& app);
// The number of listed saves (for the start menu).
size_t count_saves();
// The save dialog's default name: the player's name, "_W" and the absolute week
// ("Spielstand" in place of the name without a player).
std::string default_save_name_for(WindowServices& app);

}  // namespace mv
