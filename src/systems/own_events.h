#pragma once
// Own events (parties, club nights, festivals) the player plans and the weekly
// step carries out.
#include <optional>
#include <string>
#include <vector>

#include "base/json_io.h"

namespace mv {

class GameState;
class Player;

class PlannedEvent {
 public:
  std::string format_id;
  std::string name;
  std::string player_name;
  int week_planned = 0;
  std::string status = "planned";
  std::optional<std::string> result;
  double profit = 0.0;

  // Plays a planned event (its profit moves the money, logged with a category);
  // none when it is not planned.
  std::optional<Json> execute(Player& player, GameState& gs);
  // The news line of the played event.
  std::string result_text() const;
};

// The player's own events, in order.
std::vector<PlannedEvent*> get_planned_events(Player& player);

}  // namespace mv
