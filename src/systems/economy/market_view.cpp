/*
 * Turns the genre market into display values and texts, with the genre rows put in a fixed order.
 */
#include "systems/economy/market_view.h"

#include <algorithm>

#include "base/format.h"
#include "base/text.h"
#include "systems/game_state.h"
#include "systems/music/market.h"

namespace mv {

MarketView market_view(const GameState& gs) {
  MarketView v;
  // The view keeps its defaults here: has_market stays false and genres stays empty.
  if (!gs.market) return v;
  const MarketSystem& m = *gs.market;
  v.has_market = true;
  const auto [trend, trend_pop] = m.get_trending_genre();
  v.trend_genre = trend;
  v.trend_percent = fmt_percent_nearest(trend_pop);
  v.fee_factor = fmt_decimal(m.get_fee_modifier(), 2);

  v.genres.reserve(m.genre_popularity.size());
  for (const auto& [genre, pop] : m.genre_popularity)
    v.genres.push_back(
        MarketGenreRow{genre, pop, genre == trend, std::clamp(percent(pop), 0, 100), fmt_percent_nearest(pop)});
  std::sort(v.genres.begin(), v.genres.end(), [](const MarketGenreRow& a, const MarketGenreRow& b) {
    // Equal popularity falls through to the name, so the order of ties does not depend on
    // std::sort, which is not stable.
    if (a.popularity != b.popularity) return a.popularity > b.popularity;
    return a.genre < b.genre;
  });
  return v;
}

}  // namespace mv
