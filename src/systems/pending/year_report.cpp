// Stand-in for the year report until it is built: no report.
#include "systems/year_report.h"

namespace mv {

std::optional<Json> generate_year_report(const Player&, const GameState&, int) { return std::nullopt; }

}  // namespace mv
