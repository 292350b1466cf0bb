/*
 * Holds the table of milestones and tests a player against it. Each row ties an id, two texts and
 * an icon to a rule, a small function that reads the player or the game state and says whether the
 * milestone is met. The weekly check walks the table in order, skips ids the player already holds,
 * and both records and returns the newly met ones. What is remembered between checks is the set of
 * ids in the player, while the table stays the same after its first use.
 */
#include "systems/career/achievements.h"

#include <algorithm>

#include "base/lang.h"
#include "data/player.h"
#include "data/table_text.h"
#include "systems/career/label/label_contract.h"
#include "systems/career/network.h"
#include "systems/career/skills.h"
#include "systems/economy/loans.h"
#include "systems/game_state.h"
#include "systems/world/tours.h"

namespace mv {

namespace {

using Text = TableText;

using Rule = bool (*)(Player&, const GameState&);

// One line of the table. `met` is a plain function pointer, so a rule cannot capture anything and
// has to take all it needs from its two parameters. The texts stay in their table form here and
// are read out only when a row is copied for a caller.
struct Row {
  const char* id;
  Text name;
  Text desc;
  const char* icon;
  Rule met;
};

// ---- what the rules read

int64_t own_tracks(const Player& p) { return static_cast<int64_t>(p.tracks.size()); }

// Empty entries in the track list are skipped before `pred` runs, so a predicate may use its track
// without a check of its own.
bool any_track(const Player& p, bool (*pred)(const Track&)) {
  return std::any_of(p.tracks.begin(), p.tracks.end(), [&](const auto& track) { return track && pred(*track); });
}

// Counts the contacts marked unlocked, not the whole list; a player without a network has 0, which
// meets neither of the two contact rows.
int64_t unlocked_contacts(Player& p) {
  const NetworkSystem* net = get_network(p);
  if (!net) return 0;
  return std::count_if(net->npcs.begin(), net->npcs.end(), [](const NPC& n) { return n.unlocked; });
}

// True as soon as one city other than home has a reputation above 0; a stored 0 or a negative
// value does not count. With home "berlin", the entries berlin 40 and another city 0 give false,
// and raising that other city to 1 gives true.
bool reputation_abroad(const Player& p) {
  if (!p.city_rep) return false;
  // A player with no home city, or an empty one, is treated as living in berlin. Without this,
  // reputation earned there would count as abroad.
  const std::string home = p.home_city && !p.home_city->empty() ? *p.home_city : "berlin";
  for (const auto& [city, rep] : p.city_rep->reps)
    if (city != home && rep > 0) return true;
  return false;
}

// The ids are what a player's set stores, so changing one here makes the row count as not yet
// unlocked and it is tested and reported again. The order of the rows is the order in which both
// public functions return them.
const std::vector<Row>& rows() {
  // Built once, on the first call. Rows on the same figure are independent: a player who goes from
  // 400 to 6000 fans between two checks gets fans_500 and fans_5k together. streams_1m wants a
  // single track with 1000000 streams, so two tracks of 600000 do not meet it. no_debt also asks
  // for more than 5000 earned, which keeps a new player without loans from getting it at once.
  static const std::vector<Row> table = {
      {"first_gig", FIXED("FIRST GIG"), KEY("achievement_first_gig"), "🎧",
       [](Player& p, const GameState&) { return p.gigs_played >= 1; }},
      {"first_track", FIXED("PRODUCER"), KEY("achievement_first_track"), "🎵",
       [](Player& p, const GameState&) { return own_tracks(p) >= 1; }},
      {"first_release", FIXED("ON THE CHARTS"), KEY("achievement_first_release"), "📻",
       [](Player& p, const GameState&) { return any_track(p, [](const Track& tr) { return tr.released; }); }},
      {"fans_500", KEY("ach_local_hero"), KEY("ach_local_hero_desc"), "👥",
       [](Player& p, const GameState&) { return p.total_fans() >= 500; }},
      {"fans_5k", KEY("ach_scene_staple"), KEY("ach_scene_staple_desc"), "⭐",
       [](Player& p, const GameState&) { return p.total_fans() >= 5000; }},
      {"fans_50k", KEY("ach_underground_icon"), KEY("ach_underground_icon_desc"), "🌟",
       [](Player& p, const GameState&) { return p.total_fans() >= 50000; }},
      {"fans_500k", KEY("ach_superstar"), KEY("ach_superstar_desc"), "💫",
       [](Player& p, const GameState&) { return p.total_fans() >= 500000; }},
      {"rich_1k", KEY("ach_first_lohn"), KEY("ach_first_lohn_desc"), "💶",
       [](Player& p, const GameState&) { return p.total_earned >= 1000; }},
      {"rich_10k", KEY("ach_businessman"), KEY("ach_businessman_desc"), "💰",
       [](Player& p, const GameState&) { return p.total_earned >= 10000; }},
      {"rich_100k", KEY("ach_money_moves"), KEY("ach_money_moves_desc"), "🤑",
       [](Player& p, const GameState&) { return p.total_earned >= 100000; }},
      {"streams_100k", FIXED("VIRAL"), KEY("ach_streams_100k_desc"), "📈",
       [](Player& p, const GameState&) { return p.all_streams() >= 100000; }},
      {"streams_1m", FIXED("MILLION STREAMS"), FIXED("1M streams reached"), "🏆",
       [](Player& p, const GameState&) { return any_track(p, [](const Track& tr) { return tr.streams >= 1000000; }); }},
      {"gigs_10", FIXED("TOURING"), KEY("ach_gigs_10"), "🎤",
       [](Player& p, const GameState&) { return p.gigs_played >= 10; }},
      {"gigs_50", FIXED("SEASONED PRO"), KEY("ach_seasoned_pro_desc"), "🎼",
       [](Player& p, const GameState&) { return p.gigs_played >= 50; }},
      {"rep_50", FIXED("RESPECTED"), KEY("achievement_rep50"), "👑",
       [](Player& p, const GameState&) { return p.reputation >= 50; }},
      {"rep_90", FIXED("LEGEND"), KEY("achievement_rep90"), "🔥",
       [](Player& p, const GameState&) { return p.reputation >= 90; }},
      {"main_stage", FIXED("MAIN STAGE"), KEY("achievement_main_stage"), "🎪",
       [](Player& p, const GameState&) { return p.best_venue && *p.best_venue == "festival_main"; }},
      {"no_debt", KEY("ach_schuldenfreiheit"), KEY("achievement_all_loans"), "✅",
       [](Player& p, const GameState&) { return get_total_debt(p) <= 0.0 && p.total_earned > 5000; }},
      {"producer_5", FIXED("STUDIO RAT"), KEY("ach_tracks_5"), "🎹",
       [](Player& p, const GameState&) { return own_tracks(p) >= 5; }},
      {"library_50", FIXED("DIGGER"), KEY("ach_library_50"), "💿",
       [](Player& p, const GameState&) { return p.music_library.size() >= 50; }},
      {"survive_1y", FIXED("YEAR ONE"), KEY("ach_survive_1y"), "📅",
       [](Player&, const GameState& gs) { return gs.current_year() >= 2; }},
      {"survive_5y", FIXED("VETERAN"), KEY("ach_survive_5y"), "🎂",
       [](Player&, const GameState& gs) { return gs.current_year() >= 6; }},
      {"cult_following", KEY("ach_cult_following"), KEY("ach_cult_following_desc"), "\u2764\uFE0F",
       [](Player& p, const GameState&) { return p.fans_hardcore() >= 500; }},
      {"first_resident", KEY("ach_first_resident"), KEY("ach_first_resident_desc"), "🏠",
       [](Player& p, const GameState&) { return p.resident_contracts.size() >= 1; }},
      {"first_remix", KEY("ach_first_remix"), KEY("ach_first_remix_desc"), "🎛",
       [](Player& p, const GameState&) { return p.completed_remixes.size() >= 1; }},
      {"remix_5", KEY("ach_remix_5"), KEY("ach_remix_5_desc"), "🎚",
       [](Player& p, const GameState&) { return p.completed_remixes.size() >= 5; }},
      {"signed", KEY("ach_signed"), KEY("ach_signed_desc"), "📜",
       [](Player& p, const GameState&) {
         // A contract that exists but is no longer active does not count, and the pointer is
         // tested first because a player may have none. The rule sees only the moment of the
         // check, so a contract that starts and ends between two checks goes unnoticed.
         const LabelContract* c = get_label_contract(p);
         return c && c->active;
       }},
      {"distributor", KEY("ach_distributor"), KEY("ach_distributor_desc"), "📦",
       [](Player& p, const GameState&) { return p.distributor && !p.distributor->empty(); }},
      {"first_tour", KEY("ach_first_tour"), KEY("ach_first_tour_desc"), "🚌",
       [](Player& p, const GameState&) {
         // One played stop is enough; the tour need not be finished. With no tour, or none of its
         // stops played yet, the row stays locked.
         const Tour* tour = get_active_tour(p);
         return tour && std::any_of(tour->stops.begin(), tour->stops.end(), [](const TourStop& s) { return s.played; });
       }},
      {"first_npc", KEY("ach_first_npc"), KEY("ach_first_npc_desc"), "🤝",
       [](Player& p, const GameState&) { return unlocked_contacts(p) >= 1; }},
      {"npc_5", KEY("ach_npc_5"), KEY("ach_npc_5_desc"), "📇",
       [](Player& p, const GameState&) { return unlocked_contacts(p) >= 5; }},
      {"harmonic_mix", KEY("ach_harmonic_mix"), KEY("ach_harmonic_mix_desc"), "🎹",
       [](Player& p, const GameState&) { return has_skill(p, "harmonic_mix"); }},
      {"first_merch", KEY("ach_first_merch"), KEY("ach_first_merch_desc"), "👕",
       [](Player& p, const GameState&) { return p.merch_items.size() >= 1; }},
      {"all_merch", KEY("ach_all_merch"), KEY("ach_all_merch_desc"), "🛍",
       [](Player& p, const GameState&) { return p.merch_items.size() >= 6; }},
      {"burnout_survived", KEY("ach_burnout_survived"), KEY("ach_burnout_survived_desc"), "🔥",
       [](Player& p, const GameState&) { return p.burnout_survived; }},
      {"gigs_100", KEY("ach_gigs_100"), KEY("ach_gigs_100_desc"), "🎤",
       [](Player& p, const GameState&) { return p.gigs_played >= 100; }},
      {"fans_1m", KEY("ach_fans_1m"), KEY("ach_fans_1m_desc"), "🌍",
       [](Player& p, const GameState&) { return p.total_fans() >= 1000000; }},
      {"hardcore_5k", KEY("ach_hardcore_5k"), KEY("ach_hardcore_5k_desc"), "\u2764\uFE0F\u200D\U0001F525",
       [](Player& p, const GameState&) { return p.fans_hardcore() >= 5000; }},
      {"rich_1m", KEY("ach_rich_1m"), KEY("ach_rich_1m_desc"), "💎",
       [](Player& p, const GameState&) { return p.total_earned >= 1000000; }},
      {"tracks_10", KEY("ach_tracks_10"), KEY("ach_tracks_10_desc"), "💽",
       [](Player& p, const GameState&) { return own_tracks(p) >= 10; }},
      {"library_100", KEY("ach_library_100"), KEY("ach_library_100_desc"), "📚",
       [](Player& p, const GameState&) { return p.music_library.size() >= 100; }},
      {"streams_10k", KEY("ach_streams_10k"), KEY("ach_streams_10k_desc"), "📊",
       [](Player& p, const GameState&) { return p.all_streams() >= 10000; }},
      {"abroad", KEY("ach_abroad"), KEY("ach_abroad_desc"), "\u2708\uFE0F",
       [](Player& p, const GameState&) { return reputation_abroad(p); }},
  };
  return table;
}

// The texts are fetched here, at each copy, rather than kept in the static table, so a row handed
// out after a change of language is not stuck with the words of the first call.
Achievement to_achievement(const Row& r) { return Achievement{r.id, r.name.get(), r.desc.get(), r.icon, r.met}; }

}  // namespace

// Returns the whole table whether or not anything is unlocked. Each copy carries its rule along in
// its last field.
std::vector<Achievement> get_achievements() {
  std::vector<Achievement> out;
  out.reserve(rows().size());
  for (const auto& r : rows()) out.push_back(to_achievement(r));
  return out;
}

std::vector<Achievement> check_achievements(Player& player, GameState& gs) {
  if (!player.achievements) player.achievements.emplace();
  // A reference into the player's optional set: a rule must not reset `achievements` while the
  // loop runs, or this would refer to a destroyed set.
  std::set<std::string>& unlocked = *player.achievements;
  std::vector<Achievement> fresh;
  for (const auto& r : rows()) {
    // Skipping before the rule runs is what makes an achievement permanent: once the id is in the
    // set, its rule is not asked again.
    if (unlocked.count(r.id)) continue;
    bool met = false;
    // The try covers a single rule, so one that throws costs only its own row and the rows after
    // it are still tested. An error while recording or copying a row below is not swallowed.
    try {
      met = r.met(player, gs);
    } catch (...) {
      met = false;  // tested again next week
    }
    if (!met) continue;
    // Recorded in the same pass that reports it, so the next check passes over the row and the
    // player hears of it once.
    unlocked.insert(r.id);
    fresh.push_back(to_achievement(r));
  }
  return fresh;
}

}  // namespace mv
