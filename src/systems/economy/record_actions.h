#pragma once
// The player's records: buying them from the music catalog in the record store and
// selling them on the second-hand market of the record library, with the week's
// hot style, sell prices, record ages, the library's list and the store's search.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/tone.h"
#include "data/library_entry.h"
#include "systems/action_result.h"

namespace mv {

class GameState;
class Player;
struct MusicCatalog;

// ---------------------------------------------------------------- hot style and prices

// The style of the week that sells dearer, and by how much. The same week always
// gives the same style and bonus: a generator of its own, seeded with the week x 7,
// picks one of eight techno and house styles, then a bonus of 15..30 %. The game's
// generator is not touched.
struct HotStyle {
  std::string style;
  int bonus = 0;  // percent
};
HotStyle week_hot_style(int current_week);
// The eight styles the hot style is drawn from, in drawing order.
const std::vector<std::string>& HOT_STYLES();

// A record is hot when the hot style (lower case) is part of its style (its genre
// when it has none), so "Techno" makes "Acid Techno" hot but not the other way round.
bool is_hot_record(const LibraryEntry& entry, const HotStyle& hot);
// What the second-hand market pays: the purchase price (1.99 when missing) times 0.6
// from hype 0.7, 0.35 from 0.4, 0.15 from 0.2, else 0.05 (hype 0.5 when missing);
// hot records times 1 + bonus/100; at least 0.05; rounded to cents.
double record_sell_price(const LibraryEntry& entry, const HotStyle& hot);
// The purchase price of a record: its price, 1.99 when it has none.
double record_price(const LibraryEntry& entry);

// Records below this hype are old (a missing hype counts as 1, never old).
inline constexpr double OLD_RECORD_HYPE = 0.3;
bool is_old_record(const LibraryEntry& entry);
// Own productions and remixes are the player's own work, not records bought: selling
// all old records leaves them alone.
bool is_own_work(const LibraryEntry& entry);

// The record's age in weeks (current week - week bought; a record without a purchase
// week counts as bought this week); none when 0 or less.
std::optional<int> record_age_weeks(const LibraryEntry& entry, int current_week);

// ---------------------------------------------------------------- selling

// Which record a card sells: its place in the collection when the list was built,
// with its title and artist to make sure it is still the same record.
struct RecordRef {
  size_t index = 0;
  std::string title;
  std::string artist;
};

// Sells one record at its sell price for the week's hot style: the money rises, the
// record leaves the collection, the sale is logged as "Library" ("Verkauft: " and the
// title's first 20 characters). Refused with "library_track_gone" when the record is
// no longer at its place. Success: "fig_track_sold" (title's first 25 characters, price).
ActionResult can_sell_record(const GameState& gs, const Player& player, const RecordRef& ref);
ActionResult sell_record(GameState& gs, Player& player, const RecordRef& ref);

// What selling all old records would sell: every old record of the collection that is
// not own work, whatever a list shows, with the sum of their sell prices.
struct OldRecordsSale {
  std::vector<size_t> indices;
  double total = 0.0;
};
OldRecordsSale old_records_sale(const GameState& gs, const Player& player);
// Sells them all, each logged with its own price ("Verkauft: " and the title's first
// 15 characters). The page asks the player first. Refused with
// "library_no_old_tracks" when there is none. Success: "fig_lib_sold_old" (n, price; "fig_lib_sold_old_one" for one
// record).
ActionResult can_sell_old_records(const GameState& gs, const Player& player);
ActionResult sell_old_records(GameState& gs, Player& player);

// ---------------------------------------------------------------- the library's list

enum class LibrarySort { HypeDesc, HypeAsc, Bpm, Newest, Style, Price };
struct LibraryFilter {
  LibrarySort sort = LibrarySort::HypeDesc;
  std::string query;      // searched in title, artist and style, any case
  bool old_only = false;  // only records below OLD_RECORD_HYPE
};
struct LibraryRow {
  RecordRef ref;
  std::string style;  // the style, else the genre, else "?"
  int tempo = 0;      // whole beats per minute
  std::optional<int> age_weeks;
  bool hot = false;
  double hype = 0.5;
  double sell_price = 0.0;
};
struct LibraryView {
  HotStyle hot;
  std::vector<LibraryRow> rows;  // filtered and sorted; equal keys keep collection order
  int total = 0;                 // records in the collection
  int average_hype_pct = 0;      // of the listed records
  int old_count = 0;             // listed records below OLD_RECORD_HYPE
  double total_value = 0.0;      // sell prices of the whole collection
  double purchase_value = 0.0;   // purchase prices of the whole collection
};
LibraryView library_view(const GameState& gs, const Player& player, const LibraryFilter& filter);
// The tone of a record's hype on its card: GREEN from 0.7, YELLOW from 0.4, else RED.
Tone record_hype_tone(double hype);
// The colour of a card's edge: ORANGE for a hot record, else its hype's tone.
Tone record_edge_tone(const LibraryRow& row);

// ---------------------------------------------------------------- buying from the catalog

// Buys a record of the catalog: the price (record_price) is paid and logged as
// "Musik" ("<artist, 15 characters> – <title, 20 characters>"); a missing tempo or
// energy is estimated from the style ("Techno" when missing), a missing genre takes
// the style, and the week of purchase is noted; the record joins the collection.
// Refused with "shop_no_money_short" when the money is short and
// "store_already_owned" when the collection holds a record of that title and artist
// (any case). Success: "msg_track_bought" with the title.
ActionResult can_buy_catalog_record(const GameState& gs, const Player& player, const LibraryEntry& entry);
ActionResult buy_catalog_record(GameState& gs, Player& player, const LibraryEntry& entry);

// The store shows its hits in portions of STORE_PORTION; a search offers at most
// STORE_WINDOW hits beyond those shown; fewer than STORE_REFILL_BELOW cards left after
// purchases start a fresh search.
inline constexpr int STORE_PORTION = 50;
inline constexpr int STORE_WINDOW = 200;
inline constexpr int STORE_REFILL_BELOW = 5;

// One search of the record store. It draws its selection once, when it runs: the
// catalog's matches (title, artist or style containing the query, style containing
// the chosen style; any case) that the player's collection lacks, in file order
// when no more than STORE_WINDOW match, else in a random order of its own (the
// game's generator is not touched). Its portions follow that one order, so loading
// more never repeats or skips a record. It keeps the parsed catalog it read.
class CatalogSearch {
 public:
  // An empty search (no catalog, nothing found).
  CatalogSearch() = default;
  // `style` "" or the "all styles" entry filters nothing.
  CatalogSearch(const Player& player, const std::string& query, const std::string& style, uint64_t seed);

  // The next portion of up to STORE_PORTION entries (copies); empty at the end.
  std::vector<LibraryEntry> next_portion();
  // How many records the load-more button offers after what was handed out: the
  // hits within STORE_WINDOW beyond the last portion's start (150 after the first
  // portion of 260 hits), never more than are left.
  int more_available() const;
  size_t matches() const { return order_.size(); }
  size_t shown() const { return shown_; }

 private:
  std::shared_ptr<const MusicCatalog> catalog_;
  std::vector<size_t> order_;  // entry indices in the order they are offered
  size_t shown_ = 0;
  size_t window_end_ = 0;
};
// A seed for a new search, from a source of its own.
uint64_t fresh_search_seed();

}  // namespace mv
