// Stand-in for the local highscore table until it is built: nothing is written.
#include "systems/highscores.h"

namespace mv {

Json save_highscore(const Player&, const GameState&, const std::string&) { return Json::object(); }

}  // namespace mv
