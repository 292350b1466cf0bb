/*
 * Reads and changes the hours of a week plan and prepares the texts and tones that describe it.
 * Both ways of changing a plan, set_plan_hours and apply_plan_template, first run their can_
 * counterpart and leave the plan untouched when it fails. Access by activity goes through
 * hours_slot, so the slider cap, the setter and the frozen text agree on which field belongs to
 * which activity. plan_totals and frozen_plan_text only read the plan they are given.
 */
#include "systems/week/week_plan.h"

#include <algorithm>

#include "base/lang.h"
#include "data/player.h"
#include "systems/value_tones.h"
#include "systems/week/plan_actions.h"

namespace mv {

// The row order is also the order of the parts in frozen_plan_text. A new activity needs a row
// here, a larger array size and a case in hours_slot.
const std::array<PlanActivityRow, 6>& plan_activities() {
  static const std::array<PlanActivityRow, 6> rows = {{
      {PlanActivity::Djing, "djing", "plan_field_djing", Tone::Cyan, "mix_quality_title", "plan_short_djing"},
      {PlanActivity::Production, "production", "plan_field_prod", Tone::Purple, "plan_hint_prod", "plan_short_prod"},
      {PlanActivity::Networking, "networking", "plan_field_net", Tone::Yellow, "plan_hint_net", "plan_short_net"},
      {PlanActivity::Social, "social", "plan_field_social", Tone::Pink, "plan_hint_social", "plan_short_social"},
      {PlanActivity::Business, "business", "plan_field_biz", Tone::Green, "plan_hint_biz", "plan_short_biz"},
      {PlanActivity::Rest, "rest", "plan_field_rest", Tone::Gray3, "plan_hint_rest", "plan_short_rest"},
  }};
  return rows;
}

namespace {
// The pointer leads into the plan passed in, so it must not outlive that plan.
int* hours_slot(WeekPlan& p, PlanActivity a) {
  switch (a) {
    case PlanActivity::Djing:
      return &p.djing;
    case PlanActivity::Production:
      return &p.production;
    case PlanActivity::Networking:
      return &p.networking;
    case PlanActivity::Social:
      return &p.social;
    case PlanActivity::Business:
      return &p.business;
    case PlanActivity::Rest:
      return &p.rest;
  }
  // Reached only by a value outside the enum's six; it then falls back to rest instead of running
  // off the end of the function.
  return &p.rest;
}

// Writes the hours without any limit; the caller passes a value already run through
// capped_plan_hours.
void set_plan_hours_raw(WeekPlan& plan, PlanActivity a, int hours) { *hours_slot(plan, a) = hours; }

const PlanTemplate* find_plan_template(const std::string& template_id) {
  for (const PlanTemplate& tp : get_plan_templates())
    if (tp.id == template_id) return &tp;
  return nullptr;
}
}  // namespace

int plan_hours(const WeekPlan& plan, PlanActivity a) {
  // hours_slot needs a plan it may change, so a const plan is read through a local copy.
  WeekPlan copy = plan;
  return *hours_slot(copy, a);
}
// The hours are filled in by position, so reordering the fields of WeekPlan would silently shift
// them. The list is built once and stays alive, which keeps the pointers from find_plan_template
// valid.
const std::vector<PlanTemplate>& get_plan_templates() {
  // djing, production, networking, social, business, rest
  static const std::vector<PlanTemplate> templates = {
      {"studio_woche", "tmpl_studio", WeekPlan{5, 30, 5, 5, 5, 10}},
      {"netzwerk_woche", "tmpl_netzwerk", WeekPlan{5, 5, 20, 15, 10, 5}},
      {"performance_woche", "tmpl_performance", WeekPlan{25, 5, 8, 8, 4, 10}},
      {"social_woche", "tmpl_social", WeekPlan{5, 5, 10, 25, 5, 10}},
      {"business_woche", "tmpl_business", WeekPlan{5, 5, 10, 5, 25, 10}},
      {"erholung_woche", "tmpl_erholung", WeekPlan{5, 5, 2, 3, 5, 40}},
  };
  return templates;
}

bool plan_locked(const Player& player) { return player.is_burned_out || player.burnout_risk >= 100; }

int capped_plan_hours(const WeekPlan& plan, PlanActivity a, int hours) {
  // The activity's own current hours are taken out first, so lowering a slider is not held back by
  // what it already holds. If the others hold 45 and 30 is asked for, 75 exceeds 60 and 15 is
  // returned; if the others already hold 70, the result is 0.
  const int others = plan.total() - plan_hours(plan, a);
  hours = std::clamp(hours, 0, WEEK_HOURS);
  if (others + hours > WEEK_HOURS) hours = std::max(0, WEEK_HOURS - others);
  return hours;
}

ActionResult can_set_plan_hours(const GameState&, const Player& player) {
  if (plan_locked(player)) return ActionResult::failure("plan_locked");
  return ActionResult::success("");
}

ActionResult set_plan_hours(GameState& gs, Player& player, PlanActivity a, int hours) {
  if (ActionResult r = can_set_plan_hours(gs, player); !r.ok) return r;
  set_plan_hours_raw(player.week_plan, a, capped_plan_hours(player.week_plan, a, hours));
  return ActionResult::success("", {}, Changed::Plan);
}

ActionResult can_apply_plan_template(const GameState&, const Player& player, const std::string& template_id) {
  if (plan_locked(player)) return ActionResult::failure("plan_locked");
  if (!find_plan_template(template_id)) return ActionResult::failure("plan_template_unknown");
  return ActionResult::success("");
}

ActionResult apply_plan_template(GameState& gs, Player& player, const std::string& template_id) {
  if (ActionResult r = can_apply_plan_template(gs, player, template_id); !r.ok) return r;
  // The lookup cannot be null here, since the check above has refused unknown ids. The hours are
  // copied, so later slider moves leave the template as it was.
  player.week_plan = find_plan_template(template_id)->plan;
  return ActionResult::success("", {}, Changed::Plan);
}

bool shows_vacation_tip(const Player& player) {
  // Both limits are strict: a risk of 61 with 39 hours of rest shows the tip, while a risk of 60
  // or a rest of 40 does not.
  return player.burnout_risk > VACATION_TIP_RISK && player.week_plan.rest < VACATION_REST_HOURS;
}

PlanTotals plan_totals(const WeekPlan& plan, int risk) {
  PlanTotals out;
  const int total = plan.total();
  out.total = total;
  PlanLine& tl = out.total_line;
  // A total of 8 gives the empty-plan warning, and 45 reports 15 hours unassigned. From 60 on, the
  // plain text is used and the key stays empty, so 63 reads "63H / 60H".
  if (total < EMPTY_PLAN_HOURS) {
    tl.key = "plan_empty_warn";
    tl.values = {{"h", total}};
  } else if (total < WEEK_HOURS) {
    tl.key = "plan_unassigned";
    tl.values = {{"h", total}, {"u", WEEK_HOURS - total}};
  } else {
    tl.text = std::to_string(total) + "H / " + std::to_string(WEEK_HOURS) + "H";
  }
  // Only exactly 60 is green. An overfull plan can still reach this point, because the slider cap
  // does not trim what is already stored, and it shows red.
  tl.tone = total == WEEK_HOURS ? Tone::Green : total < WEEK_HOURS ? Tone::Yellow : Tone::Red;
  tl.bold = true;

  PlanLine& bl = out.burnout_line;
  const int rest = plan.rest;
  if (rest >= VACATION_REST_HOURS) {
    bl.key = "plan_vacation_active";
    bl.values = {{"risk", risk}};
    bl.tone = Tone::Cyan;
    bl.bold = true;
  } else if (rest < LOW_REST_HOURS) {
    bl.key = "plan_rest_low";
    bl.values = {{"h", rest}, {"risk", risk}};
    bl.tone = Tone::Red;
    bl.bold = true;
  } else {
    bl.key = "plan_rest_ok";
    // This branch covers 10 to 39 hours of rest. The warning sign starts at a risk of 31,
    // independently of the tone, which burnout_tone picks.
    bl.values = {{"warn", std::string(risk > 30 ? "⚠" : "✓")}, {"h", rest}, {"risk", risk}};
    bl.tone = burnout_tone(risk);
  }
  return out;
}

std::string frozen_plan_text(const WeekPlan& plan) {
  std::string out;
  for (const PlanActivityRow& row : plan_activities()) {
    const int h = plan_hours(plan, row.activity);
    if (h <= 0) continue;
    // The separator goes in only once something has been written, so skipped activities leave no
    // gap: 15 hours of djing, 0 of production and 10 of networking give two parts with one
    // separator. A plan without hours gives an empty text.
    if (!out.empty()) out += "  ·  ";
    out += t("plan_short_hours", {{"label", t(row.short_label)}, {"h", h}});
  }
  return out;
}

}  // namespace mv
