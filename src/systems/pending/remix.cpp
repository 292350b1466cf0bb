// Stand-in for remix commissions and streaming until they are built: no streams,
// no remix fees.
#include "systems/remix.h"

namespace mv {

void to_json(Json& j, const StreamingLine& l) {
  j = Json{{"type", l.type}, {"name", l.name}, {"streams", l.streams}, {"earned", l.earned}};
  if (l.pct) j["pct"] = *l.pct;
}
void init_remix_system(Player&) {}
StreamingWeek calc_weekly_streaming(const Player&) { return {}; }
std::optional<Json> generate_remix_offer(Player&, int) { return std::nullopt; }
double take_pending_remix_income(Player&) { return 0.0; }

}  // namespace mv
