#pragma once
// The skill tree's weekly side: the skill fields, the weekly skill points, the
// lasting bonuses of unlocked skills and the weekly skill effects.
#include "systems/weekly_step.h"

namespace mv {

class GameState;
class Player;
struct GigResult;

// Summed over the unlocked skills; a new record on every call.
struct SkillBonuses {
  double crowd_score_bonus = 0.0;
  double gig_fee_mult = 1.0;
  double gig_fail_reduction = 0.0;
  bool night_bonus = false;
  int burnout_reduction = 0;
  double booking_offers_mult = 1.0;
  int min_fee_bonus = 0;
  double travel_cost_mult = 1.0;
  double track_quality_bonus = 0.0;
  double release_hype_bonus = 0.0;
  double streaming_bonus = 0.0;
  double demo_success_bonus = 0.0;
  double social_fan_bonus = 0.0;
  double viral_mult = 1.0;
  int network_weekly = 0;
  double collab_chance_mult = 1.0;
  double resident_chance_bonus = 0.0;
  double all_income_mult = 1.0;
  double fan_growth_mult = 1.0;
  int venue_rep_bonus = 0;
};
SkillBonuses get_skill_bonuses(Player& player);

// Adds the skill fields a player lacks.
void init_skill_tree(Player& player);
// Awards the week's activity points; returns their sum (0 when none).
int process_weekly_skill_points(Player& player, GameState& gs, const GigResult* gig_result = nullptr);
// The weekly skill effects; also sets the superstar income factor.
std::vector<EventNote> apply_weekly_skill_effects(Player& player);
// The superstar income factor (1.0 without the skill).
double superstar_income_mult(const Player& player);

}  // namespace mv
