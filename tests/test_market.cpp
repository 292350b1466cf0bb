// Genre market: a fresh market, the weekly move with its bounds, trend redraws,
// library weight and saturation, the fee modifier and the tolerant map form.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>

#include "base/rng.h"
#include "base/text.h"
#include "data/player.h"
#include "data/user_content.h"
#include "systems/music/catalog.h"
#include "systems/music/market.h"
#include "test_support.h"

using namespace mv;

namespace {

// Drives the market through its weekly tick with players whose gigs and records are set by hand,
// then checks popularity, price index, saturation and trend. The tests write straight into the
// market's fields to start from a chosen state, and a tick then works on from there. Where chance
// is involved they either allow for the noise, repeat the run many times, or seed the shared
// generator the same way before two ticks and compare the results.
class MarketTest : public mvtest::CoreTest {};

// Only the first player is human. The players start without the gigs and records the tests add.
std::vector<std::unique_ptr<Player>> make_players(int n) {
  std::vector<std::unique_ptr<Player>> players;
  for (int i = 0; i < n; ++i) players.push_back(std::make_unique<Player>("P" + std::to_string(i), "#FFFFFF", i == 0));
  return players;
}

// Appends to what is there, so calling it again with another style gives one player several
// collections.
void give_records(Player& p, const std::string& style, int count) {
  for (int i = 0; i < count; ++i) {
    LibraryEntry e;
    e.title = "Record " + std::to_string(i);
    e.style = style;
    p.music_library.push_back(e);
  }
}

// Scales by 1000 and measures the distance to the nearest whole number: 0.452 gives 452 and
// passes, 0.4525 gives 452.5 and fails. The tolerance absorbs the binary rounding of decimals.
bool three_decimals(double x) { return std::fabs(x * 1000.0 - std::round(x * 1000.0)) < 1e-6; }

}  // namespace

TEST_F(MarketTest, FreshMarketStartsNearTheBaselines) {
  MarketSystem m;
  const auto genres = get_all_genres();
  ASSERT_FALSE(genres.empty());
  for (const auto& g : genres) {
    ASSERT_TRUE(m.genre_popularity.count(g)) << g;
    const double pop = m.genre_popularity.at(g);
    // A genre without a baseline of its own is expected around 0.45.
    const double base = baseline_popularity(g).value_or(0.45);
    // A spread of 0.05 plus half a thousandth, which leaves room for values rounded to three
    // decimals.
    EXPECT_NEAR(pop, base, 0.0505) << g;
    EXPECT_TRUE(three_decimals(pop)) << g;
  }
  ASSERT_EQ(m.city_saturation.size(), 6u);
  for (const auto& c : MARKET_CITIES()) EXPECT_EQ(m.city_saturation.at(c.id), 0.0);
  EXPECT_EQ(m.current_city, "berlin");
  EXPECT_EQ(m.price_index, 1.0);
  EXPECT_EQ(m.week, 0);
  EXPECT_EQ(m.trend_direction, 1);
  EXPECT_TRUE(baseline_popularity(m.trend_genre).has_value()) << m.trend_genre;
  for (const auto& [genre, base] : BASELINE_POPULARITY()) {
    EXPECT_GE(base, 0.0) << genre;
    EXPECT_LE(base, 1.0) << genre;
  }
}

