#pragma once
// Own events' records: the five event formats, the four support acts and one
// planned event of a player. Playing, booking and cancelling an event live in
// systems/own_events.h.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/json_io.h"
#include "data/field_list.h"

namespace mv {

struct EventFormat {
  std::string id;
  std::string name;
  std::string desc;   // German, shown unchanged
  double cost = 0.0;  // venue cost in euros
  int min_stage = 0;
  int64_t capacity = 0;
  double ticket = 0.0;  // default ticket price in euros
  double risk = 0.0;    // probability of trouble
};
// house_party, club_night, rave, open_air, festival, in this order.
const std::vector<EventFormat>& EVENT_FORMATS();
// The format of that id, none when the table has no such id.
const EventFormat* find_event_format(const std::string& id);

// A support act booked for an own event.
struct SupportAct {
  std::string name;
  double cost = 0.0;  // euros
  int64_t draw = 0;   // visitors it brings
};
void to_json(Json& j, const SupportAct& a);
void from_json(const Json& j, SupportAct& a);
const FieldTable<SupportAct>& fields_of(const SupportAct*);
// LOCAL OPENER, SCENE DJ, REGIONAL ACT, NATIONAL ACT, in this order.
const std::vector<SupportAct>& SUPPORT_ACTS();
const SupportAct* find_support_act(const std::string& name);

inline constexpr const char* EVENT_PLANNED = "planned";
inline constexpr const char* EVENT_PLAYED = "played";
inline constexpr const char* EVENT_CANCELLED = "cancelled";

struct PlannedEvent {
  std::string format_id;
  std::string name;
  std::string player_name;
  int week_planned = 0;  // the booking week + 2
  int64_t capacity = 0;
  double venue_cost = 0.0;
  double ticket_price = 0.0;
  double risk = 0.0;
  std::string genre;
  std::optional<SupportAct> support_act;
  double support_cost = 0.0;
  int64_t support_draw = 0;
  std::string status = EVENT_PLANNED;  // "planned", "played" or "cancelled"
  std::optional<std::string> result;   // "GREAT", "OK", "WEAK" or "PROBLEM" once played
  double profit = 0.0;                 // euros, 0 until played

  bool is_planned() const { return status == EVENT_PLANNED; }
  // Venue cost + support cost.
  double total_cost() const { return venue_cost + support_cost; }
  // Visitors needed to cover the total cost: int(total cost / ticket price); the
  // capacity when the ticket price is 0 or less.
  int64_t break_even_attendance() const;
};
// The record form, keys in the order of the members.
void to_json(Json& j, const PlannedEvent& e);
// Tolerant: a missing key or a wrong type gives the member's default; numbers are
// held to sane ranges (no negative capacity, draw or price; a risk of 0..1).
void from_json(const Json& j, PlannedEvent& e);
const FieldTable<PlannedEvent>& fields_of(const PlannedEvent*);

}  // namespace mv
