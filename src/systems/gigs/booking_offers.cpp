/*
 * Reads and marks a player's booking offers by list index and works out which genre and venue to
 * show for one. Index access tolerates a bad index: reads give an empty offer and writes do
 * nothing.
 */
#include "systems/gigs/booking_offers.h"

#include "base/lang.h"
#include "base/text.h"
#include "data/player.h"
#include "data/world.h"
#include "systems/world/travel.h"

namespace mv {

std::vector<BookingOffer> read_offers(const Player& p) { return p.booking_offers; }

BookingOffer offer_at(const Player& p, size_t index) {
  // The offer is returned by value, so changing it does not reach the player's list.
  return index < p.booking_offers.size() ? p.booking_offers[index] : BookingOffer{};
}

bool is_offer_due(const BookingOffer& offer, int current_week) { return offer.accepted && offer.week <= current_week; }

void set_offer_seen(Player& p, size_t index) {
  if (index < p.booking_offers.size()) p.booking_offers[index].seen = true;
}

void mark_all_offers_seen(Player& p) {
  for (BookingOffer& o : p.booking_offers) o.seen = true;
}

size_t unseen_offer_count(const Player& p) {
  size_t n = 0;
  for (const BookingOffer& o : p.booking_offers)
    if (!o.seen) ++n;
  return n;
}

std::string offer_genre(const BookingOffer& offer) {
  for (const char* key : {"genre", "style", "top_genre"}) {
    // An empty value falls through to the next key: a blank "genre" with "style" set to "house"
    // gives "house".
    const std::string v = jstr(offer.extra, key);
    if (!v.empty()) return v;
  }
  return "";
}

std::string offer_venue(const BookingOffer& offer) {
  if (const std::string name = offer_venue_name(offer); !name.empty()) return name;
  const std::string venue = jstr(offer.extra, "venue");
  return venue.empty() ? "?" : venue;
}

}  // namespace mv
