// Stand-in for weekly decisions until they are built: no decision is drawn.
#include "systems/decisions.h"

namespace mv {

std::optional<Json> get_random_dilemma(Player&, GameState&) { return std::nullopt; }

}  // namespace mv
