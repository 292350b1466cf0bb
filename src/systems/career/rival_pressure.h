#pragma once
// Rival pressure on the human's career and the weekly press articles.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/json_io.h"
#include "systems/common/report_records.h"

namespace mv {

class GameState;
class Player;
struct RivalToast;

// Once a week each rival may get in the human's way. With the chance of its
// aggression it tries, each with a draw of its own: taking the human's best-paid
// offer, spoiling a pending label demo, delaying a pending residency answer,
// draining home-city standing, releasing a track, and a standings line in the
// feed. Returns the toasts of the visible interferences (type "bad").
std::vector<RivalToast> _ai_compete(GameState& gs, Player& ai_player);
// Now and then (8 % plus 0.1 % per reputation point) a short article about the player.
std::optional<PressArticle> _generate_press_article(GameState& gs, Player& player);

// How likely a rival acts this week: 0.12, plus the human's fan lead over the
// rival / 50,000 held to 0..0.08.
double rival_aggression(const Player& human, const Player& rival);
// Fan counts in rival news: "2.5M" from a million (one decimal), whole thousands
// with "K" from 1,000 (1,999 is "1K"), the plain number below.
std::string compact_number(int64_t n);

}  // namespace mv
