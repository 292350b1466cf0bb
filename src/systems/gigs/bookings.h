#pragma once
// Booking offers and the gig simulation: the DJ career's core loop. Each week a
// player gets new offers; an accepted offer is played by `simulate_gig`, which
// turns DJ quality, records, skills, city reputation, burnout, the venue, the
// prepared set and the gear's wear into a crowd score, a fee, fans and
// reputation; `_record_gig_history` files the result.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/json_io.h"
#include "data/booking_offer.h"
#include "data/gig_records.h"

namespace mv {

class GameState;
class Player;

// BookingOffer (one gig offer) lives in data/booking_offer.h.

// FeeBreakdown, GigResult and GigHistoryEntry live in data/gig_records.h.

// The fee the result dialog names as offered: the offer's fee (a fee of 0
// included), else the breakdown's base, else the fee paid.
int64_t offered_fee(const GigResult& result);
// Whether the result dialog says nothing was deducted: no factor besides the
// crowd's and the offered fee paid in full.
bool paid_without_deductions(const GigResult& result);

// The player's new offers of this week, in the order home venues, custom clubs,
// world cities; none for a gig (club, city and week) the player already holds an
// offer for. Changes nothing on the player but the travel fields that
// `init_travel` adds. The weekly step filters and scales them afterwards.
std::vector<BookingOffer> generate_booking_offers(GameState& gs, Player& player);

// What a missed gig costs: 30 % of the offer's fee, whole euros.
int64_t no_show_penalty(const BookingOffer& offer);

// Plays one offer. Returns the result (a no-show result when the player has not
// travelled to the offer's city), or nothing when no venue can be found for the
// offer and it has no venue name (then nothing changes). `minigame_bonus` is the
// gig mini-game's crowd bonus (0..0.25).
std::optional<GigResult> simulate_gig(GameState& gs, Player& player, const BookingOffer& offer,
                                      double minigame_bonus = 0.0);

// Files one result (no-shows included) in `gig_history`, keeping the newest 50.
void _record_gig_history(GameState& gs, Player& player, const GigResult& result);

// The rating of a final crowd score: above 0.7 "GREAT", above 0.4 "OK", else "BAD".
const char* gig_rating(double crowd_score);
// A stored rating ("GREAT", "OK", "BAD", "NO_SHOW") as the current language writes it;
// an empty one reads as "OK", an unknown one is shown as stored.
std::string gig_rating_text(const std::string& rating);

// The fee of a played gig and how it came about: the offer's fee times the city
// fee factor, times the skill fee factor, at least the skill's lowest fee, less
// the agent's cut, less the 360 deal's 15 %; the crowd is listed for display.
FeeBreakdown compute_gig_fee(int64_t offer_fee, double city_fee_mult, double skill_fee_mult, int64_t min_fee,
                             bool has_agent, double agent_cut, bool has_360, double crowd_score);

// The number of new offers for a player: int(reputation / 20) plus a draw of
// -1..2, clamped to 0..4, minus 2 when burned out, times the skill factor, at
// least 1. Exposed for tests.
int booking_offer_count(Player& player);

}  // namespace mv
