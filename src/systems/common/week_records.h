#pragma once
// The records one week produces: the report lines, the week's money, a stage
// crossed, a rival's toast, the finance history row and the per-player result
// the weekly step hands to the turn flow.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/json_io.h"
#include "data/finance_records.h"
#include "systems/common/report_records.h"
#include "systems/common/streaming_line.h"

namespace mv {

// One line of a week's report. Two producers add fields the step consumes and
// never passes on: travel-cost notes (`is_travel_cost`, `cost`) and the own
// label's finance marker (`label_finance` with `label_income`/`label_costs`).
// Second-home rent notes carry the rent charged in `cost` as well.
struct EventNote {
  std::string text;
  std::string type = "neutral";  // "good", "bad" or "neutral"
  bool is_travel_cost = false;
  double cost = 0.0;
  bool label_finance = false;
  double label_income = 0.0;
  double label_costs = 0.0;
  // The contact network's notes name their contact: a collaborator's news (`npc`)
  // or a suggested meeting (`npc_meet`), so the network page can offer it.
  std::optional<std::string> npc;
  std::optional<std::string> npc_meet;

  EventNote() = default;
  EventNote(std::string text_, std::string type_ = "neutral") : text(std::move(text_)), type(std::move(type_)) {}
};

// A player's money of one week, in euros. The optional entries are present only
// when a hook wrote them.
struct WeekFinance {
  double gig_income = 0.0;
  double track_income = 0.0;
  double merch_income = 0.0;
  double resident_income = 0.0;
  double rent = 0.0;
  double sw_costs = 0.0;
  double loan_costs = 0.0;
  double total_in = 0.0;
  double total_out = 0.0;
  std::optional<double> remix_income;
  std::optional<double> label_income;
  std::optional<double> label_costs;
  std::optional<double> event_income;
  std::optional<double> travel_cost;
  std::optional<double> hotel_cost;
  std::optional<double> second_home_rent;
  std::optional<double> streaming_earned;
  std::optional<double> bonus_income;  // weekly income promised by skills and endgame goals
};

// A stage crossed upwards this week.
struct StageUp {
  int old_stage = 0;
  int new_stage = 0;
  std::string name;
  std::string desc;
  std::string color = "#FA4C29";
};

// A toast a rival left on the game state this week ("🎤", "📜" or "📍"); the
// weekly step moves them into the rival's week result.
struct RivalToast {
  std::string icon;
  std::string text;
  std::string color = "bad";  // holds the type; the turn flow picks the colour
  // What the player it hit must read in the week's summary (a booked gig taken),
  // and that player's name; the weekly step moves it into that player's result.
  std::string summary_note{};
  std::string victim{};
};

// FinanceHistoryEntry (the finance history row) lives in data/finance_records.h,
// so that Player can hold the history typed.

// What one player's week produced. Records of systems that have no typed form
// yet (chart entries, the residency hand-off) travel as Json maps.
struct WeekResult {
  std::vector<EventNote> events;
  WeekFinance finance;
  double income = 0.0;                        // track income credited this week
  std::vector<Achievement> new_achievements;  // unlocked this week (their rules are not carried on)
  std::optional<WeeklyDecision> dilemma;      // humans only
  std::vector<EventNote> network_events;
  std::vector<PressArticle> press_articles;  // at most one a week
  std::optional<YearReport> year_report;     // humans, last week of a year
  Json ai_actions = Json::object();          // rival's action counters

  // Present only when the hook that writes them fired.
  std::optional<int> chart_position;
  std::optional<Json> chart_top5;
  std::optional<std::vector<RivalToast>> rival_events;
  std::optional<StageUp> stage_up;
  std::optional<Json> resident_success;
  std::optional<int64_t> streaming_streams;
  std::optional<std::vector<StreamingLine>> streaming_breakdown;
  std::optional<int> skill_points_earned;
  // The week's hotel cost and streaming earnings are kept in `finance` only.
};

// Results in player order, looked up by player name.
class WeekResults {
 public:
  using Entry = std::pair<std::string, WeekResult>;
  WeekResult& operator[](const std::string& name);
  const WeekResult* find(const std::string& name) const;
  WeekResult* find(const std::string& name);
  bool contains(const std::string& name) const { return find(name) != nullptr; }
  size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  std::vector<Entry>::iterator begin() { return entries_.begin(); }
  std::vector<Entry>::iterator end() { return entries_.end(); }
  std::vector<Entry>::const_iterator begin() const { return entries_.begin(); }
  std::vector<Entry>::const_iterator end() const { return entries_.end(); }

 private:
  std::vector<Entry> entries_;
};

}  // namespace mv
