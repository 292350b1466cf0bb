#pragma once
// A new game: the fresh game state filled with its market, its charts, the players
// and their rivals, each player set up by the balance and the difficulty.
#include <functional>
#include <string>
#include <vector>

namespace mv {

class GameState;

// Progress reports of `setup_players`: a percentage and a translated text.
using SetupProgress = std::function<void(int percent, const std::string& text)>;

// Fills a fresh game state for a new game: the market, the charts seeded from the
// music catalog, one player per human name, then `ai_count` rivals (0..3) with
// distinct names and their controllers. The caller sets `win_condition` and the
// phase "playing" itself.
void setup_players(GameState& gs, const std::vector<std::string>& human_names, int ai_count,
                   const std::string& difficulty, const SetupProgress& progress = {});

// Rival profiles by rival position: networker, producer, grinder, networker, ...
std::string rival_profile_for(int index);

}  // namespace mv
