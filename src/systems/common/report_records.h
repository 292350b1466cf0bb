#pragma once
// The records a week's report carries beside its own lines: an achievement
// unlocked, a press article, the year's report and the week's dilemma. Their
// rules stay with their systems (career/achievements.h, career/rival_pressure.h,
// career/year_report.h, week/decisions.h); the records sit here, below the
// features, because the week's result and every feature's hooks hold them.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/json_io.h"
#include "data/field_list.h"

namespace mv {

class GameState;
class Player;

struct Achievement {
  std::string id;
  std::string name;  // fixed English text or translated
  std::string desc;  // translated or fixed
  std::string icon;  // an emoji
  // True when the milestone is met. Rules over career systems the player has not
  // touched (no network, no tour, ...) are not met.
  std::function<bool(Player&, const GameState&)> check;
};

struct PressArticle {
  std::string text;
  std::string type = "good";
  int week = 0;
};

struct YearReport {
  int year = 1;
  std::string player;  // the name
  int64_t fan_start = 0;
  int64_t fan_end = 0;
  int64_t fan_gain = 0;
  double money_earned = 0.0;  // cumulative earnings, last snapshot minus first
  double money_end = 0.0;
  double rep_start = 0.0;  // one decimal
  double rep_end = 0.0;
  int64_t gigs_total = 0;  // whole career
  int tracks_year = 0;     // own tracks released in the year
  std::string best_track;  // "–" when none was released
  int64_t best_streams = 0;
  std::string stage_end;      // name of the stage the player meets now
  int64_t total_streams = 0;  // all own tracks
};

struct DecisionOption {
  std::string label;             // translated
  Json effect = Json::object();  // effect key -> value; empty for a plain "no"
};

struct WeeklyDecision {
  std::string id;
  std::string text;     // translated
  std::string context;  // "networking", "production", "social", "business", "burnout", "booking"
  int min_stage = 0;
  std::optional<int> min_burnout;
  std::vector<DecisionOption> options;  // two or three
};
// {id, text, context, min_stage, [min_burnout], options: [{label, effect}]}
void to_json(Json& j, const WeeklyDecision& d);
void from_json(const Json& j, WeeklyDecision& d);
const FieldTable<DecisionOption>& fields_of(const DecisionOption*);
const FieldTable<WeeklyDecision>& fields_of(const WeeklyDecision*);

}  // namespace mv
