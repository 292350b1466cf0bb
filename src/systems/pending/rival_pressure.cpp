// Stand-in for rival pressure and press articles until they are built: rivals
// leave the human alone and nobody writes about anyone.
#include "systems/rival_pressure.h"

#include "systems/week_records.h"

namespace mv {

std::vector<RivalToast> _ai_compete(GameState&, Player&) { return {}; }
std::optional<PressArticle> _generate_press_article(GameState&, Player&) { return std::nullopt; }

}  // namespace mv
