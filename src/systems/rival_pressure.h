#pragma once
// Rival pressure on the human's career and the weekly press articles.
#include <optional>
#include <string>
#include <vector>

#include "base/json_io.h"

namespace mv {

class GameState;
class Player;
struct RivalToast;

struct PressArticle {
  std::string text;
  std::string type = "good";
  int week = 0;
};
void to_json(Json& j, const PressArticle& a);
void from_json(const Json& j, PressArticle& a);

// One rival interferes with the human; returns the toasts that tell the human.
std::vector<RivalToast> _ai_compete(GameState& gs, Player& ai_player);
// Now and then a short article about the player.
std::optional<PressArticle> _generate_press_article(GameState& gs, Player& player);

}  // namespace mv
