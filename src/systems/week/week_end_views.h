#pragma once
// What the dialogs of the week's end show, with every text ready: the
// animation's title, each played gig's result with its fee breakdown, a new
// career stage, the new week's offers and what their toggles say, and the end of
// the game. The
// dialogs only lay these out; what they change goes through the core's actions.
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "base/tone.h"
#include "systems/week/week_end.h"

namespace mv {

class GameState;
class Player;
struct DueGigs;

// ---- the animation

// The day-to-night animation's title for the week that is ending.
std::string day_night_title(int week_in_year);

// ---- gig results

// One factor row of the fee breakdown: its label and the percentage text.
struct FeeFactorRow {
  std::string label;
  std::string value;  // "+10%", "-15%", "0%"
  bool positive = false;
};

// What a gig's result dialog shows, with its defaults filled in.
struct GigResultView {
  std::string venue;   // "Club" when the result names none
  std::string result;  // "OK" when missing
  std::string icon;    // 🔥 GREAT, ✓ OK, ✗ otherwise
  Tone tone = Tone::Red;
  bool probe_gig = false;
  std::string title;                  // the window's title
  std::string heading;                // the icon and the venue in capitals
  std::string summary;                // the rating, the crowd and the fans won
  std::string offer;                  // the offer's fee, else the breakdown's base, else the fee paid
  std::vector<FeeFactorRow> factors;  // the crowd factor is never listed
  bool no_deductions = false;         // no factor row and the offer fee was paid in full
  std::string paid;                   // the fee paid
};
GigResultView gig_result_view(const GigResult& result);

// The gig phase as the window shows it: the footer line of each no-show, in play
// order, and one result view per played gig, in the order their dialogs open.
struct GigPhaseView {
  std::vector<std::string> no_shows;
  std::vector<GigResultView> results;
};
GigPhaseView gig_phase_view(const DueGigs& gigs);

// ---- a new stage

// What the stage-up dialog shows.
struct StageUpView {
  std::string banner;       // "STAGE UP!"
  std::string name;         // the new stage's name as the week's result gives it
  std::string description;  // empty when the stage-up brings none
  std::string step;         // "OLD   →   NEW", each index capped to the stage table
  std::string perks;        // what a higher stage brings
  std::string button;       // the closing button
  std::string color;        // the stage's own colour; wins over the tone when it is "#RRGGBB"
  Tone tone = Tone::Orange;
};
StageUpView stage_up_view(const StageUp& stage_up);

// ---- the new week

struct NewWeekOfferCard {
  size_t index = 0;   // the offer's place in the player's offers
  std::string venue;  // the offer's venue
  std::string line;   // city, genre and fee
};

// The new-week dialog's content: its title and header, the offers it lists and
// the burnout hint.
struct NewWeekContent {
  int week_in_year = 1;
  int year = 1;
  int current_week = 1;  // the game's week the dialog opens in
  std::string title;
  std::string header;
  std::vector<NewWeekOfferCard> offers;
  std::optional<std::string> burnout_hint;
};
NewWeekContent new_week_content(const Player& player, const NewWeekView& view, int week_in_year, int year);
// The new week's dialog content when it has something to show; otherwise every
// offer is marked seen and there is none.
std::optional<NewWeekContent> open_new_week(Player& player, int week_in_year, int year);

// What an offer's toggle says by the booking rules (free slots, the booking
// lock, a reachable city).
struct NewWeekToggle {
  bool accepted = false;
  std::string label;  // "accept" or "accepted"
  bool enabled = true;
  std::string reason;  // why it cannot be taken; empty when it can
};
NewWeekToggle new_week_toggle(const Player& player, size_t index, int current_week);

// ---- the end of the game

// What the game-over dialog shows, by the first case that holds.
enum class GameOverContent { Bankrupt, Won, Plain };
struct GameOverView {
  GameOverContent content = GameOverContent::Plain;
  std::string bankrupt_line;  // names the bankrupt player
  std::string winner;         // the winner's name
  std::string winner_color;   // as the player record holds it
  std::string stage;          // the winner's stage
  std::string stage_color;
  std::string fans;        // the winner's fans line
  std::string reputation;  // the winner's reputation line
  std::string money;       // the winner's money line
};
GameOverView game_over_view(const GameState& gs);

}  // namespace mv
