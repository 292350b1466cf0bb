#pragma once
// The weekly answers to label demos and residency applications, and the
// evaluation of residency probe gigs. Each adds its notes to the week result.
#include "systems/weekly_step.h"

namespace mv {

class GameState;
class Player;

// Answers the pending label demos whose answer week has come.
void answer_label_demos(GameState& gs, Player& player, WeekResult& result);
// Answers the pending residency applications whose answer week has come; a
// positive answer adds a probe booking offer.
void answer_resident_applications(GameState& gs, Player& player, WeekResult& result);
// Judges invited applications by the probe gig in the gig history; a passed
// probe sets `resident_success`.
void evaluate_probe_gigs(GameState& gs, Player& player, WeekResult& result);

}  // namespace mv
