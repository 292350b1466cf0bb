#pragma once
// The charts: one weekly top list that mixes the music catalog's tracks (which
// seed it at a new game), the rivals' releases and the human's releases. Each
// entry's hype decays, spikes and is pushed by promotion and gigs; its weekly
// score follows hype, the market's popularity of its style and whether its key
// matches the keys at the top. The weekly step copies the chart to put a failed
// week back, so it stays a plain copyable value.
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/json_io.h"
#include "data/field_list.h"
#include "data/library_entry.h"

namespace mv {

class Player;
class Track;
class MarketSystem;
struct MusicCatalog;

// The owner colour of the catalog's own entries: a colour as stored, like a player's.
inline constexpr const char* CATALOG_OWNER_COLOR = "#888888";

struct ChartEntry {
  std::string title;  // at most 40 characters
  std::string artist;
  std::string genre;
  double hype = 0.0;  // 0..1
  std::string owner;  // "human", "library" or the owning rival's name
  std::string owner_color = "#AAAAAA";
  int release_year = 0;   // catalog year; 0 for players' tracks
  int week_released = 0;  // absolute week of entry; 0 for catalog entries
  double chart_score = 0.0;
  bool is_player = false;
  std::string camelot_key;  // "" when none
  int prev_rank = 0;        // 1-based position before the last weekly move
  double hype_delta = 0.0;  // hype change of the last weekly move
  int promo_weeks = 0;      // running promotion countdown
};
// An entry as a save holds it: every member, in the order above. Reading is tolerant
// (a missing or wrong key gives the save default) and keeps values in range.
const FieldTable<ChartEntry>& fields_of(const ChartEntry*);
// The short form of the week's top five: the ten fields from `title` to `is_player`.
void to_json(Json& j, const ChartEntry& e);
// Reads either form.
void from_json(const Json& j, ChartEntry& e);

// An entry of the human ("human" owner or flagged as a player entry).
inline bool is_human_chart_entry(const ChartEntry& e) { return e.owner == "human" || e.is_player; }

inline constexpr int CHART_SEED_MAX = 100;     // catalog tracks taken at a new game
inline constexpr int CHART_MAX_ENTRIES = 150;  // kept after each weekly move
inline constexpr size_t CHART_TITLE_MAX = 40;  // characters of a title that are kept and compared

class ChartSystem {
 public:
  std::vector<ChartEntry> entries;  // insertion order until a trim sorts them
  bool library_loaded = false;      // once set, seeding does nothing
  double base_decay = 0.03;         // hype lost per week before noise

  // Seeds the chart once from the first 100 tracks of the music catalog.
  void build_from_library(const std::vector<LibraryEntry>& catalog, int current_year = 2024);
  void build_from_library(const MusicCatalog& catalog, int current_year = 2024);
  // Enters a human track: (true, false) when it already has an entry; (false,
  // false) when its score misses the entry threshold; otherwise (true, whether a
  // key-trend bonus was added).
  std::pair<bool, bool> add_player_track(Track& track, Player& player, int current_week);
  // Enters a rival's track with score 0 unless that rival already charts the title.
  void add_ai_track(const std::string& track_title, const std::string& ai_name, const std::string& ai_color,
                    const std::string& genre, double hype, int current_week);
  // The weekly move; `market` may be absent.
  void tick_week(const std::vector<std::unique_ptr<Player>>& players, const MarketSystem* market,
                 double hype_decay_mult = 1.0);
  // The first n entries by score, highest first.
  std::vector<ChartEntry> get_top(int n = 10) const;
  // 1-based position by score of the human's best entry, or none. The game has
  // one human, so the argument is not consulted.
  std::optional<int> get_player_position(const Player& player) const;
  std::vector<ChartEntry> get_player_entries() const;
  // Multiplies the hype of the human's entry of that title (capped at 1) and
  // lets it rise instead of decay for the next weeks - 1 moves.
  void apply_promo(const std::string& track_title, double multiplier = 1.2, int weeks = 3);
  // Every entry of the human whose genre is exactly `genre` gains `boost` hype.
  void apply_gig_boost(const std::string& genre, double boost = 0.03);

  // Score an entry must reach to get in: 0.03 while fewer than 100 catalog
  // entries chart, else 0.95 times the score of the 100th entry.
  double entry_threshold() const;
  // 0.08 when the key is among the keys of the ten best entries, 0.04 when it
  // sits next to one of them on the wheel, else 0.
  double key_trend_bonus(const std::string& key) const;

 private:
  // Entry indices by score, highest first, equal scores in list order.
  std::vector<size_t> ranked() const;
  // The human's entry of this track title (first 40 characters), or -1.
  long find_entry(const std::string& owner, const std::string& track_title) const;
};

}  // namespace mv
