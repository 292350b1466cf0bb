#pragma once
// The wear numbers of the DJ gear: how fast each piece wears out in a week and what
// its forced repair costs. The weekly wear itself is a pressure of the week
// (week/balance.h); the player's own repair is an action of economy/gear_actions.h.
#include <string>

namespace mv {

// Weekly wear rate and forced-repair cost of a DJ gear id (0.004 and 300 for ids
// without a row, user gear included).
double wear_rate(const std::string& eq_id);
double repair_cost(const std::string& eq_id);

}  // namespace mv
