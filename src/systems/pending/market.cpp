// Stand-in for the genre market until it is built: a flat market that never
// moves and leaves fees as they are.
#include "systems/market.h"

namespace mv {

MarketSystem::MarketSystem() = default;
void MarketSystem::tick_week(const std::vector<std::unique_ptr<Player>>&) {}
double MarketSystem::get_fee_modifier(const std::optional<std::string>&) const { return 1.0; }
std::pair<std::string, double> MarketSystem::get_trending_genre() const { return {"", 0.0}; }
Json MarketSystem::to_dict() const { return Json::object(); }
void MarketSystem::from_dict(const Json&) {}

MarketSystem& get_market() {
  static MarketSystem market;
  return market;
}
std::unique_ptr<MarketSystem> reset_market() { return std::make_unique<MarketSystem>(); }

}  // namespace mv
