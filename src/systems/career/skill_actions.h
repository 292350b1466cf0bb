#pragma once
// What the skill-tree page may do: unlock a skill with the player's skill points.
// Points are earned by the weekly step (systems/career/skills.h).
#include <string>

#include "systems/action_result.h"

namespace mv {

class GameState;
class Player;

// Whether unlock_skill would unlock the skill now; a refusal carries the first
// reason, in this order: unknown id ("skill_not_found"), already unlocked
// ("skill_already_unlocked"), too few points ("st_not_enough_pts"), a missing
// requirement ("skill_requires_name"), a missing cross-branch requirement
// ("skill_requires_cross"), a conflicting skill ("skill_conflict"), an unmet special
// condition (its own text).
ActionResult can_unlock_skill(const GameState& gs, const Player& player, const std::string& skill_id);
// Unlocks the skill when can_unlock_skill allows it: records it, pays its cost in
// points and applies its one-off effect (DJ or production skill, reputation, weekly
// income, burnout, social fans, city reputation). Success: "msg_skill_unlocked".
ActionResult unlock_skill(GameState& gs, Player& player, const std::string& skill_id);

}  // namespace mv
