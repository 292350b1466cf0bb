#pragma once
// The own-event mechanics beneath the events page's checked actions
// (systems/gigs/own_event_actions.h) and the weekly step: they change the player without
// asking whether they may. For the core and its tests only; pages call the actions.
#include <optional>

#include "systems/gigs/own_events.h"

namespace mv {

// Plays a planned event: attendance from fans, reputation, the crowd's mood and the
// support act's draw (10 at least, the capacity at most, 30 % of it after
// trouble); the ticket income goes to the money (logged as "Event"); fans and
// reputation move; the event becomes "played". None, and nothing changed, for an
// event that is not planned.
std::optional<EventOutcome> simulate_event(PlannedEvent& event, Player& player, GameState& gs);
// The weekly step's call; the same as simulate_event.
std::optional<EventOutcome> execute_event(PlannedEvent& event, Player& player, GameState& gs);

// Cancels a planned event: takes the charge of event_cancel_cost (logged as
// "Event") and marks it "cancelled". An event that is not planned stays as it is
// and costs nothing (none is returned).
std::optional<EventCancelCost> cancel_event(PlannedEvent& event, Player& player);

}  // namespace mv
