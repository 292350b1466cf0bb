#pragma once
// What the studio dialog may do with the game: finish a session into a produced
// track, name the track, and use up the week's production after a failed start.
// Everything else of a session works on the dialog's running values
// (systems/music/studio.h), so a session abandoned half-way changes nothing.
#include <string>

#include "systems/action_result.h"
#include "systems/music/studio.h"

namespace mv {

class GameState;
class Player;
class Track;

// Whether finish_production would finish with these decisions: refused with
// "shop_no_money" when the player cannot pay the decisions' cost.
ActionResult can_finish_production(const GameState& gs, const Player& player, const StudioDecisions& decisions);
// Confirms the decisions and finishes the track, all at once, when
// can_finish_production allows it (nothing changes otherwise): draws the key choice,
// takes the cost, makes the track under a default title and appends it with its
// own-production record, and uses up the week's production (with its burnout and
// skill gain).
ProductionOutcome finish_production(GameState& gs, Player& player, const StudioSetup& setup, double running_quality,
                                    const StudioDecisions& decisions);
// Names a finished track: the trimmed name (at most 60 characters) or, when that is
// empty, the title it has; the track's own record takes it too. Never refused.
ActionResult name_produced_track(GameState& gs, Player& player, Track& track, const std::string& name);
// A failed start uses up the week's production without any other change.
void use_up_production_week(const GameState& gs, Player& player);

}  // namespace mv
