#pragma once
// Record-label contracts of the player.
#include <cstdint>
#include <string>
#include <vector>

#include "systems/weekly_step.h"

namespace mv {

class Player;

struct LabelWeek {
  std::vector<EventNote> events;
  double label_cut = 0.0;
  double player_share = 0.0;
  double gig_cut = 0.0;
  double press_bonus = 0.0;
  double stream_mult = 1.0;
};

class LabelContract {
 public:
  std::string label_id;
  std::string label_name;
  std::string player_name;
  int tier = 1;
  double royalty_cut = 0.6;  // the label's share of track income
  bool active = true;
  bool has_360 = false;
  bool has_promo = false;
  bool has_global = false;

  // One week of the contract; money it takes is logged with a category. It never
  // pays the track income: the caller pays the player's share.
  LabelWeek tick_week(Player& player, double stream_income);
};

// The player's contract, or none.
LabelContract* get_label_contract(Player& player);

// One record label a player can send demos to and sign with.
struct LabelRosterRow {
  std::string id;
  std::string name;
  int tier = 1;
  int64_t advance_min = 0;  // whole euros
  int64_t advance_max = 0;
  double royalty_cut = 0.6;     // the label's share of track income
  double royalty_player = 0.4;  // the player's share (the two add up to 1)
  int album_weeks = 0;          // 0: the label asks for no album
  int req_stage = 0;
  int64_t demo_fee = 0;  // euros the label page charges for a demo
};
// The five labels, smallest first.
const std::vector<LabelRosterRow>& LABEL_ROSTER();
// The row of a label id, or none.
const LabelRosterRow* label_roster_row(const std::string& id);

}  // namespace mv
