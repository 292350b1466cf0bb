// Stand-in for the rival controller until it is built: rivals do nothing on
// their turn.
#include "ai/rival.h"

#include <utility>

namespace mv {

AIPlayer::AIPlayer(Player& p, std::string prof) : player(&p), profile(std::move(prof)) {}
void AIPlayer::execute_turn(GameState&) {}

}  // namespace mv
