#pragma once
// The endgame page: investing in the late-career goals of ENDGAME_GOALS
// (data/skill_table.h) and what each goal's card shows.
//
// A goal is open to a player who has reached its stage, its total fans and its
// price. Investing pays the price once (logged as "Business" with the goal's name),
// marks the goal as achieved and grants its rewards at once:
//   rep_bonus            reputation, at most 100
//   fan_gain             social fans
//   weekly_income        paid every week from then on (weekly_income_bonus)
//   city_rep_berlin      standing in Berlin (a player without city standing gets it)
//   track_quality_bonus  added to the quality of every track produced from then on
//   gig_fee_bonus        added to the fee factor of every gig from then on
// Other reward keys of the table grant nothing, and the cards do not list them.
#include <cstdint>
#include <string>
#include <vector>

#include "systems/action_result.h"

namespace mv {

class GameState;
class Player;
struct EndgameGoalRow;

// Refused with "eg_unknown" for an id the table lacks, "achievements_done" for a goal
// already achieved, "eg_locked" (with the missing requirements joined) while the stage
// or the fans fall short, "shop_no_money" while only the money does. Success:
// "eg_achieved" with the goal's name.
ActionResult can_invest_endgame_goal(const GameState& gs, const Player& player, const std::string& goal_id);
ActionResult invest_endgame_goal(GameState& gs, Player& player, const std::string& goal_id);

// What stands between the player and the goal, in the order stage ("Stage 3"), fans
// ("25K Fans"), capital (eg_missing_capital); empty when within reach.
std::vector<std::string> endgame_missing(const Player& player, const EndgameGoalRow& goal);
// The rewards of the goal that act, one line each, in the table's order ("+10 Ruf",
// "+200,00€/Woche", "+15 % Track-Qualität" ...).
std::vector<std::string> endgame_reward_lines(const EndgameGoalRow& goal);

struct EndgameGoalView {
  std::string id;
  std::string name;
  std::string desc;
  int min_stage = 0;
  int64_t min_fans = 0;
  double cost = 0.0;
  bool done = false;
  bool within_reach = false;         // not done, and nothing missing
  std::vector<std::string> missing;  // endgame_missing
  std::vector<std::string> rewards;  // endgame_reward_lines
  ActionResult can_invest;
};
// One view per goal, in table order.
std::vector<EndgameGoalView> endgame_goal_views(const GameState& gs, const Player& player);

}  // namespace mv
