// Stand-in for the skill tree and skill effects until they are built: no skills,
// no points, no effects.
#include "systems/skills.h"

namespace mv {

SkillBonuses get_skill_bonuses(Player&) { return {}; }
void init_skill_tree(Player&) {}
int process_weekly_skill_points(Player&, GameState&, const GigResult*) { return 0; }
std::vector<EventNote> apply_weekly_skill_effects(Player&) { return {}; }
double superstar_income_mult(const Player&) { return 1.0; }

}  // namespace mv
