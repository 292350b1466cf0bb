// The saved fields of a player and of a produced track: one field table each,
// walked by the save writer and by the reader. To save a new member, add it to
// PlayerState (or TrackState) and give it an entry here, at the place its key takes
// in the file; a member the save must not hold goes into the player table's list
// of unsaved members.
#include <algorithm>
#include <cmath>
#include <string_view>

#include "base/text.h"
#include "data/library_entry_saved.h"
#include "data/player.h"
#include "data/set_records.h"
#include "systems/career/network.h"
#include "systems/career/skills.h"
#include "systems/common/finance.h"
#include "systems/game_state.h"
#include "systems/save/record_fields.h"
#include "systems/save/save_files.h"

namespace mv {
namespace save_detail {

namespace {

using P = Fields<Player, PlayerState, SaveContext>;
using PF = P::F;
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

void write_library(const PF& self, const Player& p, Json& out) {
  Json library = Json::array();
  library.get_ref<Json::array_t&>().reserve(library_head(p));
  for (size_t i = 0, n = library_head(p); i < n; ++i) library.push_back(clean_entry(p.music_library[i], false));
  field_detail::put(out, self.key, std::move(library));
}

void write_library_more(const PF& self, const Player& p, Json& out) {
  Json more = Json::array();
  more.get_ref<Json::array_t&>().reserve(p.music_library.size() - library_head(p));
  for (size_t i = library_head(p); i < p.music_library.size(); ++i)
    more.push_back(clean_entry(p.music_library[i], true));
  field_detail::put(out, self.key, std::move(more));
}

void write_library_details(const PF& self, const Player& p, Json& out) {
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
  field_detail::put(out, self.key, std::move(details));
}

bool read_library(const PF&, const Json& pj, Player& p) {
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
  return true;
}

// The fan segments: stored or derived, read back through their setters; a missing
// segment is derived from the fan channels read before it. Held to MAX_FANS on both
// sides, as the channels are.
PF segment(const char* key, int64_t (Player::*get)() const, void (Player::*set)(double),
           int64_t (*derived)(const Player&)) {
  return P::entry(
      key, FieldKind::Whole,
      [get](const PF& self, const Player& p, Json& out) {
        field_detail::put(out, self.key, std::clamp<int64_t>((p.*get)(), 0, MAX_FANS));
      },
      [set, derived](const PF& self, const Json& pj, Player& p) {
        (p.*set)(static_cast<double>(clamp_int(pj, self.key, derived(p), 0, MAX_FANS)));
        return true;
      },
      {});
}

// The plan; a collapsed player's plan is all rest, whatever the file holds.
bool read_week_plan_of(const PF&, const Json& pj, Player& p) {
  if (const Json* v = find_key(pj, "week_plan"); v && v->is_object()) p.week_plan = read_week_plan(*v);
  if (p.is_burned_out) p.week_plan = WeekPlan{0, 0, 0, 0, 0, 60};
  return true;
}

void write_press(const PF& self, const Player& p, Json& out) {
  Json press = Json::array();
  const size_t from = p.press_mentions.size() > PRESS_KEPT ? p.press_mentions.size() - PRESS_KEPT : 0;
  for (size_t i = from; i < p.press_mentions.size(); ++i) press.push_back(press_mention_to_json(p.press_mentions[i]));
  field_detail::put(out, self.key, std::move(press));
}

bool read_press(const PF&, const Json& pj, Player& p) {
  const Json* v = find_key(pj, "press_mentions");
  if (!v || !v->is_array()) return true;
  for (const auto& m : *v)
    if (m.is_object()) p.press_mentions.push_back(press_mention_from_json(m));
  if (p.press_mentions.size() > 20) p.press_mentions.erase(p.press_mentions.begin(), p.press_mentions.end() - 20);
  return true;
}

// The loans go under two names, one list: older games read either. On reading,
// `loans` wins unless it is empty and `active_loans` is not.
bool read_loans(const PF&, const Json& pj, Player& p) {
  const Json* active = find_key(pj, "active_loans");
  const Json* loans = find_key(pj, "loans");
  const Json* list = loans && loans->is_array() ? loans : nullptr;
  if ((!list || list->empty()) && active && active->is_array() && !active->empty()) list = active;
  p.loans = records_from_save<LoanEntry>(list);
  return true;
}

// The contact network is saved as {"npcs": the contacts' records}. Records that
// cannot be rebuilt (a contact without its role, city, genre or reputation) are
// left out. When none can be, as with the old short form (name, role,
// relationship and unlocked only), a fresh pool is made, and each saved contact's
// relationship and met state go to the pool's contacts of the same name.
void write_network(const PF& self, const Player& p, Json& out) {
  field_detail::put(out, self.key, p.network ? Json{{"npcs", p.network->to_list()}} : Json::object());
}

bool read_network(const PF&, const Json& pj, Player& p) {
  const Json* net = find_key(pj, "network");
  if (!net || !net->is_object()) return true;
  const Json* npcs = find_key(*net, "npcs");
  if (!npcs || !npcs->is_array() || npcs->empty()) return true;
  NetworkSystem rebuilt;
  rebuilt.from_list(*npcs);
  if (!rebuilt.npcs.empty()) {
    p.network = std::move(rebuilt);
    return true;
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
  return true;
}

// The skill tree: path and unlocked skills nested under one key.
bool read_skill_tree(const PF&, const Json& pj, Player& p) {
  const Json* tree = find_key(pj, "skill_tree");
  if (!tree || !tree->is_object()) return true;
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
  return true;
}

// The skill point log: texts only, the newest SKILL_POINT_LOG_MAX.
bool read_skill_point_log(const PF&, const Json& pj, Player& p) {
  const Json* v = find_key(pj, "skill_point_log");
  p.skill_point_log = v && v->is_array() ? string_list(*v) : std::vector<std::string>{};
  auto& log = p.skill_point_log;
  if (log.size() > SKILL_POINT_LOG_MAX)
    log.erase(log.begin(), log.begin() + static_cast<long>(log.size() - SKILL_POINT_LOG_MAX));
  return true;
}

// A count that is absent until its system first runs, saved as `def` meanwhile and
// always present after a load.
PF count_or(const char* key, std::optional<int> S::*m, int def) {
  return P::entry(
      key, FieldKind::Whole,
      [m](const PF& self, const Player& p, Json& out) { field_detail::put(out, self.key, (p.*m).value_or(0)); },
      [m, def](const PF& self, const Json& pj, Player& p) {
        p.*m = static_cast<int>(clamp_int(pj, self.key, def, 0, MAX_COUNT));
        return true;
      },
      {member_offset(m)});
}

// Residency applications are written without their mixtapes; the mixtapes follow
// in `resident_application_mixtapes`, one per application (null for none), and are
// put back into their applications when the applications are read. A mixtape is
// written in its saved form (clean_mixtape): name, week, quality and tracklist.
void write_applications(const PF& self, const Player& p, Json& out) {
  Json applications = Json::array();
  for (const ResidentApplication& app : p.resident_applications) {
    Json written = Json(app);
    Json copy = Json::object();
    for (auto it = written.begin(); it != written.end(); ++it)
      if (it.key() != "mixtape") copy[it.key()] = safe(it.value(), 2);
    applications.push_back(std::move(copy));
  }
  field_detail::put(out, self.key, std::move(applications));
}

void write_application_mixtapes(const PF& self, const Player& p, Json& out) {
  Json mixtapes = Json::array();
  for (const ResidentApplication& app : p.resident_applications)
    mixtapes.push_back(app.mixtape ? clean_mixtape(Json(*app.mixtape)) : Json());
  field_detail::put(out, self.key, std::move(mixtapes));
}

bool read_applications(const PF&, const Json& pj, Player& p) {
  p.resident_applications.clear();
  const Json* v = find_key(pj, "resident_applications");
  if (!v || !v->is_array()) return true;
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
  return true;
}

// Mixtapes in their saved form (clean_mixtape).
void write_mixtapes(const PF& self, const Player& p, Json& out) {
  Json list = Json::array();
  for (const SavedMixtape& m : p.mixtapes) list.push_back(clean_mixtape(Json(m)));
  field_detail::put(out, self.key, std::move(list));
}

bool read_mixtapes(const PF&, const Json& pj, Player& p) {
  p.mixtapes.clear();
  const Json* v = find_key(pj, "mixtapes");
  if (!v || !v->is_array()) return true;
  for (const Json& m : *v)
    if (m.is_object()) p.mixtapes.push_back(clean_mixtape(m).get<SavedMixtape>());
  return true;
}

// The DJ sets: a map of booking key to the records of its set; null before the first
// set is stored.
void write_booking_sets(const PF& self, const Player& p, Json& out) {
  field_detail::put(out, self.key, p.booking_sets ? safe(booking_sets_to_json(*p.booking_sets)) : Json());
}

bool read_booking_sets(const PF&, const Json& pj, Player& p) {
  if (const Json* v = find_key(pj, "booking_sets"); v && !v->is_null())
    p.booking_sets = booking_sets_from_json(safe(*v));
  return true;
}

// Venues barred after bad gigs: their ids; null before the first.
void write_venue_blacklist(const PF& self, const Player& p, Json& out) {
  field_detail::put(out, self.key, p.venue_blacklist ? Json(*p.venue_blacklist) : Json());
}

bool read_venue_blacklist(const PF&, const Json& pj, Player& p) {
  if (const Json* v = find_key(pj, "venue_blacklist"); v && v->is_array()) p.venue_blacklist = string_list(*v);
  return true;
}

// Map members: venue bans (weeks) and gear wear (0-1).
bool read_bans(const PF&, const Json& pj, Player& p) {
  if (const Json* v = find_key(pj, "blacklisted_venues"); v && v->is_object())
    for (auto it = v->begin(); it != v->end(); ++it)
      if (it.value().is_number())
        p.blacklisted_venues[it.key()] = static_cast<int>(clamp_value(it.value(), 0, 0, WEEKS_BOUND));
  return true;
}

bool read_wear(const PF&, const Json& pj, Player& p) {
  if (const Json* v = find_key(pj, "equipment_wear"); v && v->is_object())
    for (auto it = v->begin(); it != v->end(); ++it)
      if (it.value().is_number() && std::isfinite(it.value().get<double>()))
        p.equipment_wear[it.key()] = std::clamp(it.value().get<double>(), 0.0, 1.0);
  return true;
}

// The week's money log, so that a week resumed from a save ends with its whole finance
// record and knows what it has paid already (a program bought, a distributor's month).
// Left out while the log is empty, as in every older save; the newest WEEK_LOG_KEPT
// entries are read, each amount held to the range of the money.
constexpr size_t WEEK_LOG_KEPT = 2000;

void write_week_log(const PF& self, const Player& p, Json& out) {
  const auto& log = p.rt.week_transactions;
  if (log.empty()) return;
  Json list = Json::array();
  list.get_ref<Json::array_t&>().reserve(log.size());
  for (const TransactionEntry& e : log) list.push_back(transaction_to_json(e));
  field_detail::put(out, self.key, std::move(list));
}

bool read_week_log(const PF&, const Json& pj, Player& p) {
  const Json* v = find_key(pj, "_week_transactions");
  if (!v || !v->is_array()) return true;
  const size_t from = v->size() > WEEK_LOG_KEPT ? v->size() - WEEK_LOG_KEPT : 0;
  for (size_t i = from; i < v->size(); ++i) {
    const Json& e = (*v)[i];
    if (!e.is_object()) continue;
    TransactionEntry tx = transaction_from_json(e);
    tx.amount = std::clamp(tx.amount, -1e300, 1e300);
    p.rt.week_transactions.push_back(std::move(tx));
  }
  // The run's list starts with the week's entries, as if they had been logged since the load.
  auto& all = p.rt.all_transactions;
  const size_t n = p.rt.week_transactions.size();
  all.assign(
      p.rt.week_transactions.begin() + static_cast<long>(n > ALL_TRANSACTIONS_MAX ? n - ALL_TRANSACTIONS_MAX : 0),
      p.rt.week_transactions.end());
  return true;
}

// The BAD gigs in a row per venue live on the game state, keyed by the player's
// name; a save keeps them with the player (counts of 0 are left out).
void write_bad_gigs(const PF& self, const Player& p, const GameState& gs, Json& out) {
  Json bad = Json::object();
  if (auto it = gs._bad_gig_count.find(p.name); it != gs._bad_gig_count.end())
    for (const auto& [venue, n] : it->second)
      if (n != 0) bad[venue] = n;
  field_detail::put(out, self.key, std::move(bad));
}

bool read_bad_gigs(const PF&, const Json& pj, Player& p, ReadContext& c) {
  if (const Json* v = find_key(pj, "bad_gig_counts"); v && v->is_object())
    for (auto it = v->begin(); it != v->end(); ++it)
      if (it.value().is_number())
        c.gs._bad_gig_count[p.name][it.key()] = static_cast<int>(clamp_value(it.value(), 0, 0, MAX_COUNT));
  return true;
}

void write_tracks(const PF& self, const Player& p, Json& out) {
  Json tracks = Json::array();
  for (const auto& t : p.tracks)
    if (t) tracks.push_back(track_to_save(*t));
  field_detail::put(out, self.key, std::move(tracks));
}

bool read_tracks(const PF&, const Json& pj, Player& p, ReadContext& c) {
  const Json* v = find_key(pj, "tracks");
  if (!v) return true;
  if (!v->is_array()) wrong_type(c.where + ".tracks");
  for (size_t i = 0; i < v->size(); ++i)
    p.tracks.push_back(read_track((*v)[i], c.where + ".tracks[" + std::to_string(i) + "]"));
  return true;
}

// The rival controller's memory: a map on rivals, no key on the human.
PF rival_memory_field() {
  PF f = P::opt_record("ai_state", &S::rival_state);
  f.write = [](const PF& self, const Player& p, Json& out) {
    if (p.rival_state) field_detail::put(out, self.key, Json(*p.rival_state));
  };
  return f;
}

// An entry whose reading is done by its constructor or by the entry it belongs with.
template <class F>
F written_only(F f) {
  f.read = nullptr;
  return f;
}

std::vector<PF> make_player_fields() {
  return {
      // Identity: read by the constructor (see read_player).
      written_only(P::text("name", &S::name)),
      written_only(P::text("color", &S::color)),
      written_only(P::flag("is_human", &S::is_human)),
      written_only(P::opt_text("ai_profile", &S::ai_profile)),
      P::number("money", &S::money),
      P::number("monthly_costs", &S::monthly_costs, 0, MAX_MONTHLY_COSTS),
      P::number("total_earned", &S::total_earned),
      P::number("skill_djing", &S::skill_djing, 0, 100),
      P::number("skill_production", &S::skill_production, 0, 100),
      P::number("skill_networking", &S::skill_networking, 0, 100),
      P::number("skill_social", &S::skill_social, 0, 100),
      P::number("skill_business", &S::skill_business, 0, 100),
      P::number("reputation", &S::reputation, 0, 100),
      P::held_whole("fans_local", &S::fans_local, 0, MAX_FANS),
      P::held_whole("fans_social", &S::fans_social, 0, MAX_FANS),
      P::held_whole("fans_streaming", &S::fans_streaming, 0, MAX_FANS),
      P::held_whole("fans_festival", &S::fans_festival, 0, MAX_FANS),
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
      P::entry("music_library", FieldKind::Other, write_library, read_library, {member_offset(&S::music_library)}),
      P::flag("has_agent", &S::has_agent),
      P::number("agent_cut", &S::agent_cut, 0, 1),
      P::number("pr_budget", &S::pr_budget),
      P::whole("burnout_risk", &S::burnout_risk, 0, 100),
      P::flag("is_burned_out", &S::is_burned_out),
      P::whole("burnout_weeks_left", &S::burnout_weeks_left, 0, WEEKS_BOUND),
      P::whole("weeks_played", &S::weeks_played, 0, WEEKS_BOUND),
      P::entry("week_plan", FieldKind::Other,
               [](const PF& self, const Player& p, Json& out) {
                 field_detail::put(out, self.key, week_plan_to_json(p.week_plan));
               },
               read_week_plan_of, {member_offset(&S::week_plan)}),
      P::entry("press_mentions", FieldKind::Other, write_press, read_press, {member_offset(&S::press_mentions)}),
      P::records("booking_offers", &S::booking_offers),
      P::entry(
          "current_set", FieldKind::Other,
          [](const PF& self, const Player& p, Json& out) {
            field_detail::put(out, self.key, safe(set_tracks_to_json(p.current_set)));
          },
          [](const PF&, const Json& pj, Player& p) {
            if (const Json* v = find_key(pj, "current_set")) p.current_set = set_tracks_from_json(safe(*v));
            return true;
          },
          {member_offset(&S::current_set)}),
      P::entry("active_loans", FieldKind::Other,
               [](const PF& self, const Player& p, Json& out) {
                 field_detail::put(out, self.key, records_to_save(p.loans));
               },
               nullptr, {}),
      P::entry("loans", FieldKind::Other,
               [](const PF& self, const Player& p, Json& out) {
                 field_detail::put(out, self.key, records_to_save(p.loans));
               },
               read_loans, {member_offset(&S::loans)}),
      P::records("pending_remixes", &S::pending_remixes),
      P::entry(
          "achievements", FieldKind::Other,
          [](const PF& self, const Player& p, Json& out) {
            field_detail::put(out, self.key, p.achievements ? set_list(*p.achievements) : Json::array());
          },
          [](const PF&, const Json& pj, Player& p) {
            p.achievements = string_set(find_key(pj, "achievements"));
            return true;
          },
          {member_offset(&S::achievements)}),
      P::entry(
          "gig_history", FieldKind::Other,
          [](const PF& self, const Player& p, Json& out) {
            const auto& all = p.gig_history;
            const size_t from = all.size() > GIG_HISTORY_KEPT ? all.size() - GIG_HISTORY_KEPT : 0;
            field_detail::put(
                out, self.key,
                records_to_save(std::vector<GigHistoryEntry>(all.begin() + static_cast<long>(from), all.end())));
          },
          [](const PF&, const Json& pj, Player& p) {
            if (const Json* v = find_key(pj, "gig_history")) p.gig_history = records_from_save<GigHistoryEntry>(v);
            return true;
          },
          {member_offset(&S::gig_history)}),
      P::opt_text("career_path", &S::career_path),
      P::entry("network", FieldKind::Other, write_network, read_network, {member_offset(&S::network)}),
      P::entry("skill_tree", FieldKind::Other,
               [](const PF& self, const Player& p, Json& out) {
                 field_detail::put(out, self.key,
                                   Json{{"skill_path", p.skill_path ? Json(*p.skill_path) : Json()},
                                        {"skill_tree_unlocked", p.skill_tree_unlocked}});
               },
               read_skill_tree, {member_offset(&S::skill_path), member_offset(&S::skill_tree_unlocked)}),
      count_or("skill_points_earned", &S::skill_points_earned, 0),
      count_or("skill_points_spent", &S::skill_points_spent, 0),
      P::entry("skill_point_log", FieldKind::Other,
               [](const PF& self, const Player& p, Json& out) { field_detail::put(out, self.key, p.skill_point_log); },
               read_skill_point_log, {member_offset(&S::skill_point_log)}),
      P::entry(
          "_prod_done_week", FieldKind::Other,
          [](const PF& self, const Player& p, Json& out) {
            field_detail::put(out, self.key, p.prod_done_week.value_or(-1));
          },
          [](const PF&, const Json& pj, Player& p) {
            if (find_key(pj, "_prod_done_week"))
              p.prod_done_week = static_cast<int>(clamp_int(pj, "_prod_done_week", -1, -1, WEEK_BOUND));
            return true;
          },
          {member_offset(&S::prod_done_week)}),
      P::entry(
          "city_rep", FieldKind::Other,
          [](const PF& self, const Player& p, Json& out) {
            field_detail::put(out, self.key, p.city_rep ? p.city_rep->to_dict() : Json::object());
          },
          [](const PF&, const Json& pj, Player& p) {
            if (const Json* v = find_key(pj, "city_rep"); v && v->is_object() && !v->empty()) {
              if (!p.city_rep) p.city_rep = CityReputation{};
              p.city_rep->from_dict(*v);
            }
            return true;
          },
          {member_offset(&S::city_rep)}),
      P::records("finance_history", &S::finance_history),
      // A save without the yearly rows gets them from its weekly history, as far
      // back as that goes.
      P::entry(
          "finance_years", FieldKind::Other,
          [](const PF& self, const Player& p, Json& out) {
            field_detail::put(out, self.key, records_to_save(p.finance_years));
          },
          [](const PF&, const Json& pj, Player& p) {
            const Json* years = find_key(pj, "finance_years");
            p.finance_years = years && years->is_array() ? records_from_save<FinanceYearEntry>(years)
                                                         : finance_years_of(p.finance_history);
            return true;
          },
          {member_offset(&S::finance_years)}),
      P::entry("_week_transactions", FieldKind::Other, write_week_log, read_week_log, {}),
      P::records("planned_events", &S::planned_events),
      P::entry(
          "_locked_week_plan", FieldKind::Other,
          [](const PF& self, const Player& p, Json& out) {
            field_detail::put(out, self.key, p.locked_week_plan ? week_plan_to_json(*p.locked_week_plan) : Json());
          },
          [](const PF&, const Json& pj, Player& p) {
            if (const Json* v = find_key(pj, "_locked_week_plan"); v && v->is_object() && !v->empty())
              p.locked_week_plan = read_week_plan(*v);
            return true;
          },
          {member_offset(&S::locked_week_plan)}),
      P::entry("mixtapes", FieldKind::Other, write_mixtapes, read_mixtapes, {member_offset(&S::mixtapes)}),
      P::entry("resident_applications", FieldKind::Other, write_applications, read_applications,
               {member_offset(&S::resident_applications)}),
      P::records("resident_contracts", &S::resident_contracts),
      P::opt_text("distributor", &S::distributor),
      P::flag("merch_unlocked", &S::merch_unlocked),
      P::held_number("merch_income_weekly", &S::merch_income_weekly, 0, MAX_MERCH_INCOME),
      P::text_set("merch_items", &S::merch_items),
      // The week's social posts and the week they belong to.
      P::records("_social_posts_week", &S::social_posts_week),
      P::whole("_social_posts_done_week", &S::social_posts_done_week, 0, WEEK_BOUND),
      P::text_or("home_city", &S::home_city, "berlin"),
      P::records("second_homes", &S::second_homes),
      P::records("label_demos", &S::label_demos),
      P::records("remix_offers", &S::remix_offers),
      P::opt_record("active_remix", &S::active_remix),
      P::records("completed_remixes", &S::completed_remixes),
      P::records("travel_plan", &S::travel_plan),
      P::text_or("current_city", &S::current_city, "berlin"),
      P::entry(
          "city_history", FieldKind::Other,
          [](const PF& self, const Player& p, Json& out) {
            field_detail::put(out, self.key, p.city_history ? Json(*p.city_history) : Json::array({"berlin"}));
          },
          [](const PF&, const Json& pj, Player& p) {
            if (const Json* v = find_key(pj, "city_history"); v && v->is_array()) p.city_history = string_list(*v);
            return true;
          },
          {member_offset(&S::city_history)}),
      P::opt_record("label_contract", &S::label_contract),
      // An empty map stands for no label, as older games wrote one before founding.
      P::entry(
          "own_label", FieldKind::Other,
          [](const PF& self, const Player& p, Json& out) {
            field_detail::put(out, self.key, p.own_label ? Json(*p.own_label) : Json());
          },
          [](const PF&, const Json& pj, Player& p) {
            const Json* v = find_key(pj, "own_label");
            if (!v) return true;
            if (v->is_object() && !v->empty())
              p.own_label = v->get<OwnLabel>();
            else
              p.own_label.reset();
            return true;
          },
          {member_offset(&S::own_label)}),
      P::entry("tracks", FieldKind::Records, write_tracks, nullptr, {}).reading_in(read_tracks),
      // Beyond the keys above: what the player owns, paid for or what steers later weeks.
      P::entry("music_library_more", FieldKind::Other, write_library_more, nullptr, {}),
      P::entry("music_library_details", FieldKind::Other, write_library_details, nullptr, {}),
      P::entry("resident_application_mixtapes", FieldKind::Other, write_application_mixtapes, nullptr, {}),
      P::entry("booking_sets", FieldKind::Other, write_booking_sets, read_booking_sets,
               {member_offset(&S::booking_sets)}),
      P::opt_record("active_tour", &S::active_tour),
      P::text_set("endgame_achieved", &S::endgame_achieved),
      P::held_opt_number("endgame_track_quality", &S::endgame_track_quality, 0, MAX_TRACK_QUALITY_BONUS),
      P::held_opt_number("endgame_gig_fee_bonus", &S::endgame_gig_fee_bonus, 0, MAX_GIG_FEE_BONUS),
      P::held_opt_number("weekly_income_bonus", &S::weekly_income_bonus, 0, MAX_WEEKLY_INCOME_BONUS),
      P::entry("blacklisted_venues", FieldKind::Other,
               [](const PF& self, const Player& p, Json& out) {
                 field_detail::put(out, self.key, Json(p.blacklisted_venues));
               },
               read_bans, {member_offset(&S::blacklisted_venues)}),
      P::entry("venue_blacklist", FieldKind::Other, write_venue_blacklist, read_venue_blacklist,
               {member_offset(&S::venue_blacklist)}),
      field::in_context<Player, SaveContext>("bad_gig_counts", FieldKind::Other, write_bad_gigs, read_bad_gigs, {}),
      P::number("stream_cut", &S::stream_cut, 0, 1),
      P::whole("stream_cut_weeks", &S::stream_cut_weeks, 0, WEEKS_BOUND),
      P::flag("booking_lock", &S::booking_lock),
      P::whole("booking_lock_weeks", &S::booking_lock_weeks, 0, WEEKS_BOUND),
      P::entry(
          "equipment_wear", FieldKind::Other,
          [](const PF& self, const Player& p, Json& out) { field_detail::put(out, self.key, Json(p.equipment_wear)); },
          read_wear, {member_offset(&S::equipment_wear)}),
      P::whole("fan_plateau_weeks_left", &S::fan_plateau_weeks_left, 0, WEEKS_BOUND),
      P::opt_flag("is_traveling", &S::is_traveling),
      rival_memory_field(),
  };
}

std::vector<T::F> make_track_fields() {
  using R = TrackState;
  // Streams add up without wrapping and stop at the end of the int64 range (sat_add),
  // so a count read at that end and played on reads back as itself.
  constexpr int64_t STREAMS_MAX = INT64_MAX;
  return {
      // The five values the constructor takes (see read_track).
      written_only(T::text("title", &R::title)),
      written_only(T::text("genre", &R::genre)),
      written_only(T::number("quality", &R::quality)),
      written_only(T::text("owner", &R::owner)),
      written_only(T::whole("week_created", &R::week_created, -WEEK_BOUND, WEEK_BOUND)),
      T::whole("streams", &R::streams, 0, STREAMS_MAX),
      T::flag("released", &R::released),
      T::opt_whole("release_week", &R::release_week, -WEEK_BOUND, WEEK_BOUND),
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

const PlayerTable& player_fields() {
  // A collapse survived, and the profile texts, live only as long as the run.
  static const PlayerTable table(make_player_fields(), nullptr, {},
                                 {member_offset(&S::burnout_survived), member_offset(&S::bio),
                                  member_offset(&S::hometown), member_offset(&S::favorite_genre)});
  return table;
}

const FieldTable<Track>& track_fields() {
  static const FieldTable<Track> table(make_track_fields());
  return table;
}

Json player_to_save(const GameState& gs, const Player& p) { return player_fields().write(p, gs); }

std::unique_ptr<Player> read_player(const Json& pj, const std::string& where, GameState& gs) {
  if (!pj.is_object()) wrong_type(where);
  std::optional<std::string> ai_profile;
  if (const Json* v = find_key(pj, "ai_profile"); v && v->is_string()) ai_profile = v->get<std::string>();
  auto p =
      std::make_unique<Player>(required_str(pj, "name", where + ".name"), required_str(pj, "color", where + ".color"),
                               required_bool(pj, "is_human", where + ".is_human"), ai_profile);
  ReadContext c{gs, where};
  player_fields().read(pj, *p, c);
  return p;
}

Json track_to_save(const Track& t) { return track_fields().write(t); }

std::unique_ptr<Track> read_track(const Json& tj, const std::string& where) {
  if (!tj.is_object()) wrong_type(where);
  auto t = std::make_unique<Track>(
      required_str(tj, "title", where + ".title"), required_str(tj, "genre", where + ".genre"),
      std::clamp(required_num(tj, "quality", where + ".quality"), 0.0, 1.0),
      required_str(tj, "owner", where + ".owner"),
      static_cast<int>(required_int(tj, "week_created", where + ".week_created", -WEEK_BOUND, WEEK_BOUND)));
  track_fields().read(tj, *t);
  return t;
}

}  // namespace save_detail
}  // namespace mv
