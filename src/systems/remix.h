#pragma once
// Remix commissions and streaming: the remix fields, the weekly streaming
// income and the remix fees already paid this week.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/json_io.h"

namespace mv {

class Player;

struct StreamingLine {
  std::string type;  // "track" or "remix"
  std::string name;
  int64_t streams = 0;
  double earned = 0.0;  // unrounded
  std::optional<double> pct;
};
void to_json(Json& j, const StreamingLine& l);

struct StreamingWeek {
  int64_t streams = 0;
  double earned = 0.0;
  std::vector<StreamingLine> lines;
};

// Gives the player the remix fields when missing.
void init_remix_system(Player& player);
StreamingWeek calc_weekly_streaming(const Player& player);
// A new remix commission for the player (not yet stored): a RemixOffer map with
// `artist`, `label`, `fee`, `streaming_pct`, `deadline` and `status` "open",
// among others. None while commissions are not available.
std::optional<Json> generate_remix_offer(Player& player, int current_week);
// The remix fees paid on delivery this week (notes of type "remix" in the
// pending week income), summed; the list is emptied. 0 when none.
double take_pending_remix_income(Player& player);

}  // namespace mv
