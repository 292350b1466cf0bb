#pragma once
// What the events page may do with the player's own events: book one of a format
// the stage opens (with a support act or none), and cancel a planned one. Playing
// them is the weekly step's (systems/gigs/own_events.h).
#include <cstddef>
#include <string>

#include "systems/action_result.h"

namespace mv {

class GameState;
class Player;

// Whether plan_event would book the event. Refusals, in this order:
// "event_format_unknown", "event_stage_too_low", "event_support_unknown" (a support
// act of that name, "" for none), "shop_no_money" (venue and support act together).
ActionResult can_plan_event(const GameState& gs, const Player& player, const std::string& format_id,
                            const std::string& support_act = "");
// Books the event when can_plan_event allows it: the venue and support cost are paid
// now (logged as "Event") and the event is played in two weeks. Success:
// "event_booked_msg" with the name, the total and the week.
ActionResult plan_event(GameState& gs, Player& player, const std::string& format_id,
                        const std::string& support_act = "");

// Whether cancel_planned_event would cancel the event at `index` of the player's
// list. Refusals: "event_not_found", "event_not_planned" (played or cancelled).
ActionResult can_cancel_planned_event(const GameState& gs, const Player& player, size_t index);
// Cancels it when can_cancel_planned_event allows it, taking what event_cancel_cost
// charges (logged as "Event"). Success: "event_cancelled_msg" naming the charge, in
// YELLOW.
ActionResult cancel_planned_event(GameState& gs, Player& player, size_t index);

}  // namespace mv
