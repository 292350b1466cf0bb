#pragma once
// The charts: the human's, the rivals' and the library's tracks ranked by a
// weekly score. The weekly step copies the chart to put a failed week back, so
// it stays a plain copyable value.
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/json_io.h"
#include "data/library_entry.h"

namespace mv {

class Player;
class Track;
class MarketSystem;

struct ChartEntry {
  std::string title;
  std::string artist;
  std::string genre;
  double hype = 0.0;          // 0..1
  std::string owner;          // "human", "library" or the owning rival's name
  std::string owner_color;
  int release_year = 0;
  int week_released = 0;
  double chart_score = 0.0;
  bool is_player = false;
  std::string camelot_key;
  int prev_rank = 0;
  double hype_delta = 0.0;
  int promo_weeks = 0;
};
void to_json(Json& j, const ChartEntry& e);
void from_json(const Json& j, ChartEntry& e);

class ChartSystem {
 public:
  std::vector<ChartEntry> entries;

  // Seeds the chart once from the music catalog's entries.
  void build_from_library(const std::vector<LibraryEntry>& catalog, int current_year = 2024);
  // (in chart, key bonus applied).
  std::pair<bool, bool> add_player_track(Track& track, Player& player, int current_week);
  void add_ai_track(const std::string& track_title, const std::string& ai_name, const std::string& ai_color,
                    const std::string& genre, double hype, int current_week);
  // The weekly move; `market` may be absent.
  void tick_week(const std::vector<std::unique_ptr<Player>>& players, const MarketSystem* market,
                 double hype_decay_mult = 1.0);
  std::vector<ChartEntry> get_top(int n = 10) const;
  // 1-based position of the human's best entry, or none.
  std::optional<int> get_player_position(const Player& player) const;
  void apply_promo(const std::string& track_title, double multiplier = 1.2, int weeks = 3);
  void apply_gig_boost(const std::string& genre, double boost = 0.03);
};

// An entry of the human ("human" owner or flagged as a player entry).
inline bool is_human_chart_entry(const ChartEntry& e) { return e.owner == "human" || e.is_player; }

}  // namespace mv
