#pragma once
// What the booking page may do with the player's offers, and the weekly gig
// capacity it shows: how many gigs the player can take on (by stage and agent),
// accepting an offer within that capacity, declining one, and the reads the page
// shows per offer (weeks left, whether an accepted gig still lacks its journey).
#include <cstddef>
#include <optional>
#include <string>

#include "systems/action_result.h"

namespace mv {

class GameState;
class Player;
struct BookingOffer;

// The gig capacity of the week. `total` is 2 at stage 0, 3 from stage 1, 4 from
// stage 3, one more with an agent; every accepted offer uses a slot whatever its
// week; `free` never drops below 0. While a tour runs, `reason` holds the
// translated tour notice and `free` is 0.
struct GigSlots {
  int free = 0;
  int total = 0;
  std::optional<std::string> reason;

  int used() const { return total - free; }
};
GigSlots get_gig_slots(const Player& player, const GameState& gs);
GigSlots get_gig_slots(const Player& player);

// Why the player could not take `offer` beside the gigs already accepted: an accepted
// gig in the same week in another city ("booking_conflict_city" with `venue`, `city`
// and `week`); none when it fits. A tour's weeks are held by the gig slots.
std::optional<ActionResult> booking_conflict(const Player& player, const BookingOffer& offer);

// Whether the accept buttons of the open offers are enabled: a free slot and no
// block reason. Refusals: "booking_tour_active" while a tour runs, else
// "booking_no_slots_tip" without a free slot. A booking lock does not grey them out
// (the player may still look the offers over); accepting reports the lock instead.
ActionResult accept_offer_button_enabled(const GameState& gs, const Player& player);
// Whether accept_offer would take the first open offer with `offer_id`. Refusals, in
// this order: a booking lock ("booking_locked" with the weeks left), no free slot or
// a tour ("booking_no_slots_short"), no open offer with that id ("booking_offer_gone"),
// a clash with an accepted gig (booking_conflict), a gig no journey can reach any
// more (can_reach_gig, systems/world/travel.h).
ActionResult can_accept_offer(const GameState& gs, const Player& player, const std::string& offer_id);
// Accepts the offer when can_accept_offer allows it; nothing changes otherwise.
// Success has no message: the page shows the offer in the accepted list.
ActionResult accept_offer(GameState& gs, Player& player, const std::string& offer_id);
// Whether decline_offer would remove the first open offer with `offer_id`: refused
// with "booking_offer_gone" when there is none (an accepted gig is not declined here).
ActionResult can_decline_offer(const GameState& gs, const Player& player, const std::string& offer_id);
// Removes that offer from the list; no message.
ActionResult decline_offer(GameState& gs, Player& player, const std::string& offer_id);

// The new-week dialog's toggles, by the offer's place in the list, in the week
// `current_week`: taking an offer follows the same rules as can_accept_offer (an offer
// already accepted may always stay); giving one back is always allowed.
ActionResult can_take_offer_at(const Player& player, size_t index, int current_week);
ActionResult take_offer_at(Player& player, size_t index, bool accepted, int current_week);

// What an offer's journey means for its fee: the travel cost (0 without one), the
// fee left after it, whether that leaves more than nothing, and whether the player's
// money covers the journey now.
struct OfferTravelCost {
  double cost = 0.0;
  double net = 0.0;
  bool pays_off = true;
  bool affordable = true;
};
OfferTravelCost offer_travel_cost(const Player& player, const BookingOffer& offer);

// Weeks an open offer still waits: max(0, ttl - (current week - offer week)); an
// offer without a week counts as made this week.
int offer_weeks_left(const BookingOffer& offer, int current_week);
// An accepted gig lacks its journey when it needs travel and the player will not be
// in its city when it is played (`gig_reached`, systems/world/travel.h: a journey must
// arrive in an earlier week than the gig).
bool offer_lacks_journey(const Player& player, const BookingOffer& offer);
// The player's current city (default "berlin") and its shown name
// (world_city_name, systems/world/travel.h).
std::string current_city_id(const Player& player);
std::string city_display_name(const std::string& city_id);

}  // namespace mv
