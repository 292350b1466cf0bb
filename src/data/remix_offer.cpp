// The JSON form of a remix commission.
#include "data/remix_offer.h"

#include <algorithm>
#include <iterator>

namespace mv {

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
  o.grade = jopt_str(j, "grade");
  o.feedback = jopt_str(j, "feedback");
  if (jhas_number(j, "week_completed")) o.week_completed = static_cast<int>(jint(j, "week_completed"));
  if (j.is_object())
    if (auto it = j.find("streaming_active"); it != j.end() && it->is_boolean()) o.streaming_active = it->get<bool>();
  if (j.is_object())
    for (const auto& [k, v] : j.items())
      if (std::find(std::begin(kRemixKeys), std::end(kRemixKeys), k) == std::end(kRemixKeys)) o.extra[k] = v;
}

}  // namespace mv
