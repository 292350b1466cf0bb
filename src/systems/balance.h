#pragma once
// The tuning of a game (difficulty profiles and the process-wide balance table)
// and the weekly pressures on a career: venue bans, a label dropping the
// player, virality, gear wear and the venue's crowd modifier.
#include <string>
#include <utility>
#include <vector>

#include "base/json_io.h"
#include "systems/weekly_step.h"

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

// Copies the profile into BALANCE and gives the player its start money and rent.
Json apply_difficulty(Player& player, const std::string& difficulty);
// The load half: copies the profile into BALANCE only.
void apply_difficulty_values(const std::string& difficulty);
void apply_balance_to_player(Player& player);

void update_blacklists(Player& player);
std::vector<EventNote> check_reputation_consequences(Player& player, GameState& gs);
std::vector<EventNote> check_virality(Player& player, GameState& gs);
bool apply_fan_plateau(Player& player);
// Forced repairs are logged with category "Ausrüstung".
std::vector<EventNote> tick_equipment_wear(Player& player, GameState& gs);
double get_wear_quality_penalty(const Player& player);
std::pair<bool, std::string> repair_equipment(Player& player, const std::string& eq_id = "");
// Factor on the crowd score, 0.4..1.5; 1.0 for venues without a character.
double get_venue_crowd_modifier(const std::string& venue_id, const Player& player);
bool is_venue_blacklisted(const Player& player, const std::string& venue_id);

}  // namespace mv
