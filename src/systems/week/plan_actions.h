#pragma once
// What the week-plan page may do with the plan of the coming week: move one
// activity's slider and take a ready-made plan whole. The plan's rules and the lines
// the page shows are systems/week_plan.h.
#include <string>

#include "systems/action_result.h"
#include "systems/week/week_plan.h"

namespace mv {

class GameState;
class Player;

// Whether set_plan_hours would move a slider (any activity, any hours: the cap
// applies then): refused with "plan_locked" while the player is burned out
// (plan_locked).
ActionResult can_set_plan_hours(const GameState& gs, const Player& player);
// Moves the slider of `a`: the capped hours (capped_plan_hours) become the plan's
// entry; read them back from the plan. Success has no message.
ActionResult set_plan_hours(GameState& gs, Player& player, PlanActivity a, int hours);

// Whether apply_plan_template would take the template: refused while burned out
// ("plan_locked") and for an unknown id ("plan_template_unknown").
ActionResult can_apply_plan_template(const GameState& gs, const Player& player, const std::string& template_id);
// Takes the template's hours whole (no cap). Success has no message.
ActionResult apply_plan_template(GameState& gs, Player& player, const std::string& template_id);

}  // namespace mv
