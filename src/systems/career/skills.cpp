/*
 * Keeps a player's skill points, decides and carries out unlocking, and applies what owned skills
 * bring each week. Points live in two running totals, earned and spent, and the balance is always
 * derived from them. Unlocking checks everything first, then records the skill, pays and writes
 * its one-off effects into the player's figures for good. The hooks at the end connect this to the
 * weekly step: they change the player and report through the week's notes and results.
 */
#include "systems/career/skills.h"

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <string_view>
#include <unordered_map>

#include "base/figures.h"
#include "base/lang.h"
#include "base/text.h"
#include "data/player.h"
#include "data/saved_ranges.h"
#include "systems/career/skill_actions.h"
#include "systems/common/finance.h"
#include "systems/common/week_context.h"
#include "systems/game_state.h"
#include "systems/music/release_events.h"

namespace mv {

// ---------------------------------------------------------------- superstar

double superstar_income_mult(const Player& player) {
  // Without superstar_dj the factor is 1, whatever the other skills add to all_income_mult.
  return has_skill(player, "superstar_dj") ? get_skill_bonuses(player).all_income_mult : 1.0;
}

int64_t superstar_bonus(const Player& player, double gig_income, double resident_income) {
  const double mult = superstar_income_mult(player);
  if (mult <= 1.0) return 0;
  // Only the part above the normal income is paid: 1,000 from gigs and 500 from residencies at a
  // factor of 1.5 give 750. A negative sum yields 0 instead of a charge.
  return std::max<int64_t>(0, whole((gig_income + resident_income) * (mult - 1.0)));
}

// ---------------------------------------------------------------- points

void init_skill_tree(Player& player) {
  // Fills in only missing totals and keeps existing ones, so calling it again does no harm.
  if (!player.skill_points_earned) player.skill_points_earned = 0;
  if (!player.skill_points_spent) player.skill_points_spent = 0;
}

int calc_skill_points(const Player& player) {
  // Held at 0 in case the player's data has more spent than earned.
  return std::max(0, player.skill_points_earned.value_or(0) - player.skill_points_spent.value_or(0));
}

void earn_skill_points(Player& player, int amount, const std::string& reason) {
  int earned = player.skill_points_earned.value_or(0);
  count_up(earned, amount, COUNT_BOUND);
  player.skill_points_earned = earned;
  // Points without a reason still count; they just leave no log entry.
  if (reason.empty()) return;
  auto& log = player.skill_point_log;
  log.push_back("+" + std::to_string(amount) + " (" + reason + ")");
  // Drops the oldest entries from the front, so the newest stay at the end, where skill_log_line
  // reads them.
  if (log.size() > SKILL_POINT_LOG_MAX)
    log.erase(log.begin(), log.begin() + static_cast<long>(log.size() - SKILL_POINT_LOG_MAX));
}

// GREAT ends the search at once, OK is remembered in case a GREAT follows, and other results leave
// the text empty, which earns no points.
std::string best_gig_rating_of_week(const Player& player) {
  if (!player.rt.gig_played_this_week) return {};
  std::string best;
  for (const GigResult& gig : player.rt.last_gig_results) {
    const std::string& rating = gig.result;
    if (rating == "GREAT") return rating;
    if (rating == "OK") best = rating;
  }
  return best;
}

// Meant to run once per week: the three flags are cleared when paid, but the gig rating,
// milestones and finished track would pay again on a second call.
int process_weekly_skill_points(Player& player, GameState& gs, const std::string& gig_rating) {
  int total = 0;
  auto award = [&](int points, const std::string& reason) {
    earn_skill_points(player, points, reason);
    total += points;
  };

  if (gig_rating == "GREAT")
    award(3, t("gig_great"));
  else if (gig_rating == "OK")
    award(1, t("gig_ok"));

  const int64_t gigs = player.gigs_played;
  // The count at the week's start keeps a milestone from paying again in a week without gigs.
  // Going from 23 to 25 gigs pays both awards, 1 + 3; staying at 25 pays neither. With no count
  // stored, today's is used and no milestone pays.
  const int64_t at_start = player.rt.gigs_at_week_start.value_or(gigs);
  if (gigs > 0 && gigs % 5 == 0 && at_start % 5 != 0) award(1, t("skill_reason_milestone", {{"gigs", gigs}}));
  if (gigs > 0 && gigs % 25 == 0 && at_start % 25 != 0) award(3, t("skill_reason_big_milestone", {{"gigs", gigs}}));

  // Needs no clearing, since the stored week stops matching once current_week moves on.
  if (player.prod_done_week.value_or(-1) == gs.current_week) award(2, t("skill_track_done"));
  if (player.rt.remix_done_this_week) {
    award(2, t("skill_remix_done"));
    player.rt.remix_done_this_week = false;
  }
  if (player.rt.resident_won_this_week) {
    award(3, t("skill_resident_won"));
    player.rt.resident_won_this_week = false;
  }
  if (player.rt.label_deal_this_week) {
    award(2, t("skill_label_deal"));
    player.rt.label_deal_this_week = false;
  }
  return total;
}

int award_stage_up_points(Player& player, int new_stage) {
  // Reaching stage 3 brings 9 points.
  const int points = 3 * new_stage;
  earn_skill_points(player, points, t("skill_reason_stage_up", {{"stage", new_stage}}));
  return points;
}

// ---------------------------------------------------------------- unlocking

namespace {

// Falls back to the id so that a refusal can still name a skill the table lacks.
std::string skill_name(const std::string& id) {
  const SkillRow* row = skill_by_id(id);
  return row ? row->name() : id;
}

bool gig_history_has(const Player& player, const std::string& venue, const std::string& result, int at_least) {
  int n = 0;
  // Stops as soon as the count is reached; the matching gigs need not be consecutive.
  for (const GigHistoryEntry& e : player.gig_history)
    if (e.venue_id == venue && e.result == result && ++n >= at_least) return true;
  return false;
}

// The one-off change of one effect key at unlocking; keys without one do nothing.
void apply_one_off(Player& p, const SkillEffect& e) {
  const double v = e.value;
  if (e.key == "crowd_score") {
    // Scales a fraction to the 0 to 100 skill: 0.05 adds 1 point. Only the upper end is bounded
    // here.
    p.skill_djing = std::min(100.0, p.skill_djing + v * 20);
  } else if (e.key == "track_quality") {
    p.skill_production = std::min(100.0, p.skill_production + v * 20);
  } else if (e.key == "rep_bonus") {
    p.reputation = std::min(100.0, p.reputation + v);
  } else if (e.key == "weekly_income") {
    p.weekly_income_bonus = p.weekly_income_bonus.value_or(0.0) + v;
  } else if (e.key == "burnout_risk") {
    // The cast cuts toward zero, so -5 lowers the risk by 5 while -0.5 changes nothing.
    p.burnout_risk = std::max(0, p.burnout_risk + static_cast<int>(v));
  } else if (e.key == "fan_gain") {
    p.fans_social += static_cast<int64_t>(v);
  } else if (e.key == "all_city_rep") {
    // Raises only cities that already have an entry; a player without city reputation gets
    // nothing.
    if (p.city_rep)
      for (auto& entry : p.city_rep->reps) p.city_rep->add(entry.first, v);
  } else if (e.key == "city_rep_berlin") {
    if (p.city_rep) p.city_rep->add("berlin", v);
  }
}

}  // namespace

// An unknown condition counts as unmet, so its skill stays locked. The empty condition is also
// unknown here, which is why can_unlock_skill tests for it first.
bool check_special_condition(const Player& player, const std::string& condition) {
  if (condition == "berghain_3x_great") return gig_history_has(player, "berghain", "GREAT", 3);
  if (condition == "track_went_viral")
    return std::any_of(player.tracks.begin(), player.tracks.end(),
                       [](const auto& tr) { return tr && tr->went_viral.value_or(false); });
  if (condition == "stage3_50gigs") return player.stage >= 3 && player.gigs_played >= 50;
  return false;
}

namespace {

// Has to know the same conditions as check_special_condition; one added only there would be
// refused with the general text.
const char* special_condition_key(const std::string& condition) {
  if (condition == "berghain_3x_great") return "skill_3great_bergwerk";
  if (condition == "track_went_viral") return "skill_track_viral";
  if (condition == "stage3_50gigs") return "skill_stage3_gigs";
  return "skill_condition_not_met";
}

}  // namespace

ActionResult can_unlock_skill(const GameState&, const Player& player, const std::string& skill_id) {
  const SkillRow* row = skill_by_id(skill_id);
  if (!row) return ActionResult::failure("skill_not_found");
  if (has_skill(player, skill_id)) return ActionResult::failure("skill_already_unlocked");
  // The points come before the requirements: a skill both too dear and out of
  // reach names the points.
  const int avail = calc_skill_points(player);
  if (avail < row->cost) return ActionResult::failure("st_not_enough_pts", {{"cost", row->cost}, {"avail", avail}});
  // Every listed skill is required, but the refusal names only the first one missing.
  for (const auto& id : row->requires_ids)
    if (!has_skill(player, id)) return ActionResult::failure("skill_requires_name", {{"name", skill_name(id)}});
  for (const auto& id : row->requires_also)
    if (!has_skill(player, id)) return ActionResult::failure("skill_requires_cross", {{"name", skill_name(id)}});
  // Reads only this skill's own list, so two skills exclude each other both ways only if each row
  // names the other.
  for (const auto& id : row->conflicts)
    if (has_skill(player, id)) return ActionResult::failure("skill_conflict", {{"conf_name", skill_name(id)}});
  if (!row->special.empty() && !check_special_condition(player, row->special))
    return ActionResult::failure(special_condition_key(row->special));
  return ActionResult::success("");
}

ActionResult unlock_skill(GameState& gs, Player& player, const std::string& skill_id) {
  // A refusal is handed on before anything has changed, so a failed unlock leaves the player as it
  // was.
  if (ActionResult r = can_unlock_skill(gs, player, skill_id); !r.ok) return r;
  // The lookup cannot be null here, because an unknown id was refused above.
  const SkillRow& row = *skill_by_id(skill_id);
  // Must come before the payment, which dereferences the spent total. A skill that costs 0 passes
  // the check even when the totals were never set.
  init_skill_tree(player);
  player.skill_tree_unlocked.push_back(row.id);
  *player.skill_points_spent += row.cost;
  // These changes are stored in the player's figures and not recomputed from the owned skills, so
  // they must be applied exactly once per unlock.
  for (const SkillEffect& e : row.effect) apply_one_off(player, e);
  return ActionResult::success("msg_skill_unlocked", {{"name", row.name()}}, Changed::Stats);
}

// ---------------------------------------------------------------- weekly effects

std::vector<EventNote> apply_weekly_skill_effects(Player& player) {
  std::vector<EventNote> notes;
  const SkillBonuses b = get_skill_bonuses(player);
  // Long mixes keep the nerves calm: the burnout risk falls every week.
  if (b.burnout_reduction > 0 && player.burnout_risk > 0)
    player.burnout_risk = std::max(0, player.burnout_risk - b.burnout_reduction);
  // The note appears even when reputation already stands at 100.
  if (has_skill(player, "mentoring")) {
    player.reputation = std::min(100.0, player.reputation + 1);
    notes.emplace_back(t("ev_mentoring"), "good");
  }
  // With 10,000 social fans and a factor of 1.5 the week brings 10,000 x 0.5 x 0.05 = 250 fans,
  // before the cap.
  if (b.fan_growth_mult > 1.0) {
    // A share of the social fans, so it compounds: held to the most a week's chance
    // event can bring at the player's stage, or a long career grows without bound.
    const int64_t extra = std::min(whole(static_cast<double>(player.fans_social) * (b.fan_growth_mult - 1.0) * 0.05),
                                   random_event_fan_cap(player.stage));
    if (extra > 0) player.fans_social = sat_add(player.fans_social, extra);
  }
  return notes;
}

// ---------------------------------------------------------------- hooks

void skill_effects_hook(WeekContext& c) {
  Player& p = c.p;
  c.add_notes(apply_weekly_skill_effects(p));
  // Computer rivals get the weekly effects above but not the superstar bonus.
  if (!p.is_human) return;
  // The bonus counts what the player earns on stage: the week's gigs (tour stops
  // included) and residency nights.
  const int64_t bonus = superstar_bonus(p, c.r.finance.gig_income, c.r.finance.resident_income);
  if (bonus <= 0) return;
  const double amount = static_cast<double>(bonus);
  // Money, lifetime earnings and the transaction log are changed together so that they keep
  // telling the same story.
  p.money += amount;
  p.total_earned += amount;
  log_transaction(p, amount, TxCategory::Bonus, tx_key("tx_superstar_bonus"));
  c.note(t("ev_superstar_bonus", {{"amount", fmt_money(amount)}}), "good");
}

void skill_income_hook(WeekContext& c) {
  Player& p = c.p;
  // The sum grows when apply_one_off handles a weekly_income effect; a player who never unlocked
  // such a skill may have none stored, which reads as 0.
  const double bonus = whole_cents(p.weekly_income_bonus.value_or(0.0));
  // Written as a negation so that a NaN is turned away too.
  if (!(bonus > 0)) return;
  p.money += bonus;
  p.total_earned += bonus;
  log_transaction(p, bonus, TxCategory::Bonus, tx_key("tx_weekly_extra"));
  // Added to whatever is already there, since the field may be unset or hold another bonus of the
  // same week.
  c.r.finance.bonus_income = c.r.finance.bonus_income.value_or(0.0) + bonus;
  c.note(t("ev_weekly_income_bonus", {{"amount", fmt_money(bonus)}}), "good");
}

void skill_points_hook(WeekContext& c) {
  const int points = process_weekly_skill_points(c.p, c.gs, best_gig_rating_of_week(c.p));
  // The points are already credited by now; this only reports them, and a week without points
  // leaves the field untouched.
  if (points > 0) c.r.skill_points_earned = points;
}

}  // namespace mv
