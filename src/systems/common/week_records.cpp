#include "systems/common/week_records.h"

namespace mv {

void to_json(Json& j, const EventNote& n) {
  j = Json{{"text", n.text}, {"type", n.type}};
  if (n.is_travel_cost) {
    j["is_travel_cost"] = true;
    j["cost"] = n.cost;
  }
  if (n.label_finance) {
    j["__label_finance__"] = true;
    j["label_income"] = n.label_income;
    j["label_costs"] = n.label_costs;
  }
  if (n.npc) j["npc"] = *n.npc;
  if (n.npc_meet) j["npc_meet"] = *n.npc_meet;
}

void from_json(const Json& j, EventNote& n) {
  n = EventNote{};
  n.text = jstr(j, "text");
  n.type = jstr(j, "type", "neutral");
  n.is_travel_cost = jbool(j, "is_travel_cost");
  n.cost = jdouble(j, "cost");
  n.label_finance = jbool(j, "__label_finance__");
  n.label_income = jdouble(j, "label_income");
  n.label_costs = jdouble(j, "label_costs");
  n.npc = jopt_str(j, "npc");
  n.npc_meet = jopt_str(j, "npc_meet");
}

void to_json(Json& j, const RivalToast& t) {
  j = Json{{"icon", t.icon}, {"text", t.text}, {"color", t.color}};
  if (!t.summary_note.empty()) {
    j["summary_note"] = t.summary_note;
    j["victim"] = t.victim;
  }
}

void from_json(const Json& j, RivalToast& t) {
  t.icon = jstr(j, "icon");
  t.text = jstr(j, "text");
  t.color = jstr(j, "color", "bad");
  t.summary_note = jstr(j, "summary_note");
  t.victim = jstr(j, "victim");
}

namespace {
void put_opt(Json& j, const char* key, const std::optional<double>& v) {
  if (v) j[key] = *v;
}
std::optional<double> get_opt(const Json& j, const char* key) {
  if (j.is_object() && j.contains(key) && j[key].is_number()) return j[key].get<double>();
  return std::nullopt;
}
}  // namespace

void to_json(Json& j, const WeekFinance& f) {
  j = Json{{"gig_income", f.gig_income},
           {"track_income", f.track_income},
           {"merch_income", f.merch_income},
           {"resident_income", f.resident_income},
           {"rent", f.rent},
           {"sw_costs", f.sw_costs},
           {"loan_costs", f.loan_costs},
           {"total_in", f.total_in},
           {"total_out", f.total_out}};
  put_opt(j, "remix_income", f.remix_income);
  put_opt(j, "label_income", f.label_income);
  put_opt(j, "label_costs", f.label_costs);
  put_opt(j, "event_income", f.event_income);
  put_opt(j, "travel_cost", f.travel_cost);
  put_opt(j, "hotel_cost", f.hotel_cost);
  put_opt(j, "second_home_rent", f.second_home_rent);
  put_opt(j, "streaming_earned", f.streaming_earned);
  put_opt(j, "bonus_income", f.bonus_income);
}

void from_json(const Json& j, WeekFinance& f) {
  f = WeekFinance{};
  f.gig_income = jdouble(j, "gig_income");
  f.track_income = jdouble(j, "track_income");
  f.merch_income = jdouble(j, "merch_income");
  f.resident_income = jdouble(j, "resident_income");
  f.rent = jdouble(j, "rent");
  f.sw_costs = jdouble(j, "sw_costs");
  f.loan_costs = jdouble(j, "loan_costs");
  f.total_in = jdouble(j, "total_in");
  f.total_out = jdouble(j, "total_out");
  f.remix_income = get_opt(j, "remix_income");
  f.label_income = get_opt(j, "label_income");
  f.label_costs = get_opt(j, "label_costs");
  f.event_income = get_opt(j, "event_income");
  f.travel_cost = get_opt(j, "travel_cost");
  f.hotel_cost = get_opt(j, "hotel_cost");
  f.second_home_rent = get_opt(j, "second_home_rent");
  f.streaming_earned = get_opt(j, "streaming_earned");
  f.bonus_income = get_opt(j, "bonus_income");
}

void to_json(Json& j, const StageUp& s) {
  j = Json{{"old", s.old_stage}, {"new", s.new_stage}, {"name", s.name}, {"desc", s.desc}, {"color", s.color}};
}

void from_json(const Json& j, StageUp& s) {
  s.old_stage = static_cast<int>(jint(j, "old"));
  s.new_stage = static_cast<int>(jint(j, "new"));
  s.name = jstr(j, "name");
  s.desc = jstr(j, "desc");
  s.color = jstr(j, "color", "#FA4C29");
}

void to_json(Json& j, const WeekResult& r) {
  j = Json::object();
  j["events"] = r.events;
  j["finance"] = r.finance;
  j["income"] = r.income;
  j["new_achievements"] = r.new_achievements;
  j["dilemma"] = r.dilemma ? Json(*r.dilemma) : Json();
  j["network_events"] = r.network_events;
  j["press_articles"] = r.press_articles;
  j["year_report"] = r.year_report ? Json(*r.year_report) : Json();
  j["ai_actions"] = r.ai_actions;
  if (r.chart_position) j["chart_position"] = *r.chart_position;
  if (r.chart_top5) j["chart_top5"] = *r.chart_top5;
  if (r.rival_events) j["rival_events"] = *r.rival_events;
  if (r.stage_up) j["stage_up"] = *r.stage_up;
  if (r.resident_success) j["resident_success"] = *r.resident_success;
  // The hotel cost and the streaming earnings are kept once, in the finance record;
  // the result's map repeats them at its top level for its readers.
  put_opt(j, "hotel_cost", r.finance.hotel_cost);
  put_opt(j, "streaming_earned", r.finance.streaming_earned);
  if (r.streaming_streams) j["streaming_streams"] = *r.streaming_streams;
  if (r.streaming_breakdown) j["streaming_breakdown"] = *r.streaming_breakdown;
  if (r.skill_points_earned) j["skill_points_earned"] = *r.skill_points_earned;
}

void from_json(const Json& j, WeekResult& r) {
  r = WeekResult{};
  for (const auto& e : jarr(j, "events")) r.events.push_back(e.get<EventNote>());
  from_json(jobj(j, "finance"), r.finance);
  r.income = jdouble(j, "income");
  for (const auto& e : jarr(j, "new_achievements")) r.new_achievements.push_back(e.get<Achievement>());
  if (j.is_object() && j.contains("dilemma") && j["dilemma"].is_object())
    r.dilemma = j["dilemma"].get<WeeklyDecision>();
  for (const auto& e : jarr(j, "network_events")) r.network_events.push_back(e.get<EventNote>());
  for (const auto& e : jarr(j, "press_articles")) r.press_articles.push_back(e.get<PressArticle>());
  if (j.is_object() && j.contains("year_report") && j["year_report"].is_object())
    r.year_report = j["year_report"].get<YearReport>();
  r.ai_actions = jobj(j, "ai_actions");
  if (j.is_object() && j.contains("chart_position") && j["chart_position"].is_number_integer())
    r.chart_position = j["chart_position"].get<int>();
  if (j.is_object() && j.contains("chart_top5")) r.chart_top5 = j["chart_top5"];
  if (j.is_object() && j.contains("rival_events") && j["rival_events"].is_array()) {
    r.rival_events.emplace();
    for (const auto& e : j["rival_events"]) r.rival_events->push_back(e.get<RivalToast>());
  }
  if (j.is_object() && j.contains("stage_up") && j["stage_up"].is_object()) r.stage_up = j["stage_up"].get<StageUp>();
  if (j.is_object() && j.contains("resident_success")) r.resident_success = j["resident_success"];
  // A map whose finance record lacks them may still carry them at the top level.
  if (!r.finance.hotel_cost) r.finance.hotel_cost = get_opt(j, "hotel_cost");
  if (!r.finance.streaming_earned) r.finance.streaming_earned = get_opt(j, "streaming_earned");
  if (j.is_object() && j.contains("streaming_streams") && j["streaming_streams"].is_number())
    r.streaming_streams = jint(j, "streaming_streams");
  if (j.is_object() && j.contains("streaming_breakdown") && j["streaming_breakdown"].is_array()) {
    r.streaming_breakdown.emplace();
    for (const Json& l : j["streaming_breakdown"])
      if (l.is_object()) r.streaming_breakdown->push_back(l.get<StreamingLine>());
  }
  if (j.is_object() && j.contains("skill_points_earned") && j["skill_points_earned"].is_number())
    r.skill_points_earned = static_cast<int>(jint(j, "skill_points_earned"));
}

WeekResult& WeekResults::operator[](const std::string& name) {
  if (WeekResult* r = find(name)) return *r;
  entries_.emplace_back(name, WeekResult{});
  return entries_.back().second;
}

const WeekResult* WeekResults::find(const std::string& name) const {
  for (const auto& [n, r] : entries_)
    if (n == name) return &r;
  return nullptr;
}

WeekResult* WeekResults::find(const std::string& name) {
  for (auto& [n, r] : entries_)
    if (n == name) return &r;
  return nullptr;
}

}  // namespace mv
