#pragma once
// The skill tree: skill points earned by the week's activity and spent on the 48
// skills (src/data/skill_table.h), the one-off effects of unlocking and the weekly
// skill effects. The lasting bonuses of the unlocked skills, which other features
// read, are common/skill_bonuses.h.
#include <cstdint>
#include <string>
#include <vector>

#include "data/skill_table.h"
#include "systems/action_result.h"
#include "systems/common/skill_bonuses.h"
#include "systems/common/week_records.h"

namespace mv {

class GameState;
class Player;
struct WeekContext;

// ---- skill points

// Gives a player the skill fields it lacks (points earned and spent at 0).
void init_skill_tree(Player& player);
// Points available: earned minus spent, never below 0.
int calc_skill_points(const Player& player);
// Adds points; a non-empty reason writes "+{amount} ({reason})" to the point log,
// which keeps its newest SKILL_POINT_LOG_MAX entries.
void earn_skill_points(Player& player, int amount, const std::string& reason = "");
inline constexpr size_t SKILL_POINT_LOG_MAX = 20;
// The week's activity points, in this order: the week's gig rating ("GREAT" 3,
// "OK" 1, anything else 0), every 5th and every 25th gig crossed this week (1 and
// 3), a production finished this week (2), a remix delivered (2), a residency won
// (3), a label deal signed (2). The three week flags are cleared. Returns the sum.
int process_weekly_skill_points(Player& player, GameState& gs, const std::string& gig_rating = {});
// The rating the week's gigs earn points for: the best of the gigs played this
// week ("GREAT" over "OK"); empty when no gig was played.
std::string best_gig_rating_of_week(const Player& player);
// 3 x new_stage points, logged as a stage-up; returns the amount.
int award_stage_up_points(Player& player, int new_stage);

// ---- unlocking (the skill-tree page's action is systems/career/skill_actions.h)

// The three special conditions ("berghain_3x_great", "track_went_viral",
// "stage3_50gigs"); any other id never holds.
bool check_special_condition(const Player& player, const std::string& condition);

// ---- weekly effects

// Burnout relief, reputation from mentoring, extra social fans from the fan-growth
// factor; returns the notes (the mentoring note or none).
std::vector<EventNote> apply_weekly_skill_effects(Player& player);
// The superstar income factor (1.0 without the skill).
double superstar_income_mult(const Player& player);
// The superstar bonus on a week's gig and residency income: int(base x (factor - 1)).
int64_t superstar_bonus(const Player& player, double gig_income, double resident_income);

// ---- hooks of the weekly step
// Weekly skill effects, then (humans) the superstar bonus.
void skill_effects_hook(WeekContext& c);
// The weekly income promised by skills and endgame goals: paid and logged.
void skill_income_hook(WeekContext& c);
// The week's skill points.
void skill_points_hook(WeekContext& c);

}  // namespace mv
