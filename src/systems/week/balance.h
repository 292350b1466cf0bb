#pragma once
// The tuning of a game (difficulty profiles and the process-wide balance table)
// and the weekly pressures on a career: venue bans, a label dropping the
// player, virality and gear wear. The venue's crowd modifier is the gigs'
// (gigs/venue_character.h), the gear's wear numbers the economy's.
#include <string>
#include <utility>
#include <vector>

#include "base/json_io.h"
#include "systems/action_result.h"
#include "systems/common/week_records.h"
#include "systems/economy/gear_wear.h"
#include "systems/gigs/venue_character.h"

namespace mv {

class GameState;
class Player;

struct BalanceValues {
  double start_money = 800.0;
  double monthly_rent = 350.0;
  double rent_increase_yearly = 0.04;
  double fan_plateau_chance = 0.25;
  std::pair<int, int> fan_plateau_weeks{2, 5};
  double virality_threshold = 0.15;
  double blacklist_threshold = 15;
  std::pair<int, int> blacklist_duration{3, 8};
  double label_drop_threshold = 20;
  double fee_variance = 0.5;
  double gig_fail_reduction = 0.0;
  double hype_decay_mult = 1.0;
  double burnout_mult = 1.0;
  int booking_offer_bonus = 0;
  double fee_negotiation_skill_weight = 0.005;
};
// The one process-wide table, set by the difficulty of the last new game or load.
BalanceValues& BALANCE();

// One difficulty: "easy", "normal" or "hardcore". `values` holds every profile
// value; `fee_negotiation_skill_weight` is not part of a profile and is never copied.
struct DifficultyProfile {
  std::string id;
  std::string label_name;  // "EINSTEIGER", "NORMAL", "HARDCORE"
  BalanceValues values;
};
// The three profiles in the order the new-game dialog offers them.
const std::vector<DifficultyProfile>& DIFFICULTY_PROFILES();
// The profile of that name; "normal" for any other name.
const DifficultyProfile& difficulty_profile(const std::string& difficulty);
// A profile as a map (the profile keys and `label_name`; ranges as [lo, hi]).
Json difficulty_profile_to_json(const DifficultyProfile& profile);

// Copies the profile into BALANCE and gives the player its start money and rent,
// its `_difficulty` and `_difficulty_label`. Returns the profile as a map.
Json apply_difficulty(Player& player, const std::string& difficulty);
// The load half: copies the profile into BALANCE only.
void apply_difficulty_values(const std::string& difficulty);
// Start money and rent from BALANCE; adds the fields of this system's defaults.
void apply_balance_to_player(Player& player);

// Counts every venue ban down by one week; bans that reach 0 are lifted.
void update_blacklists(Player& player);
// Below the blacklist threshold a built-in venue may ban the player (chance 0.2);
// below the label-drop threshold an active label contract may end (chance 0.15).
std::vector<EventNote> check_reputation_consequences(Player& player, GameState& gs);
// Released tracks 1..12 weeks old may go viral: fans, streams, reputation, news.
std::vector<EventNote> check_virality(Player& player, GameState& gs);
// Counts a running plateau down or may start one; true while a plateau runs.
bool apply_fan_plateau(Player& player);
// Wear of the current DJ gear and the forced repair of worn-out gear, paid even
// into debt. Forced repairs are logged with category "Ausrüstung".
std::vector<EventNote> tick_equipment_wear(Player& player, GameState& gs);
// Wear of the current DJ gear times 0.15.
double get_wear_quality_penalty(const Player& player);
// The player's repair of worn gear is an action of economy/gear_actions.h; the
// gear's wear numbers are economy/gear_wear.h.

bool is_venue_blacklisted(const Player& player, const std::string& venue_id);

}  // namespace mv
