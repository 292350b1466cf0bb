/*
 * Turns the player's unlocked skill ids into one SkillBonuses record. A fixed table pairs each id
 * with a function that adds its share. An index built from that table on first use turns the
 * player's list into a bit mask, and the sum then walks the table and runs the rows whose bit is
 * set. The endgame rewards are added last, and the travel factor is read from the finished record.
 * Nothing is cached per player, so each call reflects the list as it stands.
 */
#include "systems/common/skill_bonuses.h"

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "data/player.h"

namespace mv {

namespace {

// What each skill adds to the bonus record, in the order the sums are formed. The
// lasting effects are fixed by id here; the effect maps of the table only drive
// the one-off changes of unlocking and what the skill-tree page lists.
using Contribution = void (*)(SkillBonuses&);
// One skill's id and the function that applies its effect. The functions capture nothing, which is
// what lets them convert to plain function pointers.
struct BonusRow {
  const char* id;
  Contribution add;
};

// A row's position is also its bit number in the mask, and the position is worked out afresh at
// each program start. Moving a row is therefore harmless to the mask, but it can change the last
// digits of a floating-point sum.
const std::vector<BonusRow>& bonus_rows() {
  static const std::vector<BonusRow> rows = {
      {"grundrhythmus", [](SkillBonuses& b) { b.crowd_score_bonus += 0.05; }},
      {"harmonic_mix", [](SkillBonuses& b) { b.crowd_score_bonus += 0.08; }},
      {"peak_hour",
       [](SkillBonuses& b) {
         // This row sets a flag beside its sum; the other rows only add to or subtract from
         // numbers.
         b.crowd_score_bonus += 0.15;
         b.night_bonus = true;
       }},
      {"beat_matching", [](SkillBonuses& b) { b.gig_fail_reduction += 0.2; }},
      {"crowd_reading", [](SkillBonuses& b) { b.gig_fee_mult += 0.1; }},
      {"eq_mastery", [](SkillBonuses& b) { b.venue_rep_bonus += 2; }},
      {"long_mix", [](SkillBonuses& b) { b.burnout_reduction += 10; }},
      {"b2b_skill", [](SkillBonuses& b) { b.network_weekly += 1; }},
      {"legendary_set", [](SkillBonuses& b) { b.gig_fee_mult += 0.5; }},
      {"vinyl_purist", [](SkillBonuses& b) { b.booking_offers_mult -= 0.2; }},
      {"digital_dj", [](SkillBonuses& b) { b.booking_offers_mult += 0.15; }},
      {"daw_basics", [](SkillBonuses& b) { b.track_quality_bonus += 0.05; }},
      {"drum_programming", [](SkillBonuses& b) { b.track_quality_bonus += 0.08; }},
      {"synth_design", [](SkillBonuses& b) { b.release_hype_bonus += 0.1; }},
      {"arrangement", [](SkillBonuses& b) { b.streaming_bonus += 0.15; }},
      {"sound_design", [](SkillBonuses& b) { b.demo_success_bonus += 0.2; }},
      {"sample_kunst", [](SkillBonuses& b) { b.track_quality_bonus += 0.04; }},
      {"signature_sound", [](SkillBonuses& b) { b.fan_growth_mult += 0.2; }},
      {"chart_hit", [](SkillBonuses& b) { b.fan_growth_mult += 0.3; }},
      {"self_booking", [](SkillBonuses& b) { b.booking_offers_mult += 0.1; }},
      {"verhandlung", [](SkillBonuses& b) { b.gig_fee_mult += 0.15; }},
      {"rider_demands", [](SkillBonuses& b) { b.min_fee_bonus += 50; }},
      {"tourmanagement", [](SkillBonuses& b) { b.travel_cost_mult -= 0.2; }},
      {"headliner_status", [](SkillBonuses& b) { b.gig_fee_mult += 0.3; }},
      {"intl_booking", [](SkillBonuses& b) { b.booking_offers_mult += 0.1; }},
      {"world_tour",
       [](SkillBonuses& b) {
         // Shares of the same multiplier add up and do not compound: this 0.2 and the 0.1 of
         // "club_partner" raise `gig_fee_mult` by 0.3 together.
         b.gig_fee_mult += 0.2;
         b.fan_growth_mult += 0.5;
       }},
      {"afterhour_gaenger", [](SkillBonuses& b) { b.network_weekly += 5; }},
      {"scene_insider",
       [](SkillBonuses& b) {
         b.booking_offers_mult += 0.15;
         b.resident_chance_bonus += 0.1;
       }},
      {"label_connections", [](SkillBonuses& b) { b.demo_success_bonus += 0.25; }},
      {"kollab_netzwerk",
       [](SkillBonuses& b) {
         b.booking_offers_mult += 0.25;
         b.network_weekly += 3;
       }},
      {"resident_status", [](SkillBonuses& b) { b.resident_chance_bonus += 0.15; }},
      {"mentoring", [](SkillBonuses& b) { b.network_weekly += 3; }},
      {"club_partner",
       [](SkillBonuses& b) {
         b.resident_chance_bonus += 0.2;
         b.gig_fee_mult += 0.1;
       }},
      {"content_creator", [](SkillBonuses& b) { b.social_fan_bonus += 0.1; }},
      {"viral_instinkt", [](SkillBonuses& b) { b.viral_mult += 1.0; }},
      {"platform_master", [](SkillBonuses& b) { b.streaming_bonus += 0.2; }},
      {"press_coverage",
       [](SkillBonuses& b) {
         b.fan_growth_mult += 0.1;
         b.social_fan_bonus += 0.05;
       }},
      {"underground_authentizitaet",
       [](SkillBonuses& b) {
         b.booking_offers_mult += 0.25;
         b.resident_chance_bonus += 0.1;
       }},
      {"magazine_feature", [](SkillBonuses& b) { b.fan_growth_mult += 0.1; }},
      {"influencer",
       [](SkillBonuses& b) {
         b.booking_offers_mult += 0.2;
         b.social_fan_bonus += 0.1;
       }},
      {"superstar_dj", [](SkillBonuses& b) { b.all_income_mult += 0.5; }},
      {"berghain_resident", [](SkillBonuses& b) { b.resident_chance_bonus += 0.25; }},
      {"viral_moment_skill", [](SkillBonuses& b) { b.viral_mult += 1.0; }},
      {"festival_headliner", [](SkillBonuses& b) { b.gig_fee_mult += 0.75; }},
      {"scene_legende",
       [](SkillBonuses& b) {
         b.booking_offers_mult += 0.2;
         b.resident_chance_bonus += 0.15;
       }},
  };
  // The table is static, so the reference and the id texts in it stay valid for the whole run. The
  // index below relies on that, because its keys are views of those ids.
  return rows;
}

// Which bonus rows a player holds, one bit per row in the fixed order: each of the
// player's skills is looked up once, instead of every row searching the list.
uint64_t held_bonus_rows(const Player& player) {
  // Built once, on the first call. Ids must be unique in the table: emplace keeps the first row of
  // an id, so a second row with the same id would never be marked.
  static const std::unordered_map<std::string_view, size_t> index = [] {
    std::unordered_map<std::string_view, size_t> m;
    const auto& rows = bonus_rows();
    // A 65th row would have no bit, and shifting by 64 is undefined. The exception leaves the
    // index unbuilt, so the next call tries again and throws again.
    if (rows.size() > 64) throw std::logic_error("more bonus rows than bits to mark them");
    for (size_t i = 0; i < rows.size(); ++i) m.emplace(rows[i].id, i);
    return m;
  }();
  // With "grundrhythmus" (row 0) and "peak_hour" (row 2) unlocked the mask is 1 + 4 = 5. An id
  // without a row sets no bit and is passed over.
  uint64_t held = 0;
  for (const std::string& id : player.skill_tree_unlocked)
    if (auto it = index.find(id); it != index.end()) held |= uint64_t{1} << it->second;
  return held;
}

}  // namespace

// Searches the player's list itself, not the bonus table, so it also finds an unlocked skill that
// has no bonus row.
bool has_skill(const Player& player, const std::string& skill_id) {
  const auto& list = player.skill_tree_unlocked;
  return std::find(list.begin(), list.end(), skill_id) != list.end();
}

SkillBonuses get_skill_bonuses(const Player& player) {
  SkillBonuses b;
  // Walking the fixed order (not the player's list) counts each id once and keeps
  // the floating-point sums the same whatever order the skills were unlocked in.
  const auto& rows = bonus_rows();
  // The mask uses the same row numbers as the loop below, since both take them from bonus_rows().
  // For the mask 5 the loop runs rows 0 and 2, which add 0.05 and 0.15 to `crowd_score_bonus`,
  // 0.20 in all.
  const uint64_t held = held_bonus_rows(player);
  for (size_t i = 0; i < rows.size(); ++i)
    if (held & (uint64_t{1} << i)) rows[i].add(b);
  // The endgame goals' lasting rewards act through the same bonuses.
  b.track_quality_bonus += player.endgame_track_quality.value_or(0.0);
  // An unset reward counts as 0. Both rewards are added after the skills, as further shares of the
  // sum, not as factors on top of it.
  b.gig_fee_mult += player.endgame_gig_fee_bonus.value_or(0.0);
  return b;
}

// The floor of 0.5 means bonuses can at most halve travel costs: a multiplier of 0.8 is returned
// as it is, one of 0.4 becomes 0.5. Each call forms the whole bonus record anew, so a caller that
// already has one can apply the same floor to its `travel_cost_mult`.
double travel_cost_factor(const Player& player) { return std::max(0.5, get_skill_bonuses(player).travel_cost_mult); }

}  // namespace mv
