// The JSON forms of the records a week's report carries: streaming lines, press
// articles, achievements, the year report and the weekly dilemma. Written once
// here, so that the systems that make these records only fill them in.
#include "systems/common/report_records.h"

#include "systems/common/streaming_line.h"

namespace mv {

// ---------------------------------------------------------------- streaming lines

void to_json(Json& j, const StreamingLine& l) {
  // Written key by key: a braced list would build every pair twice (one line per
  // track and week adds up over a long career).
  j = Json::object();
  j["type"] = l.type;
  j["name"] = l.name;
  j["streams"] = l.streams;
  j["earned"] = l.earned;
  if (l.pct) j["pct"] = *l.pct;
}

void from_json(const Json& j, StreamingLine& l) {
  l = StreamingLine{};
  l.type = jstr(j, "type");
  l.name = jstr(j, "name");
  l.streams = jint(j, "streams");
  l.earned = jdouble(j, "earned");
  if (jhas_number(j, "pct")) l.pct = jdouble(j, "pct");
}

// ---------------------------------------------------------------- press

void to_json(Json& j, const PressArticle& a) { j = Json{{"text", a.text}, {"type", a.type}, {"week", a.week}}; }

void from_json(const Json& j, PressArticle& a) {
  a = PressArticle{};
  a.text = jstr(j, "text");
  a.type = jstr(j, "type", "good");
  a.week = static_cast<int>(jint(j, "week"));
}

// ---------------------------------------------------------------- achievements, year report, dilemma

Json achievement_to_json(const Achievement& a) {
  return Json{{"id", a.id}, {"name", a.name}, {"desc", a.desc}, {"icon", a.icon}};
}

void to_json(Json& j, const Achievement& a) { j = achievement_to_json(a); }

void from_json(const Json& j, Achievement& a) {
  a = Achievement{};
  a.id = jstr(j, "id");
  a.name = jstr(j, "name");
  a.desc = jstr(j, "desc");
  a.icon = jstr(j, "icon");
}

void to_json(Json& j, const YearReport& r) {
  j = Json{{"year", r.year},
           {"player", r.player},
           {"fan_start", r.fan_start},
           {"fan_end", r.fan_end},
           {"fan_gain", r.fan_gain},
           {"money_earned", r.money_earned},
           {"money_end", r.money_end},
           {"rep_start", r.rep_start},
           {"rep_end", r.rep_end},
           {"gigs_total", r.gigs_total},
           {"tracks_year", r.tracks_year},
           {"best_track", r.best_track},
           {"best_streams", r.best_streams},
           {"stage_end", r.stage_end},
           {"total_streams", r.total_streams}};
}

void from_json(const Json& j, YearReport& r) {
  r = YearReport{};
  r.year = static_cast<int>(jint(j, "year", 1));
  r.player = jstr(j, "player");
  r.fan_start = jint(j, "fan_start");
  r.fan_end = jint(j, "fan_end");
  r.fan_gain = jint(j, "fan_gain");
  r.money_earned = jdouble(j, "money_earned");
  r.money_end = jdouble(j, "money_end");
  r.rep_start = jdouble(j, "rep_start");
  r.rep_end = jdouble(j, "rep_end");
  r.gigs_total = jint(j, "gigs_total");
  r.tracks_year = static_cast<int>(jint(j, "tracks_year"));
  r.best_track = jstr(j, "best_track", "–");
  r.best_streams = jint(j, "best_streams");
  r.stage_end = jstr(j, "stage_end");
  r.total_streams = jint(j, "total_streams");
}

void to_json(Json& j, const WeeklyDecision& d) {
  Json options = Json::array();
  for (const auto& o : d.options) options.push_back(Json{{"label", o.label}, {"effect", o.effect}});
  j = Json{{"id", d.id}, {"text", d.text}, {"context", d.context}, {"min_stage", d.min_stage}};
  if (d.min_burnout) j["min_burnout"] = *d.min_burnout;
  j["options"] = options;
}

void from_json(const Json& j, WeeklyDecision& d) {
  d = WeeklyDecision{};
  d.id = jstr(j, "id");
  d.text = jstr(j, "text");
  d.context = jstr(j, "context");
  d.min_stage = static_cast<int>(jint(j, "min_stage", 0));
  if (j.is_object() && j.contains("min_burnout") && j["min_burnout"].is_number())
    d.min_burnout = static_cast<int>(jint(j, "min_burnout", 0));
  for (const auto& o : jarr(j, "options"))
    if (o.is_object()) d.options.push_back({jstr(o, "label"), jobj(o, "effect")});
}

}  // namespace mv
