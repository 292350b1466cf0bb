// Stand-in for DJ-set scoring until it is built: no set changes the crowd.
#include "systems/sets.h"

namespace mv {

void init_booking_sets(Player&) {}
std::pair<double, std::string> apply_set_to_gig(Player&, const BookingOffer&, double base_crowd_score,
                                                const VenueRow&) {
  return {base_crowd_score, ""};
}
void save_set_for_booking(Player&, const std::string&, const std::vector<LibraryEntry>&) {}

}  // namespace mv
