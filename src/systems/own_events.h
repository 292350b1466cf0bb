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

// Plays a planned event: attendance from fans, reputation, the crowd's mood and the
// support act's draw (10 at least, the capacity at most, 30 % of it after
// trouble); the ticket income goes to the money (logged as "Event"); fans and
// reputation move; the event becomes "played". None, and nothing changed, for an
// event that is not planned.
std::optional<EventOutcome> simulate_event(PlannedEvent& event, Player& player, GameState& gs);
// The weekly step's call; the same as simulate_event.
std::optional<EventOutcome> execute_event(PlannedEvent& event, Player& player, GameState& gs);
// The news line: "<name>: <result> — <signed profit>€" for a played event,
// "<name>: <cancelled>" or "<name>: <planned> (W<week>)".
std::string event_result_text(const PlannedEvent& event);

// What cancelling costs: `fee`, half the venue cost in whole euros (the support
// act is not involved), and `charged`, what is actually taken: the fee, but never
// more than the money held and nothing while the money is 0 or less.
struct EventCancelCost {
  double fee = 0.0;
  double charged = 0.0;
};
EventCancelCost event_cancel_cost(const PlannedEvent& event, const Player& player);
// Cancels a planned event: takes the charge (logged as "Event") and marks it
// "cancelled". An event that is not planned stays as it is and costs nothing
// (none is returned).
std::optional<EventCancelCost> cancel_event(PlannedEvent& event, Player& player);

// The player's own events, in booking order (played and cancelled ones stay).
std::vector<PlannedEvent*> get_planned_events(Player& player);

// ---- the events page's actions

// The formats open at the player's stage, in table order.
std::vector<const EventFormat*> event_formats_open(const Player& player);

// Books an event of a format (and optionally the support act of that name, ""
// for none): the venue and support cost are paid now (logged as "Event") and the
// event is played in two weeks. Refusals: "event_format_unknown",
// "event_stage_too_low", "event_support_unknown", "shop_no_money".
ActionResult plan_event(GameState& gs, Player& player, const std::string& format_id,
                        const std::string& support_act = "");
bool can_plan_event(const GameState& gs, const Player& player, const std::string& format_id,
                    const std::string& support_act = "");

// Cancels the planned event at `index` of the player's list; the message names
// what was charged. Refusals: "event_not_found", "event_not_planned".
ActionResult cancel_planned_event(GameState& gs, Player& player, size_t index);
bool can_cancel_planned_event(const GameState& gs, const Player& player, size_t index);

}  // namespace mv
