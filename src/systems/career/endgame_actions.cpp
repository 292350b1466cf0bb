/*
 * Checks, charges for and rewards the one-time goals of the endgame table, and builds the data for
 * their cards. can_invest_endgame_goal holds the conditions; invest_endgame_goal runs it before
 * touching the player, and endgame_goal_views stores its answer on each card, so card and action
 * agree. The player's set of achieved ids is what keeps a goal from being paid for twice. Reward
 * keys are matched in two places, grant for the effect and endgame_reward_lines for the text, so a
 * new key needs a branch in both.
 */
#include "systems/career/endgame_actions.h"

#include <algorithm>

#include "base/lang.h"
#include "base/text.h"
#include "data/player.h"
#include "data/skill_table.h"
#include "data/stage_names.h"
#include "systems/common/finance.h"

namespace mv {

namespace {

// The pointer leads into the table itself, so it holds only as long as that table does. Null when
// no row has the id.
const EndgameGoalRow* find_goal(const std::string& id) {
  for (const EndgameGoalRow& g : ENDGAME_GOALS())
    if (g.id == id) return &g;
  return nullptr;
}

bool achieved(const Player& player, const std::string& id) { return player.endgame_achieved.count(id) > 0; }

// Leaves the price out, so that a player short of nothing but money gets past this test to the
// separate money refusal.
bool stage_or_fans_short(const Player& player, const EndgameGoalRow& goal) {
  return player.stage < goal.min_stage || player.total_fans() < goal.min_fans;
}

std::string join(const std::vector<std::string>& parts, const std::string& sep) {
  std::string out;
  for (const std::string& p : parts) out += (out.empty() ? "" : sep) + p;
  return out;
}

void grant(Player& p, const SkillEffect& reward) {
  const double v = reward.value;
  if (reward.key == "rep_bonus") {
    // Only the upper end is held here: 95 plus a reward of 10 gives 100.
    p.reputation = std::min(100.0, p.reputation + v);
  } else if (reward.key == "fan_gain") {
    p.fans_social = sat_add(p.fans_social, whole(v));
  } else if (reward.key == "weekly_income") {
    // The bonus is unset until the first such reward; later ones add up, so 200 and then 300 give
    // 500.
    p.weekly_income_bonus = p.weekly_income_bonus.value_or(0.0) + v;
  } else if (reward.key == "city_rep_berlin") {
    // A reward the card promises is never lost: a player without any city standing yet
    // starts one.
    if (!p.city_rep) p.city_rep.emplace();
    p.city_rep->add("berlin", v);
  } else if (reward.key == "track_quality_bonus") {
    p.endgame_track_quality = p.endgame_track_quality.value_or(0.0) + v;
  } else if (reward.key == "gig_fee_bonus") {
    p.endgame_gig_fee_bonus = p.endgame_gig_fee_bonus.value_or(0.0) + v;
  }
}

}  // namespace

std::vector<std::string> endgame_missing(const Player& player, const EndgameGoalRow& goal) {
  std::vector<std::string> out;
  if (player.stage < goal.min_stage)
    out.push_back(t("eg_missing_stage", {{"stage", stage_display_name(goal.min_stage)}}));
  if (player.total_fans() < goal.min_fans) out.push_back(t("eg_missing_fans", {{"fans", fmt_fans(goal.min_fans)}}));
  if (player.money < goal.cost) out.push_back(t("eg_missing_capital"));
  return out;
}

std::vector<std::string> endgame_reward_lines(const EndgameGoalRow& goal) {
  std::vector<std::string> out;
  for (const SkillEffect& r : goal.reward) {
    const double v = r.value;
    if (r.key == "rep_bonus")
      out.push_back(t("eg_reward_rep", {{"n", whole(v)}}));
    else if (r.key == "fan_gain")
      out.push_back(t("eg_reward_fans", {{"n", fmt_count(whole(v))}}));
    else if (r.key == "weekly_income")
      out.push_back(t("eg_reward_income", {{"amount", fmt_money(v)}}));
    else if (r.key == "city_rep_berlin")
      out.push_back(t("eg_reward_berlin", {{"n", whole(v)}}));
    else if (r.key == "track_quality_bonus")
      out.push_back(t("eg_reward_quality", {{"pct", percent(v)}}));
    else if (r.key == "gig_fee_bonus")
      out.push_back(t("eg_reward_fee", {{"pct", percent(v)}}));
  }
  return out;
}

ActionResult can_invest_endgame_goal(const GameState&, const Player& player, const std::string& goal_id) {
  const EndgameGoalRow* goal = find_goal(goal_id);
  if (!goal) return ActionResult::failure("eg_unknown");
  // Tested before stage, fans and money, so an achieved goal is reported as done even if the
  // player would no longer meet its requirements.
  if (achieved(player, goal->id)) return ActionResult::failure("achievements_done");
  // The joined reasons name the capital too when that is short as well.
  if (stage_or_fans_short(player, *goal))
    return ActionResult::failure("eg_locked", {{"reasons", join(endgame_missing(player, *goal), ", ")}});
  if (player.money < goal->cost) return ActionResult::failure("shop_no_money");
  return ActionResult::success("");
}

ActionResult invest_endgame_goal(GameState& gs, Player& player, const std::string& goal_id) {
  if (ActionResult r = can_invest_endgame_goal(gs, player, goal_id); !r.ok) return r;
  // Safe to dereference because the check above has just found a row for the same id.
  const EndgameGoalRow& goal = *find_goal(goal_id);
  Changed changed = Changed::Career | Changed::Stats;
  // A free goal leaves no transaction behind and does not report Money as changed.
  if (goal.cost > 0) {
    player.money -= goal.cost;
    log_transaction(player, -goal.cost, TxCategory::Business,
                    goal.name.is_key ? tx_key(goal.name.s) : TxText(goal.name.s));
    changed = changed | Changed::Money;
  }
  player.endgame_achieved.insert(goal.id);
  for (const SkillEffect& reward : goal.reward) grant(player, reward);
  return ActionResult::success("eg_achieved", {{"name", goal.name.get()}}, changed);
}

std::vector<EndgameGoalView> endgame_goal_views(const GameState& gs, const Player& player) {
  std::vector<EndgameGoalView> out;
  for (const EndgameGoalRow& g : ENDGAME_GOALS()) {
    EndgameGoalView v;
    v.id = g.id;
    v.name = g.name.get();
    v.desc = g.desc.get();
    v.min_stage = g.min_stage;
    v.min_fans = g.min_fans;
    v.cost = g.cost;
    v.done = achieved(player, g.id);
    // Filled for achieved goals as well: having paid, the player may be short of the price again,
    // which is why within_reach also tests done.
    v.missing = endgame_missing(player, g);
    v.within_reach = !v.done && v.missing.empty();
    v.rewards = endgame_reward_lines(g);
    v.can_invest = can_invest_endgame_goal(gs, player, g.id);
    out.push_back(std::move(v));
  }
  return out;
}

}  // namespace mv
