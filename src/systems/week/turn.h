#pragma once
// The core side of ending a week for the human: freezing the week plan and the
// gig count, playing the due gigs (the gig mini-game itself belongs to the
// interface, which runs it between the gigs and hands in its crowd bonus), filing
// their results, the weekly step with what follows it for the window, and clearing
// the week's activity flags once the step has read them.
#include <functional>
#include <optional>
#include <vector>

#include "systems/gigs/bookings.h"
#include "systems/table_cache.h"
#include "systems/week/week_end_views.h"
#include "systems/week/week_summary.h"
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

// A due gig as the run hands it out: the offer and whether the player is in its
// city (the mini-game runs only then).
struct DueGig {
  BookingOffer offer;
  bool reachable = false;
};

// The gigs of play_due_gigs one at a time, for a caller that runs each reachable
// gig's mini-game itself: `next` hands out the next gig and `play` plays it with
// the crowd bonus, so the mini-game of a gig comes after the gigs before it, as
// the process-wide generator expects. Making the run takes the due offers out of
// `booking_offers`; `finish` drops the sets of bookings that are gone and stores
// the played results.
class DueGigRun {
 public:
  DueGigRun(GameState& gs, Player& player);
  DueGigRun(const DueGigRun&) = delete;
  DueGigRun& operator=(const DueGigRun&) = delete;

  // The next due gig; none after the last. A gig whose reach cannot be told
  // prints "[SIMULATE_GIG FULL] <error>" and is passed over.
  std::optional<DueGig> next();
  // Plays the gig `next` handed out, as play_due_gigs plays each.
  void play(const DueGig& gig, double crowd_bonus);
  DueGigs finish();

 private:
  GameState& gs_;
  Player& p_;
  std::vector<BookingOffer> due_;
  size_t at_ = 0;
  DueGigs out_;
  std::optional<TableScope> tables_;
};

// The weekly step's input: each human's gig income is the sum of the fees above 0
// logged as "Gig" in the week's transaction list, which only the gig phase above
// writes to. The step puts that list back when it fails, so a retry hands in the
// same income; a successful step empties it.
WeekInput week_input(const GameState& gs);

// Clears the week's activity flags after the weekly step has read them.
void clear_week_flags(Player& player);

// What follows the weekly step for the window, from one call.
struct WeekClose {
  WeekResults results;
  WeekResult mine;                         // the player's own result (empty when none)
  std::vector<ToastNote> toasts;           // the rivals' news, told once the week's dialogs are closed
  bool burnout_popup = false;              // the player collapsed in this step
  bool crisis_popup = false;               // the crisis popup is due (see take_crisis_popup)
  std::optional<Json> residency_club;      // the club of a won residency, to negotiate with
  std::optional<WeekSummaryView> summary;  // none when it could not be made
  std::optional<StageUpView> stage_up;     // the player's new stage, none without one
};
// The weekly step for the window's player and what follows it, in this order: the
// fans before the step are remembered, the step runs with `week_input` (its failure
// passes to the caller), the week's flags are cleared, the rivals' toasts and the
// popups due are told, the club of a won residency is named, the summary of the
// week that ended is built, and a new stage is told. A summary that fails prints
// "[WeekSummary] <error>" and is left out.
WeekClose close_week(GameState& gs, Player& player);

struct WeekEnd {
  DueGigs gigs;
  WeekResults results;
};
// The whole core sequence for the current (human) player: prepare, play the due
// gigs, run the weekly step with `week_input`, clear the flags. The step's failure passes to the
// caller (after the step has put the week back).
WeekEnd end_week(GameState& gs, const CrowdBonusFn& crowd_bonus = {});

}  // namespace mv
