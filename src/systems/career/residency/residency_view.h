#pragma once
// What the residency page shows, decided here: the running contracts, the
// applications on their way with the probe set to accept, the clubs looking for a
// resident in this four-week cycle with their sound, the weeks to the next rotation
// and how many clubs are still locked. Reads only (the cycle's draw is not kept); the
// page's actions are systems/residency_actions.h.
#include <optional>
#include <string>
#include <vector>

#include "base/tone.h"
#include "systems/action_result.h"

namespace mv {

class GameState;
class Player;

struct ResidentContractRow {
  std::string club_id;
  std::string club_name;  // "?" without one
  std::string fee;        // per night, as money
  int since_week = 0;
  ActionResult can_quit;
};

// An application between the mixtape and the contract: pending, probe set or invited.
struct ResidentApplicationRow {
  std::string club_id;
  std::string club_name;
  std::string status_text;
  Tone tone = Tone::Gray3;
  std::string mixtape;  // "name (A)", "" without a mixtape
  bool probe_set = false;
  ActionResult can_book;  // the probe set's acceptance
};

struct ResidentClubCard {
  std::string club_id;
  std::string club_name;
  bool urgent = false;
  std::string fee_range;  // "€40–€100" (an urgent club's raised fees)
  int bpm_min = 0, bpm_max = 0;
  double bpm_share = 0;  // the middle of the range on the scale 80..200, 0..1
  int energy_pct = 0;    // the least energy the club wants, in percent
  Tone energy_tone = Tone::Gray3;
  std::vector<std::string> styles;  // the first four
  std::string operator_line;        // personality and least reputation
  ActionResult can_apply;
};

// The weeks until the clubs on offer change: 4 minus the weeks played modulo 4, so 4
// in the week a new cycle began (a player without weeks counts as in week 1).
int resident_rotation_weeks(int weeks_played);
// The built-in clubs the player's stage or reputation still keeps closed.
int resident_locked_clubs(const Player& player);
// The text of an operator's personality; an unknown one reads as "fair".
std::string resident_personality_text(const std::string& personality);

struct ResidentPageView {
  std::vector<ResidentContractRow> contracts;
  std::vector<ResidentApplicationRow> applications;
  std::vector<ResidentClubCard> clubs;
  int rotation_weeks = 4;
  int locked = 0;
};
ResidentPageView resident_page_view(const GameState& gs, const Player& player);

}  // namespace mv
