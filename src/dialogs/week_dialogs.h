#pragma once
// The decision dialogs of the week's end that the turn flow opens: the gig
// mini-game, the weekly decision and the residency negotiation. Each runs
// modally through run_modal (dialogs/modal_runner.h), so widget tests and
// benchmarks can answer it at once, and changes the game only through the core.
#include <optional>
#include <string>

#include "base/json_io.h"

class QWidget;

namespace mv {

class GameState;
class Player;
class TurnServices;
struct BookingOffer;
struct WeeklyDecision;

// Plays the gig mini-game for one due offer the player can reach and returns
// its crowd bonus (within MINIGAME_BONUS_MIN..MINIGAME_BONUS_MAX of
// systems/gigs/gig_minigame.h); 0.0 when it is closed without a result.
double run_gig_minigame(QWidget* parent, GameState& gs, Player& player, const BookingOffer& offer);

// Shows the week's decision and applies the chosen option through the core's
// apply_dilemma_choice. Returns the chosen option's label, or none when the
// dialog was closed without a choice (then nothing changes).
std::optional<std::string> show_dilemma_dialog(QWidget* parent, TurnServices& services, GameState& gs, Player& player,
                                               const WeeklyDecision& decision);

// The negotiation over a residency's nightly fee after a passed probe gig;
// `club_data` is the club record of the week result's residency hand-off. An
// agreement adds a residency contract and tells the footer.
void show_negotiation_dialog(QWidget* parent, TurnServices& services, GameState& gs, Player& player,
                             const Json& club_data);

}  // namespace mv
