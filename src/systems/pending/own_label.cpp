// Stand-in for the own label until it is built: nobody owns a label.
#include "systems/own_label.h"

namespace mv {

std::vector<EventNote> OwnLabel::tick_week(Player&, int) { return {}; }
OwnLabel* get_own_label(Player&) { return nullptr; }

}  // namespace mv
