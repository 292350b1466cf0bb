#pragma once
// The rival controller (a plain copyable value): plays one rival's week (plan, purchases, production,
// releases, gigs, residencies, remixes, social posts, skills, merch).
#include <string>

namespace mv {

class GameState;
class Player;
struct WeekResult;

class AIPlayer {
 public:
  AIPlayer(Player& player, std::string profile = "grinder");

  Player* player;  // the rival (owned by the game state)
  std::string profile;
  int prod_cooldown = 0;
  // The rival's result of the running week; its `ai_actions` collects the actions.
  WeekResult* week_result = nullptr;

  // The rival's whole turn, gigs included.
  void execute_turn(GameState& gs);
};

}  // namespace mv
