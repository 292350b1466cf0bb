#pragma once
// The player's own record label and its weekly step.
#include <string>
#include <vector>

#include "systems/weekly_step.h"

namespace mv {

class Player;

class OwnLabel {
 public:
  std::string name;
  std::string genre;
  std::string owner;
  int founded_week = 0;
  bool active = true;
  double reputation = 10.0;

  // The week's notes, with exactly one finance marker note for an active label.
  std::vector<EventNote> tick_week(Player& player, int current_week);
};

// The player's own label, or none.
OwnLabel* get_own_label(Player& player);

}  // namespace mv
