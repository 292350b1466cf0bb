#pragma once
// Own events (parties, club nights, festivals) the player plans and the weekly
// step carries out.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/json_io.h"

namespace mv {

class GameState;
class Player;

// A support act booked for an own event.
struct SupportAct {
  std::string name;
  double cost = 0.0;  // euros
  int64_t draw = 0;   // visitors it brings
};
void to_json(Json& j, const SupportAct& a);
void from_json(const Json& j, SupportAct& a);

// What playing an own event came to.
struct EventOutcome {
  int64_t attendance = 0;
  double profit = 0.0;
  std::string result;  // "GREAT", "OK", "WEAK" or "PROBLEM"
  int64_t fan_gain = 0;
  std::string name;
};
void to_json(Json& j, const EventOutcome& o);
void from_json(const Json& j, EventOutcome& o);

class PlannedEvent {
 public:
  std::string format_id;
  std::string name;
  std::string player_name;
  int week_planned = 0;
  int64_t capacity = 0;
  double venue_cost = 0.0;
  double ticket_price = 0.0;
  double risk = 0.0;
  std::string genre;
  std::optional<SupportAct> support_act;
  double support_cost = 0.0;
  int64_t support_draw = 0;
  std::string status = "planned";  // "planned", "played" or "cancelled"
  std::optional<std::string> result;
  double profit = 0.0;

  // Plays a planned event (its profit moves the money, logged with a category);
  // none when it is not planned.
  std::optional<EventOutcome> execute(Player& player, GameState& gs);
  // The news line of the played event.
  std::string result_text() const;
};
// The record form, keys in the order of the members.
void to_json(Json& j, const PlannedEvent& e);
// Tolerant: a missing key or a wrong type gives the member's default.
void from_json(const Json& j, PlannedEvent& e);

// The player's own events, in order.
std::vector<PlannedEvent*> get_planned_events(Player& player);

}  // namespace mv
