// Difficulty profiles, the balance table and the weekly pressures on a career.
#include "systems/week/balance.h"

#include <algorithm>
#include <map>

#include "base/lang.h"
#include "base/rng.h"
#include "base/text.h"
#include "data/player.h"
#include "data/tables.h"
#include "systems/career/label/label_contract.h"
#include "systems/common/finance.h"
#include "systems/game_state.h"

namespace mv {

// Built on first use from the struct's defaults, which stand until a difficulty is applied.
// Callers hold a reference to the live table, so a write through it reaches every later reader.
BalanceValues& BALANCE() {
  static BalanceValues values;
  return values;
}

// ---------------------------------------------------------------- difficulty

const std::vector<DifficultyProfile>& DIFFICULTY_PROFILES() {
  // The lambda runs once, on the first call. Later calls return the same vector, so a reference to
  // a profile stays valid.
  static const std::vector<DifficultyProfile> profiles = [] {
    // The arguments are positional and mostly doubles, so two swapped values would still compile.
    // The skill weight is not among them and keeps its struct default in every profile.
    auto make = [](const char* id, const char* label, double start_money, double rent, double rent_inc,
                   double plateau_chance, std::pair<int, int> plateau_weeks, double viral, double bl_threshold,
                   std::pair<int, int> bl_duration, double label_drop, double fee_variance, double fail_red,
                   double hype_decay, double burnout, int offer_bonus) {
      DifficultyProfile p;
      p.id = id;
      p.label_name = label;
      BalanceValues& v = p.values;
      v.start_money = start_money;
      v.monthly_rent = rent;
      v.rent_increase_yearly = rent_inc;
      v.fan_plateau_chance = plateau_chance;
      v.fan_plateau_weeks = plateau_weeks;
      v.virality_threshold = viral;
      v.blacklist_threshold = bl_threshold;
      v.blacklist_duration = bl_duration;
      v.label_drop_threshold = label_drop;
      v.fee_variance = fee_variance;
      v.gig_fail_reduction = fail_red;
      v.hype_decay_mult = hype_decay;
      v.burnout_mult = burnout;
      v.booking_offer_bonus = offer_bonus;
      return p;
    };
    // The order is part of the lookup: difficulty_profile falls back to index 1, so "normal" has
    // to stay second.
    return std::vector<DifficultyProfile>{
        make("easy", "EINSTEIGER", 1200.0, 200.0, 0.02, 0.1, {1, 2}, 0.25, 5, {1, 2}, 10, 0.2, 0.35, 0.7, 0.6, 2),
        make("normal", "NORMAL", 800.0, 350.0, 0.04, 0.25, {2, 5}, 0.15, 15, {3, 7}, 20, 0.4, 0.0, 1.0, 1.0, 0),
        make("hardcore", "HARDCORE", 500.0, 600.0, 0.08, 0.4, {3, 8}, 0.08, 25, {5, 12}, 30, 0.6, -0.15, 1.5, 1.3, -1),
    };
  }();
  return profiles;
}

const DifficultyProfile& difficulty_profile(const std::string& difficulty) {
  const auto& all = DIFFICULTY_PROFILES();
  for (const auto& p : all)
    if (p.id == difficulty) return p;
  return all[1];  // "normal"
}

Json difficulty_profile_to_json(const DifficultyProfile& profile) {
  const BalanceValues& v = profile.values;
  return Json{{"start_money", v.start_money},
              {"monthly_rent", v.monthly_rent},
              {"rent_increase_yearly", v.rent_increase_yearly},
              {"fan_plateau_chance", v.fan_plateau_chance},
              {"fan_plateau_weeks", Json::array({v.fan_plateau_weeks.first, v.fan_plateau_weeks.second})},
              {"virality_threshold", v.virality_threshold},
              {"blacklist_threshold", v.blacklist_threshold},
              {"blacklist_duration", Json::array({v.blacklist_duration.first, v.blacklist_duration.second})},
              {"label_drop_threshold", v.label_drop_threshold},
              {"fee_variance", v.fee_variance},
              {"gig_fail_reduction", v.gig_fail_reduction},
              {"hype_decay_mult", v.hype_decay_mult},
              {"burnout_mult", v.burnout_mult},
              {"booking_offer_bonus", v.booking_offer_bonus},
              {"label_name", profile.label_name}};
}

void apply_difficulty_values(const std::string& difficulty) {
  BalanceValues& b = BALANCE();
  // The skill weight belongs to no profile: it keeps whatever the table holds.
  const double keep_weight = b.fee_negotiation_skill_weight;
  // This overwrites the entire struct, including the weight. Without the line after it, each
  // change of difficulty would put the weight back to the 0.005 that the profiles carry.
  b = difficulty_profile(difficulty).values;
  b.fee_negotiation_skill_weight = keep_weight;
}

Json apply_difficulty(Player& player, const std::string& difficulty) {
  const DifficultyProfile& profile = difficulty_profile(difficulty);
  apply_difficulty_values(difficulty);
  // Money and rent are set outright, not added to what the player has, so this belongs at the
  // start of a game. "hardcore" leaves exactly 500 money against a rent of 600.
  player.money = profile.values.start_money;
  player.monthly_costs = profile.values.monthly_rent;
  player.rt.difficulty = difficulty;
  player.rt.difficulty_label = profile.label_name;
  return difficulty_profile_to_json(profile);
}

void apply_balance_to_player(Player& player) {
  // The ban map, wear map, plateau counter and difficulty fields are typed members
  // with their defaults already; only money and rent come from the table.
  player.money = BALANCE().start_money;
  player.monthly_costs = BALANCE().monthly_rent;
}

// ---------------------------------------------------------------- venue bans

void update_blacklists(Player& player) {
  auto& bans = player.blacklisted_venues;
  for (auto it = bans.begin(); it != bans.end();) {
    // The count drops before it is tested, so a ban of 1 week is lifted by the next call. erase
    // hands back the following entry; stepping on from the erased one would be undefined.
    it->second -= 1;
    if (it->second <= 0)
      it = bans.erase(it);
    else
      ++it;
  }
}

// Being in the map is enough to count as banned, whatever the number of weeks. That holds because
// update_blacklists removes an entry as soon as it reaches 0.
bool is_venue_blacklisted(const Player& player, const std::string& venue_id) {
  return player.blacklisted_venues.count(venue_id) > 0;
}

// The two checks are independent, so one call can bring both a ban and the end of the label
// contract. In each condition the random draw comes last, so no number is drawn for a player who
// is not at risk.
std::vector<EventNote> check_reputation_consequences(Player& player, GameState& gs) {
  std::vector<EventNote> notes;
  const BalanceValues& b = BALANCE();

  // A DJ who has not played a single gig has given no club a reason to turn them
  // away: the weak reputation counts once the player has been on stage.
  const bool has_played = std::any_of(player.gig_history.begin(), player.gig_history.end(),
                                      [](const GigHistoryEntry& g) { return g.result != "NO_SHOW"; });
  if (has_played && player.reputation < b.blacklist_threshold && rng().random() < 0.2) {
    // Only venues without a running ban are candidates. A ban is therefore never restarted or
    // lengthened here, and nothing happens once every venue is closed to the player.
    std::vector<const VenueRow*> open;
    for (const auto& v : VENUES())
      if (!player.blacklisted_venues.count(v.id)) open.push_back(&v);
    if (!open.empty()) {
      const VenueRow* venue = rng().choice(open);
      const int weeks = static_cast<int>(rng().randint(b.blacklist_duration.first, b.blacklist_duration.second));
      player.blacklisted_venues[venue->id] = weeks;
      notes.emplace_back(t("event_blacklist", {{"venue", loc_name(*venue)}, {"weeks", weeks}}), "bad");
    }
  }

  LabelContract* contract = get_label_contract(player);
  if (contract && contract->active && player.reputation < b.label_drop_threshold && rng().random() < 0.15) {
    // Only the flag changes and the record stays. The cleared flag also keeps the same contract
    // from being ended again in a later week.
    contract->active = false;
    notes.emplace_back(t("event_label_cancels", {{"label", contract->label_name}}), "bad");
  }
  return notes;
}

// ---------------------------------------------------------------- virality

namespace {

// The most fans one hit can bring at each career stage. A stage outside 0 to 4 gets the lowest
// cap.
int64_t viral_fan_cap(int stage) {
  switch (stage) {
    case 0:
      return 2000;
    case 1:
      return 10000;
    case 2:
      return 50000;
    case 3:
      return 200000;
    case 4:
      return 1000000;
    default:
      return 2000;
  }
}

}  // namespace

// Each track rolls for itself, so several can go viral in the same week, and one that has already
// done so can do it again while it is young enough.
std::vector<EventNote> check_virality(Player& player, GameState& gs) {
  std::vector<EventNote> notes;
  const double threshold = BALANCE().virality_threshold;
  for (auto& tp : player.tracks) {
    Track& track = *tp;
    if (!track.released || !track.release_week) continue;
    const int age = gs.current_week - *track.release_week;
    // The release week itself has age 0 and does not count. A release week still ahead gives a
    // negative age and is skipped too.
    if (age < 1 || age > 12) continue;
    // With quality 0.8, social skill 50, threshold 0.15 and a roll of 0.5 this is 0.064 + 0.05 +
    // 0.075 = 0.189. The next line turns it into a chance of 0.3 * 0.189, about 5.7 %.
    const double value = track.quality * 0.08 + player.skill_social * 0.001 + threshold * rng().uniform(0, 1);
    if (!(rng().uniform(0, 1) < 0.3 * value)) continue;

    const int64_t mult = rng().randint(5, 40);
    // A factor of 20 at stage 1 gives 20 * 500 * 2 = 20000, cut to the cap of 10000. At stage 0
    // even the smallest factor, 5, gives 2500 and so meets the cap of 2000.
    const int64_t gain = std::min<int64_t>(mult * 500 * (player.stage + 1), viral_fan_cap(player.stage));
    player.fans_social = sat_add(player.fans_social, gain);
    player.fans_streaming = sat_add(player.fans_streaming, gain / 3);
    // Adds as many weeks of streams as the factor says in one go. The weekly figure itself is left
    // alone.
    track.streams = sat_add(track.streams, sat_mul(track.weekly_streams, mult));
    track.went_viral = true;  // the skill tree's "went viral" condition reads it
    player.reputation = std::min(100.0, player.reputation + rng().uniform(3, 12));
    // Ends a running plateau at once; otherwise apply_fan_plateau would go on reporting it until
    // its counter ran out.
    player.fan_plateau_weeks_left = 0;

    const std::string fans = group_digits(gain);
    notes.emplace_back(t("event_viral", {{"title", track.title}, {"fans", fans}, {"mult", mult}}), "good");
    gs.add_news(player.name + ": " + track.title + " – " + fans + " neue Fans!", &player, "good", "news_viral_event",
                TArgs{{"name", player.name}, {"title", track.title}, {"fans", gain}});
  }
  return notes;
}

bool apply_fan_plateau(Player& player) {
  // A running plateau is counted down before a new one can be rolled, so plateaus never stack. The
  // week that starts one returns true without using up the counter: a length of 2 gives three true
  // results in a row.
  if (player.fan_plateau_weeks_left > 0) {
    player.fan_plateau_weeks_left -= 1;
    return true;
  }
  const BalanceValues& b = BALANCE();
  if (rng().random() < b.fan_plateau_chance) {
    player.fan_plateau_weeks_left =
        static_cast<int>(rng().randint(b.fan_plateau_weeks.first, b.fan_plateau_weeks.second));
    return true;
  }
  return false;
}

// ---------------------------------------------------------------- gear wear

std::vector<EventNote> tick_equipment_wear(Player& player, GameState& gs) {
  std::vector<EventNote> notes;
  const std::string& eq = player.dj_equipment;
  if (eq.empty()) return notes;

  // Gear without an entry counts as unworn.
  const double old_wear = player.equipment_wear.count(eq) ? player.equipment_wear[eq] : 0.0;
  // Every gig this month adds a tenth to the base rate, so five gigs wear the gear 1.5 times as
  // fast.
  const double week_wear = wear_rate(eq) * (1 + 0.1 * player.gigs_this_month);
  const double new_wear = std::min(1.0, old_wear + week_wear);
  player.equipment_wear[eq] = new_wear;

  // Only the week that crosses 0.7 is reported: going from 0.68 to 0.72 gives a note, from 0.72 to
  // 0.76 none.
  if (old_wear < 0.7 && new_wear >= 0.7) notes.emplace_back(t("event_equipment_worn", {{"eq", to_upper(eq)}}), "bad");

  if (new_wear >= 0.95 && rng().random() < 0.3) {
    const double cost = repair_cost(eq);
    player.money -= cost;  // a forced repair is paid even into debt
    log_transaction(player, -cost, TxCategory::Gear, to_upper(eq));
    // The repair leaves some wear behind but drops below 0.7, so the warning above can come again
    // later.
    player.equipment_wear[eq] = 0.3;
    // Only the note shows the whole amount; the charge and the logged transaction keep the exact
    // cost.
    const int64_t cost_whole = whole(cost);
    if (player.money < 0)
      notes.emplace_back(
          t("fig_event_equipment_broke_debt",
            {{"cost", fmt_money_change(-static_cast<double>(cost_whole))}, {"balance", fmt_money(player.money)}}),
          "bad");
    else
      notes.emplace_back(t("fig_event_equipment_broke", {{"cost", fmt_money_change(-static_cast<double>(cost_whole))}}),
                         "bad");
  }
  return notes;
}

// Gear that has never been worn has no entry and costs nothing. Wear of 0.6 gives 0.09, and as the
// weekly wear stops at 1.0, the penalty it leads to stops at 0.15.
double get_wear_quality_penalty(const Player& player) {
  auto it = player.equipment_wear.find(player.dj_equipment);
  return it == player.equipment_wear.end() ? 0.0 : it->second * 0.15;
}

}  // namespace mv
