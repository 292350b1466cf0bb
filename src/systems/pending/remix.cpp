// Stand-in for remix commissions and streaming until they are built: no streams,
// no remix fees.
#include "systems/remix.h"

namespace mv {

void init_remix_system(Player&) {}
StreamingWeek calc_weekly_streaming(const Player&) { return {}; }
std::optional<RemixOffer> generate_remix_offer(Player&, int) { return std::nullopt; }
double take_pending_remix_income(Player&) { return 0.0; }

}  // namespace mv
