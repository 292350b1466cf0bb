#pragma once
// Track release and the weekly random events (with merch income and remix
// requests).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/json_io.h"
#include "systems/week_records.h"

namespace mv {

class GameState;
class Player;
class Track;

struct ReleaseOutcome {
  int64_t fans_gained = 0;
  std::optional<bool> in_chart;  // humans with a chart system only
  bool key_bonus = false;
};
// Releases the track now: streaming fans, news, stage, and a chart entry when
// the game has charts.
ReleaseOutcome release_track(GameState& gs, Player& player, Track& track);

struct RandomEventsOutcome {
  std::vector<EventNote> notes;
  double merch_income = 0.0;  // the merch money paid this week
};
// The week's random events, merch income and remix requests. Every money
// movement is logged with a category: "Ausrüstung" (broken gear), "Merch" (merch
// income, a merch refund), "Ereignis" (every other event's money).
RandomEventsOutcome simulate_random_events(GameState& gs, Player& player);

// A remix request from the random events, kept in the player's `pending_remixes`.
struct RemixRequest {
  std::string requester;                 // label name
  double fee = 0;                        // euros
  int deadline = 0;                      // absolute week; the request expires in that week's step
  int week = 0;                          // the week after the request
  // "open"; then "done" (handed in through its remix commission), "declined"
  // (its commission turned down) or "expired" (the deadline came first)
  std::string status = "open";
  std::optional<std::string> cat_title;  // a catalog track to remix, or none
  std::optional<std::string> cat_artist;
  std::optional<std::string> offer_id;  // the remix commission it brought (systems/remix.h)
};
void to_json(Json& j, const RemixRequest& r);
// Tolerant: a missing key or a wrong type gives the field's default.
void from_json(const Json& j, RemixRequest& r);

// Weekly fan cap of the random events by stage (200 at stage 0 up to 30,000 at 4).
int64_t random_event_fan_cap(int stage);
// 0.3 + stage * 0.2: the factor on a built-in event's chance.
double random_event_stage_scale(int stage);

}  // namespace mv