TEST_F(MarketTest, ValuesStayWithinTheirBoundsUnderPressure) {
  auto players = make_players(4);
  for (auto& p : players) {
    give_records(*p, "Gabber", 30);  // pushes a low-baseline style up every week
    p->gigs_this_month = 40;         // far more than a month can hold
  }
  // Start at the edges: the move must neither leave nor stick outside the range.
  MarketSystem m;
  bool low = true;
  // The flag flips before it is used, so the first genre starts at 1.0, the second at 0.1 and so
  // on, which puts both edges to the test in one run.
  for (auto& [g, v] : m.genre_popularity) v = (low = !low) ? 0.1 : 1.0;
  m.price_index = 1.8;
  // Starting values outside the allowed range, so that the first week replaces them both.
  double seen_min_price = 10, seen_max_price = 0;
  for (int w = 0; w < 3000; ++w) {
    m.tick_week(players);
    for (const auto& [g, v] : m.genre_popularity) {
      ASSERT_GE(v, 0.1) << g << " week " << w;
      ASSERT_LE(v, 1.0) << g << " week " << w;
      ASSERT_TRUE(three_decimals(v));
    }
    ASSERT_GE(m.price_index, 0.6);
    ASSERT_LE(m.price_index, 1.8);
    seen_min_price = std::min(seen_min_price, m.price_index);
    seen_max_price = std::max(seen_max_price, m.price_index);
    for (const auto& [c, s] : m.city_saturation) {
      ASSERT_GE(s, 0.0);
      ASSERT_LE(s, 1.0);
    }
    const double fee = m.get_fee_modifier();
    ASSERT_TRUE(mv::finite(fee));
    // The lowest fee possible is the lowest price index times the factor of a full city, 0.6 * 0.6
    // = 0.36.
    ASSERT_GE(fee, 0.6 * 0.6 - 1e-12);
  }
  EXPECT_EQ(m.week, 3000);
  // Capped at 1.0 before the weekly 0.01 fall.
  EXPECT_NEAR(m.city_saturation.at("berlin"), 0.99, 1e-9);
  EXPECT_LT(seen_min_price, 1.7);  // the index really drifts off the edge
}

TEST_F(MarketTest, FeeModifierFollowsPriceIndexAndSaturation) {
  auto players = make_players(3);
  MarketSystem m;
  m.tick_week(players);  // no gigs: nothing saturates
  for (const auto& [c, s] : m.city_saturation) EXPECT_EQ(s, 0.0) << c;
  // With no saturation the factor is 1 and the fee modifier is the price index itself.
  EXPECT_DOUBLE_EQ(m.get_fee_modifier(), m.price_index);

  players[0]->gigs_this_month = 6;
  players[2]->gigs_this_month = 4;  // 10 gigs across the players
  m.tick_week(players);
  // Each gig adds 0.02, so 10 gigs give 0.20, and the weekly fall of 0.01 leaves 0.19. The gigs
  // count for the current city, so Hamburg stays at 0.
  EXPECT_NEAR(m.city_saturation.at("berlin"), 0.19, 1e-9);
  EXPECT_EQ(m.city_saturation.at("hamburg"), 0.0);

  struct Case {
    double saturation;
    std::optional<std::string> city;
    double factor;
  };
  // Set after the last tick, so nothing moves these values before they are read. The factor falls
  // by 0.4 times the saturation: 0.5 gives 0.8 and a fee of 1.0, while 1.0 gives 0.6 and a fee of
  // 0.75.
  m.price_index = 1.25;
  m.city_saturation["berlin"] = 0.5;
  m.city_saturation["hamburg"] = 1.0;
  const std::vector<Case> cases = {
      {0.5, std::nullopt, 0.8},  // current city
      {0.5, "berlin", 0.8},
      {0.5, "hamburg", 0.6},
      {0.5, "atlantis", 1.0},  // no entry: unsaturated
  };
  for (const auto& c : cases)
    EXPECT_NEAR(m.get_fee_modifier(c.city), 1.25 * c.factor, 1e-12) << c.city.value_or("(current)");
}

TEST_F(MarketTest, TrendIsRedrawnFromTheNinthToTheTwentyFirstMove) {
  auto players = make_players(1);
  std::set<int> gaps;
  for (int run = 0; run < 40; ++run) {
    MarketSystem m;
    // Counts the moves since the last redraw independently of the market's own timer. The two have
    // to agree until the timer returns to 0, which marks a redraw.
    int since = 0;
    for (int w = 0; w < 200; ++w) {
      m.tick_week(players);
      ++since;
      if (m.trend_timer == 0) {
        ASSERT_GE(since, 9);
        ASSERT_LE(since, 21);
        gaps.insert(since);
        since = 0;
        EXPECT_TRUE(baseline_popularity(m.trend_genre).has_value()) << m.trend_genre;
        EXPECT_TRUE(m.trend_direction == 1 || m.trend_direction == -1);
      } else {
        ASSERT_EQ(m.trend_timer, since);
      }
    }
  }
  // The bounds above would also hold if a redraw never came early, so the shortest gap has to turn
  // up at least once in these 8000 moves.
  EXPECT_TRUE(gaps.count(9));

  // The edges of the window, every time: the 8th move never redraws, the 21st always does.
  for (int run = 0; run < 200; ++run) {
    MarketSystem m;
    // Setting the timer by hand reaches the edge in one tick.
    m.trend_timer = 7;
    m.tick_week(players);
    ASSERT_EQ(m.trend_timer, 8);
    m.trend_timer = 20;
    m.tick_week(players);
    ASSERT_EQ(m.trend_timer, 0);
  }
}

