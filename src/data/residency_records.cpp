#include "data/residency_records.h"

#include <algorithm>
#include <initializer_list>

namespace mv {

namespace {

void keep_unknown(const Json& j, std::initializer_list<const char*> known, Json& extra) {
  extra = Json::object();
  if (!j.is_object()) return;
  for (auto it = j.begin(); it != j.end(); ++it)
    if (std::none_of(known.begin(), known.end(), [&](const char* k) { return it.key() == k; }))
      extra[it.key()] = it.value();
}

void write_unknown(Json& j, const Json& extra) {
  if (!extra.is_object()) return;
  for (auto it = extra.begin(); it != extra.end(); ++it)
    if (!j.contains(it.key())) j[it.key()] = it.value();
}

std::optional<int> opt_week(const Json& j, const char* key) {
  if (!j.is_object()) return std::nullopt;
  const auto it = j.find(key);
  if (it == j.end() || !it->is_number()) return std::nullopt;
  return static_cast<int>(jint(j, key));
}

std::vector<std::string> text_list(const Json& j, const char* key) {
  std::vector<std::string> out;
  for (const Json& v : jarr(j, key))
    if (v.is_string()) out.push_back(v.get<std::string>());
  return out;
}

}  // namespace

// ---------------------------------------------------------------- MixtapeResult

int MixtapeResult::detail(const std::string& name) const {
  for (const auto& [k, v] : details)
    if (k == name) return v;
  return 0;
}

void to_json(Json& j, const MixtapeResult& r) {
  j = Json::object();
  j["score"] = r.score;
  j["grade"] = r.grade;
  Json details = Json::object();
  for (const auto& [k, v] : r.details) details[k] = v;
  j["details"] = std::move(details);
  if (r.error) {
    j["error"] = *r.error;
  } else {
    j["avg_bpm"] = r.avg_bpm;
    j["avg_energy"] = r.avg_energy;
    j["dominant_style"] = r.dominant_style;
  }
  write_unknown(j, r.extra);
}

void from_json(const Json& j, MixtapeResult& r) {
  r = MixtapeResult{};
  r.score = static_cast<int>(std::clamp<int64_t>(jint(j, "score"), 0, 100));
  r.grade = jstr(j, "grade", "F");
  const Json& details = jobj(j, "details");
  for (auto it = details.begin(); it != details.end(); ++it)
    if (it->is_number()) r.details.emplace_back(it.key(), static_cast<int>(it->get<double>()));
  r.avg_bpm = jdouble(j, "avg_bpm");
  r.avg_energy = jdouble(j, "avg_energy");
  r.dominant_style = jstr(j, "dominant_style");
  if (j.is_object() && j.contains("error") && j["error"].is_string()) r.error = j["error"].get<std::string>();
  keep_unknown(j, {"score", "grade", "details", "avg_bpm", "avg_energy", "dominant_style", "error"}, r.extra);
}

// ---------------------------------------------------------------- SavedMixtape

void to_json(Json& j, const SavedMixtape& m) {
  j = Json::object();
  j["name"] = m.name;
  Json list = Json::array();
  for (const LibraryEntry& e : m.tracklist) list.push_back(library_entry_to_json(e));
  j["tracklist"] = std::move(list);
  j["quality"] = Json(m.quality);
  j["week"] = m.week;
  write_unknown(j, m.extra);
}

void from_json(const Json& j, SavedMixtape& m) {
  m = SavedMixtape{};
  m.name = jstr(j, "name");
  for (const Json& e : jarr(j, "tracklist"))
    if (e.is_object()) m.tracklist.push_back(library_entry_from_json(e));
  m.quality = jobj(j, "quality").get<MixtapeResult>();
  m.week = static_cast<int>(jint(j, "week"));
  keep_unknown(j, {"name", "tracklist", "quality", "week"}, m.extra);
}

// ---------------------------------------------------------------- ResidentClub

void to_json(Json& j, const ResidentClub& c) {
  j = Json::object();
  j["club_id"] = c.club_id;
  j["club_name"] = c.club_name;
  j["min_stage"] = c.min_stage;
  j["min_rep"] = c.min_rep;
  j["base_fee"] = c.base_fee;
  j["max_fee"] = c.max_fee;
  j["personality"] = c.personality;
  j["prestige"] = c.prestige;
  if (!c.city.empty()) j["city"] = c.city;
  if (c.custom) {
    j["id"] = c.id;
    j["club_name_de"] = c.club_name_de;
    j["club_name_en"] = c.club_name_en;
    j["styles"] = c.styles;
    if (c.bpm_range) j["bpm_range"] = Json::array({c.bpm_range->first, c.bpm_range->second});
    j["_custom"] = true;
  }
  if (c.urgent) {
    j["urgent"] = true;
    j["urgent_text"] = c.urgent_text;
  }
  write_unknown(j, c.extra);
}

void from_json(const Json& j, ResidentClub& c) {
  c = ResidentClub{};
  c.club_id = jstr(j, "club_id");
  c.club_name = jstr(j, "club_name");
  c.min_stage = static_cast<int>(jint(j, "min_stage"));
  c.min_rep = jdouble(j, "min_rep");
  c.base_fee = jdouble(j, "base_fee");
  c.max_fee = jdouble(j, "max_fee");
  c.personality = jstr(j, "personality", "fair");
  c.prestige = static_cast<int>(jint(j, "prestige", 1));
  c.city = jstr(j, "city");
  c.id = jstr(j, "id");
  c.club_name_de = jstr(j, "club_name_de");
  c.club_name_en = jstr(j, "club_name_en");
  c.styles = text_list(j, "styles");
  const Json& range = jarr(j, "bpm_range");
  if (range.size() == 2 && range[0].is_number() && range[1].is_number())
    c.bpm_range = std::pair<int, int>{range[0].get<int>(), range[1].get<int>()};
  c.custom = jbool(j, "_custom");
  c.urgent = jbool(j, "urgent");
  c.urgent_text = jstr(j, "urgent_text");
  keep_unknown(
      j,
      {"club_id", "club_name", "min_stage", "min_rep", "base_fee", "max_fee", "personality", "prestige", "city", "id",
       "club_name_de", "club_name_en", "styles", "bpm_range", "_custom", "urgent", "urgent_text"},
      c.extra);
}

// ---------------------------------------------------------------- ResidentApplication

void to_json(Json& j, const ResidentApplication& a) {
  j = Json::object();
  j["club_id"] = a.club_id;
  j["club_name"] = a.club_name;
  j["club_data"] = Json(a.club_data);
  j["mixtape"] = a.mixtape ? Json(*a.mixtape) : Json();
  j["status"] = a.status;
  j["week_sent"] = a.week_sent ? Json(*a.week_sent) : Json();
  j["response_week"] = a.response_week ? Json(*a.response_week) : Json();
  if (a.invite_week) j["invite_week"] = *a.invite_week;
  if (a.probe_crowd) j["probe_crowd"] = *a.probe_crowd;
  if (a.probe_result) j["probe_result"] = *a.probe_result;
  write_unknown(j, a.extra);
}

void from_json(const Json& j, ResidentApplication& a) {
  a = ResidentApplication{};
  a.club_id = jstr(j, "club_id");
  a.club_name = jstr(j, "club_name");
  a.club_data = jobj(j, "club_data").get<ResidentClub>();
  if (const Json& m = jobj(j, "mixtape"); !m.empty()) a.mixtape = m.get<SavedMixtape>();
  a.status = jstr(j, "status", "open");
  a.week_sent = opt_week(j, "week_sent");
  a.response_week = opt_week(j, "response_week");
  a.invite_week = opt_week(j, "invite_week");
  if (j.is_object() && j.contains("probe_crowd") && j["probe_crowd"].is_number())
    a.probe_crowd = j["probe_crowd"].get<double>();
  if (j.is_object() && j.contains("probe_result") && j["probe_result"].is_string())
    a.probe_result = j["probe_result"].get<std::string>();
  keep_unknown(j,
               {"club_id", "club_name", "club_data", "mixtape", "status", "week_sent", "response_week", "invite_week",
                "probe_crowd", "probe_result"},
               a.extra);
}

// ---------------------------------------------------------------- ResidentContract

void to_json(Json& j, const ResidentContract& c) {
  j = Json{{"club_id", c.club_id}, {"club_name", c.club_name}, {"fee", c.fee}, {"since_week", c.since_week}};
  write_unknown(j, c.extra);
}

void from_json(const Json& j, ResidentContract& c) {
  c = ResidentContract{};
  c.club_id = jstr(j, "club_id");
  c.club_name = jstr(j, "club_name");
  if (c.club_name.empty()) c.club_name = jstr(j, "name");
  c.fee = std::max(0.0, jdouble(j, "fee"));
  c.since_week = static_cast<int>(jint(j, "since_week"));
  keep_unknown(j, {"club_id", "club_name", "fee", "since_week"}, c.extra);
}

}  // namespace mv
