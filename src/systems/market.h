#pragma once
// The genre market: how popular each style is, a price index for gig fees and
// the saturation of each city. It moves once a week at the start of the weekly
// step. The weekly step copies it to put a failed week back, so it stays a
// plain copyable value.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/json_io.h"

namespace mv {

class Player;

class MarketSystem {
 public:
  MarketSystem();

  std::map<std::string, double> genre_popularity;   // style -> 0..1
  std::map<std::string, double> city_saturation;    // city id -> 0..1
  std::string current_city = "berlin";
  double price_index = 1.0;
  std::string trend_genre;                          // the style under the current push

  // One weekly move; `players` are all players of the game.
  void tick_week(const std::vector<std::unique_ptr<Player>>& players);
  // Price index times (1 - 0.4 * saturation of the city, else of `current_city`).
  double get_fee_modifier(const std::optional<std::string>& player_city = std::nullopt) const;
  // (genre, popularity) of the most popular genre.
  std::pair<std::string, double> get_trending_genre() const;

  Json to_dict() const;
  void from_dict(const Json& d);
};

// The current market, made on first use.
MarketSystem& get_market();
// A new market, made current; the game state owns the returned object.
std::unique_ptr<MarketSystem> reset_market();

}  // namespace mv
