/*
 * Keeps one scored list of tracks and moves it week by week. Catalog tracks seed the list, human
 * and rival releases are appended, and tick_week then shifts the hype of the entries and turns
 * hype, genre popularity and key fit into a new score. The entries vector is not kept in score
 * order, so rankings are worked out on demand through index lists. Titles are cut to the same
 * length when stored and when searched, which is what ties a released track to its entry.
 * Promotions and gigs change hype alone, so they reach the score at the next weekly move.
 */
#include "systems/music/charts.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "base/rng.h"
#include "base/text.h"
#include "data/player.h"
#include "data/saved_ranges.h"
#include "systems/game_state.h"
#include "systems/music/catalog.h"
#include "systems/music/harmony.h"
#include "systems/music/market.h"

namespace mv {

namespace {

constexpr double HYPE_FLOOR = 0.02;         // decay stops here; entries at or below it leave
constexpr double LIBRARY_THRESHOLD = 0.03;  // entry threshold while the catalog fills fewer than 100 places

// A hype that is a real number in 0..1 (anything else counts as 0).
double unit(double x) { return finite(x) ? clamp(x, 0.0, 1.0) : 0.0; }
double round3(double x) { return round_half_even(x, 3); }
double round4(double x) { return round_half_even(x, 4); }

// Stored and searched titles both pass through this cut, so two titles of one owner that agree in
// their first 40 characters count as the same track.
std::string chart_title(const std::string& title) { return utf8_left(title, CHART_TITLE_MAX); }

// A catalog year read as a whole number from its first four characters, as
// "2019-05-01" gives 2019; none when those characters are not a number.
std::optional<int> parse_year(const std::string& year) {
  std::string s = trim(utf8_left(year, 4));
  size_t i = 0;
  bool negative = false;
  if (!s.empty() && (s[0] == '+' || s[0] == '-')) {
    negative = s[0] == '-';
    i = 1;
  }
  // Catches an empty string as well as a lone sign, neither of which holds a digit.
  if (i >= s.size()) return std::nullopt;
  int value = 0;
  for (; i < s.size(); ++i) {
    if (s[i] < '0' || s[i] > '9') return std::nullopt;
    // At most four characters get here, so the value stays within 9999 and cannot overflow.
    value = value * 10 + (s[i] - '0');
  }
  return negative ? -value : value;
}

// Key of a track given by title, style and id; "" when it cannot be derived.
std::string derive_key(const std::string& title, const std::string& style, const std::string& id) {
  // The empty first argument means no key tag is given, so the key comes from the style's pool and
  // a hash of id and title. The same three inputs therefore give the same key again.
  try {
    return get_key_for_fields("", style, id, title);
  } catch (...) {
    return "";
  }
}

// The n best indices by score (highest first, equal scores in list order).
std::vector<size_t> top_indices(const std::vector<ChartEntry>& entries, size_t n) {
  std::vector<size_t> top;
  // One slot more than n, because a new index is inserted before the surplus one is dropped. n
  // must be at least 1, since a full list has its last element read below.
  top.reserve(n + 1);
  for (size_t i = 0; i < entries.size(); ++i) {
    const double s = entries[i].chart_score;
    // An equal score does not displace an earlier entry: with n = 2 and scores 0.5, 0.7, 0.5 the
    // result is indices 1, 0 and the third entry is skipped.
    if (top.size() == n && !(s > entries[top.back()].chart_score)) continue;
    auto pos = std::find_if(top.begin(), top.end(), [&](size_t j) { return s > entries[j].chart_score; });
    top.insert(pos, i);
    if (top.size() > n) top.pop_back();
  }
  return top;
}

// Position of an exact wheel code ("1A".."12B") among the 24, or -1.
int code_index(const std::string& key) {
  if (key.size() < 2 || key.size() > 3) return -1;
  const char letter = key.back();
  if (letter != 'A' && letter != 'B') return -1;
  int number = 0;
  for (size_t i = 0; i + 1 < key.size(); ++i) {
    if (key[i] < '0' || key[i] > '9') return -1;
    number = number * 10 + (key[i] - '0');
  }
  // A leading zero is refused, so "08A" gives -1 just like "0A" or "13A".
  if (key[0] == '0' || number < 1 || number > 12) return -1;
  // Two places per number, A before B: "1A" is 0, "8A" is 14 and "12B" is 23.
  return (number - 1) * 2 + (letter == 'B' ? 1 : 0);
}

// Fit of two keys. The weekly move asks this some thousand times, so the fits of
// the 24 codes are taken from the harmony module once and kept.
double key_fit(const std::string& a, const std::string& b) {
  // Built on the first call and indexed as row * 24 + column, with both positions taken from
  // code_index and not from the order of the wheel list.
  static const std::vector<double> table = [] {
    std::vector<double> t(24 * 24);
    const auto& wheel = CAMELOT();
    for (size_t i = 0; i < 24 && i < wheel.size(); ++i)
      for (size_t j = 0; j < 24 && j < wheel.size(); ++j) {
        const int x = code_index(wheel[i].code), y = code_index(wheel[j].code);
        if (x >= 0 && y >= 0) t[static_cast<size_t>(x * 24 + y)] = camelot_score(wheel[i].code, wheel[j].code);
      }
    return t;
  }();
  const int x = code_index(a), y = code_index(b);
  if (x >= 0 && y >= 0) return table[static_cast<size_t>(x * 24 + y)];
  // Other spellings take the slow path, where camelot_score trims and upper-cases them: "8a" still
  // fits "8A" with 1.0, and text that is no code gives 0.5.
  return camelot_score(a, b);
}

// Bonus of a key against the keys of the given entries.
double key_bonus_among(const std::string& key, const std::vector<ChartEntry>& entries, const std::vector<size_t>& top) {
  if (key.empty()) return 0.0;
  // Starts below the lowest fit, so a top list without keys ends in no bonus.
  double best = -1.0;
  try {
    for (size_t i : top) {
      const std::string& other = entries[i].camelot_key;
      if (other.empty()) continue;
      best = std::max(best, key_fit(key, other));
    }
  } catch (...) {
    return 0.0;
  }
  // An equal key fits with 1.0 and a neighbouring number with 0.9, while the same number with the
  // other letter gives 0.8 and misses the lower limit. "8A" against "9A" and "3A" has fits 0.9 and
  // 0.1, so the bonus is 0.04.
  if (best >= 1.0) return 0.08;
  if (best >= 0.85) return 0.04;
  return 0.0;
}

}  // namespace

// ---------------------------------------------------------------- ChartEntry

const FieldTable<ChartEntry>& fields_of(const ChartEntry*) {
  using R = ChartEntry;
  // The numbers in a row are its bounds. The function at the end of the table cuts the title as
  // find_entry cuts the one it looks for; a longer stored title would not match there.
  constexpr double kCounts = 100000000;  // positions and weeks of promotion
  static const FieldTable<R> table(
      {
          field::text("title", &R::title),
          field::text("artist", &R::artist),
          field::text("genre", &R::genre, std::string("Techno")),
          field::number("hype", &R::hype, 0, 1, field::constant<R>(0.1)),
          field::text("owner", &R::owner, std::string("library")),
          field::text("owner_color", &R::owner_color, std::string(CATALOG_OWNER_COLOR)),
          field::year("release_year", &R::release_year),
          field::week("week_released", &R::week_released),
          field::number("chart_score", &R::chart_score, 0, std::numeric_limits<double>::infinity()),
          field::flag("is_player", &R::is_player),
          // The key and the last move decide the next weekly scores; a promotion was paid for.
          field::text("camelot_key", &R::camelot_key),
          field::whole("prev_rank", &R::prev_rank, 0, kCounts),
          field::number("hype_delta", &R::hype_delta, -1, 1),
          field::whole("promo_weeks", &R::promo_weeks, 0, kCounts),
      },
      nullptr, [](R& e) { e.title = chart_title(e.title); });
  return table;
}

void to_json(Json& j, const ChartEntry& e) {
  // The short form is the full record minus the keys listed here, so a field added to the table
  // also shows up in the short form unless its key joins this list.
  j = table_of<ChartEntry>().write(e);
  for (const char* key : {"camelot_key", "prev_rank", "hype_delta", "promo_weeks"}) j.erase(key);
}

void from_json(const Json& j, ChartEntry& e) { e = read_record<ChartEntry>(j); }

// ---------------------------------------------------------------- ChartSystem

std::vector<size_t> ChartSystem::ranked() const {
  // Sorting indices instead of entries leaves the list itself in place, so positions handed out by
  // find_entry stay valid.
  std::vector<size_t> idx(entries.size());
  for (size_t i = 0; i < idx.size(); ++i) idx[i] = i;
  std::stable_sort(idx.begin(), idx.end(),
                   [&](size_t a, size_t b) { return entries[a].chart_score > entries[b].chart_score; });
  return idx;
}

// Compares the owner exactly and returns the first match. The index holds while entries are
// appended, but not across the removal and the sort at the end of tick_week.
long ChartSystem::find_entry(const std::string& owner, const std::string& track_title) const {
  const std::string title = chart_title(track_title);
  for (size_t i = 0; i < entries.size(); ++i)
    if (entries[i].owner == owner && entries[i].title == title) return static_cast<long>(i);
  return -1;
}

double ChartSystem::entry_threshold() const {
  const auto library =
      std::count_if(entries.begin(), entries.end(), [](const ChartEntry& e) { return e.owner == "library"; });
  // With at least 100 catalog entries the list has at least 100 places, so the index below exists.
  // The 100th place is counted over all owners: a score of 0.2 there asks 0.19 of a newcomer.
  if (library < CHART_SEED_MAX) return LIBRARY_THRESHOLD;
  return 0.95 * entries[ranked()[CHART_SEED_MAX - 1]].chart_score;
}

double ChartSystem::key_trend_bonus(const std::string& key) const {
  if (key.empty() || entries.empty()) return 0.0;
  return key_bonus_among(key, entries, top_indices(entries, 10));
}

void ChartSystem::build_from_library(const std::vector<LibraryEntry>& catalog, int current_year) {
  // Seeding happens once: a second call changes nothing, whatever catalog it brings, and an empty
  // catalog also counts as loaded.
  if (library_loaded) return;
  const size_t n = std::min(catalog.size(), static_cast<size_t>(CHART_SEED_MAX));
  for (size_t i = 0; i < n; ++i) {
    const LibraryEntry& track = catalog[i];
    // The argument of value_or is evaluated even when the year is readable, so each track uses up
    // one draw here. Without a year, a draw of 3 in 2024 gives 2021.
    const int year = parse_year(track.year).value_or(current_year - static_cast<int>(rng().randint(1, 5)));
    // A year in the future counts as age 0.
    const int age = std::max(0, current_year - year);

    double hype;
    // A catalog hype above 0.05 is kept and scaled down by age. A missing, non-finite or smaller
    // one is replaced by a draw from the band of the track's age.
    if (track.hype && finite(*track.hype) && *track.hype > 0.05) {
      hype = *track.hype;
      if (age > 7) {
        hype *= rng().uniform(0.15, 0.35);
        // About one old track in seven is lifted again: 0.8 scaled by 0.3 is 0.24, and the lift
        // makes it 0.6.
        if (rng().chance(0.15)) hype = std::min(1.0, hype * 2.5);
      } else if (age > 3) {
        hype *= rng().uniform(0.4, 0.7);
      }
      // The lower bound lies just above the floor of the weekly decay: 0.06 scaled by 0.15 would
      // be 0.009 and becomes 0.03.
      hype = round3(clamp(hype, 0.03, 1.0));
    } else if (age <= 1) {
      hype = rng().uniform(0.55, 0.85);
    } else if (age <= 3) {
      hype = rng().uniform(0.35, 0.6);
    } else if (age <= 7) {
      hype = rng().uniform(0.15, 0.4);
    } else {
      hype = rng().uniform(0.05, 0.2);
      if (rng().chance(0.15)) hype = std::min(1.0, hype * 2.5);
    }

    const std::string genre = !track.style.empty() ? track.style : !track.genre.empty() ? track.genre : "Techno";
    const std::string title = track.title.empty() ? "Unknown" : track.title;
    const std::string artist = track.artist.empty() ? "Unknown" : track.artist;

    ChartEntry e;
    e.title = chart_title(title);
    e.artist = utf8_left(artist, CHART_TITLE_MAX);
    e.genre = utf8_left(genre, 20);
    e.hype = round3(unit(hype));
    e.owner = "library";
    e.owner_color = CATALOG_OWNER_COLOR;
    e.release_year = year;
    e.week_released = 0;
    // The first score ignores market and key, and it may pass 1, since hype 1.0 can be multiplied
    // by up to 1.05.
    e.chart_score = round4(e.hype * rng().uniform(0.85, 1.05));
    // The catalog's own key tag is left out on purpose: chart keys are derived.
    e.camelot_key = derive_key(title, genre, title);
    entries.push_back(std::move(e));
  }
  library_loaded = true;
}

void ChartSystem::build_from_library(const MusicCatalog& catalog, int current_year) {
  build_from_library(catalog.entries, current_year);
}

std::pair<bool, bool> ChartSystem::add_player_track(Track& track, Player& player, int current_week) {
  // Tested before the random draw and the threshold, so an existing entry keeps its score and
  // hype.
  if (find_entry("human", track.title) >= 0) return {true, false};
  const double hype = unit(track.hype);
  double score = round4(hype * rng().uniform(0.85, 1.05));
  // The threshold is tested before the key bonus, which therefore cannot carry a track in: 0.19
  // against 0.2 is refused although 8% more would make 0.2052.
  if (score < entry_threshold()) return {false, false};

  // The serial stays with the track for its whole life, so its key never changes.
  const std::string key = derive_key(track.title, track.genre, "track_" + std::to_string(track.serial));
  // Read before the entry is appended, so the track is not matched against its own key.
  const double bonus = key_trend_bonus(key);
  score = round4(score * (1.0 + bonus));

  ChartEntry e;
  e.title = chart_title(track.title);
  e.artist = player.name;
  e.genre = track.genre;
  e.hype = hype;
  e.owner = "human";
  e.owner_color = player.color;
  e.release_year = 0;
  e.week_released = current_week;
  e.chart_score = score;
  e.is_player = true;
  e.camelot_key = key;
  entries.push_back(std::move(e));
  return {true, bonus > 0.0};
}

void ChartSystem::add_ai_track(const std::string& track_title, const std::string& ai_name, const std::string& ai_color,
                               const std::string& genre, double hype, int current_week) {
  // A rival's track needs no minimum score. It also gets no key here, so it neither earns a key
  // bonus nor lends one to others.
  if (find_entry(ai_name, track_title) >= 0) return;
  ChartEntry e;
  e.title = chart_title(track_title);
  e.artist = ai_name;
  e.genre = genre;
  e.hype = round3(unit(hype));
  e.owner = ai_name;
  e.owner_color = ai_color;
  e.release_year = 0;
  e.week_released = current_week;
  e.chart_score = 0.0;  // ranks last until the next weekly move scores it
  entries.push_back(std::move(e));
}

void ChartSystem::tick_week(const std::vector<std::unique_ptr<Player>>& players, const MarketSystem* market,
                            double hype_decay_mult) {
  // A non-finite multiplier counts as 1 and a negative one as 0. With the default base, 1.5 gives
  // a decay of 0.045.
  const double mult = finite(hype_decay_mult) ? std::max(0.0, hype_decay_mult) : 1.0;
  const double decay = base_decay * mult;

  {
    // Ranks are noted before anything moves. A human track that enters further down keeps
    // prev_rank 0, which marks it as having had no rank.
    const auto order = ranked();
    for (size_t r = 0; r < order.size(); ++r) entries[order[r]].prev_rank = static_cast<int>(r + 1);
  }

  // The human's released tracks: a charting one catches up with the track's hype,
  // the others get another chance to enter.
  for (const auto& p : players) {
    if (!p || !p->is_human) continue;
    for (const auto& track : p->tracks) {
      if (!track || !track->released) continue;
      const long idx = find_entry("human", track->title);
      if (idx >= 0) {
        ChartEntry& e = entries[static_cast<size_t>(idx)];
        const double h = unit(track->hype);
        // Hype is raised but not lowered here, so what an entry gained from promotion or spikes is
        // not undone by a lower value on the track.
        if (h > e.hype) e.hype = h;
      } else {
        add_player_track(*track, *p, 0);
      }
    }
  }

  // The key bonus reads the top ten as the scores stand at each moment; the top
  // only changes when the entry just scored was in it or now reaches it.
  std::vector<size_t> top = top_indices(entries, 10);
  for (size_t i = 0; i < entries.size(); ++i) {
    ChartEntry& e = entries[i];
    // Taken after the catch-up with the track's hype, so hype_delta covers this loop's change
    // alone.
    const double before = e.hype;
    // Counted down before the test, so a promotion of 3 weeks gives two rising moves (3 to 2, 2 to
    // 1), and the third move decays again.
    if (e.promo_weeks > 0) e.promo_weeks -= 1;
    if (e.promo_weeks > 0) {
      e.hype = std::min(1.0, e.hype + rng().uniform(0.01, 0.04));
    } else {
      // With a decay of 0.03 an entry loses 0.024 to 0.036, but not below the floor. A spike after
      // this can lift it off the floor and so save it from the removal below.
      e.hype = std::max(HYPE_FLOOR, e.hype - decay * rng().uniform(0.8, 1.2));
      if (rng().chance(0.12)) {
        double spike = rng().uniform(0.02, 0.1);
        // Entries with a release week above 0 draw a second factor, so their spike ranges from
        // 0.016 to 0.15.
        if (e.week_released > 0) spike *= rng().uniform(0.8, 1.5);
        e.hype = std::min(1.0, e.hype + spike);
      }
      if (e.owner == "library" && rng().chance(0.03)) e.hype = std::min(1.0, e.hype + rng().uniform(0.05, 0.15));
    }
    e.hype = unit(e.hype);
    e.hype_delta = round4(e.hype - before);

    // The middle value stands in when there is no market, the genre is not listed or its number is
    // not finite.
    double popularity = 0.5;
    if (market) {
      auto it = market->genre_popularity.find(e.genre);
      if (it != market->genre_popularity.end() && finite(it->second)) popularity = clamp(it->second, 0.0, 1.0);
    }
    const double noise = rng().uniform(0.95, 1.05);
    const double bonus = key_bonus_among(e.camelot_key, entries, top);
    // Popularity moves the score between 70% and 100% of hype. Hype 0.5 at popularity 0.5 gives
    // 0.425, and with noise 1.0 and a bonus of 0.08 it becomes 0.459.
    e.chart_score = round4(e.hype * (0.7 + 0.3 * popularity) * noise * (1.0 + bonus));

    const bool was_top = std::find(top.begin(), top.end(), i) != top.end();
    // An entry that was in the top may have dropped out, hence the first test. A tie with the last
    // place counts too, because the entry earlier in the list wins it.
    if (was_top || top.size() < 10 || e.chart_score >= entries[top.back()].chart_score) top = top_indices(entries, 10);
  }

  // Decay stops exactly at the floor, so "at or below" catches entries resting there. Catalog
  // entries with a known year stay, and can climb again by a later spike.
  std::erase_if(entries, [](const ChartEntry& e) {
    return e.hype <= HYPE_FLOOR && !(e.owner == "library" && e.release_year > 0);
  });

  // Sorting happens just when there is something to cut, so the lowest scores go, whoever owns
  // them. Until then the list keeps its insertion order.
  if (entries.size() > static_cast<size_t>(CHART_MAX_ENTRIES)) {
    std::stable_sort(entries.begin(), entries.end(),
                     [](const ChartEntry& a, const ChartEntry& b) { return a.chart_score > b.chart_score; });
    entries.resize(CHART_MAX_ENTRIES);
  }
}

std::vector<ChartEntry> ChartSystem::get_top(int n) const {
  std::vector<ChartEntry> out;
  // Must come before the cast: zero would make top_indices read the end of an empty list, and a
  // negative number would turn into a huge size.
  if (n <= 0) return out;
  for (size_t i : top_indices(entries, static_cast<size_t>(n))) out.push_back(entries[i]);
  return out;
}

std::optional<int> ChartSystem::get_player_position(const Player&) const {
  const auto order = ranked();
  for (size_t r = 0; r < order.size(); ++r)
    if (is_human_chart_entry(entries[order[r]])) return static_cast<int>(r + 1);
  return std::nullopt;
}

std::vector<ChartEntry> ChartSystem::get_player_entries() const {
  std::vector<ChartEntry> out;
  // Copies in list order, not by rank.
  for (const auto& e : entries)
    if (is_human_chart_entry(e)) out.push_back(e);
  return out;
}

void ChartSystem::apply_promo(const std::string& track_title, double multiplier, int weeks) {
  const std::string title = chart_title(track_title);
  for (auto& e : entries) {
    // The first matching entry takes the promotion and the loop ends there; without a match
    // nothing happens.
    if (!is_human_chart_entry(e) || e.title != title) continue;
    if (finite(multiplier)) e.hype = unit(e.hype * multiplier);
    // A new promotion replaces the running countdown instead of adding to it: with 2 weeks left, a
    // promotion of 3 gives 3. It starts even when the multiplier was not finite and left hype
    // alone.
    e.promo_weeks = std::max(0, weeks);
    return;
  }
}

void ChartSystem::apply_gig_boost(const std::string& genre, double boost) {
  // One non-finite boost would otherwise reset the hype of the matching entries to 0 through
  // unit().
  if (!finite(boost)) return;
  for (auto& e : entries)
    if (is_human_chart_entry(e) && e.genre == genre) e.hype = unit(e.hype + boost);
}

// Deleting needs the complete ChartSystem type so that its destructor runs, which is why the body
// stands here.
void ChartSystemFree::operator()(ChartSystem* charts) const { delete charts; }

}  // namespace mv
