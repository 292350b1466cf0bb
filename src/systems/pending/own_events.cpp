// Stand-in for own events until they are built: nothing is planned.
#include "systems/own_events.h"

namespace mv {

std::optional<EventOutcome> PlannedEvent::execute(Player&, GameState&) { return std::nullopt; }
std::string PlannedEvent::result_text() const { return {}; }
std::vector<PlannedEvent*> get_planned_events(Player&) { return {}; }

}  // namespace mv
