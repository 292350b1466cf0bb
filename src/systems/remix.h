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

// A remix commission: offered, accepted on the remix page, handed in.
struct RemixOffer {
  std::string id;  // "remix_", the week offered, "_" and a number
  std::string artist;
  std::string label;
  std::string track_name;
  std::string style;
  double orig_bpm = 0.0;
  int64_t fee = 0;         // euros
  int streaming_pct = 15;  // the player's share of the remix's streams: 10, 15, 20 or 25
  int deadline = 0;        // absolute week, shown only
  int week_offered = 0;
  double rep_bonus = 0.0;
  std::string status = "open";  // "open", "accepted", "declined" or "completed"
  double quality = 0.0;         // 0 until handed in, then 5-100
  int64_t streams_earned = 0;
  bool from_catalog = false;
  // Set when handed in.
  std::optional<std::string> grade;
  std::optional<std::string> feedback;
  std::optional<int> week_completed;
  std::optional<bool> streaming_active;
  Json extra = Json::object();  // keys it does not know, written back unchanged
};
void to_json(Json& j, const RemixOffer& o);
// Tolerant: a missing key or a wrong type gives the member's default.
void from_json(const Json& j, RemixOffer& o);

// One line of the weekly streaming breakdown.
struct StreamingLine {
  std::string type;  // "track" or "remix"
  std::string name;
  int64_t streams = 0;
  double earned = 0.0;  // unrounded
  std::optional<double> pct;
};
void to_json(Json& j, const StreamingLine& l);
void from_json(const Json& j, StreamingLine& l);

struct StreamingWeek {
  int64_t streams = 0;
  double earned = 0.0;
  std::vector<StreamingLine> lines;
};

// Gives the player the remix fields when missing.
void init_remix_system(Player& player);
StreamingWeek calc_weekly_streaming(const Player& player);
// A new remix commission for the player (not yet stored), status "open". None
// while commissions are not available.
std::optional<RemixOffer> generate_remix_offer(Player& player, int current_week);
// The remix fees paid on delivery this week (notes of type "remix" in the
// pending week income), summed; the list is emptied. 0 when none.
double take_pending_remix_income(Player& player);

}  // namespace mv
