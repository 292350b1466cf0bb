// Stand-in for achievements until they are built: nothing unlocks.
#include "systems/achievements.h"

namespace mv {

std::vector<Json> check_achievements(Player&, GameState&) { return {}; }

}  // namespace mv
