// Reading a save: the document is checked value by value while a fresh game
// state, its players and a calendar are built from it. Only values of the right
// type are taken (anything else keeps the default); a missing or mistyped
// required value ends the load with a message naming it.
#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cmath>
#include <iostream>
#include <set>
#include <string_view>
#include <vector>

#include "ai/rival.h"
#include "base/lang.h"
#include "base/text.h"
#include "data/player.h"
#include "systems/balance.h"
#include "systems/calendar.h"
#include "systems/charts.h"
#include "systems/game_state.h"
#include "systems/market.h"
#include "systems/network.h"
#include "systems/remix.h"
#include "systems/save/save_files.h"
#include "systems/save/save_internal.h"
#include "systems/stats.h"

namespace mv {

using namespace save_detail;

LoadedGame::LoadedGame() = default;
LoadedGame::LoadedGame(LoadedGame&&) noexcept = default;
LoadedGame& LoadedGame::operator=(LoadedGame&&) noexcept = default;
LoadedGame::~LoadedGame() = default;

namespace {

// Upper bound of week counters and other counts read from a file: far beyond any
// game, far below overflow.
constexpr int64_t MAX_COUNT = 100000000;
// Deepest nesting and largest map a save file may have; the game's own files stay
// below 20 levels and a few hundred entries per map (lists are not limited).
constexpr int MAX_FILE_DEPTH = 256;
constexpr int MAX_MAP_MEMBERS = 1000;

[[noreturn]] void missing(const std::string& where) { throw SaveError(t("save_err_missing", {{"key", where}})); }
[[noreturn]] void wrong_type(const std::string& where) { throw SaveError(t("save_err_wrong_type", {{"key", where}})); }

const Json* find(const Json& obj, const char* key) {
  if (!obj.is_object()) return nullptr;
  auto it = obj.find(key);
  return it == obj.end() ? nullptr : &*it;
}

// ---- required values

const Json& required(const Json& obj, const char* key, const std::string& where) {
  const Json* v = find(obj, key);
  if (!v) missing(where);
  return *v;
}
std::string required_str(const Json& obj, const char* key, const std::string& where) {
  const Json& v = required(obj, key, where);
  if (!v.is_string()) wrong_type(where);
  return v.get<std::string>();
}
double required_num(const Json& obj, const char* key, const std::string& where) {
  const Json& v = required(obj, key, where);
  if (!v.is_number()) wrong_type(where);
  const double x = v.get<double>();
  if (!std::isfinite(x)) wrong_type(where);
  return x;
}
int64_t required_int(const Json& obj, const char* key, const std::string& where, int64_t lo, int64_t hi) {
  const Json& v = required(obj, key, where);
  if (!v.is_number()) wrong_type(where);
  return clamp_int(obj, key, lo, lo, hi);
}
bool required_bool(const Json& obj, const char* key, const std::string& where) {
  const Json& v = required(obj, key, where);
  if (!v.is_boolean()) wrong_type(where);
  return v.get<bool>();
}

// ---- optional values: copied when present with the right type

void copy(const Json& obj, const char* key, double& out, double lo = -1e300, double hi = 1e300) {
  if (const Json* v = find(obj, key); v && v->is_number()) {
    const double x = v->get<double>();
    if (std::isfinite(x)) out = std::clamp(x, lo, hi);
  }
}
template <class Int>
void copy_int(const Json& obj, const char* key, Int& out, int64_t lo, int64_t hi) {
  out = static_cast<Int>(clamp_int(obj, key, static_cast<int64_t>(out), lo, hi));
}
void copy(const Json& obj, const char* key, bool& out) {
  if (const Json* v = find(obj, key); v && v->is_boolean()) out = v->get<bool>();
}
void copy(const Json& obj, const char* key, std::string& out) {
  if (const Json* v = find(obj, key); v && v->is_string()) out = v->get<std::string>();
}
// A text or null (none); other types keep the value.
void copy(const Json& obj, const char* key, std::optional<std::string>& out) {
  const Json* v = find(obj, key);
  if (!v) return;
  if (v->is_string())
    out = v->get<std::string>();
  else if (v->is_null())
    out.reset();
}
void copy_opt_num(const Json& obj, const char* key, std::optional<double>& out) {
  const Json* v = find(obj, key);
  if (!v) return;
  if (v->is_number() && std::isfinite(v->get<double>()))
    out = v->get<double>();
  else if (v->is_null())
    out.reset();
}
std::vector<std::string> string_list(const Json& v) {
  std::vector<std::string> out;
  if (v.is_array())
    for (const auto& e : v)
      if (e.is_string()) out.push_back(e.get<std::string>());
  return out;
}
// A list of texts; a text of its own becomes a one-element list (an empty text none),
// as older games stored a single item there.
void copy_list(const Json& obj, const char* key, std::vector<std::string>& out, bool text_to_list = false) {
  const Json* v = find(obj, key);
  if (!v) return;
  if (v->is_array())
    out = string_list(*v);
  else if (text_to_list && v->is_string())
    out = v->get_ref<const std::string&>().empty() ? std::vector<std::string>{}
                                                   : std::vector<std::string>{v->get<std::string>()};
}
std::set<std::string> string_set(const Json* v) {
  std::set<std::string> out;
  if (v && v->is_array())
    for (const auto& e : *v)
      if (e.is_string()) out.insert(e.get<std::string>());
  return out;
}
// A list of maps, each made safe; anything that is not a map is left out.
std::vector<Json> map_list(const Json* v) {
  std::vector<Json> out;
  if (v && v->is_array())
    for (const auto& e : *v)
      if (e.is_object()) out.push_back(safe(e, 1));
  return out;
}
// A list made safe, or `def` when the value is missing or not a list.
Json list_or(const Json& obj, const char* key, Json def) {
  const Json* v = find(obj, key);
  return v && v->is_array() ? safe(*v) : std::move(def);
}
// A present value made safe (null included).
void copy_free(const Json& obj, const char* key, std::optional<Json>& out) {
  if (const Json* v = find(obj, key)) out = safe(*v);
}

WeekPlan read_week_plan(const Json& v) {
  WeekPlan p = week_plan_from_json(v);
  for (int* h : {&p.djing, &p.production, &p.networking, &p.social, &p.business, &p.rest}) *h = std::clamp(*h, 0, 168);
  return p;
}

// ---- records

void read_library(const Json& pj, Player& p) {
  if (const Json* lib = find(pj, "music_library"); lib && lib->is_array()) {
    p.music_library.reserve(lib->size());
    for (const auto& e : *lib)
      if (e.is_object()) p.music_library.push_back(library_entry_from_json(clean_record(e, false)));
  }
  if (const Json* details = find(pj, "music_library_details"); details && details->is_array()) {
    const size_t n = std::min(details->size(), p.music_library.size());
    for (size_t i = 0; i < n; ++i) {
      const Json d = clean_record((*details)[i], true);
      Json merged = library_entry_to_json(p.music_library[i]);
      bool any = false;
      for (const auto& k : DETAIL_FIELDS())
        if (d.contains(k)) {
          merged[k] = d[k];
          any = true;
        }
      if (any) p.music_library[i] = library_entry_from_json(std::move(merged));
    }
  }
  if (const Json* more = find(pj, "music_library_more"); more && more->is_array()) {
    p.music_library.reserve(p.music_library.size() + more->size());
    for (const auto& e : *more)
      if (e.is_object()) p.music_library.push_back(library_entry_from_json(clean_record(e, true)));
  }
  for (auto& e : p.music_library) repair_library_entry(e);
}

std::unique_ptr<Track> read_track(const Json& tj, const std::string& where) {
  if (!tj.is_object()) wrong_type(where);
  auto t = std::make_unique<Track>(
      required_str(tj, "title", where + ".title"), required_str(tj, "genre", where + ".genre"),
      required_num(tj, "quality", where + ".quality"), required_str(tj, "owner", where + ".owner"),
      static_cast<int>(required_int(tj, "week_created", where + ".week_created", -MAX_COUNT, MAX_COUNT)));
  t->streams = 0;
  copy_int(tj, "streams", t->streams, 0, INT64_MAX / 4);
  copy(tj, "released", t->released);
  if (const Json* rw = find(tj, "release_week"); rw && rw->is_number())
    t->release_week = static_cast<int>(clamp_int(tj, "release_week", 0, -MAX_COUNT, MAX_COUNT));
  t->hype = 0.5;
  copy(tj, "hype", t->hype, 0.0, 1.0);
  copy(tj, "earned_total", t->earned_total);
  copy_int(tj, "weekly_streams", t->weekly_streams, 0, INT64_MAX / 4);
  copy(tj, "label_own", t->label_own);
  copy(tj, "label", t->label);
  copy(tj, "style", t->style);
  copy(tj, "key", t->key);
  copy_opt_num(tj, "bpm", t->bpm);
  copy_opt_num(tj, "energy", t->energy);
  if (const Json* v = find(tj, "went_viral"); v && v->is_boolean()) t->went_viral = v->get<bool>();
  return t;
}

// A network saved in the old short form (name, role, relationship, unlocked only).
bool is_short_network(const Json& npcs) {
  for (const auto& c : npcs)
    if (c.is_object() && (c.contains("city") || c.contains("genre") || c.contains("reputation"))) return false;
  return true;
}

void read_network(const Json& pj, Player& p) {
  const Json* net = find(pj, "network");
  if (!net || !net->is_object()) return;
  const Json* npcs = find(*net, "npcs");
  if (!npcs || !npcs->is_array() || npcs->empty()) return;
  if (!is_short_network(*npcs)) {
    p.network = safe(*net);
    return;
  }
  // A fresh pool, with the saved standing carried over to contacts of the same name.
  init_network_for_player(p);
  if (!p.network || !p.network->is_object() || !p.network->contains("npcs")) {
    p.network = safe(*net);  // no pool could be made: keep what was saved
    return;
  }
  Json& pool = (*p.network)["npcs"];
  if (!pool.is_array()) return;
  for (const auto& saved : *npcs) {
    const std::string name = jstr(saved, "name");
    for (auto& c : pool) {
      if (!c.is_object() || jstr(c, "name") != name) continue;
      c["relationship"] = jint(saved, "relationship", 0);
      c["unlocked"] = jbool(saved, "unlocked", false);
    }
  }
}

std::unique_ptr<Player> read_player(const Json& pj, const std::string& where, GameState& gs) {
  if (!pj.is_object()) wrong_type(where);
  std::optional<std::string> ai_profile;
  if (const Json* v = find(pj, "ai_profile"); v && v->is_string()) ai_profile = v->get<std::string>();
  auto pp =
      std::make_unique<Player>(required_str(pj, "name", where + ".name"), required_str(pj, "color", where + ".color"),
                               required_bool(pj, "is_human", where + ".is_human"), ai_profile);
  Player& p = *pp;

  copy(pj, "money", p.money);
  copy(pj, "monthly_costs", p.monthly_costs);
  copy(pj, "total_earned", p.total_earned);
  copy(pj, "skill_djing", p.skill_djing, 0, 100);
  copy(pj, "skill_production", p.skill_production, 0, 100);
  copy(pj, "skill_networking", p.skill_networking, 0, 100);
  copy(pj, "skill_social", p.skill_social, 0, 100);
  copy(pj, "skill_business", p.skill_business, 0, 100);
  copy(pj, "reputation", p.reputation, 0, 100);
  constexpr int64_t MAX_FANS = INT64_MAX / 8;
  copy_int(pj, "fans_local", p.fans_local, 0, MAX_FANS);
  copy_int(pj, "fans_social", p.fans_social, 0, MAX_FANS);
  copy_int(pj, "fans_streaming", p.fans_streaming, 0, MAX_FANS);
  copy_int(pj, "fans_festival", p.fans_festival, 0, MAX_FANS);
  copy(pj, "dj_equipment", p.dj_equipment);
  copy_list(pj, "prod_equipment", p.prod_equipment, true);
  copy_list(pj, "software", p.software, true);
  copy(pj, "has_technics", p.has_technics);
  copy_int(pj, "stage", p.stage, 0, static_cast<int64_t>(STAGES().size()) - 1);
  copy_int(pj, "gigs_played", p.gigs_played, 0, MAX_COUNT);
  copy_int(pj, "gigs_this_month", p.gigs_this_month, 0, MAX_COUNT);
  copy(pj, "best_venue", p.best_venue);
  copy(pj, "has_agent", p.has_agent);
  copy(pj, "agent_cut", p.agent_cut, 0, 1);
  copy(pj, "pr_budget", p.pr_budget);
  copy_int(pj, "burnout_risk", p.burnout_risk, 0, 100);
  copy(pj, "is_burned_out", p.is_burned_out);
  copy_int(pj, "burnout_weeks_left", p.burnout_weeks_left, 0, MAX_COUNT);
  copy_int(pj, "weeks_played", p.weeks_played, 0, MAX_COUNT);
  if (const Json* v = find(pj, "week_plan"); v && v->is_object()) p.week_plan = read_week_plan(*v);
  if (const Json* v = find(pj, "press_mentions"); v && v->is_array()) {
    for (const auto& m : *v)
      if (m.is_object()) p.press_mentions.push_back(press_mention_from_json(m));
    if (p.press_mentions.size() > 20) p.press_mentions.erase(p.press_mentions.begin(), p.press_mentions.end() - 20);
  }
  if (const Json* v = find(pj, "booking_offers")) p.booking_offers = map_list(v);
  copy_free(pj, "current_set", p.current_set);
  if (const Json* v = find(pj, "pending_remixes")) p.pending_remixes = map_list(v);
  copy_free(pj, "gig_history", p.gig_history);
  copy_free(pj, "career_path", p.career_path);

  // Own label, then label contract: career records restored as saved.
  if (const Json* v = find(pj, "own_label"); v && v->is_object() && !v->empty()) p.own_label = safe(*v);
  if (const Json* v = find(pj, "label_contract"); v && v->is_object()) p.label_contract = safe(*v);

  // Remix fields: attached, then the saved ones laid over them.
  init_remix_system(p);
  p.remix_offers = list_or(pj, "remix_offers", Json::array());
  if (const Json* v = find(pj, "active_remix"))
    p.active_remix = safe(*v);
  else if (!p.active_remix)
    p.active_remix = Json();
  p.completed_remixes = list_or(pj, "completed_remixes", Json::array());

  read_library(pj, p);

  const Json* mixtapes = find(pj, "mixtapes");
  p.mixtapes = mixtapes ? clean_mixtapes(*mixtapes) : Json::array();
  p.resident_applications = list_or(pj, "resident_applications", Json::array());
  if (const Json* v = find(pj, "resident_application_mixtapes"); v && v->is_array()) {
    Json& apps = *p.resident_applications;
    for (size_t i = 0; i < std::min(apps.size(), v->size()); ++i)
      if (apps[i].is_object() && (*v)[i].is_object()) apps[i]["mixtape"] = clean_mixtape((*v)[i]);
  }
  p.resident_contracts = list_or(pj, "resident_contracts", Json::array());
  p.merch_unlocked = false;
  copy(pj, "merch_unlocked", p.merch_unlocked);
  p.merch_income_weekly = 0.0;
  copy(pj, "merch_income_weekly", p.merch_income_weekly);
  p.merch_items = string_set(find(pj, "merch_items"));

  // Fan segments: saved counts, else derived from the restored fan channels.
  const double total = static_cast<double>(p.total_fans());
  p.set_fans_hardcore(
      static_cast<double>(clamp_int(pj, "fans_hardcore", std::max<int64_t>(10, whole(total * 0.05)), 0, MAX_FANS)));
  p.set_fans_regular(
      static_cast<double>(clamp_int(pj, "fans_regular", std::max<int64_t>(30, whole(total * 0.3)), 0, MAX_FANS)));
  p.set_fans_casual(static_cast<double>(clamp_int(
      pj, "fans_casual", std::max<int64_t>(0, p.total_fans() - p.fans_hardcore() - p.fans_regular()), 0, MAX_FANS)));

  // City reputation, network, skill tree and skill points.
  if (const Json* v = find(pj, "city_rep"); v && v->is_object() && !v->empty()) {
    if (!p.city_rep) p.city_rep = CityReputation{};
    p.city_rep->from_dict(*v);
  }
  read_network(pj, p);
  if (const Json* tree = find(pj, "skill_tree"); tree && tree->is_object()) {
    if (const Json* sp = find(*tree, "skill_path"); sp && sp->is_string() && !sp->get_ref<const std::string&>().empty())
      p.skill_path = sp->get<std::string>();
    if (const Json* un = find(*tree, "skill_tree_unlocked"); un && !un->is_null())
      p.skill_tree_unlocked = string_list(*un);
  }
  p.skill_points_earned = static_cast<int>(clamp_int(pj, "skill_points_earned", 0, 0, MAX_COUNT));
  p.skill_points_spent = static_cast<int>(clamp_int(pj, "skill_points_spent", 0, 0, MAX_COUNT));
  p.skill_point_log = list_or(pj, "skill_point_log", Json::array());
  if (find(pj, "_prod_done_week")) {
    int week = -1;
    copy_int(pj, "_prod_done_week", week, -1, MAX_COUNT);
    p.prod_done_week = week;
  }

  // Finance history, own events, loans, the frozen plan and a collapse's plan.
  p.finance_history = list_or(pj, "finance_history", Json::array());
  p.planned_events = map_list(find(pj, "planned_events"));
  {
    const Json* active = find(pj, "active_loans");
    const Json* loans = find(pj, "loans");
    if (active || loans) {
      Json list = loans && loans->is_array() ? safe(*loans) : Json::array();
      if (list.empty() && active && active->is_array() && !active->empty()) list = safe(*active);
      p.loans = std::move(list);
    }
  }
  if (const Json* v = find(pj, "_locked_week_plan"); v && v->is_object() && !v->empty())
    p.locked_week_plan = read_week_plan(*v);
  if (p.is_burned_out) p.week_plan = WeekPlan{0, 0, 0, 0, 0, 60};

  p.achievements = string_set(find(pj, "achievements"));
  copy(pj, "distributor", p.distributor);
  if (const Json* v = find(pj, "home_city"); v && v->is_string()) p.home_city = v->get<std::string>();
  copy_free(pj, "second_homes", p.second_homes);
  copy_free(pj, "label_demos", p.label_demos);
  copy_free(pj, "travel_plan", p.travel_plan);
  if (const Json* v = find(pj, "current_city"); v && v->is_string()) p.current_city = v->get<std::string>();
  if (const Json* v = find(pj, "city_history"); v && v->is_array()) p.city_history = string_list(*v);

  if (const Json* v = find(pj, "tracks")) {
    if (!v->is_array()) wrong_type(where + ".tracks");
    for (size_t i = 0; i < v->size(); ++i)
      p.tracks.push_back(read_track((*v)[i], where + ".tracks[" + std::to_string(i) + "]"));
  }

  // ---- the rest of what the player owns and what steers later weeks
  if (const Json* v = find(pj, "booking_sets"); v && !v->is_null()) p.booking_sets = safe(*v);
  if (const Json* v = find(pj, "active_tour"); v && v->is_object()) p.active_tour = safe(*v);
  p.endgame_achieved = string_set(find(pj, "endgame_achieved"));
  copy_opt_num(pj, "endgame_track_quality", p.endgame_track_quality);
  copy_opt_num(pj, "endgame_gig_fee_bonus", p.endgame_gig_fee_bonus);
  copy_opt_num(pj, "weekly_income_bonus", p.weekly_income_bonus);
  if (const Json* v = find(pj, "blacklisted_venues"); v && v->is_object())
    for (auto it = v->begin(); it != v->end(); ++it)
      if (it.value().is_number())
        p.blacklisted_venues[it.key()] = static_cast<int>(clamp_value(it.value(), 0, 0, MAX_COUNT));
  if (const Json* v = find(pj, "venue_blacklist"); v && !v->is_null()) p.venue_blacklist = safe(*v);
  if (const Json* v = find(pj, "bad_gig_counts"); v && v->is_object())
    for (auto it = v->begin(); it != v->end(); ++it)
      if (it.value().is_number())
        gs._bad_gig_count[p.name][it.key()] = static_cast<int>(clamp_value(it.value(), 0, 0, MAX_COUNT));
  copy(pj, "stream_cut", p.stream_cut, 0, 1);
  copy_int(pj, "stream_cut_weeks", p.stream_cut_weeks, 0, MAX_COUNT);
  copy(pj, "booking_lock", p.booking_lock);
  copy_int(pj, "booking_lock_weeks", p.booking_lock_weeks, 0, MAX_COUNT);
  if (const Json* v = find(pj, "equipment_wear"); v && v->is_object())
    for (auto it = v->begin(); it != v->end(); ++it)
      if (it.value().is_number() && std::isfinite(it.value().get<double>()))
        p.equipment_wear[it.key()] = std::clamp(it.value().get<double>(), 0.0, 1.0);
  copy_int(pj, "fan_plateau_weeks_left", p.fan_plateau_weeks_left, 0, MAX_COUNT);
  if (const Json* v = find(pj, "is_traveling"); v && v->is_boolean()) p.is_traveling = v->get<bool>();
  return pp;
}

void read_chart(const Json& doc, GameState& gs) {
  const Json* entries = find(doc, "chart_entries");
  if (!entries) return;
  gs.chart_system = std::make_unique<ChartSystem>();
  gs.chart_system->library_loaded = true;  // the catalog is not read again
  try {
    if (!entries->is_array()) throw SaveError(t("save_err_wrong_type", {{"key", "chart_entries"}}));
    for (const auto& ej : *entries) {
      if (!ej.is_object()) continue;
      ChartEntry e = ej.get<ChartEntry>();
      copy(ej, "camelot_key", e.camelot_key);
      copy_int(ej, "prev_rank", e.prev_rank, 0, MAX_COUNT);
      copy(ej, "hype_delta", e.hype_delta, -1, 1);
      copy_int(ej, "promo_weeks", e.promo_weeks, 0, MAX_COUNT);
      gs.chart_system->entries.push_back(std::move(e));
    }
  } catch (const std::exception& e) {
    std::cout << "[Savegame] Chart-Restore: " << e.what() << std::endl;
  }
}

std::unique_ptr<GameCalendar> read_calendar(const Json& doc, int game_year) {
  Json entries = Json::array();
  if (const Json* v = find(doc, "calendar_entries"); v && !v->is_null()) {
    if (!v->is_array()) wrong_type("calendar_entries");
    for (size_t i = 0; i < v->size(); ++i) {
      const Json& e = (*v)[i];
      const std::string where = "calendar_entries[" + std::to_string(i) + "]";
      if (!e.is_object()) wrong_type(where);
      Json clean = Json::object();
      clean["week"] = required_int(e, "week", where + ".week", -MAX_COUNT, MAX_COUNT);
      clean["type"] = required_str(e, "type", where + ".type");
      clean["title"] = required_str(e, "title", where + ".title");
      clean["desc"] = jstr(e, "desc");
      if (const Json* c = find(e, "color"); c && c->is_string()) clean["color"] = *c;
      const Json& data = jobj(e, "data");
      clean["data"] = safe(data, 2);
      entries.push_back(std::move(clean));
    }
  }
  return std::make_unique<GameCalendar>(GameCalendar::from_saved(entries, game_year));
}

// Whether a file is shaped like no save could be: nested deeper than
// MAX_FILE_DEPTH, or with a map of more than MAX_MAP_MEMBERS entries. The document
// parser copies values recursively while it grows a map, and looks each new key
// up among all before it, so such a file would exhaust the stack or take hours
// before a single value could be checked; it is refused before it is parsed.
bool outside_save_shape(std::string_view text) {
  JsonLimits limits;
  limits.max_bytes = JsonLimits::kNoLimit;
  limits.max_depth = MAX_FILE_DEPTH;
  limits.max_object_members = MAX_MAP_MEMBERS;
  limits.max_array_items = JsonLimits::kNoLimit;
  return !json_within_limits(text, limits);
}

}  // namespace

LoadedGame load_game_document(const Json& doc, const LoadProgress& progress) {
  auto report = [&](int pct, const std::string& text) {
    if (progress) progress(pct, text);
  };
  try {
    if (!doc.is_object()) throw SaveError(t("save_err_not_save"));
    LoadedGame out;
    out.state = std::make_unique<GameState>();
    GameState& gs = *out.state;
    gs.current_week = static_cast<int>(required_int(doc, "current_week", "current_week", 1, MAX_COUNT));
    copy_int(doc, "current_player_idx", gs.current_player_idx, 0, MAX_COUNT);
    copy(doc, "win_condition", gs.win_condition);
    copy(doc, "difficulty", gs.difficulty);
    if (const Json* v = find(doc, "news_feed"); v && v->is_array()) {
      for (const auto& e : *v)
        if (e.is_object()) gs.news_feed.push_back(safe(e).get<NewsEntry>());
      if (gs.news_feed.size() > NEWS_FEED_MAX)
        gs.news_feed.erase(gs.news_feed.begin(), gs.news_feed.end() - static_cast<long>(NEWS_FEED_MAX));
    }
    if (const Json* v = find(doc, "stat_history"); v && v->is_array()) {
      for (const auto& e : *v)
        if (e.is_object()) gs.stat_history.push_back(e.get<StatSnapshot>());
      if (gs.stat_history.size() > STAT_HISTORY_MAX)
        gs.stat_history.erase(gs.stat_history.begin(), gs.stat_history.end() - static_cast<long>(STAT_HISTORY_MAX));
    }
    const Json& players = required(doc, "players", "players");
    if (!players.is_array()) wrong_type("players");
    if (players.empty()) throw SaveError(t("save_err_no_players"));

    report(20, t("loading_charts"));
    read_chart(doc, gs);
    gs.phase = "playing";

    report(35, t("loading_market"));

    const size_t n = players.size();
    for (size_t i = 0; i < n; ++i) {
      const Json& pj = players[i];
      report(45 + static_cast<int>(static_cast<double>(i) / static_cast<double>(std::max<size_t>(1, n)) * 40),
             t("loading_player_data", {{"name", jstr(pj, "name", "?")}}));
      gs.players.push_back(read_player(pj, "players[" + std::to_string(i) + "]", gs));
    }
    if (static_cast<size_t>(gs.current_player_idx) >= gs.players.size()) gs.current_player_idx = 0;

    report(90, t("loading_calendar"));
    out.calendar = read_calendar(doc, gs.current_year());

    // The file has been read in full: only now does the load touch anything
    // outside the new objects (the process-wide balance and current market).
    apply_difficulty_values(gs.difficulty);
    gs.market = reset_market();
    const DifficultyProfile& profile = difficulty_profile(gs.difficulty);
    for (const auto& p : gs.players) {
      gs._week_start_stage[p->name] = p->stage;
      // The label of the game's difficulty, as a new game gives it to the human.
      if (p->is_human) {
        p->rt.difficulty = profile.id;
        p->rt.difficulty_label = profile.label_name;
      }
      if (!p->is_human && p->ai_profile) gs.ai_controllers[p->name] = std::make_unique<AIPlayer>(*p, *p->ai_profile);
    }
    report(100, t("loading_done"));
    return out;
  } catch (const SaveError&) {
    throw;
  } catch (const std::exception& e) {
    throw SaveError(t("save_err_broken", {{"error", e.what()}}));
  }
}

LoadedGame load_game(const std::string& path, const LoadProgress& progress) {
  if (progress) progress(5, t("loading_save_file"));
  Json doc;
  {
    // Parsed straight from the bytes read, without a second copy of the file.
    QFile file(QString::fromStdString(path));
    if (!QFileInfo(file).isFile() || !file.open(QIODevice::ReadOnly))
      throw SaveError(t("save_err_read", {{"path", path}}));
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) throw SaveError(t("save_err_read", {{"path", path}}));
    const std::string_view text(bytes.constData(), static_cast<size_t>(bytes.size()));
    if (outside_save_shape(text)) throw SaveError(t("save_err_shape", {{"path", path}}));
    try {
      doc = Json::parse(text.begin(), text.end());
    } catch (const std::exception& e) {
      throw SaveError(t("save_err_parse", {{"path", path}, {"error", e.what()}}));
    }
  }
  return load_game_document(doc, progress);
}

std::optional<LoadedGame> try_load_game(const std::string& path, const LoadProgress& progress, std::string* error) {
  try {
    return load_game(path, progress);
  } catch (const std::exception& e) {
    if (error) *error = e.what();
    return std::nullopt;
  }
}

}  // namespace mv
