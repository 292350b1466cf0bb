/*
 * Works out how many gigs a player can still take on, and accepts, declines or prices the booking
 * offers held in the player. Accepting an offer first goes through the slot count, which also asks
 * for the active tour, and then sets the offer's accepted flag; declining removes the offer from
 * the list. The slots in use are counted from those flags on each call, so there is no separate
 * counter to keep in step.
 */
#include "systems/booking_actions.h"

#include <algorithm>

#include "base/text.h"
#include "data/player.h"
#include "data/world.h"
#include "systems/game_state.h"
#include "systems/tours.h"
#include "systems/travel.h"

namespace mv {

namespace {

int slot_total(const Player& player) {
  // Stage 2 with an agent gives 3 + 1 = 4 slots; below stage 1 the base of 2 stays.
  int total = 2;
  if (player.stage >= 3)
    total = 4;
  else if (player.stage >= 1)
    total = 3;
  return total + (player.has_agent ? 1 : 0);
}

// The first offer with the id that is (or is not) accepted; none when there is none.
BookingOffer* find_offer(Player& player, const std::string& offer_id, bool accepted) {
  for (BookingOffer& o : player.booking_offers)
    if (o.id == offer_id && o.accepted == accepted) return &o;
  return nullptr;
}

}  // namespace

GigSlots get_gig_slots(Player& player, const GameState&) {
  GigSlots s;
  s.total = slot_total(player);
  const auto used = std::count_if(player.booking_offers.begin(), player.booking_offers.end(),
                                  [](const BookingOffer& o) { return o.accepted; });
  // The total can fall below the gigs already accepted, for instance when the agent is gone, so a
  // negative rest becomes 0.
  s.free = std::max(0, s.total - static_cast<int>(used));
  const Tour* tour = get_active_tour(player);
  // A running tour blocks new gigs even with slots left; the total still shows the normal number.
  if (tour && tour->active) {
    s.reason = t("booking_tour_active");
    s.free = 0;
  }
  return s;
}

bool can_accept_offer(Player& player, const GameState& gs) {
  const GigSlots s = get_gig_slots(player, gs);
  return s.free > 0 && !s.reason;
}

ActionResult accept_offer(GameState& gs, Player& player, const std::string& offer_id) {
  if (player.booking_lock) return ActionResult::failure("booking_locked", {{"weeks", player.booking_lock_weeks}});
  if (!can_accept_offer(player, gs)) return ActionResult::failure("booking_no_slots_short");
  // Only an offer not yet accepted is looked for, so accepting the same id twice ends in
  // booking_offer_gone.
  BookingOffer* offer = find_offer(player, offer_id, false);
  if (!offer) return ActionResult::failure("booking_offer_gone");
  offer->accepted = true;
  return ActionResult::success("", {}, Changed::Offers);
}

ActionResult decline_offer(GameState&, Player& player, const std::string& offer_id) {
  auto& offers = player.booking_offers;
  auto it = std::find_if(offers.begin(), offers.end(),
                         [&](const BookingOffer& o) { return o.id == offer_id && !o.accepted; });
  if (it == offers.end()) return ActionResult::failure("booking_offer_gone");
  offers.erase(it);
  return ActionResult::success("", {}, Changed::Offers);
}

OfferTravelCost offer_travel_cost(const Player& player, const BookingOffer& offer) {
  OfferTravelCost c;
  c.cost = static_cast<double>(offer.travel_cost.value_or(0));
  c.net = static_cast<double>(offer.fee) - c.cost;
  // A fee that just covers the journey (net 0) does not count as paying off.
  c.pays_off = c.net > 0;
  c.affordable = player.money >= c.cost;
  return c;
}

int offer_weeks_left(const BookingOffer& offer, int current_week) {
  // An offer without a week counts as made now and has its full ttl left. With ttl 4 and week 10,
  // week 12 leaves 2, and from week 14 on the result is 0.
  const int week = offer.week > 0 ? offer.week : current_week;
  return std::max(0, offer.ttl - (current_week - week));
}

std::string current_city_id(const Player& player) { return player.current_city.value_or(HOME_CITY); }

std::string city_display_name(const std::string& city_id) {
  if (const CityRow* c = find_city(city_id)) return c->name;
  return title_case(city_id);
}

bool offer_lacks_journey(const Player& player, const BookingOffer& offer) { return !gig_reached(player, offer); }

}  // namespace mv
