// Stand-in for tours until they are built: nobody is on tour.
#include "systems/tours.h"

namespace mv {

std::optional<TourStopOutcome> Tour::play_stop(size_t, double, Player&) { return std::nullopt; }
Tour* get_active_tour(Player&) { return nullptr; }

}  // namespace mv
