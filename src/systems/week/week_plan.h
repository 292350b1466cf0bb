#pragma once
// The week plan the player divides before a week ends: the six activities, the
// 60-hour cap a slider move keeps, the ready-made plans (templates), and the
// totals and burnout outlook the week-plan page shows for a plan.
#include <array>
#include <string>
#include <vector>

#include "data/tables.h"
#include "systems/action_result.h"

namespace mv {

class Player;

inline constexpr int WEEK_HOURS = 60;
inline constexpr int VACATION_REST_HOURS = 40;  // the weekly step's vacation week
inline constexpr int LOW_REST_HOURS = 10;
inline constexpr int EMPTY_PLAN_HOURS = 10;   // below: the week end takes the default plan
inline constexpr int VACATION_TIP_RISK = 60;  // above: the page suggests a vacation week

enum class PlanActivity { Djing, Production, Networking, Social, Business, Rest };

// One activity as the page shows it, in page order.
struct PlanActivityRow {
  PlanActivity activity;
  const char* key;          // "djing", "production", ...
  const char* label_key;    // translation key of its label
  Tone tone;                // the colour of its label, hours and slider
  const char* hint_key;     // translation key of its hint
  const char* short_label;  // key of its short name in the line of the frozen plan
};
const std::array<PlanActivityRow, 6>& plan_activities();

int plan_hours(const WeekPlan& plan, PlanActivity a);

// A ready-made plan: id, the translation key of its name, the hours.
struct PlanTemplate {
  std::string id;
  std::string name_key;
  WeekPlan plan;
};
// The six templates in the order of the page; each totals 60 hours.
const std::vector<PlanTemplate>& get_plan_templates();

// Burned out for the plan: the flag, or a risk of 100 or more. Sliders and
// templates are then locked (systems/week/plan_actions.h).
bool plan_locked(const Player& player);

// The hours a slider of `a` may take when moved to `hours`: at most what the other
// five leave of 60 (at least 0). A stored plan over 60 is not cut here.
int capped_plan_hours(const WeekPlan& plan, PlanActivity a, int hours);
// Moving a slider and taking a template are the page's actions: systems/plan_actions.h.

// What the page shows of a plan: the total line and the burnout line, each as a
// translation key with its values, its tone and whether it is bold.
struct PlanLine {
  std::string key;  // empty: `text` stands as is
  TArgs values;
  std::string text;
  Tone tone = Tone::White;
  bool bold = false;
};
struct PlanTotals {
  int total = 0;
  PlanLine total_line;
  PlanLine burnout_line;
};
// The burnout line takes the tone of the risk (burnout_tone, systems/value_tones.h).
PlanTotals plan_totals(const WeekPlan& plan, int burnout_risk);
// Whether the page suggests a vacation week: a burnout risk above VACATION_TIP_RISK
// while the plan keeps fewer than VACATION_REST_HOURS of rest.
bool shows_vacation_tip(const Player& player);
// "DJ: 15H  ·  Prod: 10H ..." of the activities above 0 hours, in page order.
std::string frozen_plan_text(const WeekPlan& plan);

}  // namespace mv
