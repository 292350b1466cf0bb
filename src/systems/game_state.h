#pragma once
// The one object that holds a running game: the players, the rival controllers,
// the week counter, the phase, the win condition, the news feed, the weekly
// statistics, the market and the chart system. A new game makes a fresh one and
// fills it with `setup_players` (systems/week/new_game.h); a load makes a fresh
// one and restores it.
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "base/json_io.h"
#include "base/lang.h"
#include "data/field_list.h"
#include "data/tables.h"
#include "systems/common/stat_records.h"
#include "systems/common/week_records.h"

namespace mv {

class Player;
class MarketSystem;
class ChartSystem;
class AIPlayer;
struct WeekSnapshotStore;
// Frees the week snapshot's storage (systems/week/week_snapshot.cpp knows its layout).
struct WeekSnapshotStoreFree {
  void operator()(WeekSnapshotStore* store) const;
};
// Free the market, the charts and the rivals' controllers; their own files
// (systems/music/market.cpp, charts.cpp, systems/rivals/rival.cpp) know them, so the
// game state stands below the features it holds. Each takes over from the standard
// deleter, so a made object is handed in as is.
struct MarketSystemFree {
  MarketSystemFree() = default;
  MarketSystemFree(std::default_delete<MarketSystem>) {}
  void operator()(MarketSystem* market) const;
};
struct ChartSystemFree {
  ChartSystemFree() = default;
  ChartSystemFree(std::default_delete<ChartSystem>) {}
  void operator()(ChartSystem* charts) const;
};
struct AIPlayerFree {
  AIPlayerFree() = default;
  AIPlayerFree(std::default_delete<AIPlayer>) {}
  void operator()(AIPlayer* controller) const;
};

// One line of the news feed. `text` is already translated; `text_key` and
// `text_params` let pages translate again in the current language.
struct NewsEntry {
  int week = 0;
  std::string week_str;  // "W" and the week, at least three digits
  std::string text;
  std::string text_key;               // empty when none
  Json text_params = Json::object();  // empty map when none
  std::optional<std::string> player;  // the player's name, or none
  std::string player_color;           // the player's colour, else the grey GRAY
  std::string type = "neutral";       // "good", "bad" or "neutral"
};
const FieldTable<NewsEntry>& fields_of(const NewsEntry*);
void to_json(Json& j, const NewsEntry& n);
void from_json(const Json& j, NewsEntry& n);
inline constexpr size_t NEWS_FEED_MAX = 100;

using PlayerList = std::vector<std::unique_ptr<Player>>;

class GameState {
 public:
  GameState();  // empty, phase "menu", the user's random events read now, a fresh game id
  ~GameState();
  GameState(const GameState&) = delete;
  GameState& operator=(const GameState&) = delete;

  PlayerList players;                                                             // the human first, then the rivals
  std::map<std::string, std::unique_ptr<AIPlayer, AIPlayerFree>> ai_controllers;  // by rival name
  int current_week = 1;                                                           // absolute, from 1
  int current_player_idx = 0;                                                     // always the human
  std::string phase = "menu";                                                     // "menu", "playing", "gameover"
  std::string win_condition = "sandbox";
  Player* winner = nullptr;                // one of `players`, or none
  std::deque<NewsEntry> news_feed;         // newest 100, the oldest dropped from the front
  std::string difficulty = "normal";       // "easy", "normal", "hardcore"
  std::vector<StatSnapshot> stat_history;  // newest 500
  std::unique_ptr<MarketSystem, MarketSystemFree> market;
  std::unique_ptr<ChartSystem, ChartSystemFree> chart_system;
  int _autosave_counter = 0;
  std::vector<RandomEventRow> random_events;
  // Names this game for as long as it is played, across saves and loads: a fresh
  // one for every new game, kept in save files ("game_id"). 16 hex digits.
  std::string game_id;

  // Run-time only.
  std::optional<std::string> _bankrupt_player;
  // BAD gigs in a row per player name and venue id (the gig simulation's count).
  std::map<std::string, std::map<std::string, int>> _bad_gig_count;
  // Each player's stage as the week began (set by the weekly step's stage check),
  // so that a stage crossed between two steps is still announced.
  std::map<std::string, int> _week_start_stage;
  // The week snapshot's storage, kept between steps (see systems/week/week_snapshot.h).
  std::unique_ptr<WeekSnapshotStore, WeekSnapshotStoreFree> _week_snapshot_store;

  // ---- derived values
  // The player at `current_player_idx`, or none while there are no players.
  Player* current_player() const;
  int current_year() const { return (current_week - 1) / WEEKS_PER_YEAR + 1; }
  int current_week_in_year() const { return static_cast<int>(week_in_year_of(current_week)); }
  // Months are four weeks; a month ends when the absolute week is a multiple of 4.
  bool is_month_end() const { return current_week % 4 == 0; }
  Player* find_player(const std::string& name) const;
  Player* human() const;  // the first human player, or none

  // Appends a news entry for the current week and keeps the newest 100.
  void add_news(const std::string& text, const Player* player = nullptr, const std::string& type = "neutral",
                const std::string& text_key = "", const Json& text_params = Json::object());
  void add_news(const std::string& text, const Player* player, const std::string& type, const std::string& text_key,
                const TArgs& text_params);

  // (fee factor, translated season name) for the current week of the year.
  std::pair<double, std::string> get_season_modifier() const;

  // A booking id: the venue id, "_w", the week, "_" and a number 1000..9999,
  // drawn again while the id is already taken in this game.
  std::string _new_booking_id(const std::string& venue_id, int week);

 private:
  // Ids issued in this run, by their gig week; weeks long past are forgotten.
  std::map<int, std::set<std::string>> used_booking_ids_;
  bool booking_ids_seeded_ = false;
};

// A fresh game id: 16 hex digits from the system's random source, so that making
// one never moves the seeded game generator.
std::string new_game_id();
// Whether a text can be a game id read from a file (1 to 64 letters, digits, '-').
bool valid_game_id(const std::string& id);

// Booking demand of a week in the year (1..52): weeks 22..35 summer (1.4), 48..52
// and 1..4 winter (1.2), 10..20 spring (1.0), else the off-season (0.9). Returns the
// factor and the key of its booking season; the season a week is named by is the
// calendar's (season_key, systems/gigs/calendar.h).
std::pair<double, const char*> season_for_week(int week_in_year);

}  // namespace mv
