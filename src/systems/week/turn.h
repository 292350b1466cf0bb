#pragma once
// The core side of ending a week for the human: freezing the week plan and the
// gig count, playing the due gigs (the gig mini-game itself belongs to the
// interface and hands in its crowd bonus), filing their results, and clearing
// the week's activity flags once the weekly step has read them.
#include <functional>
#include <vector>

#include "systems/gigs/bookings.h"
#include "systems/week/weekly_step.h"

namespace mv {

class GameState;
class Player;

// Freezes the week: `locked_week_plan` becomes a copy of `week_plan`, or of the
// default plan when the plan's hours add up to less than 10; the gig count at the
// week's start is stored.
void prepare_week_end(Player& player);

// The crowd bonus of the gig mini-game for one due offer (0..0.25). It is asked
// only for offers the player is in the city of (`gig_reached_in`, systems/world/travel.h);
// the others are no-shows.
using CrowdBonusFn = std::function<double(const BookingOffer& offer)>;

struct DueGigs {
  std::vector<GigResult> played;    // results other than no-shows, in play order
  std::vector<GigResult> no_shows;  // the no-show results
};

// Takes every accepted offer whose gig week has come out of `booking_offers` and
// plays it. For each result: removes the booking's set, logs the money with
// category "Gig" (a fee above 0 as income, which is the week's gig income; a
// no-show's penalty as an expense), files the gig history, marks a gig
// played this week (for a played gig or a tour stop due this week, never for a
// no-show) and, for "GREAT" or "OK", gives the venue's bonus genres a
// chart boost. The played results are stored as the player's last gig results.
// A failure while playing one gig prints "[SIMULATE_GIG FULL] <error>" and the
// next gig is played.
DueGigs play_due_gigs(GameState& gs, Player& player, const CrowdBonusFn& crowd_bonus = {});

// The weekly step's input: each human's gig income is the sum of the fees above 0
// logged as "Gig" in the week's transaction list, which only the gig phase above
// writes to. The step puts that list back when it fails, so a retry hands in the
// same income; a successful step empties it.
WeekInput week_input(const GameState& gs);

// Clears the week's activity flags after the weekly step has read them.
void clear_week_flags(Player& player);

struct WeekEnd {
  DueGigs gigs;
  WeekResults results;
};
// The whole core sequence for the current (human) player: prepare, play the due
// gigs, run the weekly step with `week_input`, clear the flags. The step's failure passes to the
// caller (after the step has put the week back).
WeekEnd end_week(GameState& gs, const CrowdBonusFn& crowd_bonus = {});

}  // namespace mv
