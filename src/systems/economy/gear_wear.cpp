/*
 * Looks up a gear id in one of two fixed tables, for its weekly wear rate or its repair cost, and
 * falls back to a default when the id has no row.
 */
#include "systems/economy/gear_wear.h"

#include <map>

namespace mv {

double wear_rate(const std::string& eq_id) {
  // Built on the first call and read from then on.
  static const std::map<std::string, double> rates{{"ctrl_cheap", 0.008}, {"ctrl_mid", 0.005},   {"ctrl_pro", 0.003},
                                                   {"cdj_setup", 0.002},  {"full_booth", 0.001}, {"technics", 0.004}};
  auto it = rates.find(eq_id);
  return it == rates.end() ? 0.004 : it->second;
}

double repair_cost(const std::string& eq_id) {
  static const std::map<std::string, double> costs{{"ctrl_cheap", 80}, {"ctrl_mid", 180},    {"ctrl_pro", 350},
                                                   {"cdj_setup", 800}, {"full_booth", 2000}, {"technics", 400}};
  auto it = costs.find(eq_id);
  return it == costs.end() ? 300 : it->second;
}

}  // namespace mv
