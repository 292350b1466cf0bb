// The saved fields of a player and of a produced track: one list each, walked by
// the save writer and by the reader. To save a new member, add it to PlayerState
// (or TrackState) and give it an entry here, at the place its key takes in the
// file; a member the save must not hold goes into unsaved_player_members().
#include <algorithm>
#include <cmath>
#include <string_view>

#include "base/text.h"
#include "data/library_entry_saved.h"
#include "data/player.h"
#include "data/set_records.h"
#include "systems/career/network.h"
#include "systems/career/skills.h"
#include "systems/game_state.h"
#include "systems/save/record_fields.h"
#include "systems/save/save_files.h"

namespace mv {
namespace save_detail {

namespace {

using P = Fields<Player, PlayerState>;
using T = Fields<Track, TrackState>;
using S = PlayerState;

// ---- the player's keys that need more than a plain copy

// The library: the first records in `music_library` (a human's 50, a rival's 150),
// their details (key, quality, kind) in `music_library_details`, every further
// record whole in `music_library_more`. The three keys are read back together
// when `music_library` is read, and every record is repaired afterwards.
size_t library_head(const Player& p) {
  return std::min(p.is_human ? HUMAN_LIBRARY_CAP : RIVAL_LIBRARY_CAP, p.music_library.size());
}

void write_library(const Player& p, const GameState&, Json& out) {
  Json library = Json::array();
  library.get_ref<Json::array_t&>().reserve(library_head(p));
  for (size_t i = 0, n = library_head(p); i < n; ++i) library.push_back(clean_entry(p.music_library[i], false));
  out["music_library"] = std::move(library);
}

void write_library_more(const Player& p, const GameState&, Json& out) {
  Json more = Json::array();
  more.get_ref<Json::array_t&>().reserve(p.music_library.size() - library_head(p));
  for (size_t i = library_head(p); i < p.music_library.size(); ++i)
    more.push_back(clean_entry(p.music_library[i], true));
  out["music_library_more"] = std::move(more);
}

void write_library_details(const Player& p, const GameState&, Json& out) {
  // Only the detail keys are taken from each record; they come out in the order
  // of DETAIL_FIELDS, whatever order the record holds them in.
  static const EntryKeyFilter detail_keys = [](std::string_view k) {
    const auto& keys = DETAIL_FIELDS();
    return std::find(keys.begin(), keys.end(), k) != keys.end();
  };
  Json details = Json::array();
  details.get_ref<Json::array_t&>().reserve(library_head(p));
  for (size_t i = 0, n = library_head(p); i < n; ++i) {
    const Json all = library_entry_to_json_kept(p.music_library[i], detail_keys);
    Json d = Json::object();
    for (const auto& k : DETAIL_FIELDS())
      if (all.contains(k)) d[k] = all[k];
    details.push_back(std::move(d));
  }
  out["music_library_details"] = std::move(details);
}

void read_library(const Json& pj, Player& p, ReadContext&) {
  if (const Json* lib = find_key(pj, "music_library"); lib && lib->is_array()) {
    p.music_library.reserve(lib->size());
    for (const auto& e : *lib)
      if (e.is_object()) p.music_library.push_back(saved_entry_from_json(e, false));
  }
  if (const Json* details = find_key(pj, "music_library_details"); details && details->is_array()) {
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
  if (const Json* more = find_key(pj, "music_library_more"); more && more->is_array()) {
    p.music_library.reserve(p.music_library.size() + more->size());
    for (const auto& e : *more)
      if (e.is_object()) p.music_library.push_back(saved_entry_from_json(e, true));
  }
  for (auto& e : p.music_library) repair_library_entry(e);
}

// The fan segments: stored or derived, read back through their setters; a missing
// segment is derived from the fan channels read before it.
SavedField<Player> segment(const char* key, int64_t (Player::*get)() const, void (Player::*set)(double),
                           int64_t (*derived)(const Player&)) {
  return {key,
          [key, get](const Player& p, const GameState&, Json& out) { out[key] = (p.*get)(); },
          [key, set, derived](const Json& pj, Player& p, ReadContext&) {
            (p.*set)(static_cast<double>(clamp_int(pj, key, derived(p), 0, MAX_FANS)));
          },
          {}};
}

// The plan; a collapsed player's plan is all rest, whatever the file holds.
void read_week_plan_of(const Json& pj, Player& p, ReadContext&) {
  if (const Json* v = find_key(pj, "week_plan"); v && v->is_object()) p.week_plan = read_week_plan(*v);
  if (p.is_burned_out) p.week_plan = WeekPlan{0, 0, 0, 0, 0, 60};
}

void write_press(const Player& p, const GameState&, Json& out) {
  Json press = Json::array();
  const size_t from = p.press_mentions.size() > PRESS_KEPT ? p.press_mentions.size() - PRESS_KEPT : 0;
  for (size_t i = from; i < p.press_mentions.size(); ++i) press.push_back(press_mention_to_json(p.press_mentions[i]));
  out["press_mentions"] = std::move(press);
}

void read_press(const Json& pj, Player& p, ReadContext&) {
  const Json* v = find_key(pj, "press_mentions");
  if (!v || !v->is_array()) return;
  for (const auto& m : *v)
    if (m.is_object()) p.press_mentions.push_back(press_mention_from_json(m));
  if (p.press_mentions.size() > 20) p.press_mentions.erase(p.press_mentions.begin(), p.press_mentions.end() - 20);
}

// The loans go under two names, one list: older games read either. On reading,
// `loans` wins unless it is empty and `active_loans` is not.
void read_loans(const Json& pj, Player& p, ReadContext&) {
  const Json* active = find_key(pj, "active_loans");
  const Json* loans = find_key(pj, "loans");
  const Json* list = loans && loans->is_array() ? loans : nullptr;
  if ((!list || list->empty()) && active && active->is_array() && !active->empty()) list = active;
  p.loans = records_from_save<LoanEntry>(list);
}

// The contact network is saved as {"npcs": the contacts' records}. Records that
// cannot be rebuilt (a contact without its role, city, genre or reputation) are
// left out. When none can be, as with the old short form (name, role,
// relationship and unlocked only), a fresh pool is made, and each saved contact's
// relationship and met state go to the pool's contacts of the same name.
void write_network(const Player& p, const GameState&, Json& out) {
  out["network"] = p.network ? Json{{"npcs", p.network->to_list()}} : Json::object();
}

void read_network(const Json& pj, Player& p, ReadContext&) {
  const Json* net = find_key(pj, "network");
  if (!net || !net->is_object()) return;
  const Json* npcs = find_key(*net, "npcs");
  if (!npcs || !npcs->is_array() || npcs->empty()) return;
  NetworkSystem rebuilt;
  rebuilt.from_list(*npcs);
  if (!rebuilt.npcs.empty()) {
    p.network = std::move(rebuilt);
    return;
  }
  p.network.reset();
  init_network_for_player(p);
  for (const auto& saved : *npcs) {
    if (!saved.is_object()) continue;
    const std::string name = jstr(saved, "name");
    for (NPC& c : p.network->npcs) {
      if (c.name != name) continue;
      c.relationship = static_cast<int>(std::clamp<int64_t>(jint(saved, "relationship", 0), -100, 100));
      c.unlocked = jbool(saved, "unlocked", false);
    }
  }
}

// The skill tree: path and unlocked skills nested under one key.
void read_skill_tree(const Json& pj, Player& p, ReadContext&) {
  const Json* tree = find_key(pj, "skill_tree");
  if (!tree || !tree->is_object()) return;
  if (const Json* sp = find_key(*tree, "skill_path");
      sp && sp->is_string() && !sp->get_ref<const std::string&>().empty())
    p.skill_path = sp->get<std::string>();
  if (const Json* un = find_key(*tree, "skill_tree_unlocked"); un && !un->is_null()) {
    // Each skill once, in the order unlocked.
    p.skill_tree_unlocked.clear();
    for (auto& id : string_list(*un))
      if (std::find(p.skill_tree_unlocked.begin(), p.skill_tree_unlocked.end(), id) == p.skill_tree_unlocked.end())
        p.skill_tree_unlocked.push_back(std::move(id));
  }
}

// The skill point log: texts only, the newest SKILL_POINT_LOG_MAX.
void read_skill_point_log(const Json& pj, Player& p, ReadContext&) {
  const Json* v = find_key(pj, "skill_point_log");
  p.skill_point_log = v && v->is_array() ? string_list(*v) : std::vector<std::string>{};
  auto& log = p.skill_point_log;
  if (log.size() > SKILL_POINT_LOG_MAX)
    log.erase(log.begin(), log.begin() + static_cast<long>(log.size() - SKILL_POINT_LOG_MAX));
}

// A count that is absent until its system first runs, saved as `def` meanwhile and
// always present after a load.
SavedField<Player> count_or(const char* key, std::optional<int> S::*m, int def) {
  return {key,
          [key, m](const Player& p, const GameState&, Json& out) { out[key] = (p.*m).value_or(0); },
          [key, m, def](const Json& pj, Player& p, ReadContext&) {
            p.*m = static_cast<int>(clamp_int(pj, key, def, 0, MAX_COUNT));
          },
          {member_offset(m)}};
}

// Residency applications are written without their mixtapes; the mixtapes follow
// in `resident_application_mixtapes`, one per application (null for none), and are
// put back into their applications when the applications are read. A mixtape is
// written in its saved form (clean_mixtape): name, week, quality and tracklist.
void write_applications(const Player& p, const GameState&, Json& out) {
  Json applications = Json::array();
  for (const ResidentApplication& app : p.resident_applications) {
    Json written = Json(app);
    Json copy = Json::object();
    for (auto it = written.begin(); it != written.end(); ++it)
      if (it.key() != "mixtape") copy[it.key()] = safe(it.value(), 2);
    applications.push_back(std::move(copy));
  }
  out["resident_applications"] = std::move(applications);
}

void write_application_mixtapes(const Player& p, const GameState&, Json& out) {
  Json mixtapes = Json::array();
  for (const ResidentApplication& app : p.resident_applications)
    mixtapes.push_back(app.mixtape ? clean_mixtape(Json(*app.mixtape)) : Json());
  out["resident_application_mixtapes"] = std::move(mixtapes);
}

void read_applications(const Json& pj, Player& p, ReadContext&) {
  p.resident_applications.clear();
  const Json* v = find_key(pj, "resident_applications");
  if (!v || !v->is_array()) return;
  const Json* tapes = find_key(pj, "resident_application_mixtapes");
  if (tapes && !tapes->is_array()) tapes = nullptr;
  // The mixtapes are matched by position in the file, entries that are no maps counted.
  for (size_t i = 0; i < v->size(); ++i) {
    const Json& entry = (*v)[i];
    if (!entry.is_object()) continue;
    Json app = safe(entry);
    app.erase("mixtape");
    if (tapes && i < tapes->size() && (*tapes)[i].is_object()) app["mixtape"] = clean_mixtape((*tapes)[i]);
    p.resident_applications.push_back(app.get<ResidentApplication>());
  }
}

// Mixtapes in their saved form (clean_mixtape).
void write_mixtapes(const Player& p, const GameState&, Json& out) {
  Json list = Json::array();
  for (const SavedMixtape& m : p.mixtapes) list.push_back(clean_mixtape(Json(m)));
  out["mixtapes"] = std::move(list);
}

void read_mixtapes(const Json& pj, Player& p, ReadContext&) {
  p.mixtapes.clear();
  const Json* v = find_key(pj, "mixtapes");
  if (!v || !v->is_array()) return;
  for (const Json& m : *v)
    if (m.is_object()) p.mixtapes.push_back(clean_mixtape(m).get<SavedMixtape>());
}

// The DJ sets: a map of booking key to the records of its set; null before the first
// set is stored.
void write_booking_sets(const Player& p, const GameState&, Json& out) {
  out["booking_sets"] = p.booking_sets ? safe(booking_sets_to_json(*p.booking_sets)) : Json();
}

void read_booking_sets(const Json& pj, Player& p, ReadContext&) {
  if (const Json* v = find_key(pj, "booking_sets"); v && !v->is_null())
    p.booking_sets = booking_sets_from_json(safe(*v));
}

// Venues barred after bad gigs: their ids; null before the first.
void write_venue_blacklist(const Player& p, const GameState&, Json& out) {
  out["venue_blacklist"] = p.venue_blacklist ? Json(*p.venue_blacklist) : Json();
}

void read_venue_blacklist(const Json& pj, Player& p, ReadContext&) {
  if (const Json* v = find_key(pj, "venue_blacklist"); v && v->is_array()) p.venue_blacklist = string_list(*v);
}

// Map members: venue bans (weeks) and gear wear (0-1).
void read_bans(const Json& pj, Player& p, ReadContext&) {
  if (const Json* v = find_key(pj, "blacklisted_venues"); v && v->is_object())
    for (auto it = v->begin(); it != v->end(); ++it)
      if (it.value().is_number())
        p.blacklisted_venues[it.key()] = static_cast<int>(clamp_value(it.value(), 0, 0, MAX_COUNT));
}

void read_wear(const Json& pj, Player& p, ReadContext&) {
  if (const Json* v = find_key(pj, "equipment_wear"); v && v->is_object())
    for (auto it = v->begin(); it != v->end(); ++it)
      if (it.value().is_number() && std::isfinite(it.value().get<double>()))
        p.equipment_wear[it.key()] = std::clamp(it.value().get<double>(), 0.0, 1.0);
}

// The BAD gigs in a row per venue live on the game state, keyed by the player's
// name; a save keeps them with the player (counts of 0 are left out).
void write_bad_gigs(const Player& p, const GameState& gs, Json& out) {
  Json bad = Json::object();
  if (auto it = gs._bad_gig_count.find(p.name); it != gs._bad_gig_count.end())
    for (const auto& [venue, n] : it->second)
      if (n != 0) bad[venue] = n;
  out["bad_gig_counts"] = std::move(bad);
}

void read_bad_gigs(const Json& pj, Player& p, ReadContext& c) {
  if (const Json* v = find_key(pj, "bad_gig_counts"); v && v->is_object())
    for (auto it = v->begin(); it != v->end(); ++it)
      if (it.value().is_number())
        c.gs._bad_gig_count[p.name][it.key()] = static_cast<int>(clamp_value(it.value(), 0, 0, MAX_COUNT));
}

void write_tracks(const Player& p, const GameState& gs, Json& out) {
  Json tracks = Json::array();
  for (const auto& t : p.tracks)
    if (t) tracks.push_back(track_to_save(*t, gs));
  out["tracks"] = std::move(tracks);
}

void read_tracks(const Json& pj, Player& p, ReadContext& c) {
  const Json* v = find_key(pj, "tracks");
  if (!v) return;
  if (!v->is_array()) wrong_type(c.where + ".tracks");
  for (size_t i = 0; i < v->size(); ++i)
    p.tracks.push_back(read_track((*v)[i], c.where + ".tracks[" + std::to_string(i) + "]", c.gs));
}

// An entry whose reading is done by its constructor or by the entry it belongs with.
// The rival controller's memory: a map on rivals, no key on the human.
SavedField<Player> rival_memory_field() {
  SavedField<Player> f = P::opt_record("ai_state", &S::rival_state);
  f.write = [](const Player& p, const GameState&, Json& out) {
    if (p.rival_state) out["ai_state"] = Json(*p.rival_state);
  };
  return f;
}

template <class Rec>
SavedField<Rec> written_only(SavedField<Rec> f) {
  f.read = nullptr;
  return f;
}

FieldList<Player> make_player_fields() {
  return {
      // Identity: read by the constructor (see read_player).
      written_only(P::text("name", &S::name)),
      written_only(P::text("color", &S::color)),
      written_only(P::flag("is_human", &S::is_human)),
      written_only(P::opt_text("ai_profile", &S::ai_profile)),
      P::number("money", &S::money),
      P::number("monthly_costs", &S::monthly_costs),
      P::number("total_earned", &S::total_earned),
      P::number("skill_djing", &S::skill_djing, 0, 100),
      P::number("skill_production", &S::skill_production, 0, 100),
      P::number("skill_networking", &S::skill_networking, 0, 100),
      P::number("skill_social", &S::skill_social, 0, 100),
      P::number("skill_business", &S::skill_business, 0, 100),
      P::number("reputation", &S::reputation, 0, 100),
      P::whole("fans_local", &S::fans_local, 0, MAX_FANS),
      P::whole("fans_social", &S::fans_social, 0, MAX_FANS),
      P::whole("fans_streaming", &S::fans_streaming, 0, MAX_FANS),
      P::whole("fans_festival", &S::fans_festival, 0, MAX_FANS),
      segment("fans_hardcore", &Player::fans_hardcore, &Player::set_fans_hardcore,
              [](const Player& p) { return std::max<int64_t>(10, whole(static_cast<double>(p.total_fans()) * 0.05)); }),
      segment("fans_regular", &Player::fans_regular, &Player::set_fans_regular,
              [](const Player& p) { return std::max<int64_t>(30, whole(static_cast<double>(p.total_fans()) * 0.3)); }),
      segment("fans_casual", &Player::fans_casual, &Player::set_fans_casual,
              [](const Player& p) {
                return std::max<int64_t>(0, sat_sub(sat_sub(p.total_fans(), p.fans_hardcore()), p.fans_regular()));
              }),
      P::text("dj_equipment", &S::dj_equipment),
      P::text_list("prod_equipment", &S::prod_equipment, true),
      P::text_list("software", &S::software, true),
      P::flag("has_technics", &S::has_technics),
      P::whole("stage", &S::stage, 0, static_cast<int64_t>(STAGES().size()) - 1),
      P::whole("gigs_played", &S::gigs_played, 0, MAX_COUNT),
      P::whole("gigs_this_month", &S::gigs_this_month, 0, MAX_COUNT),
      P::opt_text("best_venue", &S::best_venue),
      {"music_library", write_library, read_library, {member_offset(&S::music_library)}},
      P::flag("has_agent", &S::has_agent),
      P::number("agent_cut", &S::agent_cut, 0, 1),
      P::number("pr_budget", &S::pr_budget),
      P::whole("burnout_risk", &S::burnout_risk, 0, 100),
      P::flag("is_burned_out", &S::is_burned_out),
      P::whole("burnout_weeks_left", &S::burnout_weeks_left, 0, MAX_COUNT),
      P::whole("weeks_played", &S::weeks_played, 0, MAX_COUNT),
      {"week_plan",
       [](const Player& p, const GameState&, Json& out) { out["week_plan"] = week_plan_to_json(p.week_plan); },
       read_week_plan_of,
       {member_offset(&S::week_plan)}},
      {"press_mentions", write_press, read_press, {member_offset(&S::press_mentions)}},
      P::records("booking_offers", &S::booking_offers),
      {"current_set",
       [](const Player& p, const GameState&, Json& out) {
         out["current_set"] = safe(set_tracks_to_json(p.current_set));
       },
       [](const Json& pj, Player& p, ReadContext&) {
         if (const Json* v = find_key(pj, "current_set")) p.current_set = set_tracks_from_json(safe(*v));
       },
       {member_offset(&S::current_set)}},
      {"active_loans",
       [](const Player& p, const GameState&, Json& out) { out["active_loans"] = records_to_save(p.loans); },
       nullptr,
       {}},
      {"loans",
       [](const Player& p, const GameState&, Json& out) { out["loans"] = records_to_save(p.loans); },
       read_loans,
       {member_offset(&S::loans)}},
      P::records("pending_remixes", &S::pending_remixes),
      {"achievements",
       [](const Player& p, const GameState&, Json& out) {
         out["achievements"] = p.achievements ? set_list(*p.achievements) : Json::array();
       },
       [](const Json& pj, Player& p, ReadContext&) { p.achievements = string_set(find_key(pj, "achievements")); },
       {member_offset(&S::achievements)}},
      {"gig_history",
       [](const Player& p, const GameState&, Json& out) {
         const auto& all = p.gig_history;
         const size_t from = all.size() > GIG_HISTORY_KEPT ? all.size() - GIG_HISTORY_KEPT : 0;
         out["gig_history"] =
             records_to_save(std::vector<GigHistoryEntry>(all.begin() + static_cast<long>(from), all.end()));
       },
       [](const Json& pj, Player& p, ReadContext&) {
         if (const Json* v = find_key(pj, "gig_history")) p.gig_history = records_from_save<GigHistoryEntry>(v);
       },
       {member_offset(&S::gig_history)}},
      P::opt_text("career_path", &S::career_path),
      {"network", write_network, read_network, {member_offset(&S::network)}},
      {"skill_tree",
       [](const Player& p, const GameState&, Json& out) {
         out["skill_tree"] = Json{{"skill_path", p.skill_path ? Json(*p.skill_path) : Json()},
                                  {"skill_tree_unlocked", p.skill_tree_unlocked}};
       },
       read_skill_tree,
       {member_offset(&S::skill_path), member_offset(&S::skill_tree_unlocked)}},
      count_or("skill_points_earned", &S::skill_points_earned, 0),
      count_or("skill_points_spent", &S::skill_points_spent, 0),
      {"skill_point_log",
       [](const Player& p, const GameState&, Json& out) { out["skill_point_log"] = p.skill_point_log; },
       read_skill_point_log,
       {member_offset(&S::skill_point_log)}},
      {"_prod_done_week",
       [](const Player& p, const GameState&, Json& out) { out["_prod_done_week"] = p.prod_done_week.value_or(-1); },
       [](const Json& pj, Player& p, ReadContext&) {
         if (find_key(pj, "_prod_done_week"))
           p.prod_done_week = static_cast<int>(clamp_int(pj, "_prod_done_week", -1, -1, MAX_COUNT));
       },
       {member_offset(&S::prod_done_week)}},
      {"city_rep",
       [](const Player& p, const GameState&, Json& out) {
         out["city_rep"] = p.city_rep ? p.city_rep->to_dict() : Json::object();
       },
       [](const Json& pj, Player& p, ReadContext&) {
         if (const Json* v = find_key(pj, "city_rep"); v && v->is_object() && !v->empty()) {
           if (!p.city_rep) p.city_rep = CityReputation{};
           p.city_rep->from_dict(*v);
         }
       },
       {member_offset(&S::city_rep)}},
      P::records("finance_history", &S::finance_history),
      // A save without the yearly rows gets them from its weekly history, as far
      // back as that goes.
      {"finance_years",
       [](const Player& p, const GameState&, Json& out) { out["finance_years"] = records_to_save(p.finance_years); },
       [](const Json& pj, Player& p, ReadContext&) {
         const Json* years = find_key(pj, "finance_years");
         p.finance_years = years && years->is_array() ? records_from_save<FinanceYearEntry>(years)
                                                      : finance_years_of(p.finance_history);
       },
       {member_offset(&S::finance_years)}},
      P::records("planned_events", &S::planned_events),
      {"_locked_week_plan",
       [](const Player& p, const GameState&, Json& out) {
         out["_locked_week_plan"] = p.locked_week_plan ? week_plan_to_json(*p.locked_week_plan) : Json();
       },
       [](const Json& pj, Player& p, ReadContext&) {
         if (const Json* v = find_key(pj, "_locked_week_plan"); v && v->is_object() && !v->empty())
           p.locked_week_plan = read_week_plan(*v);
       },
       {member_offset(&S::locked_week_plan)}},
      {"mixtapes", write_mixtapes, read_mixtapes, {member_offset(&S::mixtapes)}},
      {"resident_applications", write_applications, read_applications, {member_offset(&S::resident_applications)}},
      P::records("resident_contracts", &S::resident_contracts),
      P::opt_text("distributor", &S::distributor),
      P::flag("merch_unlocked", &S::merch_unlocked),
      P::number("merch_income_weekly", &S::merch_income_weekly),
      P::text_set("merch_items", &S::merch_items),
      // The week's social posts and the week they belong to.
      P::records("_social_posts_week", &S::social_posts_week),
      P::whole("_social_posts_done_week", &S::social_posts_done_week, 0, MAX_COUNT),
      P::text_or("home_city", &S::home_city, "berlin"),
      P::records("second_homes", &S::second_homes),
      P::records("label_demos", &S::label_demos),
      P::records("remix_offers", &S::remix_offers),
      P::opt_record("active_remix", &S::active_remix),
      P::records("completed_remixes", &S::completed_remixes),
      P::records("travel_plan", &S::travel_plan),
      P::text_or("current_city", &S::current_city, "berlin"),
      {"city_history",
       [](const Player& p, const GameState&, Json& out) {
         out["city_history"] = p.city_history ? Json(*p.city_history) : Json::array({"berlin"});
       },
       [](const Json& pj, Player& p, ReadContext&) {
         if (const Json* v = find_key(pj, "city_history"); v && v->is_array()) p.city_history = string_list(*v);
       },
       {member_offset(&S::city_history)}},
      P::opt_record("label_contract", &S::label_contract),
      // An empty map stands for no label, as older games wrote one before founding.
      {"own_label",
       [](const Player& p, const GameState&, Json& out) {
         out["own_label"] = p.own_label ? Json(*p.own_label) : Json();
       },
       [](const Json& pj, Player& p, ReadContext&) {
         const Json* v = find_key(pj, "own_label");
         if (!v) return;
         if (v->is_object() && !v->empty())
           p.own_label = v->get<OwnLabel>();
         else
           p.own_label.reset();
       },
       {member_offset(&S::own_label)}},
      {"tracks", write_tracks, read_tracks, {}},
      // Beyond the keys above: what the player owns, paid for or what steers later weeks.
      {"music_library_more", write_library_more, nullptr, {}},
      {"music_library_details", write_library_details, nullptr, {}},
      {"resident_application_mixtapes", write_application_mixtapes, nullptr, {}},
      {"booking_sets", write_booking_sets, read_booking_sets, {member_offset(&S::booking_sets)}},
      P::opt_record("active_tour", &S::active_tour),
      P::text_set("endgame_achieved", &S::endgame_achieved),
      P::opt_number("endgame_track_quality", &S::endgame_track_quality),
      P::opt_number("endgame_gig_fee_bonus", &S::endgame_gig_fee_bonus),
      P::opt_number("weekly_income_bonus", &S::weekly_income_bonus),
      {"blacklisted_venues",
       [](const Player& p, const GameState&, Json& out) { out["blacklisted_venues"] = Json(p.blacklisted_venues); },
       read_bans,
       {member_offset(&S::blacklisted_venues)}},
      {"venue_blacklist", write_venue_blacklist, read_venue_blacklist, {member_offset(&S::venue_blacklist)}},
      {"bad_gig_counts", write_bad_gigs, read_bad_gigs, {}},
      P::number("stream_cut", &S::stream_cut, 0, 1),
      P::whole("stream_cut_weeks", &S::stream_cut_weeks, 0, MAX_COUNT),
      P::flag("booking_lock", &S::booking_lock),
      P::whole("booking_lock_weeks", &S::booking_lock_weeks, 0, MAX_COUNT),
      {"equipment_wear",
       [](const Player& p, const GameState&, Json& out) { out["equipment_wear"] = Json(p.equipment_wear); },
       read_wear,
       {member_offset(&S::equipment_wear)}},
      P::whole("fan_plateau_weeks_left", &S::fan_plateau_weeks_left, 0, MAX_COUNT),
      P::opt_flag("is_traveling", &S::is_traveling),
      rival_memory_field(),
  };
}

FieldList<Track> make_track_fields() {
  using R = TrackState;
  constexpr int64_t STREAMS_MAX = INT64_MAX / 4;
  return {
      // The five values the constructor takes (see read_track).
      written_only(T::text("title", &R::title)),
      written_only(T::text("genre", &R::genre)),
      written_only(T::number("quality", &R::quality)),
      written_only(T::text("owner", &R::owner)),
      written_only(T::whole("week_created", &R::week_created, -MAX_COUNT, MAX_COUNT)),
      T::whole("streams", &R::streams, 0, STREAMS_MAX),
      T::flag("released", &R::released),
      T::opt_whole("release_week", &R::release_week, -MAX_COUNT, MAX_COUNT),
      // A track read without its hype gets a middling one, not the producer's.
      T::number("hype", &R::hype, 0.0, 1.0, 0.5),
      T::number("earned_total", &R::earned_total),
      // What else the track carries, so that a loaded track plays on as before.
      T::whole("weekly_streams", &R::weekly_streams, 0, STREAMS_MAX),
      T::flag("label_own", &R::label_own),
      T::opt_text("label", &R::label, Absent::Omit),
      T::opt_text("style", &R::style, Absent::Omit),
      T::opt_text("key", &R::key, Absent::Omit),
      T::opt_number("bpm", &R::bpm, Absent::Omit),
      T::opt_number("energy", &R::energy, Absent::Omit),
      T::opt_flag("went_viral", &R::went_viral, Absent::Omit),
  };
}

}  // namespace

const FieldList<Player>& player_fields() {
  static const FieldList<Player> fields = make_player_fields();
  return fields;
}

const std::vector<size_t>& unsaved_player_members() {
  // A collapse survived, and the profile texts, live only as long as the run.
  static const std::vector<size_t> members = {member_offset(&S::burnout_survived), member_offset(&S::bio),
                                              member_offset(&S::hometown), member_offset(&S::favorite_genre)};
  return members;
}

const FieldList<Track>& track_fields() {
  static const FieldList<Track> fields = make_track_fields();
  return fields;
}

Json player_to_save(const GameState& gs, const Player& p) {
  Json j = Json::object();
  // Room for every key at once: the map's members are copied, not moved, each time
  // it grows, and by then it holds the whole library.
  j.get_ref<Json::object_t&>().reserve(player_fields().size());
  for (const auto& f : player_fields()) f.write(p, gs, j);
  return j;
}

std::unique_ptr<Player> read_player(const Json& pj, const std::string& where, GameState& gs) {
  if (!pj.is_object()) wrong_type(where);
  std::optional<std::string> ai_profile;
  if (const Json* v = find_key(pj, "ai_profile"); v && v->is_string()) ai_profile = v->get<std::string>();
  auto p =
      std::make_unique<Player>(required_str(pj, "name", where + ".name"), required_str(pj, "color", where + ".color"),
                               required_bool(pj, "is_human", where + ".is_human"), ai_profile);
  ReadContext c{gs, where};
  for (const auto& f : player_fields())
    if (f.read) f.read(pj, *p, c);
  return p;
}

Json track_to_save(const Track& t, const GameState& gs) {
  Json j = Json::object();
  j.get_ref<Json::object_t&>().reserve(track_fields().size());
  for (const auto& f : track_fields()) f.write(t, gs, j);
  return j;
}

std::unique_ptr<Track> read_track(const Json& tj, const std::string& where, GameState& gs) {
  if (!tj.is_object()) wrong_type(where);
  auto t = std::make_unique<Track>(
      required_str(tj, "title", where + ".title"), required_str(tj, "genre", where + ".genre"),
      required_num(tj, "quality", where + ".quality"), required_str(tj, "owner", where + ".owner"),
      static_cast<int>(required_int(tj, "week_created", where + ".week_created", -MAX_COUNT, MAX_COUNT)));
  ReadContext c{gs, where};
  for (const auto& f : track_fields())
    if (f.read) f.read(tj, *t, c);
  return t;
}

}  // namespace save_detail
}  // namespace mv
