/*
 * Builds three constant tables on first request (the skill tree, its branches and the endgame
 * goals) and finds rows in them. Small helpers turn each table line into a row, so the data reads
 * as one call per skill or goal. Skills refer to one another by id text alone, and building the
 * table resolves none of these ids, so an id must be spelled the same wherever it appears. The
 * tables are function-local statics that nothing changes after they are filled, so pointers and
 * references to their rows stay valid until the program ends.
 */
#include "data/skill_table.h"

#include <cstdint>

#include "base/lang.h"
#include "data/table_text.h"
#include "data/tables.h"

namespace mv {

namespace {

using Text = TableText;

// Takes a share as a decimal: 0.05 is shown as +5%, and -0.2, as in `beat_matching`, as -20%.
SkillEffect fraction(const char* key, double v) { return {key, SkillEffect::Kind::Fraction, v}; }
// Since the page leaves this kind out, the player learns of such an amount only if the description
// mentions it. The value may be negative, as the -10 of `burnout_risk` is.
SkillEffect count(const char* key, double v) { return {key, SkillEffect::Kind::Whole, v}; }
// Takes no value because the presence of the key carries the meaning; the 1.0 just fills the
// field.
SkillEffect flag(const char* key) { return {key, SkillEffect::Kind::Flag, 1.0}; }

using Ids = std::vector<std::string>;
using Effects = std::vector<SkillEffect>;

// The columns few skills need, filled by position in braces: `{{}, {"digital_dj"}}` leaves
// `requires_also` empty and sets one conflict. The first two fields share a type, so swapping them
// would still compile and turn conflicts into requirements. A skill that passes no Extra gets
// empty lists, no condition and no legendary mark.
struct Extra {
  // Filled by `remix_koenig` alone, with `b2b_skill` from Mixing. Ids of another branch also occur
  // in the ordinary needs, such as `legendary_set` for `world_tour`, so the list an id stands in
  // does not tell its branch.
  Ids requires_also;
  Ids conflicts;
  // Must not be null, because `skill` assigns it to a std::string.
  const char* special = "";
  bool legendary = false;
};

// Fills the row field by field, so the fields of SkillRow can be reordered without touching the
// table. The argument order is the table's format instead: cost, row and col are three ints side
// by side, and mixing them up still compiles. In `harmonic_mix`, `2, 1, 3` means two skill points,
// grid row 1, column 3.
SkillRow skill(const char* id, SkillBranch ast, int cost, int row, int col, Ids needs, Text name, Text desc,
               Effects effect, Extra extra = {}) {
  SkillRow r;
  r.id = id;
  r.ast = ast;
  r.cost = cost;
  r.row = row;
  r.col = col;
  r.name_text = name;
  r.desc_text = desc;
  // The lists are by-value parameters, so moving out of them leaves the caller's objects intact.
  // That matters for `legend`, which several rows pass in turn.
  r.requires_ids = std::move(needs);
  r.requires_also = std::move(extra.requires_also);
  r.conflicts = std::move(extra.conflicts);
  r.effect = std::move(effect);
  r.special = extra.special;
  r.legendary = extra.legendary;
  return r;
}

// All branches share one grid. Mixing, Produktion and Social fill rows 0 to 4 in columns 0-4, 5-9
// and 10-14; Business, Netzwerk and Special lie below in rows 5 to 9. Outside Special, a need from
// the same branch sits exactly one row higher. Row 2 holds two skills in column 4 and two in
// column 10. Each of these pairs excludes the other, and both partners list the conflict, so it
// can be read from either row.
std::vector<SkillRow> build_skills() {
  using B = SkillBranch;
  // Marks the final skill of each branch but Special. The Special rows spell out their own Extra
  // because each adds a condition to the legendary mark.
  const Extra legend{{}, {}, "", true};
  // The cost of a skill is its own price without its needs. `legendary_set` costs 8, but reaching
  // it from nothing takes 8+4+3+3+2+2+2+1 = 25 points, with `beat_matching` counted once although
  // two paths lead through it. Amounts inside FIXED texts are typed by hand: changing the 50 of
  // `weekly_income` in `remix_koenig` means changing the "+50€" in its text too.
  return {
      // ---- mixing
      skill("grundrhythmus", B::Mixing, 1, 0, 2, {}, KEY("sn_grundrhythmus"), KEY("skill_crowd_reading_desc"),
            {fraction("crowd_score", 0.05)}),
      skill("beat_matching", B::Mixing, 2, 1, 1, {"grundrhythmus"}, KEY("sn_beat_matching"),
            KEY("skill_clean_mix_desc"), {fraction("gig_fail_chance", -0.2)}),
      skill("harmonic_mix", B::Mixing, 2, 1, 3, {"grundrhythmus"}, KEY("sn_harmonic_mix"), KEY("skill_key_compat_desc"),
            {fraction("crowd_score", 0.08)}),
      skill("crowd_reading", B::Mixing, 3, 2, 2, {"beat_matching", "harmonic_mix"}, KEY("skill_crowd_reading"),
            KEY("skill_timing_desc"), {fraction("gig_fee_bonus", 0.1)}),
      skill("eq_mastery", B::Mixing, 2, 2, 0, {"beat_matching"}, KEY("sn_eq_mastery"), KEY("skill_precision_desc"),
            {count("venue_rep_bonus", 2)}),
      skill("long_mix", B::Mixing, 3, 3, 0, {"eq_mastery"}, KEY("sn_long_mix"), KEY("skill_long_mix_desc"),
            {count("burnout_risk", -10)}),
      skill("peak_hour", B::Mixing, 4, 3, 2, {"crowd_reading"}, KEY("sn_peak_hour"), KEY("skill_afterhour_desc"),
            {fraction("crowd_score", 0.15), flag("night_bonus")}),
      skill("b2b_skill", B::Mixing, 3, 3, 4, {"crowd_reading"}, KEY("sn_b2b_kunst"),
            FIXED("Mit anderen DJs zusammen spielen. Netzwerk-Bonus +1/Woche."), {count("network_weekly", 1)}),
      skill("legendary_set", B::Mixing, 8, 4, 2, {"peak_hour", "long_mix"}, KEY("sn_legendary_set"),
            KEY("skill_legend_desc"), {count("rep_bonus", 10), fraction("gig_fee_bonus", 0.5)}, legend),
      skill("vinyl_purist", B::Mixing, 3, 2, 4, {"harmonic_mix"}, KEY("sn_vinyl_purist"), KEY("skill_vinyl_only_desc"),
            {count("underground_cred", 20), fraction("booking_offers", -0.2)}, {{}, {"digital_dj"}}),
      skill("digital_dj", B::Mixing, 2, 2, 4, {"harmonic_mix"}, KEY("sn_digital_dj"), KEY("skill_laptop_decks_desc"),
            {fraction("booking_offers", 0.15)}, {{}, {"vinyl_purist"}}),
      // ---- produktion
      skill("daw_basics", B::Produktion, 1, 0, 7, {}, KEY("sn_daw_basics"), KEY("skill_daw_intro_desc"),
            {fraction("track_quality", 0.05)}),
      skill("drum_programming", B::Produktion, 2, 1, 6, {"daw_basics"}, KEY("sn_drum_programming"),
            KEY("skill_precision_desc"), {fraction("track_quality", 0.08)}),
      skill("synth_design", B::Produktion, 2, 1, 8, {"daw_basics"}, KEY("sn_synth_design"),
            KEY("skill_sound_design_desc"), {fraction("release_hype", 0.1)}),
      skill("arrangement", B::Produktion, 3, 2, 7, {"drum_programming", "synth_design"}, KEY("sn_arrangement"),
            KEY("skill_struktur_desc"), {fraction("streaming_bonus", 0.15)}),
      skill("sound_design", B::Produktion, 3, 2, 5, {"drum_programming"}, KEY("sn_sound_design"),
            KEY("skill_signature_sound_desc"), {fraction("demo_success", 0.2)}),
      skill("sample_kunst", B::Produktion, 2, 2, 9, {"synth_design"}, KEY("sn_sample_kunst"),
            KEY("skill_sampling_desc"), {fraction("track_quality", 0.04)}),
      skill("signature_sound", B::Produktion, 4, 3, 5, {"sound_design", "arrangement"}, KEY("sn_signature_sound"),
            KEY("skill_scene_known_desc"), {fraction("fan_growth", 0.2)}),
      skill("remix_koenig", B::Produktion, 4, 3, 9, {"sample_kunst", "arrangement"}, KEY("skill_remix_king"),
            FIXED("Remixes für andere DJs. Zusätzliche Einnahmequelle +50€/Woche."), {count("weekly_income", 50)},
            {{"b2b_skill"}, {}}),
      skill("chart_hit", B::Produktion, 8, 4, 7, {"signature_sound"}, KEY("sn_chart_hit"), KEY("skill_label_deal_desc"),
            {fraction("fan_multiplier", 2.0), count("rep_bonus", 15)}, legend),
      // ---- business
      skill("self_booking", B::Business, 1, 5, 2, {}, KEY("skill_self_booking"), KEY("skill_self_booking_desc"),
            {fraction("booking_offers", 0.1)}),
      skill("verhandlung", B::Business, 2, 6, 1, {"self_booking"}, KEY("sn_verhandlung"), KEY("skill_negotiation_desc"),
            {fraction("gig_fee_bonus", 0.15)}),
      skill("rider_demands", B::Business, 2, 6, 3, {"self_booking"}, KEY("sn_rider_demands"), KEY("skill_min_fee_desc"),
            {count("min_fee", 50)}),
      skill("tourmanagement", B::Business, 3, 7, 2, {"verhandlung", "rider_demands"}, KEY("skill_tour_mgmt"),
            KEY("skill_tour_mgmt_desc"), {fraction("travel_cost", -0.2)}),
      skill("headliner_status", B::Business, 4, 7, 0, {"verhandlung"}, KEY("sn_headliner_status"),
            KEY("skill_headliner_desc"), {fraction("gig_fee_bonus", 0.3)}),
      skill("intl_booking", B::Business, 4, 8, 2, {"tourmanagement"}, KEY("skill_intl_booking"),
            KEY("skill_intl_booking_desc"), {flag("unlock_international")}),
      skill("world_tour", B::Business, 10, 9, 2, {"intl_booking", "legendary_set"}, KEY("sn_world_tour"),
            KEY("skill_world_tour_desc"),
            {count("rep_bonus", 20), fraction("gig_fee_bonus", 0.2), fraction("fan_growth", 0.5)}, legend),
      // ---- netzwerk
      skill("afterhour_gaenger", B::Netzwerk, 1, 5, 7, {}, KEY("skill_afterhour"),
            FIXED("Du bleibst immer länger. Networking +5/Woche."), {count("network_weekly", 5)}),
      skill("scene_insider", B::Netzwerk, 2, 6, 6, {"afterhour_gaenger"}, KEY("sn_scene_insider"),
            KEY("skill_scene_known_desc"), {fraction("booking_offers", 0.15)}),
      skill("label_connections", B::Netzwerk, 3, 6, 8, {"afterhour_gaenger"}, KEY("skill_label_contacts"),
            KEY("skill_label_contacts_desc"), {fraction("demo_success", 0.25)}),
      skill("kollab_netzwerk", B::Netzwerk, 3, 7, 7, {"scene_insider", "label_connections"}, KEY("sn_kollab_netzwerk"),
            FIXED("Starkes Netzwerk in der Szene. Booking-Anfragen +25%, Netzwerk-Bonus +3/Woche."),
            {fraction("booking_offers", 0.25), count("network_weekly", 3)}),
      skill("resident_status", B::Netzwerk, 3, 7, 5, {"scene_insider"}, KEY("skill_resident"),
            KEY("skill_resident_desc"), {count("weekly_income", 80)}),
      skill("mentoring", B::Netzwerk, 4, 8, 7, {"kollab_netzwerk"}, KEY("sn_mentoring"),
            FIXED("Nachwuchs fördern. Ruf +1/Woche, Szene-Respekt."), {count("rep_weekly", 1)}),
      skill("club_partner", B::Netzwerk, 4, 8, 5, {"resident_status"}, KEY("skill_club_partner"),
            KEY("skill_club_partner_desc"), {fraction("resident_chance", 0.2), fraction("gig_fee_bonus", 0.1)}),
      skill("scene_legende", B::Netzwerk, 8, 9, 7, {"mentoring", "club_partner"}, KEY("sn_scene_legende"),
            KEY("skill_scene_known_desc"), {count("all_city_rep", 10), count("rep_bonus", 20)}, legend),
      // ---- social
      skill("content_creator", B::Social, 1, 0, 12, {}, KEY("sn_content_creator"), KEY("skill_social_regular_desc"),
            {fraction("social_fan_bonus", 0.1)}),
      skill("viral_instinkt", B::Social, 2, 1, 11, {"content_creator"}, KEY("sn_viral_instinkt"),
            KEY("skill_viral_know_desc"), {fraction("viral_chance", 2.0)}),
      skill("platform_master", B::Social, 2, 1, 13, {"content_creator"}, KEY("sn_platform_master"),
            FIXED("Alle Plattformen bespielt. Streaming-Einnahmen +20%."), {fraction("streaming_bonus", 0.2)}),
      skill("press_coverage", B::Social, 3, 2, 12, {"viral_instinkt", "platform_master"}, KEY("sn_press_coverage"),
            KEY("skill_interview_desc"), {count("rep_bonus", 5), fraction("fan_growth", 0.1)}),
      skill("brand_deal", B::Social, 3, 2, 10, {"viral_instinkt"}, KEY("sn_brand_deal"),
            FIXED("Sponsoring von Equipment-Firmen. +200€/Woche."), {count("weekly_income", 200)},
            {{}, {"underground_authentizitaet"}}),
      skill("underground_authentizitaet", B::Social, 2, 2, 10, {"viral_instinkt"}, KEY("skill_underground"),
            KEY("skill_underground_desc"), {count("underground_cred", 30), fraction("scene_booking", 0.25)},
            {{}, {"brand_deal"}}),
      skill("magazine_feature", B::Social, 3, 3, 14, {"press_coverage"}, KEY("sn_magazine_feature"),
            KEY("skill_interview_desc"), {count("rep_bonus", 8), count("fan_gain", 500)}),
      skill("influencer", B::Social, 4, 3, 12, {"press_coverage"}, KEY("sn_influencer"), KEY("skill_over50k_desc"),
            {fraction("booking_offers", 0.2), flag("intl_boost")}),
      skill("merchandise", B::Social, 3, 3, 10, {"brand_deal"}, KEY("sn_merchandise"),
            FIXED("Eigenes Merch. +100€ Merch-Einnahmen/Woche."), {count("weekly_income", 100)}),
      skill("superstar_dj", B::Social, 10, 4, 12, {"influencer", "headliner_status"}, KEY("sn_superstar_dj"),
            KEY("skill_global_brand"), {fraction("all_income_mult", 1.5)}, legend),
      // ---- special
      skill("berghain_resident", B::Special, 7, 5, 12, {"resident_status"}, KEY("sn_berghain_res"),
            KEY("skill_bergwerk_legend"), {count("city_rep_berlin", 50), count("rep_bonus", 15)},
            {{}, {}, "berghain_3x_great", true}),
      skill("viral_moment_skill", B::Special, 5, 5, 10, {"viral_instinkt"}, KEY("sn_viral_moment"),
            KEY("skill_track_viral"), {fraction("fan_multiplier", 1.5), fraction("viral_chance", 1.5)},
            {{}, {}, "track_went_viral", true}),
      skill("festival_headliner", B::Special, 7, 9, 12, {"headliner_status", "world_tour"}, KEY("sn_festival_hl"),
            KEY("skill_stage3_headliner"), {count("rep_bonus", 25), fraction("gig_fee_bonus", 0.75)},
            {{}, {}, "stage3_50gigs", true}),
  };
}

// Initialises the row by position, so the arguments must follow the field order of EndgameGoalRow;
// reordering the struct's fields means reordering this list. Name and description share a type, so
// a swap of those two would go unnoticed by the compiler.
EndgameGoalRow goal(const char* id, Text name, Text desc, int min_stage, int64_t min_fans, double cost,
                    Effects reward) {
  return {id, name, desc, min_stage, min_fans, cost, std::move(reward)};
}

}  // namespace

// Saves hold these strings, so renaming one would break the match with existing files. The switch
// has no default, which lets a compiler warn when a new branch is not handled.
const char* skill_branch_id(SkillBranch b) {
  switch (b) {
    case SkillBranch::Mixing:
      return "mixing";
    case SkillBranch::Produktion:
      return "produktion";
    case SkillBranch::Business:
      return "business";
    case SkillBranch::Netzwerk:
      return "netzwerk";
    case SkillBranch::Social:
      return "social";
    case SkillBranch::Special:
      return "special";
  }
  // Reached only by a value outside the enum; it gives the same branch that `skill_branch` falls
  // back to.
  return "special";
}

const std::vector<SkillRow>& SKILLS() {
  // Initialisation runs within the first call and is not repeated, even if several threads arrive
  // together.
  static const std::vector<SkillRow> rows = build_skills();
  return rows;
}

// Walks the table from the start and compares the exact text, case included. If an id stood there
// twice, the first row would win, so ids must be unique.
const SkillRow* skill_by_id(const std::string& id) {
  for (const SkillRow& r : SKILLS())
    if (r.id == id) return &r;
  return nullptr;
}

// Special has to stay last, because `skill_branch` uses the final row as its fallback.
const std::vector<SkillBranchRow>& SKILL_BRANCHES() {
  static const std::vector<SkillBranchRow> rows = {
      {SkillBranch::Mixing, pal::ORANGE, KEY("st_ast_mixing")},
      {SkillBranch::Produktion, pal::CYAN, KEY("st_ast_produktion")},
      {SkillBranch::Business, pal::YELLOW, KEY("st_ast_business")},
      {SkillBranch::Netzwerk, pal::GREEN, KEY("st_ast_netzwerk")},
      {SkillBranch::Social, pal::PINK, KEY("st_ast_social")},
      {SkillBranch::Special, pal::PURPLE, FIXED("SPEZIAL")},
  };
  return rows;
}

// Searches by id rather than using the enum value as an index, so the row order need not match the
// enum.
const SkillBranchRow& skill_branch(SkillBranch b) {
  for (const SkillBranchRow& r : SKILL_BRANCHES())
    if (r.id == b) return r;
  // Returning a reference rules out a "not found" result, so a branch without a row gets the last
  // one, Special. The table must never be empty.
  return SKILL_BRANCHES().back();
}

// The three numbers of a goal are minimum stage, minimum fans and cost: `eigenes_label` asks for
// stage 2, 10000 fans and 25000 euros. A cost of 0, as for `berghain_slot`, leaves stage and fans
// as the row's only hurdles. `dj_legende` has the highest value in all three. Rewards use the same
// effect entries as skills, and some of the same keys, such as `rep_bonus` and `weekly_income`.
const std::vector<EndgameGoalRow>& ENDGAME_GOALS() {
  // The goals' names and descriptions are looked up when shown, so the endgame page
  // follows a change of language.
  static const std::vector<EndgameGoalRow> rows = {
      goal("eigenes_label", KEY("eg_eigenes_label"), KEY("skill_own_label_desc"), 2, 10000, 25000,
           {count("rep_bonus", 10), count("weekly_income", 200)}),
      goal("mastering_studio", KEY("eg_mastering_studio"), KEY("skill_studio_berlin_desc"), 1, 2000, 8000,
           {fraction("track_quality_bonus", 0.15)}),
      goal("vinyl_pressung", KEY("eg_vinyl_pressung"), KEY("skill_vinyl_release_desc"), 1, 1000, 3500,
           {count("rep_bonus", 20), count("underground_cred", 30)}),
      goal("club_buyout", KEY("eg_club_buyout"), KEY("feature_own_night"), 1, 500, 5000,
           {count("weekly_income", 300), count("rep_bonus", 5)}),
      goal("festival_stage", KEY("eg_festival_stage"), KEY("skill_festival_brand_desc"), 3, 25000, 80000,
           {count("rep_bonus", 25), count("fan_gain", 5000)}),
      goal("berghain_slot", KEY("eg_berghain_slot"), KEY("skill_bergwerk_door_desc"), 2, 8000, 0,
           {count("rep_bonus", 30), count("city_rep_berlin", 40)}),
      goal("ibiza_residency", KEY("eg_ibiza_residency"), KEY("skill_ibiza_desc"), 2, 5000, 15000,
           {count("rep_bonus", 15), count("weekly_income", 500)}),
      goal("world_tour_invest", KEY("eg_world_tour"), KEY("eg_world_tour_desc"), 3, 20000, 40000,
           {count("rep_bonus", 20), count("fan_gain", 10000)}),
      goal("japan_tour", KEY("eg_japan_tour"), KEY("skill_japan_desc"), 2, 8000, 12000,
           {count("rep_bonus", 12), count("fan_gain", 3000)}),
      goal("ra_feature", KEY("eg_ra_feature"), KEY("skill_morvane_wire_desc"), 2, 5000, 0,
           {count("rep_bonus", 15), count("fan_gain", 2000)}),
      goal("boiler_room", KEY("eg_boiler_room"), KEY("eg_boiler_room_desc"), 2, 10000, 2000,
           {count("rep_bonus", 20), count("fan_gain", 8000)}),
      goal("dj_mag_top100", KEY("eg_dj_chart"), KEY("skill_dj_chart_desc"), 3, 40000, 0,
           {count("rep_bonus", 30), fraction("gig_fee_bonus", 0.5)}),
      goal("eigene_merch_linie", KEY("eg_merch_line"), KEY("skill_merch_brand_desc"), 1, 3000, 6000,
           {count("weekly_income", 250)}),
      goal("dj_legende", KEY("eg_dj_legende"), KEY("eg_dj_legende_desc"), 4, 50000, 100000,
           {count("rep_bonus", 50), fraction("all_income_mult", 0.25), count("fan_gain", 20000)}),
  };
  return rows;
}

}  // namespace mv
