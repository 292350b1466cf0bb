/*
 * Prices, sells, lists and buys the records of the player's music library, and searches the
 * catalog for records the player lacks. Sale prices come from a record's own price, its hype and
 * the hot style, which is derived from the week number, so the list, the bulk preview and the sale
 * itself agree within a week. Sales address a record by its position plus title and artist,
 * because positions shift when records are removed. CatalogSearch fixes its result order when it
 * is constructed and then hands it out in portions, moving its window forward with each one.
 */
#include "systems/economy/record_actions.h"

#include <algorithm>
#include <cmath>
#include <random>
#include <unordered_set>
#include <utility>

#include "base/format.h"
#include "base/lang.h"
#include "base/rng.h"
#include "base/text.h"
#include "data/player.h"
#include "data/styles.h"
#include "systems/common/finance.h"
#include "systems/game_state.h"
#include "systems/music/catalog.h"

namespace mv {

namespace {

constexpr double DEFAULT_RECORD_PRICE = 1.99;
constexpr double MIN_SELL_PRICE = 0.05;
constexpr size_t SOLD_TITLE_CHARS = 20;
constexpr size_t SOLD_ALL_TITLE_CHARS = 15;
constexpr size_t SOLD_MESSAGE_TITLE_CHARS = 25;

// Missing and non-finite hype both give the fallback, which the callers choose: 0.5 for pricing
// and display, 1.0 for the test for old records.
double hype_of(const LibraryEntry& e, double fallback) { return e.hype && std::isfinite(*e.hype) ? *e.hype : fallback; }

const std::string& style_or_genre(const LibraryEntry& e) { return !e.style.empty() ? e.style : e.genre; }

// The pair a record is known by in the collection: title and artist in lower case.
std::pair<std::string, std::string> record_key(const LibraryEntry& e) {
  return {to_lower(e.title), to_lower(e.artist)};
}

bool in_collection(const Player& player, const LibraryEntry& entry) {
  const auto key = record_key(entry);
  return std::any_of(player.music_library.begin(), player.music_library.end(), [&](const LibraryEntry& e) {
    return lowers_to(e.title, key.first) && lowers_to(e.artist, key.second);
  });
}

// Title and artist in lower case as one text, for a set of the records owned.
void joined_key(std::string& out, std::string_view title, std::string_view artist) {
  // The separator keeps different pairs apart: without it "ab" with "c" and "a" with "bc" would
  // give the same key. Both parts must arrive in lower case, as nothing is lowered here. The
  // caller's string is reused to save allocations in long loops.
  out.assign(title);
  out += '\x1f';
  out += artist;
}

// Finds the record only if its position still holds the same title and artist, so a reference made
// before the library changed does not hit a different title. The pointer is good until the library
// is next modified.
const LibraryEntry* referenced(const Player& player, const RecordRef& ref) {
  if (ref.index >= player.music_library.size()) return nullptr;
  const LibraryEntry& e = player.music_library[ref.index];
  return e.title == ref.title && e.artist == ref.artist ? &e : nullptr;
}

}  // namespace

// ---------------------------------------------------------------- hot style and prices

const std::vector<std::string>& HOT_STYLES() {
  static const std::vector<std::string> styles = {"Techno", "Minimal Techno", "Industrial",  "Melodic Techno",
                                                  "House",  "Acid Techno",    "Dark Techno", "Detroit Techno"};
  return styles;
}

HotStyle week_hot_style(int current_week) {
  // Seeding with the week makes repeated calls in one week return the same style and bonus without
  // storing either. The product is formed in 64 bits so that a large week cannot overflow an int.
  // Changing the order of the two draws or the list of styles changes the result for existing
  // weeks.
  LocalRng gen(static_cast<uint64_t>(static_cast<int64_t>(current_week) * 7));
  const auto& styles = HOT_STYLES();
  HotStyle hot;
  hot.style = styles[static_cast<size_t>(gen.randint(0, static_cast<int64_t>(styles.size()) - 1))];
  hot.bonus = static_cast<int>(gen.randint(15, 30));
  return hot;
}

bool is_hot_record(const LibraryEntry& entry, const HotStyle& hot) {
  // An empty text is found in every string, so without this check each record would count as hot.
  if (hot.style.empty()) return false;
  // A substring match: a hot "Techno" also covers "Minimal Techno", but a hot "Minimal Techno"
  // does not cover plain "Techno".
  return to_lower(style_or_genre(entry)).find(to_lower(hot.style)) != std::string::npos;
}

double record_price(const LibraryEntry& entry) {
  if (!entry.price || !std::isfinite(*entry.price)) return DEFAULT_RECORD_PRICE;
  return std::max(0.0, *entry.price);
}

double record_sell_price(const LibraryEntry& entry, const HotStyle& hot) {
  // The hype picks a share of the purchase price, and the hot bonus is applied before rounding. At
  // 1.99 with hype 0.5 the share is 0.35, giving 0.6965 and so 0.70; with a hot bonus of 20 it is
  // 0.8358 and so 0.84. MIN_SELL_PRICE is the floor, even for a record priced at 0.
  const double h = hype_of(entry, 0.5);
  const double factor = h >= 0.7 ? 0.6 : h >= 0.4 ? 0.35 : h >= 0.2 ? 0.15 : 0.05;
  double sell = record_price(entry) * factor;
  if (is_hot_record(entry, hot)) sell *= 1.0 + hot.bonus / 100.0;
  return round_half_even(std::max(MIN_SELL_PRICE, sell), 2);
}

// A record without usable hype counts as 1.0 here, so missing data alone does not make it look
// worn out.
bool is_old_record(const LibraryEntry& entry) { return hype_of(entry, 1.0) < OLD_RECORD_HYPE; }

bool is_own_work(const LibraryEntry& entry) {
  return entry.track_type == "own_production" || entry.track_type == "remix";
}

std::optional<int> record_age_weeks(const LibraryEntry& entry, int current_week) {
  // A missing purchase week is read as the current one, giving age 0 and therefore no age. Records
  // bought this week or dated in the future have none either.
  const int64_t bought = entry.week_bought.value_or(current_week);
  const int64_t age = static_cast<int64_t>(current_week) - bought;
  if (age <= 0) return std::nullopt;
  // The cap keeps the 64-bit age within int range.
  return static_cast<int>(std::min<int64_t>(age, 1000000));
}

// ---------------------------------------------------------------- selling

ActionResult can_sell_record(const GameState&, const Player& player, const RecordRef& ref) {
  if (!referenced(player, ref)) return ActionResult::failure("library_track_gone").with_tone(Tone::Gray3);
  return ActionResult::success("");
}

ActionResult sell_record(GameState& gs, Player& player, const RecordRef& ref) {
  if (ActionResult r = can_sell_record(gs, player, ref); !r.ok) return r;
  // A copy, because the title is still needed for the log and the message after the entry is
  // erased.
  const LibraryEntry e = player.music_library[ref.index];
  const double price = record_sell_price(e, week_hot_style(gs.current_week));
  player.music_library.erase(player.music_library.begin() + static_cast<std::ptrdiff_t>(ref.index));
  player.money += price;
  log_transaction(player, price, TxCategory::Library,
                  tx_key("tx_sold", {{"title", utf8_left(e.title, SOLD_TITLE_CHARS)}}));
  return ActionResult::success("fig_track_sold",
                               {{"title", utf8_left(e.title, SOLD_MESSAGE_TITLE_CHARS)}, {"price", fmt_money(price)}},
                               Changed::Money | Changed::Library);
}

// Collects positions in rising order, which sell_old_records relies on. Each price is already
// rounded before it is added, so the total matches the sum of the single sales. The player's own
// productions and remixes are left out however low their hype is.
OldRecordsSale old_records_sale(const GameState& gs, const Player& player) {
  OldRecordsSale sale;
  const HotStyle hot = week_hot_style(gs.current_week);
  for (size_t i = 0; i < player.music_library.size(); ++i) {
    const LibraryEntry& e = player.music_library[i];
    if (!is_old_record(e) || is_own_work(e)) continue;
    sale.indices.push_back(i);
    sale.total += record_sell_price(e, hot);
  }
  return sale;
}

ActionResult can_sell_old_records(const GameState& gs, const Player& player) {
  if (old_records_sale(gs, player).indices.empty())
    return ActionResult::failure("library_no_old_tracks").with_tone(Tone::Gray3);
  return ActionResult::success("");
}

ActionResult sell_old_records(GameState& gs, Player& player) {
  const OldRecordsSale sale = old_records_sale(gs, player);
  if (sale.indices.empty()) return ActionResult::failure("library_no_old_tracks").with_tone(Tone::Gray3);
  const HotStyle hot = week_hot_style(gs.current_week);
  double total = 0.0;
  std::vector<LibraryEntry> kept;
  kept.reserve(player.music_library.size() - sale.indices.size());
  size_t next = 0;
  // One pass with a cursor into the rising sale positions: with positions 1 and 3 of five records,
  // entries 0, 2 and 4 move to the kept list in their old order. Erasing one by one would shift
  // the later positions.
  for (size_t i = 0; i < player.music_library.size(); ++i) {
    LibraryEntry& e = player.music_library[i];
    if (next < sale.indices.size() && sale.indices[next] == i) {
      ++next;
      const double price = record_sell_price(e, hot);
      total += price;
      player.money += price;
      log_transaction(player, price, TxCategory::Library,
                      tx_key("tx_sold", {{"title", utf8_left(e.title, SOLD_ALL_TITLE_CHARS)}}));
    } else {
      kept.push_back(std::move(e));
    }
  }
  player.music_library = std::move(kept);
  return ActionResult::success(
      sale.indices.size() == 1 ? "fig_lib_sold_old_one" : "fig_lib_sold_old",
      {{"n", fmt_count(static_cast<int64_t>(sale.indices.size()))}, {"price", fmt_money(total)}},
      Changed::Money | Changed::Library);
}

// ---------------------------------------------------------------- the library's list

LibraryView library_view(const GameState& gs, const Player& player, const LibraryFilter& filter) {
  LibraryView v;
  v.hot = week_hot_style(gs.current_week);
  const auto& lib = player.music_library;
  v.total = static_cast<int>(lib.size());
  // These totals cover the whole library, whatever the filter; the old count and the average hype
  // further down cover the listed rows.
  for (const LibraryEntry& e : lib) {
    v.total_value += record_sell_price(e, v.hot);
    v.purchase_value += record_price(e);
  }

  const std::string q = to_lower(filter.query);
  std::vector<size_t> listed;
  for (size_t i = 0; i < lib.size(); ++i) {
    const LibraryEntry& e = lib[i];
    if (!q.empty() && to_lower(e.title).find(q) == std::string::npos &&
        to_lower(e.artist).find(q) == std::string::npos && to_lower(e.style).find(q) == std::string::npos)
      continue;
    if (filter.old_only && !is_old_record(e)) continue;
    listed.push_back(i);
  }

  // Missing and non-finite numbers sort as 0. A NaN would break the consistent ordering that
  // std::stable_sort requires.
  auto num = [](const std::optional<double>& x) { return x && std::isfinite(*x) ? *x : 0.0; };
  auto by = [&](auto key, bool descending) {
    std::stable_sort(listed.begin(), listed.end(), [&](size_t a, size_t b) {
      // Descending order swaps the operands instead of negating the result, so equal keys still
      // compare as equal and keep their library order.
      return descending ? key(lib[b]) < key(lib[a]) : key(lib[a]) < key(lib[b]);
    });
  };
  switch (filter.sort) {
    case LibrarySort::HypeDesc:
      by([&](const LibraryEntry& e) { return num(e.hype); }, true);
      break;
    case LibrarySort::HypeAsc:
      by([&](const LibraryEntry& e) { return num(e.hype); }, false);
      break;
    case LibrarySort::Bpm:
      by([&](const LibraryEntry& e) { return num(e.bpm); }, false);
      break;
    case LibrarySort::Newest:
      by([](const LibraryEntry& e) { return e.week_bought.value_or(0); }, true);
      break;
    case LibrarySort::Style:
      by([](const LibraryEntry& e) { return e.style; }, false);
      break;
    case LibrarySort::Price:
      by([&](const LibraryEntry& e) { return num(e.price); }, true);
      break;
  }

  double hype_sum = 0.0;
  for (size_t i : listed) {
    const LibraryEntry& e = lib[i];
    LibraryRow row;
    // The row keeps its position in the library, not in the sorted list, since that is where a
    // sale looks the record up.
    row.ref = RecordRef{i, e.title, e.artist};
    row.style = style_or_genre(e).empty() ? "?" : style_or_genre(e);
    row.tempo = static_cast<int>(whole(num(e.bpm)));
    row.age_weeks = record_age_weeks(e, gs.current_week);
    row.hot = is_hot_record(e, v.hot);
    row.hype = hype_of(e, 0.5);
    row.sell_price = record_sell_price(e, v.hot);
    hype_sum += row.hype;
    if (is_old_record(e)) ++v.old_count;
    v.rows.push_back(std::move(row));
  }
  // An empty list keeps the default average, which avoids dividing by zero.
  if (!listed.empty()) v.average_hype_pct = percent(hype_sum / static_cast<double>(listed.size()));
  return v;
}

Tone record_hype_tone(double hype) {
  if (hype >= 0.7) return Tone::Green;
  if (hype >= 0.4) return Tone::Yellow;
  return Tone::Red;
}

Tone record_edge_tone(const LibraryRow& row) { return row.hot ? Tone::Orange : record_hype_tone(row.hype); }

// ---------------------------------------------------------------- buying from the catalog

ActionResult can_buy_catalog_record(const GameState&, const Player& player, const LibraryEntry& entry) {
  if (in_collection(player, entry)) return ActionResult::failure("store_already_owned", {{"title", entry.title}});
  if (player.money < record_price(entry)) return ActionResult::failure("shop_no_money_short");
  return ActionResult::success("");
}

ActionResult buy_catalog_record(GameState& gs, Player& player, const LibraryEntry& entry) {
  if (ActionResult r = can_buy_catalog_record(gs, player, entry); !r.ok) return r;
  const double price = record_price(entry);
  // Gaps are filled in on a copy, so the caller's entry stays as it was.
  LibraryEntry e = entry;
  e._has_local_cover = false;
  e._track_ref = nullptr;
  const std::string style = e.style.empty() ? std::string("Techno") : e.style;
  // The tempo has to be settled before the energy, whose estimate reads it. An empty style is
  // estimated as "Techno", and that name goes into an empty genre while the style field itself
  // stays empty.
  if (!e.bpm || !std::isfinite(*e.bpm) || *e.bpm <= 0) e.bpm = estimate_bpm(style);
  if (!e.energy || !std::isfinite(*e.energy) || *e.energy == 0) e.energy = estimate_energy(style, *e.bpm);
  if (e.genre.empty()) e.genre = style;
  e.week_bought = gs.current_week;
  player.money -= price;
  // A free record leaves no row in the money log.
  if (price > 0)
    log_transaction(player, -price, TxCategory::Music, utf8_left(e.artist, 15) + " – " + utf8_left(e.title, 20));
  // Taken before the entry is moved into the library, as the message below still needs it.
  const std::string title = e.title;
  player.music_library.push_back(std::move(e));
  return ActionResult::success("msg_track_bought", {{"title", title}}, Changed::Money | Changed::Library);
}

// ---------------------------------------------------------------- the store's search

CatalogSearch::CatalogSearch(const Player& player, const std::string& query, const std::string& style, uint64_t seed) {
  std::shared_ptr<const CatalogLowered> lowered;
  const std::vector<size_t> all = get_catalog_matches(query, style, &catalog_, &lowered);
  // Without a catalog the order stays empty, and next_portion returns nothing.
  if (!catalog_) return;
  // A hash set of the owned keys replaces a scan of the library for each catalog match.
  std::unordered_set<std::string> owned;
  owned.reserve(player.music_library.size());
  std::string key;
  for (const LibraryEntry& e : player.music_library) {
    const auto [title, artist] = record_key(e);
    joined_key(key, title, artist);
    owned.insert(key);
  }
  order_.reserve(all.size());
  // The catalog's keys were lowered once when it was parsed (as record_key lowers).
  for (size_t i : all) {
    joined_key(key, (*lowered)[i][0], (*lowered)[i][1]);
    if (!owned.count(key)) order_.push_back(i);
  }
  // Results that fit into one window keep the order of the matches; larger ones are shuffled as a
  // whole, so the window shows a mix that depends on the seed.
  if (order_.size() > static_cast<size_t>(STORE_WINDOW)) {
    LocalRng gen(seed);
    std::shuffle(order_.begin(), order_.end(), gen.engine());
  }
  window_end_ = std::min(order_.size(), static_cast<size_t>(STORE_WINDOW));
}

std::vector<LibraryEntry> CatalogSearch::next_portion() {
  std::vector<LibraryEntry> out;
  if (!catalog_ || shown_ >= order_.size()) return out;
  const size_t start = shown_;
  const size_t end = std::min(order_.size(), start + static_cast<size_t>(STORE_PORTION));
  out.reserve(end - start);
  for (size_t k = start; k < end; ++k) {
    out.push_back(catalog_->entries[order_[k]]);
    out.back()._has_local_cover = false;
  }
  // The window is measured from the start of the portion just taken: after one that began at
  // position 40 it ends at 40 + STORE_WINDOW, or at the end of the results if that comes first.
  window_end_ = std::min(order_.size(), start + static_cast<size_t>(STORE_WINDOW));
  shown_ = end;
  return out;
}

// The comparison comes first because the sizes are unsigned and a negative difference would wrap
// to a huge number.
int CatalogSearch::more_available() const { return static_cast<int>(window_end_ > shown_ ? window_end_ - shown_ : 0); }

uint64_t fresh_search_seed() {
  // Seeded from the system once, on the first call; later calls continue the same sequence.
  static std::mt19937_64 gen{std::random_device{}()};
  return gen();
}

}  // namespace mv
