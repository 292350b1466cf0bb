// Stand-in for the charts until they are built: an empty chart that never moves.
#include "systems/charts.h"

namespace mv {

// The keys written here are the ones from_json reads, so a renamed key must change in both
// functions or a stored entry loses that value.
void to_json(Json& j, const ChartEntry& e) {
  j = Json{{"title", e.title}, {"artist", e.artist}, {"genre", e.genre}, {"hype", e.hype}, {"owner", e.owner},
           {"chart_score", e.chart_score}, {"is_player", e.is_player}};
}
void from_json(const Json& j, ChartEntry& e) {
  e.title = jstr(j, "title");
  e.artist = jstr(j, "artist");
  e.genre = jstr(j, "genre");
  e.hype = jdouble(j, "hype");
  e.owner = jstr(j, "owner");
  e.chart_score = jdouble(j, "chart_score");
  e.is_player = jbool(j, "is_player");
}

void ChartSystem::build_from_library(const std::vector<LibraryEntry>&, int) {}
// Both flags stay false for any track, and neither the track nor the player is touched.
std::pair<bool, bool> ChartSystem::add_player_track(Track&, Player&, int) { return {false, false}; }
void ChartSystem::add_ai_track(const std::string&, const std::string&, const std::string&, const std::string&, double,
                               int) {}
void ChartSystem::tick_week(const std::vector<std::unique_ptr<Player>>&, const MarketSystem*, double) {}
std::vector<ChartEntry> ChartSystem::get_top(int) const { return {}; }
// No player has a position, whatever was added before, which agrees with the empty list from
// get_top at any requested length.
std::optional<int> ChartSystem::get_player_position(const Player&) const { return std::nullopt; }
void ChartSystem::apply_promo(const std::string&, double, int) {}
void ChartSystem::apply_gig_boost(const std::string&, double) {}

}  // namespace mv
