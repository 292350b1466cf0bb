#pragma once
// The weekly answers to label demos and residency applications, and the
// evaluation of residency probe gigs. Each adds its notes to the week result.
#include <string>

#include "data/booking_offer.h"
#include "data/residency_records.h"
#include "systems/common/week_records.h"

namespace mv {

class GameState;
class Player;

// Answers the pending label demos whose answer week has come, in list order: a
// demo for a label the game does not know is turned down silently; otherwise an
// offer with the demo's chance (0.3 without one), carrying the advance, the
// label's cut and the player's share the contract will use, else a rejection
// with its reason in `rejection_reason`.
void answer_label_demos(GameState& gs, Player& player, WeekResult& result);
// Answers the pending residency applications whose answer week has come; a
// positive answer invites to a probe gig and adds its booking offer, a failed
// one may still get a second chance through the demo skill.
void answer_resident_applications(GameState& gs, Player& player, WeekResult& result);
// Judges invited applications by the newest probe gig at the club since the
// invitation: a passed probe hands the club to the fee negotiation through
// `resident_success` (one a week; a further pass waits for the next week), a
// failed one ends the application, and one without a probe gig four weeks after
// the invitation is turned down.
void evaluate_probe_gigs(GameState& gs, Player& player, WeekResult& result);

// The city of an application's club ("berlin" when none is known).
std::string probe_city_of(const ResidentApplication& a);
// The probe offer of an invitation: for next week at the club, 60 % of the club's
// base fee, needing travel when the club is not where the player is.
BookingOffer make_probe_offer(GameState& gs, const Player& player, const ResidentApplication& a);

}  // namespace mv
