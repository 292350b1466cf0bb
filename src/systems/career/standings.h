#pragma once
// The game's standings as the score and achievements pages show them: every player
// ranked by total fans, and the player's achievements counted, the next one to aim
// for and the whole list in its order.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/tone.h"

namespace mv {

class GameState;
class Player;

// One player's place in the ranking.
struct ScoreRow {
  int rank = 0;  // from 1
  const Player* player = nullptr;
  std::string name;
  std::string color;  // the player's own colour
  bool is_human = false;
  Tone rank_tone = Tone::Gray3;  // YELLOW for the leader
  std::string stage_name;
  std::string stage_color;  // empty when the stage has none
  std::string fans;         // through fmt_fans
  std::string reputation;   // the whole number nearest to it
  std::string money;        // through fmt_money
};
// Every player of the game, most total fans first; players with equal fans keep
// their order in the game (the human first).
std::vector<ScoreRow> score_ranking(const GameState& gs);

// One achievement with whether the player holds it.
struct AchievementLine {
  std::string id;
  std::string name;
  std::string desc;
  std::string icon;
  bool unlocked = false;
};
struct AchievementProgress {
  int unlocked = 0;  // rows of the table the player holds; ids the table no longer lists do not count
  int total = 0;     // rows of the table
  // The first row in table order the player does not hold; none when all are held.
  std::optional<AchievementLine> next;
  // Every row: the unlocked ones first, each group ordered by name (plain character order).
  std::vector<AchievementLine> lines;
};
AchievementProgress achievement_progress(const Player& player);

}  // namespace mv
