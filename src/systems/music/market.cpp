/*
 * Simulates how genre popularity, city saturation and a price index drift from week to week, and
 * turns them into fee factors, warnings and reports. A new market is seeded near fixed baselines;
 * tick_week then moves popularity first, saturation next and the price index last, keeping each
 * within its bounds. The market state can be written to JSON and read back, with gaps in the
 * popularity map filled afterwards. A file-wide pointer names the current market, whether it is
 * owned by the caller of reset_market or made here on demand, and a market's destructor clears
 * that pointer when it refers to itself.
 */
#include "systems/music/market.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <unordered_map>

#include "base/rng.h"
#include "base/text.h"
#include "data/player.h"
#include "data/user_content.h"
#include "systems/game_state.h"
#include "systems/music/catalog.h"

namespace mv {

namespace {

constexpr double DEFAULT_BASELINE = 0.45;

// A popularity that is a real number and inside the market's range.
double bounded_popularity(double x) {
  // This check must come before the clamp, because NaN fails every comparison and would otherwise
  // be carried into each later week.
  if (!finite(x)) return DEFAULT_BASELINE;
  return clamp(x, market::POPULARITY_MIN, market::POPULARITY_MAX);
}

double unit_or_zero(double x) { return finite(x) ? clamp(x, 0.0, 1.0) : 0.0; }

// Current market of the module; not owned. The game state owns the object, and
// its destructor clears this so it never dangles.
MarketSystem* g_current = nullptr;
// After reset_market makes another market current, this one may live on unused; destroying it
// later leaves g_current alone, since the destructor compares addresses first.
std::unique_ptr<MarketSystem> g_own;  // made by get_market when no game made one

// Records of a player's library per style (the record's style, else its genre).
// The names are views into the library, which must not change while they are used.
std::unordered_map<std::string_view, int> library_counts(const Player& p) {
  std::unordered_map<std::string_view, int> counts;
  for (const auto& rec : p.music_library) {
    // Both branches are strings inside the record, so the reference makes no copy. A copy here
    // would leave the map's string_view keys dangling after each pass.
    const std::string& style = !rec.style.empty() ? rec.style : rec.genre;
    if (!style.empty()) ++counts[style];
  }
  return counts;
}

}  // namespace

const std::map<std::string, double>& BASELINE_POPULARITY() {
  static const std::map<std::string, double> table = {
      {"House", 0.82},
      {"Tech House", 0.8},
      {"Techno", 0.78},
      {"Melodic Techno", 0.75},
      {"Deep House", 0.72},
      {"Afro House", 0.7},
      {"Drum & Bass", 0.68},
      {"Amapiano", 0.62},
      {"Progressive House", 0.6},
      {"Techno (Peak Time)", 0.65},
      {"Minimal Techno", 0.55},
      {"Acid Techno", 0.52},
      {"Detroit Techno", 0.5},
      {"Trance", 0.5},
      {"EBM", 0.48},
      {"Breaks", 0.48},
      {"Jackin House", 0.47},
      {"Electro", 0.46},
      {"Industrial Techno", 0.45},
      {"Techno (Raw / Deep)", 0.55},
      {"Psy-Trance", 0.42},
      {"Dark Techno", 0.4},
      {"Hard Techno", 0.45},
      {"Dub Techno", 0.38},
      {"Jungle", 0.4},
      {"UK Bass", 0.42},
      {"Bass / Club", 0.45},
      {"140 / Dubstep", 0.4},
      {"Hardcore", 0.35},
      {"Gabber", 0.3},
      {"Ambient Techno", 0.35},
      {"Ambient", 0.32},
      {"Experimental", 0.28},
      {"Electronic", 0.5},
      {"Progressive Trance", 0.42},
      {"Trance (Dark)", 0.35},
      {"Garage", 0.44},
  };
  return table;
}

std::optional<double> baseline_popularity(const std::string& genre) {
  const auto& table = BASELINE_POPULARITY();
  auto it = table.find(genre);
  if (it == table.end()) return std::nullopt;
  return it->second;
}

double trend_momentum(const std::string& genre) {
  static const std::map<std::string, double> table = {
      {"Afro House", 0.004},  {"Drum & Bass", 0.003}, {"Amapiano", 0.003},  {"Hard Techno", 0.002},   {"Jungle", 0.002},
      {"Tech House", -0.001}, {"Gabber", -0.002},     {"Hardcore", -0.001}, {"Experimental", -0.001},
  };
  auto it = table.find(genre);
  return it == table.end() ? 0.0 : it->second;
}

const std::vector<MarketCity>& MARKET_CITIES() {
  static const std::vector<MarketCity> cities = {
      {"berlin", "BERLIN", 1.5, 1.3}, {"hamburg", "HAMBURG", 1.1, 1.1},   {"frankfurt", "FRANKFURT", 1.0, 1.2},
      {"koeln", "KÖLN", 1.0, 1.0},    {"muenchen", "MÜNCHEN", 1.2, 1.15}, {"international", "INTERNATIONAL", 2.0, 2.5},
  };
  return cities;
}

// ---------------------------------------------------------------- MarketSystem

MarketSystem::MarketSystem() {
  const std::vector<std::string> genres = get_all_genres();
  for (const auto& g : genres) {
    double base = baseline_popularity(g).value_or(DEFAULT_BASELINE);
    genre_popularity[g] =
        round_half_even(clamp(base + rng().uniform(-0.05, 0.05), market::POPULARITY_MIN, market::POPULARITY_MAX), 3);
  }
  for (const auto& c : MARKET_CITIES()) city_saturation[c.id] = 0.0;
  fill_missing(genres);

  std::vector<std::string> with_baseline;
  for (const auto& g : genres)
    if (baseline_popularity(g)) with_baseline.push_back(g);
  // Styles without a baseline, such as ones a user added, can become the trend here only when no
  // style has one. With no genres at all, trend_genre stays empty.
  const auto& pool = with_baseline.empty() ? genres : with_baseline;
  if (!pool.empty()) trend_genre = rng().choice(pool);
}

// Temporary copies are destroyed too, so the pointer is cleared only when it refers to this very
// object.
MarketSystem::~MarketSystem() {
  if (g_current == this) g_current = nullptr;
}

// Existing entries are left untouched, and a random number is drawn only for a style that lacks
// one.
void MarketSystem::fill_missing(const std::vector<std::string>& genres) {
  for (const auto& g : genres)
    if (!genre_popularity.count(g)) genre_popularity[g] = 0.5 + rng().uniform(-0.1, 0.1);
}

void MarketSystem::tick_week(const std::vector<std::unique_ptr<Player>>& players) {
  ++week;
  ++trend_timer;
  const std::vector<std::string> genres = get_all_genres();

  // A trend lasts 9 to 21 weeks: the limit is drawn anew every week.
  const int64_t limit = rng().randint(8, 20);
  if (trend_timer > limit) {
    std::vector<std::string> pool;
    std::vector<double> weights;
    for (const auto& g : genres) {
      if (!baseline_popularity(g)) continue;
      pool.push_back(g);
      // Rising styles are slightly likelier to be drawn: Afro House weighs 0.5 + 20 * 0.004 =
      // 0.58, Gabber 0.5 - 0.04 = 0.46. The floor of 0.1 keeps every weight positive even for a
      // strongly negative drift.
      weights.push_back(std::max(0.1, 0.5 + 20.0 * trend_momentum(g)));
    }
    if (!pool.empty()) trend_genre = pool[rng().weighted_index(weights)];
    trend_direction = rng().chance(0.5) ? 1 : -1;
    trend_timer = 0;
  }

  // Each library is counted once up front instead of once per genre. The counts hold views into
  // the players' records, so nothing in the genre loop may alter a library.
  std::vector<std::unordered_map<std::string_view, int>> libraries;
  libraries.reserve(players.size());
  for (const auto& p : players)
    if (p) libraries.push_back(library_counts(*p));

  for (const auto& g : genres) {
    const double base = baseline_popularity(g).value_or(DEFAULT_BASELINE);
    auto it = genre_popularity.find(g);
    const double current = it != genre_popularity.end() ? bounded_popularity(it->second) : base;
    // The pull is proportional to the distance: House at 0.72 with baseline 0.82 gains 0.02 * 0.1
    // = 0.002 this week, before the other effects.
    double change = 0.02 * (base - current) + trend_momentum(g);
    // This push outweighs the usual pull: 0.012 balances a distance of 0.6 from the baseline, so a
    // long trend can carry a style to a bound.
    if (g == trend_genre) change += 0.012 * trend_direction;
    for (const auto& lib : libraries) {
      auto c = lib.find(std::string_view(g));
      // Each player with at least 11 records of the style adds to the demand, so the effect grows
      // with the number of such players.
      if (c != lib.end() && c->second > 10) change += 0.003;
    }
    change += rng().uniform(-0.005, 0.005);
    genre_popularity[g] = round_half_even(clamp(current + change, market::POPULARITY_MIN, market::POPULARITY_MAX), 3);
  }

  for (const auto& p : players) {
    if (!p) continue;
    // The subscript creates an entry at 0 when the current city has none yet. Gigs of all players
    // count toward this one city.
    double& sat = city_saturation[current_city];
    sat = std::min(1.0, unit_or_zero(sat) + 0.02 * std::max(0, p->gigs_this_month));
  }
  // Decay runs after the gigs are added and covers every city, so one counted gig in an empty
  // market leaves 0.02 - 0.01 = 0.01.
  for (auto& [city, sat] : city_saturation) sat = std::max(0.0, unit_or_zero(sat) - 0.01);

  double next = price_index + rng().uniform(-0.02, 0.02);
  price_index = finite(next) ? clamp(next, market::PRICE_INDEX_MIN, market::PRICE_INDEX_MAX) : 1.0;
}

double MarketSystem::get_fee_modifier(const std::optional<std::string>& player_city) const {
  const std::string& city = player_city ? *player_city : current_city;
  auto it = city_saturation.find(city);
  const double sat = it == city_saturation.end() ? 0.0 : unit_or_zero(it->second);
  // A price index of 1.2 at saturation 0.5 gives 1.2 * 0.8 = 0.96; a full market takes off 40%.
  return price_index * (1.0 - 0.4 * sat);
}

std::optional<std::string> MarketSystem::get_saturation_warning(const Player*) const {
  auto it = city_saturation.find(current_city);
  const double sat = it == city_saturation.end() ? 0.0 : it->second;
  // The higher threshold is tested first, as the milder test below would also match. Exactly 0.7
  // still gets the milder text.
  if (sat > 0.7) return "MARKT GESÄTTIGT in " + to_upper(current_city) + " – weniger Anfragen, niedrigere Fees";
  if (sat > 0.4) return "MARKT wird eng in " + to_upper(current_city);
  return std::nullopt;
}

std::pair<std::string, double> MarketSystem::get_trending_genre() const {
  std::pair<std::string, double> best{"", market::POPULARITY_MIN};
  bool found = false;
  for (const auto& [genre, pop] : genre_popularity) {
    // The flag lets the first genre win even at exactly POPULARITY_MIN. The strict comparison
    // keeps the earlier name on a tie, as the map is sorted by name. An empty map yields an empty
    // name.
    if (!found || pop > best.second) {
      best = {genre, pop};
      found = true;
    }
  }
  return best;
}

MarketReport MarketSystem::get_market_report() const {
  MarketReport r;
  r.genres.assign(genre_popularity.begin(), genre_popularity.end());
  // Stability keeps equally popular genres in the map's name order, so the first row agrees with
  // get_trending_genre.
  std::stable_sort(r.genres.begin(), r.genres.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
  r.trend = trend_genre;
  r.price_index = price_index;
  r.saturation = city_saturation;
  return r;
}

void MarketSystem::unlock_city(const std::string& city_id, const Player*) { current_city = city_id; }

// The key names must match those in from_dict, which silently falls back when a key is absent.
Json MarketSystem::to_dict() const {
  Json pop = Json::object();
  for (const auto& [g, v] : genre_popularity) pop[g] = v;
  Json sat = Json::object();
  for (const auto& [c, v] : city_saturation) sat[c] = v;
  return Json{{"genre_popularity", pop},
              {"city_saturation", sat},
              {"current_city", current_city},
              {"price_index", price_index},
              {"trend_genre", trend_genre}};
}

// A missing popularity or saturation map leaves the present one in place, while a present one
// replaces it entirely.
void MarketSystem::from_dict(const Json& d) {
  const std::vector<std::string> genres = get_all_genres();
  if (d.is_object() && d.contains("genre_popularity") && d["genre_popularity"].is_object()) {
    genre_popularity.clear();
    for (const auto& [g, v] : d["genre_popularity"].items()) {
      // NaN marks a value that can't be read as a number, so the entry is dropped instead of
      // stored; fill_missing later gives a known style a fresh value.
      const double x = to_number(v, std::nan(""));
      if (finite(x)) genre_popularity[g] = clamp(x, market::POPULARITY_MIN, market::POPULARITY_MAX);
    }
  }
  if (d.is_object() && d.contains("city_saturation") && d["city_saturation"].is_object()) {
    city_saturation.clear();
    for (const auto& [c, v] : d["city_saturation"].items()) {
      const double x = to_number(v, std::nan(""));
      if (finite(x)) city_saturation[c] = clamp(x, 0.0, 1.0);
    }
  }
  const std::string city = d.is_object() ? jstr(d, "current_city") : "";
  if (!city.empty()) current_city = city;
  const double pi = d.is_object() ? to_number(d.value("price_index", Json()), 1.0) : 1.0;
  price_index = clamp(pi, market::PRICE_INDEX_MIN, market::PRICE_INDEX_MAX);
  const std::string trend = d.is_object() ? jstr(d, "trend_genre") : "";
  // Without a stored trend the first listed genre is taken, with no random draw.
  trend_genre = !trend.empty() ? trend : (genres.empty() ? std::string() : genres.front());
  // This has to follow the loading above, which may have cleared the map or skipped entries.
  fill_missing(genres);
}

MarketSystem& get_market() {
  // The pointer is also null after the owner of the current market has destroyed it, so a later
  // call starts a fresh market.
  if (!g_current) {
    g_own = std::make_unique<MarketSystem>();
    g_current = g_own.get();
  }
  return *g_current;
}

// The caller must keep the returned pointer alive: dropping it destroys the market and clears
// g_current. Replacing an older market with the result is fine, because the new one is already
// current when the old destructor runs.
std::unique_ptr<MarketSystem> reset_market() {
  auto market = std::make_unique<MarketSystem>();
  g_current = market.get();
  return market;
}

void MarketSystemFree::operator()(MarketSystem* market) const { delete market; }

}  // namespace mv
