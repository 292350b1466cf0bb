// Stand-in for releases and random events until they are built: nothing happens.
#include "systems/release_events.h"

namespace mv {

ReleaseOutcome release_track(GameState&, Player&, Track&) { return {}; }
RandomEventsOutcome simulate_random_events(GameState&, Player&) { return {}; }

}  // namespace mv