// Compares two copies of one market after a single tick, one with plain players and one with
// collectors. With equal noise in both, the difference is what the libraries add: 0.003 for each
// player with more than 10 records of a genre. Two Techno collectors make 0.006, one Acid Techno
// collector 0.003, and 10 House records nothing.
TEST_F(MarketTest, WeeklyChangeAddsBaselinePullMomentumTrendAndLibraries) {
  auto none = make_players(2);
  auto collectors = make_players(2);
  give_records(*collectors[0], "Techno", 11);
  give_records(*collectors[1], "Techno", 11);
  give_records(*collectors[1], "House", 10);  // 10 records are not enough
  LibraryEntry by_genre;
  by_genre.genre = "Acid Techno";  // a record without a style counts with its genre
  for (int i = 0; i < 11; ++i) collectors[0]->music_library.push_back(by_genre);

  MarketSystem base;
  base.trend_genre = "Ambient";
  base.trend_direction = -1;
  base.genre_popularity["Techno"] = 0.78;      // at its baseline
  base.genre_popularity["Afro House"] = 0.70;  // at its baseline, momentum 0.004
  base.genre_popularity["Ambient"] = 0.32;     // at its baseline, pushed down
  base.genre_popularity.erase("Hard Techno");  // joins at its baseline
  // Copied only after all fields are set, because a new market draws random values and two
  // separate ones would not start equal.
  MarketSystem a = base, b = base;
  rng().seed(77);
  a.tick_week(none);
  // Seeded again so that the second tick draws the same numbers as the first; otherwise the noise
  // would hide the small library effect.
  rng().seed(77);
  b.tick_week(collectors);

  const double noise_techno = a.genre_popularity.at("Techno") - 0.78;
  EXPECT_LE(std::fabs(noise_techno), 0.0051);  // only the noise moves it
  EXPECT_NEAR(b.genre_popularity.at("Techno") - a.genre_popularity.at("Techno"), 0.006, 1e-9);
  EXPECT_NEAR(b.genre_popularity.at("Acid Techno") - a.genre_popularity.at("Acid Techno"), 0.003, 1e-9);
  EXPECT_DOUBLE_EQ(b.genre_popularity.at("House"), a.genre_popularity.at("House"));
  EXPECT_NEAR(a.genre_popularity.at("Afro House"), 0.704, 0.0051);
  // The falling trend takes the genre from 0.32 to about 0.308, and the tolerance covers the
  // noise.
  EXPECT_NEAR(a.genre_popularity.at("Ambient"), 0.308, 0.0051);
  EXPECT_NEAR(a.genre_popularity.at("Hard Techno"), 0.452, 0.0051);
}

