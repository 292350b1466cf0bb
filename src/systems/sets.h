#pragma once
// DJ-set scoring: the set prepared for a booking and its effect on the crowd.
#include <string>
#include <utility>
#include <vector>

#include "data/library_entry.h"
#include "data/tables.h"

namespace mv {

class Player;
struct BookingOffer;

// Gives the player an empty `booking_sets` when missing.
void init_booking_sets(Player& player);
// (new crowd score, feedback text) for the set prepared for this booking.
std::pair<double, std::string> apply_set_to_gig(Player& player, const BookingOffer& offer, double base_crowd_score,
                                                const VenueRow& venue_data);
// Stores a copy of the tracks as the set of that booking id; an empty list clears it.
void save_set_for_booking(Player& player, const std::string& booking_id, const std::vector<LibraryEntry>& tracks);

}  // namespace mv
