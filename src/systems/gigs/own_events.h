#pragma once
// Own events (parties, club nights, festivals) the player books on the events
// page and the weekly step carries out two weeks later. The formats, support acts
// and the event record are in data/own_event_records.h; the week-plan templates
// are in systems/week_plan.h.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/json_io.h"
#include "data/own_event_records.h"
#include "systems/action_result.h"

namespace mv {

class GameState;
class Player;

// Weeks between booking an event and its night.
inline constexpr int EVENT_LEAD_WEEKS = 2;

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

// A new planned event for the week `current_week` + 2. A format id the table does
// not know takes the first format's values and keeps the id. Without a genre a
// random one of the game's genre list ("Techno" when it is empty); a ticket price
// of 0 (none given) takes the format's, one below 0 is free entry (0, so the
// break-even is the capacity and the tickets bring nothing). Takes no money:
// booking does that.
PlannedEvent make_planned_event(const std::string& format_id, const Player& player, int current_week,
                                const std::optional<SupportAct>& support_act = std::nullopt,
                                const std::optional<std::string>& genre = std::nullopt, double ticket_price = 0.0);

// The news line: "<name>: <result> — tickets <income>, after costs <signed profit>"
// for a played event, "<name>: <cancelled>" or "<name>: <planned> (W<week>)".
std::string event_result_text(const PlannedEvent& event);
// A played event's verdict in the display language: the text of "GREAT", "OK",
// "WEAK" or "PROBLEM", any other code as it stands, "?" without one.
std::string event_verdict_text(const PlannedEvent& event);
// A played event's ticket income: its profit plus the costs paid at booking (the
// money the night itself brought in, as the week's money log holds it).
double event_ticket_income(const PlannedEvent& event);
// A played event's profit as a signed sum of whole euros ("+" before 0, too).
std::string event_profit_text(const PlannedEvent& event);

// What cancelling costs: `fee`, half the venue cost in whole euros (the support
// act is not involved), and `charged`, what is actually taken: the fee, but never
// more than the money held and nothing while the money is 0 or less.
struct EventCancelCost {
  double fee = 0.0;
  double charged = 0.0;
};
EventCancelCost event_cancel_cost(const PlannedEvent& event, const Player& player);

// The player's own events, in booking order (played and cancelled ones stay).
std::vector<PlannedEvent*> get_planned_events(Player& player);

// ---- what the events page offers

// The formats open at the player's stage, in table order.
std::vector<const EventFormat*> event_formats_open(const Player& player);

// Booking and cancelling are the events page's actions: systems/own_event_actions.h.

}  // namespace mv
