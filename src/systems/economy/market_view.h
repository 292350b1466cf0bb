#pragma once
// What the market page shows of the genre market: the trend genre (the most popular
// one) with its popularity and the booking-fee factor, and every genre by falling
// popularity, equal values in alphabetical order.
#include <string>
#include <vector>

namespace mv {

class GameState;

struct MarketGenreRow {
  std::string genre;
  double popularity = 0;     // 0.1..1.0
  bool trend = false;        // the trend genre's row
  int bar = 0;               // the popularity cut to whole percent, 0..100
  std::string percent_text;  // the nearest whole percentage, "76%"
};

struct MarketView {
  bool has_market = false;  // without a market the page shows its hint and nothing more
  std::string trend_genre;
  std::string trend_percent;  // the trend genre's popularity, nearest whole percentage
  std::string fee_factor;     // the market's booking-fee factor with two decimals
  std::vector<MarketGenreRow> genres;
};

// Reads the game's market; changes nothing.
MarketView market_view(const GameState& gs);

}  // namespace mv
