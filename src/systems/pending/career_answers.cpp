// Stand-in for label-demo and residency answers until they are built: no answers.
#include "systems/career_answers.h"

namespace mv {

void answer_label_demos(GameState&, Player&, WeekResult&) {}
void answer_resident_applications(GameState&, Player&, WeekResult&) {}
void evaluate_probe_gigs(GameState&, Player&, WeekResult&) {}

}  // namespace mv
