#pragma once
// The genre market: how popular each style is, a trend style pushed up or down
// for some weeks, the saturation of the home market when many gigs are played,
// and a price index for gig fees. It moves once a week at the start of the
// weekly step. The weekly step copies it to put a failed week back, so it stays
// a plain copyable value.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/json_io.h"

namespace mv {

class Player;

// Popularity a style drifts back to; styles not listed count with 0.45.
const std::map<std::string, double>& BASELINE_POPULARITY();
// The style's baseline, or none when it has no entry of its own.
std::optional<double> baseline_popularity(const std::string& genre);
// Fixed weekly drift of a style (0 for most).
double trend_momentum(const std::string& genre);

// A market city: only the ids are used, as the keys of the saturation map.
struct MarketCity {
  std::string id;
  std::string name;
  double capacity_mult = 1.0;
  double fee_mult = 1.0;
};
const std::vector<MarketCity>& MARKET_CITIES();

namespace market {
inline constexpr double POPULARITY_MIN = 0.1;
inline constexpr double POPULARITY_MAX = 1.0;
inline constexpr double PRICE_INDEX_MIN = 0.6;
inline constexpr double PRICE_INDEX_MAX = 1.8;
}  // namespace market

struct MarketReport {
  std::vector<std::pair<std::string, double>> genres;  // most popular first
  std::string trend;                                   // the style under the current push
  double price_index = 1.0;
  std::map<std::string, double> saturation;
};

class MarketSystem {
 public:
  // A fresh market over every style the game knows, each near its baseline
  // with a little noise, and a random trend style.
  MarketSystem();
  ~MarketSystem();
  MarketSystem(const MarketSystem&) = default;
  MarketSystem& operator=(const MarketSystem&) = default;

  std::map<std::string, double> genre_popularity;  // style -> 0.1..1.0
  std::map<std::string, double> city_saturation;   // market city id -> 0..1
  std::string current_city = "berlin";             // the city whose saturation grows with gigs
  int week = 0;                                    // weekly moves made
  double price_index = 1.0;                        // 0.6..1.8
  std::string trend_genre;                         // the style under the current push
  int trend_direction = 1;                         // +1 or -1
  int trend_timer = 0;                             // weeks since the trend style was drawn

  // One weekly move; `players` are all players of the game.
  void tick_week(const std::vector<std::unique_ptr<Player>>& players);
  // Price index times (1 - 0.4 * saturation of the city, else of `current_city`);
  // a city without an entry counts as unsaturated.
  double get_fee_modifier(const std::optional<std::string>& player_city = std::nullopt) const;
  // A warning when the current city's market fills up (above 0.4 and above 0.7).
  std::optional<std::string> get_saturation_warning(const Player* player = nullptr) const;
  // (genre, popularity) of the most popular genre; the first by name among equals.
  // This is what offers, gigs, the studio and the pages call the trend.
  std::pair<std::string, double> get_trending_genre() const;
  MarketReport get_market_report() const;
  // Makes `city_id` the city whose saturation grows with gigs.
  void unlock_city(const std::string& city_id, const Player* player = nullptr);

  Json to_dict() const;
  // Takes the values the map holds (checked and kept within their bounds); a style
  // of the game without a popularity gets 0.5 plus a little noise.
  void from_dict(const Json& d);

 private:
  // Gives every style of `genres` without a popularity 0.5 +- 0.1.
  void fill_missing(const std::vector<std::string>& genres);
};

// The current market, made on first use.
MarketSystem& get_market();
// A new market, made current; the game state owns the returned object.
std::unique_ptr<MarketSystem> reset_market();

}  // namespace mv
