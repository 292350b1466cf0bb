// The JSON forms of the career systems' records: own events, remix commissions,
// streaming lines and press articles. Written once here, so that the systems
// that make these records only fill them in.
#include <algorithm>
#include <iterator>

#include "systems/own_events.h"
#include "systems/remix.h"
#include "systems/rival_pressure.h"

namespace mv {

namespace {

std::optional<std::string> opt_text(const Json& j, const char* key) {
  if (j.is_object())
    if (auto it = j.find(key); it != j.end() && it->is_string()) return it->get<std::string>();
  return std::nullopt;
}

bool has_number(const Json& j, const char* key) {
  if (!j.is_object()) return false;
  auto it = j.find(key);
  return it != j.end() && it->is_number();
}

}  // namespace

// ---------------------------------------------------------------- own events

void to_json(Json& j, const SupportAct& a) { j = Json{{"name", a.name}, {"cost", a.cost}, {"draw", a.draw}}; }

void from_json(const Json& j, SupportAct& a) {
  a = SupportAct{};
  a.name = jstr(j, "name");
  a.cost = jdouble(j, "cost");
  a.draw = jint(j, "draw");
}

void to_json(Json& j, const EventOutcome& o) {
  j = Json{{"attendance", o.attendance},
           {"profit", o.profit},
           {"result", o.result},
           {"fan_gain", o.fan_gain},
           {"name", o.name}};
}

void from_json(const Json& j, EventOutcome& o) {
  o = EventOutcome{};
  o.attendance = jint(j, "attendance");
  o.profit = jdouble(j, "profit");
  o.result = jstr(j, "result");
  o.fan_gain = jint(j, "fan_gain");
  o.name = jstr(j, "name");
}

void to_json(Json& j, const PlannedEvent& e) {
  j = Json::object();
  j["format_id"] = e.format_id;
  j["name"] = e.name;
  j["player_name"] = e.player_name;
  j["week_planned"] = e.week_planned;
  j["capacity"] = e.capacity;
  j["venue_cost"] = e.venue_cost;
  j["ticket_price"] = e.ticket_price;
  j["risk"] = e.risk;
  j["genre"] = e.genre;
  j["support_act"] = e.support_act ? Json(*e.support_act) : Json();
  j["support_cost"] = e.support_cost;
  j["support_draw"] = e.support_draw;
  j["status"] = e.status;
  j["result"] = e.result ? Json(*e.result) : Json();
  j["profit"] = e.profit;
}

void from_json(const Json& j, PlannedEvent& e) {
  e = PlannedEvent{};
  e.format_id = jstr(j, "format_id");
  e.name = jstr(j, "name");
  e.player_name = jstr(j, "player_name");
  e.week_planned = static_cast<int>(jint(j, "week_planned"));
  e.capacity = jint(j, "capacity");
  e.venue_cost = jdouble(j, "venue_cost");
  e.ticket_price = jdouble(j, "ticket_price");
  e.risk = jdouble(j, "risk");
  e.genre = jstr(j, "genre");
  if (const Json& a = jobj(j, "support_act"); !a.empty()) e.support_act = a.get<SupportAct>();
  e.support_cost = jdouble(j, "support_cost");
  e.support_draw = jint(j, "support_draw");
  e.status = jstr(j, "status", "planned");
  e.result = opt_text(j, "result");
  e.profit = jdouble(j, "profit");
}

// ---------------------------------------------------------------- remix commissions

namespace {
const char* const kRemixKeys[] = {"id",        "artist",   "label",          "track_name",      "style",
                                  "orig_bpm",  "fee",      "streaming_pct",  "deadline",        "week_offered",
                                  "rep_bonus", "status",   "quality",        "streams_earned",  "from_catalog",
                                  "grade",     "feedback", "week_completed", "streaming_active"};
}  // namespace

void to_json(Json& j, const RemixOffer& o) {
  j = Json::object();
  j["id"] = o.id;
  j["artist"] = o.artist;
  j["label"] = o.label;
  j["track_name"] = o.track_name;
  j["style"] = o.style;
  j["orig_bpm"] = o.orig_bpm;
  j["fee"] = o.fee;
  j["streaming_pct"] = o.streaming_pct;
  j["deadline"] = o.deadline;
  j["week_offered"] = o.week_offered;
  j["rep_bonus"] = o.rep_bonus;
  j["status"] = o.status;
  j["quality"] = o.quality;
  j["streams_earned"] = o.streams_earned;
  j["from_catalog"] = o.from_catalog;
  if (o.grade) j["grade"] = *o.grade;
  if (o.feedback) j["feedback"] = *o.feedback;
  if (o.week_completed) j["week_completed"] = *o.week_completed;
  if (o.streaming_active) j["streaming_active"] = *o.streaming_active;
  if (o.extra.is_object())
    for (const auto& [k, v] : o.extra.items())
      if (!j.contains(k)) j[k] = v;
}

void from_json(const Json& j, RemixOffer& o) {
  o = RemixOffer{};
  o.id = jstr(j, "id");
  o.artist = jstr(j, "artist");
  o.label = jstr(j, "label");
  o.track_name = jstr(j, "track_name");
  o.style = jstr(j, "style");
  o.orig_bpm = jdouble(j, "orig_bpm");
  o.fee = jint(j, "fee");
  o.streaming_pct = static_cast<int>(std::clamp<int64_t>(jint(j, "streaming_pct", 15), 0, 100));
  o.deadline = static_cast<int>(jint(j, "deadline"));
  o.week_offered = static_cast<int>(jint(j, "week_offered"));
  o.rep_bonus = jdouble(j, "rep_bonus");
  o.status = jstr(j, "status", "open");
  o.quality = jdouble(j, "quality");
  o.streams_earned = jint(j, "streams_earned");
  o.from_catalog = jbool(j, "from_catalog");
  o.grade = opt_text(j, "grade");
  o.feedback = opt_text(j, "feedback");
  if (has_number(j, "week_completed")) o.week_completed = static_cast<int>(jint(j, "week_completed"));
  if (j.is_object())
    if (auto it = j.find("streaming_active"); it != j.end() && it->is_boolean()) o.streaming_active = it->get<bool>();
  if (j.is_object())
    for (const auto& [k, v] : j.items())
      if (std::find(std::begin(kRemixKeys), std::end(kRemixKeys), k) == std::end(kRemixKeys)) o.extra[k] = v;
}

void to_json(Json& j, const StreamingLine& l) {
  j = Json{{"type", l.type}, {"name", l.name}, {"streams", l.streams}, {"earned", l.earned}};
  if (l.pct) j["pct"] = *l.pct;
}

void from_json(const Json& j, StreamingLine& l) {
  l = StreamingLine{};
  l.type = jstr(j, "type");
  l.name = jstr(j, "name");
  l.streams = jint(j, "streams");
  l.earned = jdouble(j, "earned");
  if (has_number(j, "pct")) l.pct = jdouble(j, "pct");
}

// ---------------------------------------------------------------- press

void to_json(Json& j, const PressArticle& a) { j = Json{{"text", a.text}, {"type", a.type}, {"week", a.week}}; }

void from_json(const Json& j, PressArticle& a) {
  a = PressArticle{};
  a.text = jstr(j, "text");
  a.type = jstr(j, "type", "good");
  a.week = static_cast<int>(jint(j, "week"));
}

}  // namespace mv