TEST_F(MarketTest, TrendingGenreReportAndWarnings) {
  MarketSystem m;
  // Levels the field so that only the two genres raised below can lead.
  for (auto& [g, v] : m.genre_popularity) v = 0.3;
  m.genre_popularity["Trance"] = 0.9;
  m.genre_popularity["Ambient"] = 0.9;  // tie: the first by name wins
  // The genre of the trend is a separate field from the most popular genre: the report names
  // Gabber although Ambient leads.
  m.trend_genre = "Gabber";
  EXPECT_EQ(m.get_trending_genre(), (std::pair<std::string, double>{"Ambient", 0.9}));

  const MarketReport r = m.get_market_report();
  ASSERT_GE(r.genres.size(), 2u);
  EXPECT_EQ(r.genres[0].first, "Ambient");
  EXPECT_EQ(r.genres[1].first, "Trance");
  for (size_t i = 1; i < r.genres.size(); ++i) EXPECT_GE(r.genres[i - 1].second, r.genres[i].second);
  EXPECT_EQ(r.trend, "Gabber");
  EXPECT_EQ(r.saturation, m.city_saturation);

  // Both limits are exclusive: 0.4 is still quiet and 0.7 still only tight, while a hundredth more
  // moves to the next warning. The empty text stands for no warning.
  const std::vector<std::pair<double, std::string>> warnings = {
      {0.4, ""},
      {0.41, "MARKT wird eng in BERLIN"},
      {0.7, "MARKT wird eng in BERLIN"},
      {0.71, "MARKT GESÄTTIGT in BERLIN – weniger Anfragen, niedrigere Fees"},
  };
  for (const auto& [sat, text] : warnings) {
    m.city_saturation["berlin"] = sat;
    EXPECT_EQ(m.get_saturation_warning().value_or(""), text) << sat;
  }
  // Berlin is still at 0.71 from the last row. The warning goes away because it looks at the
  // current city, which is now Hamburg.
  m.unlock_city("hamburg");
  EXPECT_FALSE(m.get_saturation_warning().has_value());
}

TEST_F(MarketTest, MapFormIsReadTolerantlyAndWithinBounds) {
  MarketSystem m;
  const Json round = m.to_dict();
  MarketSystem copy;
  copy.from_dict(round);
  EXPECT_EQ(copy.genre_popularity, m.genre_popularity);
  EXPECT_EQ(copy.trend_genre, m.trend_genre);
  // Comparing the whole map again also covers the fields not checked one by one above.
  EXPECT_EQ(copy.to_dict(), round);

  MarketSystem odd;
  odd.city_saturation["berlin"] = 0.3;
  // Values out of range are pulled to the nearest bound, so 7.0 becomes 1.0, -1 becomes 0.1 and a
  // price index of 99 becomes 1.8. A number written as text is read, while text that is no number
  // drops its entry.
  odd.from_dict(Json{{"genre_popularity", {{"Techno", 7.0}, {"House", "0.5"}, {"Broken", "x"}, {"Low", -1}}},
                     {"price_index", 99},
                     {"current_city", 5}});
  EXPECT_EQ(odd.genre_popularity.at("Techno"), 1.0);
  EXPECT_EQ(odd.genre_popularity.at("House"), 0.5);
  EXPECT_EQ(odd.genre_popularity.at("Low"), 0.1);
  EXPECT_FALSE(odd.genre_popularity.count("Broken"));
  EXPECT_EQ(odd.price_index, 1.8);
  EXPECT_EQ(odd.current_city, "berlin");             // kept: not a text
  EXPECT_EQ(odd.city_saturation.at("berlin"), 0.3);  // kept: missing
  const auto genres = get_all_genres();
  EXPECT_EQ(odd.trend_genre, genres.front());  // missing: the first genre
  for (const auto& g : genres) {               // missing styles are filled in
    ASSERT_TRUE(odd.genre_popularity.count(g)) << g;
    if (g != "Techno" && g != "House") {
      EXPECT_NEAR(odd.genre_popularity.at(g), 0.5, 0.1 + 1e-12) << g;
    }
  }

  MarketSystem empty;
  // Moved off the default first, so the check shows that the index is put back to 1.0 and not just
  // left alone.
  empty.price_index = 1.5;
  empty.from_dict(Json::array());  // not a map: defaults only
  EXPECT_EQ(empty.price_index, 1.0);
}

TEST_F(MarketTest, ResetMarketBecomesTheCurrentOne) {
  auto a = reset_market();
  EXPECT_EQ(&get_market(), a.get());
  // The older market is still held by a, yet the newest one has to be current.
  auto b = reset_market();
  EXPECT_EQ(&get_market(), b.get());
  // Drops the last owner of the current market. The first is still alive, but get_market must not
  // fall back to it.
  b.reset();
  MarketSystem& fallback = get_market();  // the game's market is gone: a fresh one, never a dangling one
  EXPECT_NE(&fallback, a.get());
  EXPECT_FALSE(fallback.genre_popularity.empty());
}
