#pragma once
// DJ-set scoring: the set prepared for a booking and its effect on the crowd.
#include <string>
#include <utility>

#include "data/tables.h"

namespace mv {

class Player;
struct BookingOffer;

// Gives the player an empty `booking_sets` when missing.
void init_booking_sets(Player& player);
// (new crowd score, feedback text) for the set prepared for this booking.
std::pair<double, std::string> apply_set_to_gig(Player& player, const BookingOffer& offer, double base_crowd_score,
                                                const VenueRow& venue_data);
// Removes the set stored for a booking id.
void remove_booking_set(Player& player, const std::string& booking_id);

}  // namespace mv
