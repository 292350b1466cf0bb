// Writing a save: the document of a whole game and the file it goes into.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include "base/lang.h"
#include "base/text.h"
#include "data/player.h"
#include "systems/calendar.h"
#include "systems/charts.h"
#include "systems/game_state.h"
#include "systems/save/save_files.h"
#include "systems/save/save_internal.h"
#include "systems/stats.h"

namespace mv {

using namespace save_detail;

namespace {

template <class T>
Json opt_json(const std::optional<T>& v) {
  return v ? Json(*v) : Json();
}

// A free-form value of a career system: made writable, or `def` when absent.
Json safe_or(const std::optional<Json>& v, Json def) { return v ? safe(*v) : std::move(def); }

Json safe_list(const std::vector<Json>& list) {
  Json out = Json::array();
  for (const auto& v : list) out.push_back(safe(v, 1));
  return out;
}

Json set_list(const std::set<std::string>& s) { return Json(std::vector<std::string>(s.begin(), s.end())); }

// The newest `keep` entries of a list, oldest first.
Json newest(const Json& list, size_t keep) {
  Json out = Json::array();
  if (!list.is_array()) return out;
  const size_t from = list.size() > keep ? list.size() - keep : 0;
  for (size_t i = from; i < list.size(); ++i) out.push_back(safe(list[i], 1));
  return out;
}

Json track_to_save(const Track& t) {
  Json j = Json::object();
  j["title"] = t.title;
  j["genre"] = t.genre;
  j["quality"] = t.quality;
  j["owner"] = t.owner;
  j["week_created"] = t.week_created;
  j["streams"] = t.streams;
  j["released"] = t.released;
  j["release_week"] = opt_json(t.release_week);
  j["hype"] = t.hype;
  j["earned_total"] = t.earned_total;
  // What else the track carries, so that a loaded track plays on as before.
  j["weekly_streams"] = t.weekly_streams;
  j["label_own"] = t.label_own;
  if (t.label) j["label"] = *t.label;
  if (t.style) j["style"] = *t.style;
  if (t.key) j["key"] = *t.key;
  if (t.bpm) j["bpm"] = *t.bpm;
  if (t.energy) j["energy"] = *t.energy;
  if (t.went_viral) j["went_viral"] = *t.went_viral;
  return j;
}

Json chart_entry_to_save(const ChartEntry& e) {
  Json j = Json::object();
  j["title"] = e.title;
  j["artist"] = e.artist;
  j["genre"] = e.genre;
  j["hype"] = e.hype;
  j["owner"] = e.owner;
  j["owner_color"] = e.owner_color;
  j["release_year"] = e.release_year;
  j["week_released"] = e.week_released;
  j["chart_score"] = e.chart_score;
  j["is_player"] = e.is_player;
  // The key and the last move decide the next weekly scores; a promotion was paid for.
  j["camelot_key"] = e.camelot_key;
  j["prev_rank"] = e.prev_rank;
  j["hype_delta"] = e.hype_delta;
  j["promo_weeks"] = e.promo_weeks;
  return j;
}

Json player_to_save(const GameState& gs, const Player& p) {
  Json j = Json::object();
  j["name"] = p.name;
  j["color"] = p.color;
  j["is_human"] = p.is_human;
  j["ai_profile"] = opt_json(p.ai_profile);
  j["money"] = p.money;
  j["monthly_costs"] = p.monthly_costs;
  j["total_earned"] = p.total_earned;
  j["skill_djing"] = p.skill_djing;
  j["skill_production"] = p.skill_production;
  j["skill_networking"] = p.skill_networking;
  j["skill_social"] = p.skill_social;
  j["skill_business"] = p.skill_business;
  j["reputation"] = p.reputation;
  j["fans_local"] = p.fans_local;
  j["fans_social"] = p.fans_social;
  j["fans_streaming"] = p.fans_streaming;
  j["fans_festival"] = p.fans_festival;
  j["fans_hardcore"] = p.fans_hardcore();
  j["fans_regular"] = p.fans_regular();
  j["fans_casual"] = p.fans_casual();
  j["dj_equipment"] = p.dj_equipment;
  j["prod_equipment"] = p.prod_equipment;
  j["software"] = p.software;
  j["has_technics"] = p.has_technics;
  j["stage"] = p.stage;
  j["gigs_played"] = p.gigs_played;
  j["gigs_this_month"] = p.gigs_this_month;
  j["best_venue"] = opt_json(p.best_venue);

  const size_t cap = p.is_human ? HUMAN_LIBRARY_CAP : RIVAL_LIBRARY_CAP;
  const size_t head = std::min(cap, p.music_library.size());
  Json library = Json::array();
  for (size_t i = 0; i < head; ++i) library.push_back(clean_entry(p.music_library[i], false));
  j["music_library"] = std::move(library);

  j["has_agent"] = p.has_agent;
  j["agent_cut"] = p.agent_cut;
  j["pr_budget"] = p.pr_budget;
  j["burnout_risk"] = p.burnout_risk;
  j["is_burned_out"] = p.is_burned_out;
  j["burnout_weeks_left"] = p.burnout_weeks_left;
  j["weeks_played"] = p.weeks_played;
  j["week_plan"] = week_plan_to_json(p.week_plan);

  Json press = Json::array();
  const size_t press_from = p.press_mentions.size() > PRESS_KEPT ? p.press_mentions.size() - PRESS_KEPT : 0;
  for (size_t i = press_from; i < p.press_mentions.size(); ++i)
    press.push_back(press_mention_to_json(p.press_mentions[i]));
  j["press_mentions"] = std::move(press);

  j["booking_offers"] = safe_list(p.booking_offers);
  j["current_set"] = safe_or(p.current_set, Json::array());
  // One list under two names: older games read either.
  const Json loans = safe_or(p.loans, Json::array());
  j["active_loans"] = loans;
  j["loans"] = loans;
  j["pending_remixes"] = safe_list(p.pending_remixes);
  j["achievements"] = p.achievements ? set_list(*p.achievements) : Json::array();
  j["gig_history"] = p.gig_history ? newest(*p.gig_history, GIG_HISTORY_KEPT) : Json::array();
  j["career_path"] = safe_or(p.career_path, Json());
  j["network"] = p.network && p.network->is_object() ? safe(*p.network) : Json::object();
  j["skill_tree"] = Json{{"skill_path", opt_json(p.skill_path)}, {"skill_tree_unlocked", p.skill_tree_unlocked}};
  j["skill_points_earned"] = p.skill_points_earned.value_or(0);
  j["skill_points_spent"] = p.skill_points_spent.value_or(0);
  j["skill_point_log"] = safe_or(p.skill_point_log, Json::array());
  j["_prod_done_week"] = p.prod_done_week.value_or(-1);
  j["city_rep"] = p.city_rep ? p.city_rep->to_dict() : Json::object();
  j["finance_history"] = safe_or(p.finance_history, Json::array());
  j["planned_events"] = safe_list(p.planned_events);
  j["_locked_week_plan"] = p.locked_week_plan ? week_plan_to_json(*p.locked_week_plan) : Json();
  j["mixtapes"] = p.mixtapes ? clean_mixtapes(*p.mixtapes) : Json::array();

  // Applications go without their mixtape here; the mixtapes follow below.
  Json applications = Json::array();
  Json application_mixtapes = Json::array();
  if (p.resident_applications && p.resident_applications->is_array()) {
    for (const auto& app : *p.resident_applications) {
      if (app.is_object()) {
        Json copy = Json::object();
        for (auto it = app.begin(); it != app.end(); ++it)
          if (it.key() != "mixtape") copy[it.key()] = safe(it.value(), 2);
        applications.push_back(std::move(copy));
        const auto m = app.find("mixtape");
        application_mixtapes.push_back(m != app.end() && m->is_object() ? clean_mixtape(*m) : Json());
      } else {
        applications.push_back(safe(app, 1));
        application_mixtapes.push_back(Json());
      }
    }
  }
  j["resident_applications"] = applications;
  j["resident_contracts"] = safe_or(p.resident_contracts, Json::array());
  j["distributor"] = opt_json(p.distributor);
  j["merch_unlocked"] = p.merch_unlocked;
  j["merch_income_weekly"] = p.merch_income_weekly;
  j["merch_items"] = set_list(p.merch_items);
  j["home_city"] = p.home_city.value_or("berlin");
  j["second_homes"] = safe_or(p.second_homes, Json::array());
  j["label_demos"] = safe_or(p.label_demos, Json::array());
  j["remix_offers"] = safe_or(p.remix_offers, Json::array());
  j["active_remix"] = safe_or(p.active_remix, Json());
  j["completed_remixes"] = safe_or(p.completed_remixes, Json::array());
  j["travel_plan"] = safe_or(p.travel_plan, Json::array());
  j["current_city"] = p.current_city.value_or("berlin");
  j["city_history"] = p.city_history ? Json(*p.city_history) : Json::array({"berlin"});
  j["label_contract"] = p.label_contract && p.label_contract->is_object() ? safe(*p.label_contract) : Json();
  j["own_label"] = p.own_label && p.own_label->is_object() ? safe(*p.own_label) : Json();

  Json tracks = Json::array();
  for (const auto& t : p.tracks)
    if (t) tracks.push_back(track_to_save(*t));
  j["tracks"] = std::move(tracks);

  // ---- what the player owns, paid for or what steers later weeks, beyond the keys above
  Json more = Json::array();
  for (size_t i = head; i < p.music_library.size(); ++i) more.push_back(clean_entry(p.music_library[i], true));
  j["music_library_more"] = std::move(more);
  Json details = Json::array();
  for (size_t i = 0; i < head; ++i) {
    Json all = clean_entry(p.music_library[i], true);
    Json d = Json::object();
    for (const auto& k : DETAIL_FIELDS())
      if (all.contains(k)) d[k] = all[k];
    details.push_back(std::move(d));
  }
  j["music_library_details"] = std::move(details);
  j["resident_application_mixtapes"] = std::move(application_mixtapes);
  j["booking_sets"] = safe_or(p.booking_sets, Json());
  j["active_tour"] = safe_or(p.active_tour, Json());
  j["endgame_achieved"] = set_list(p.endgame_achieved);
  j["endgame_track_quality"] = opt_json(p.endgame_track_quality);
  j["endgame_gig_fee_bonus"] = opt_json(p.endgame_gig_fee_bonus);
  j["weekly_income_bonus"] = opt_json(p.weekly_income_bonus);
  j["blacklisted_venues"] = Json(p.blacklisted_venues);
  j["venue_blacklist"] = safe_or(p.venue_blacklist, Json());
  Json bad = Json::object();
  if (auto it = gs._bad_gig_count.find(p.name); it != gs._bad_gig_count.end())
    for (const auto& [venue, n] : it->second)
      if (n != 0) bad[venue] = n;
  j["bad_gig_counts"] = std::move(bad);
  j["stream_cut"] = p.stream_cut;
  j["stream_cut_weeks"] = p.stream_cut_weeks;
  j["booking_lock"] = p.booking_lock;
  j["booking_lock_weeks"] = p.booking_lock_weeks;
  j["equipment_wear"] = Json(p.equipment_wear);
  j["fan_plateau_weeks_left"] = p.fan_plateau_weeks_left;
  j["is_traveling"] = opt_json(p.is_traveling);
  return j;
}

// The file for a manual save: "<name>.json", else "<name>_HHMMSS.json", else with
// a running number, so that no earlier save is ever overwritten.
std::string free_manual_path(const std::string& dir, const std::string& name) {
  const std::string first = dir + "/" + name + ".json";
  if (!QFileInfo::exists(QString::fromStdString(first))) return first;
  const std::string stamped = name + "_" + local_time("%H%M%S");
  std::string path = dir + "/" + stamped + ".json";
  for (int n = 2; QFileInfo::exists(QString::fromStdString(path)); ++n)
    path = dir + "/" + stamped + "_" + std::to_string(n) + ".json";
  return path;
}

void remove_week_autosaves(const std::string& dir) {
  QDir d(QString::fromStdString(dir));
  const QStringList old = d.entryList({QStringLiteral("AUTOSAVE_W*.json")}, QDir::Files | QDir::CaseSensitive);
  for (const QString& f : old) d.remove(f);  // a failure is ignored
}

}  // namespace

Json build_save_document(const GameState& gs, const GameCalendar* calendar, const std::string& save_name) {
  Json doc = Json::object();
  doc["save_name"] = save_name;
  doc["save_date"] = local_iso_now();
  doc["current_week"] = gs.current_week;
  doc["current_year"] = gs.current_year();
  doc["current_player_idx"] = gs.current_player_idx;
  doc["win_condition"] = gs.win_condition;
  doc["difficulty"] = gs.difficulty;
  Json names = Json::array();
  for (const auto& p : gs.players) names.push_back(p->name);
  doc["player_names"] = std::move(names);
  Json players = Json::array();
  for (const auto& p : gs.players) players.push_back(player_to_save(gs, *p));
  doc["players"] = std::move(players);

  Json news = Json::array();
  const size_t news_from = gs.news_feed.size() > NEWS_KEPT ? gs.news_feed.size() - NEWS_KEPT : 0;
  for (size_t i = news_from; i < gs.news_feed.size(); ++i) news.push_back(gs.news_feed[i]);
  doc["news_feed"] = std::move(news);
  doc["calendar_entries"] = calendar ? calendar->entries_to_json() : Json::array();
  doc["stat_history"] = gs.stat_history;
  // A game without a chart system writes no chart, so it loads without one.
  if (gs.chart_system) {
    Json chart = Json::array();
    for (const auto& e : gs.chart_system->entries) chart.push_back(chart_entry_to_save(e));
    doc["chart_entries"] = std::move(chart);
  }
  return doc;
}

std::string save_game(const GameState& gs, const GameCalendar* calendar, const std::string& save_name) {
  ensure_save_dir();
  const std::string dir = SAVE_DIR();
  std::string name = save_name.empty() ? default_save_name() : save_name;
  std::string path;
  if (is_autosave_name(name)) {
    // The weekly autosave names the week just played, which picks its slot.
    name = autosave_slot_name(autosave_week(name).value_or(gs.current_week));
    remove_week_autosaves(dir);
    path = dir + "/" + name + ".json";
  } else {
    name = clean_save_name(name);
    path = free_manual_path(dir, name);
  }
  const Json doc = build_save_document(gs, calendar, name);
  std::string error;
  // Written beside the target and renamed over it: an interrupted save never
  // leaves a broken file where a good one was.
  if (!write_json_file(path, doc, {}, &error)) throw SaveError(t("save_err_write", {{"path", path}, {"error", error}}));
  return path;
}

void install_autosave() {
  set_autosave_writer([](GameState& gs, const std::string& name) { save_game(gs, nullptr, name); });
}

}  // namespace mv
