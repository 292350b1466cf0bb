#pragma once
// The booking offers as the end of the week reads and marks them: which offers
// the gig phase will play, which are new to the player, and the two marks the
// new-week dialog and the notifications set (seen, accepted). Every read and
// write of a player's offer list by the week's end goes through these, so the
// list's storage can change without touching the dialogs.
#include <cstddef>
#include <string>
#include <vector>

#include "systems/gigs/bookings.h"

namespace mv {

class Player;

// The player's offers, in list order.
std::vector<BookingOffer> read_offers(const Player& player);
// The offer at `index`; an empty offer when the index is out of range.
BookingOffer offer_at(const Player& player, size_t index);

// Whether the gig phase of `current_week` plays the offer: it is accepted and
// its gig week has come (an offer without a week counts as due).
bool is_offer_due(const BookingOffer& offer, int current_week);

// Marks the offer at `index` as seen (nothing when out of range).
void set_offer_seen(Player& player, size_t index);
// Marks every offer as seen.
void mark_all_offers_seen(Player& player);
// How many offers the player has not been shown yet.
size_t unseen_offer_count(const Player& player);

// The genre an offer names: its genre, else its style, else its top genre;
// empty when it names none.
std::string offer_genre(const BookingOffer& offer);
// The venue an offer names: its venue's name in the language on show
// (offer_venue_name), else its venue, else "?".
std::string offer_venue(const BookingOffer& offer);

}  // namespace mv
