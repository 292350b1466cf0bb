#pragma once
// The lasting bonuses of the unlocked skills, as every system that a skill touches
// reads them. The skill tree itself (points, unlocking, weekly effects) is the
// career's (career/skills.h); the bonuses sit here, below the features, because
// gigs, music, travel and the week all ask for them.
//
// A skill's lasting effect lives nowhere in the player's state: every system it
// touches asks get_skill_bonuses() at the moment it needs it.
#include <string>

namespace mv {

class Player;

// Summed over the unlocked skills; a new record on every call. Nothing clamps the
// values here: each reader clamps where it needs to.
struct SkillBonuses {
  double crowd_score_bonus = 0.0;      // gig: added to the raw crowd score
  double gig_fee_mult = 1.0;           // gig: fee factor ("skill" in the fee breakdown)
  double gig_fail_reduction = 0.0;     // gig: lifts a crowd score below 0.4
  bool night_bonus = false;            // gig: 0.15 of the crowd bonus counts in 40 % of gigs
  int burnout_reduction = 0;           // weekly: burnout risk taken off
  double booking_offers_mult = 1.0;    // offers: factor on the number of new offers
  int min_fee_bonus = 0;               // offers and gigs: fee floor
  double travel_cost_mult = 1.0;       // travel: factor on route costs (never below 0.5 there)
  double track_quality_bonus = 0.0;    // studio
  double release_hype_bonus = 0.0;     // studio
  double streaming_bonus = 0.0;        // weekly streaming: earnings x (1 + bonus)
  double demo_success_bonus = 0.0;     // residency answers: second chance of int(bonus x 30) %
  double social_fan_bonus = 0.0;       // social page
  double viral_mult = 1.0;             // social page
  int network_weekly = 0;              // contact network's weekly tick
  double collab_chance_mult = 1.0;     // no skill raises it
  double resident_chance_bonus = 0.0;  // residency answers: int(bonus x 100) points, chance at most 95
  double all_income_mult = 1.0;        // the superstar factor
  double fan_growth_mult = 1.0;        // weekly skill effects: extra social fans
  int venue_rep_bonus = 0;             // gig: city reputation after a good gig
};
// Pure: reads the unlocked list (each id counted once, unknown ids ignored) and the
// endgame goals' lasting rewards (track quality, gig fee factor), and changes nothing.
SkillBonuses get_skill_bonuses(const Player& player);

// Whether the player has unlocked that skill.
bool has_skill(const Player& player, const std::string& skill_id);
// Route costs times the travel-cost factor of the skills, never below half.
double travel_cost_factor(const Player& player);

}  // namespace mv
