/*
 * Decides which booking offers a player may take and changes the offer list accordingly. Each
 * accept path first runs a check without side effects (lock, slots, city clash, reachability) and
 * writes only when it passes, one path finding the offer by id and the other by list index. Free
 * slots are counted anew from the accepted offers each time, so no separate counter has to be kept
 * in step. The remaining functions derive the figures shown for an offer.
 */
#include "systems/gigs/booking_actions.h"

#include <algorithm>

#include "base/text.h"
#include "data/player.h"
#include "data/world.h"
#include "systems/game_state.h"
#include "systems/gigs/booking_offers.h"
#include "systems/world/tours.h"
#include "systems/world/travel.h"

namespace mv {

namespace {

// Stage 1 without an agent gives 3 slots; stage 3 with one gives 4 + 1 = 5.
int slot_total(const Player& player) {
  int total = 2;
  if (player.stage >= 3)
    total = 4;
  else if (player.stage >= 1)
    total = 3;
  return total + (player.has_agent ? 1 : 0);
}

// The first open offer with the id; end() when there is none.
template <typename Offers>
auto find_open_offer(Offers& offers, const std::string& offer_id) {
  // Accepted offers are skipped, so an id whose offer is already taken reads as gone to accepting
  // and declining alike.
  return std::find_if(offers.begin(), offers.end(),
                      [&](const BookingOffer& o) { return o.id == offer_id && !o.accepted; });
}

}  // namespace

std::optional<ActionResult> booking_conflict(const Player& player, const BookingOffer& offer) {
  // The player is in one city in a week: a gig elsewhere in the same week would be
  // missed, so the second booking is refused and the first one keeps its place.
  const std::string city = offer_city_id(offer);
  for (const BookingOffer& o : player.booking_offers) {
    // Two gigs in week 12 in the same city may stand side by side; with different cities the first
    // accepted one in list order is named in the refusal.
    if (!o.accepted || &o == &offer || o.week != offer.week || offer_city_id(o) == city) continue;
    return ActionResult::failure("booking_conflict_city",
                                 {{"venue", offer_venue_name(o)}, {"city", offer_city(o)}, {"week", o.week}});
  }
  return std::nullopt;
}

GigSlots get_gig_slots(const Player& player, const GameState&) { return get_gig_slots(player); }

GigSlots get_gig_slots(const Player& player) {
  GigSlots s;
  s.total = slot_total(player);
  const auto used = std::count_if(player.booking_offers.begin(), player.booking_offers.end(),
                                  [](const BookingOffer& o) { return o.accepted; });
  // Accepted gigs can outnumber the slots, for instance after the agent is gone: 4 accepted
  // against a total of 3 gives 0, not -1.
  s.free = std::max(0, s.total - static_cast<int>(used));
  const Tour* tour = get_active_tour(player);
  if (tour && tour->active) {
    s.reason = t("booking_tour_active");
    // With free forced to 0, used() equals total during a tour, whatever number of gigs is
    // accepted.
    s.free = 0;
  }
  return s;
}

ActionResult accept_offer_button_enabled(const GameState& gs, const Player& player) {
  const GigSlots s = get_gig_slots(player, gs);
  if (s.reason) return ActionResult::failure("booking_tour_active");
  if (s.free <= 0) return ActionResult::failure("booking_no_slots_tip");
  return ActionResult::success("");
}

ActionResult can_accept_offer(const GameState& gs, const Player& player, const std::string& offer_id) {
  if (player.booking_lock) return ActionResult::failure("booking_locked", {{"weeks", player.booking_lock_weeks}});
  // Both refusals of the button check, tour and full slots, are folded into one short message
  // here.
  if (!accept_offer_button_enabled(gs, player).ok) return ActionResult::failure("booking_no_slots_short");
  const auto offer = find_open_offer(player.booking_offers, offer_id);
  if (offer == player.booking_offers.end()) return ActionResult::failure("booking_offer_gone");
  if (auto conflict = booking_conflict(player, *offer)) return *conflict;
  return can_reach_gig(player, *offer, gs.current_week);
}

ActionResult can_take_offer_at(const Player& player, size_t index, int current_week) {
  if (index >= player.booking_offers.size()) return ActionResult::failure("booking_offer_gone");
  const BookingOffer& offer = player.booking_offers[index];
  // Tested before the lock and the slots, so a gig that is already accepted passes even when the
  // lock is on or its own booking filled the last slot.
  if (offer.accepted) return ActionResult::success("");
  if (player.booking_lock) return ActionResult::failure("booking_locked", {{"weeks", player.booking_lock_weeks}});
  const GigSlots slots = get_gig_slots(player);
  if (slots.reason || slots.free <= 0) return ActionResult::failure("booking_no_slots_short");
  if (auto conflict = booking_conflict(player, offer)) return *conflict;
  return can_reach_gig(player, offer, current_week);
}

ActionResult take_offer_at(Player& player, size_t index, bool accepted, int current_week) {
  if (index >= player.booking_offers.size()) return ActionResult::failure("booking_offer_gone");
  // Giving a gig back needs a valid index and skips the other checks, so it also works during a
  // lock or a tour.
  if (accepted) {
    if (ActionResult r = can_take_offer_at(player, index, current_week); !r.ok) return r;
  }
  player.booking_offers[index].accepted = accepted;
  return ActionResult::success("", {}, Changed::Offers);
}

ActionResult accept_offer(GameState& gs, Player& player, const std::string& offer_id) {
  if (ActionResult r = can_accept_offer(gs, player, offer_id); !r.ok) return r;
  // The result is dereferenced without a test because can_accept_offer has just found the offer
  // with the same search and the list has not changed since.
  find_open_offer(player.booking_offers, offer_id)->accepted = true;
  return ActionResult::success("", {}, Changed::Offers);
}

ActionResult can_decline_offer(const GameState&, const Player& player, const std::string& offer_id) {
  if (find_open_offer(player.booking_offers, offer_id) == player.booking_offers.end())
    return ActionResult::failure("booking_offer_gone");
  return ActionResult::success("");
}

ActionResult decline_offer(GameState& gs, Player& player, const std::string& offer_id) {
  if (ActionResult r = can_decline_offer(gs, player, offer_id); !r.ok) return r;
  // Erasing moves every later offer down by one, so an index meant for take_offer_at has to be
  // read again afterwards.
  player.booking_offers.erase(find_open_offer(player.booking_offers, offer_id));
  return ActionResult::success("", {}, Changed::Offers);
}

OfferTravelCost offer_travel_cost(const Player& player, const BookingOffer& offer) {
  OfferTravelCost c;
  c.cost = static_cast<double>(offer.travel_cost.value_or(0));
  c.net = static_cast<double>(offer.fee) - c.cost;
  // A fee of 300 against a journey of 300 nets 0 and does not pay off, yet it is affordable with
  // exactly 300 in hand.
  c.pays_off = c.net > 0;
  c.affordable = player.money >= c.cost;
  return c;
}

int offer_weeks_left(const BookingOffer& offer, int current_week) {
  // An offer with ttl 3 and week 10 has 3 - (12 - 10) = 1 week left in week 12; with week 0 it
  // keeps its full ttl.
  const int week = offer.week > 0 ? offer.week : current_week;
  return std::max(0, offer.ttl - (current_week - week));
}

std::string current_city_id(const Player& player) { return player.current_city.value_or(HOME_CITY); }

std::string city_display_name(const std::string& city_id) { return world_city_name(city_id); }

bool offer_lacks_journey(const Player& player, const BookingOffer& offer) { return !gig_reached(player, offer); }

}  // namespace mv
