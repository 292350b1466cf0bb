// Stand-in for label contracts until they are built: nobody has a contract.
#include "systems/label_contract.h"

namespace mv {

LabelWeek LabelContract::tick_week(Player&, double) { return {}; }
LabelContract* get_label_contract(Player&) { return nullptr; }

}  // namespace mv
