// The skill tree: the table, the bonus record, weekly points, unlocking with its
// one-off effects, the weekly effects and what the week and a save make of them.
#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "base/json_io.h"
#include "base/lang.h"
#include "base/rng.h"
#include "data/player.h"
#include "data/skill_table.h"
#include "systems/career/achievements.h"
#include "systems/career/skill_actions.h"
#include "systems/career/skills.h"
#include "systems/game_state.h"
#include "systems/gigs/bookings.h"
#include "systems/music/release_events.h"
#include "systems/save/save_files.h"
#include "systems/week/finance_preview.h"
#include "systems/week/weekly_step.h"
#include "test_support.h"

namespace {

using mv::Json;

// A played gig with this rating.
mv::GigResult rated(const std::string& result) {
  // Fields other than the rating keep their defaults, which is enough for the tests that ask for
  // the week's best rating.
  mv::GigResult r;
  r.result = result;
  return r;
}
using mv::Player;

// Each test gets its own game state without players. Tests of single functions use a local Player,
// while those that run a whole week or a save add players to the state first.
class SkillsTest : public mvtest::CoreTest {
 protected:
  mv::GameState gs;

  // The probe is global and outlives a test. The tests install lambdas that refer to their local
  // variables, so one left in place would write to variables that are gone when the next test runs
  // a week.
  void TearDown() override { mv::set_week_hook_probe({}); }

  // The state owns the player through a pointer, so the returned reference stays valid when
  // further players are added. A human has no rival type; a rival gets "grinder". The explicit
  // optional in the second branch gives both sides of the conditional a common type.
  Player& add_player(const std::string& name, bool human = true) {
    gs.players.push_back(
        std::make_unique<Player>(name, "#FA4C29", human, human ? std::nullopt : std::optional<std::string>("grinder")));
    gs.phase = "playing";
    return *gs.players.back();
  }
  // Safe to repeat on the same player: initialising again leaves the points already earned and
  // spent in place.
  static void give_points(Player& p, int n) {
    mv::init_skill_tree(p);
    mv::earn_skill_points(p, n);
  }
  // Unlocks skills in order, with exactly the points they cost.
  void unlock_all(Player& p, const std::vector<std::string>& ids) {
    // The ids must be listed so that each one's requirements come earlier. A balance the player
    // had before is left untouched, which later tests use to hold points in reserve. A failed
    // unlock ends the helper, and the ids after it are not tried.
    for (const auto& id : ids) {
      give_points(p, mv::skill_by_id(id)->cost);
      const mv::ActionResult r = mv::unlock_skill(gs, p, id);
      ASSERT_TRUE(r.ok) << id << ": " << r.text();
    }
  }
};

// ---------------------------------------------------------------- table

TEST_F(SkillsTest, TableFactsPagesAndRivalsRelyOn) {
  const auto& skills = mv::SKILLS();
  // The size is asserted, not just expected, since the per-branch counts and the cost total below
  // mean little for a table of another size. The six branch counts add up to the same 48.
  ASSERT_EQ(skills.size(), 48u);
  std::map<std::string, int> per_branch;
  int total = 0;
  std::set<std::string> ids;
  for (const auto& s : skills) {
    per_branch[mv::skill_branch_id(s.ast)] += 1;
    total += s.cost;
    // insert reports false for an id already present, so duplicates show up by name. The lookup
    // must return the very row of the table and not an equal copy, hence the comparison of
    // addresses.
    EXPECT_TRUE(ids.insert(s.id).second) << s.id;
    EXPECT_EQ(mv::skill_by_id(s.id), &s);
    EXPECT_FALSE(s.name().empty()) << s.id;
    EXPECT_NE(s.name(), s.id) << "name key of " << s.id << " has no text";
  }
  EXPECT_EQ(per_branch,
            (std::map<std::string, int>{
                {"mixing", 11}, {"produktion", 9}, {"business", 7}, {"netzwerk", 8}, {"social", 10}, {"special", 3}}));
  EXPECT_EQ(total, 168);
  // These five need no other skill and cost one point, so a new player can start in each of the
  // five shown branches.
  for (const char* root : {"grundrhythmus", "daw_basics", "self_booking", "afterhour_gaenger", "content_creator"}) {
    EXPECT_EQ(mv::skill_by_id(root)->cost, 1) << root;
    EXPECT_TRUE(mv::skill_by_id(root)->requires_ids.empty()) << root;
  }
  // Every id a row names is a row of the table.
  for (const auto& s : skills)
    for (const auto* list : {&s.requires_ids, &s.requires_also, &s.conflicts})
      for (const auto& id : *list) EXPECT_NE(mv::skill_by_id(id), nullptr) << s.id << " -> " << id;
  // An unknown id gives a null pointer, not an exception. Code that takes ids from a save or a
  // list has to test for it before using the row.
  EXPECT_EQ(mv::skill_by_id("nope"), nullptr);
  EXPECT_EQ(std::count_if(skills.begin(), skills.end(), [](const auto& s) { return s.legendary; }), 8);
  // The mutually exclusive pairs share one cell of the grid.
  for (auto [a, b] : {std::pair{"vinyl_purist", "digital_dj"}, std::pair{"brand_deal", "underground_authentizitaet"}}) {
    // Sharing a cell is what makes the page draw the two alternatives next to each other: in the
    // layout test vinyl_purist and digital_dj stand at 480 and 710 in one row.
    EXPECT_EQ(mv::skill_by_id(a)->row, mv::skill_by_id(b)->row);
    EXPECT_EQ(mv::skill_by_id(a)->col, mv::skill_by_id(b)->col);
  }
  // Looking a branch up must return that same branch, Special included, even though the page
  // leaves that one out.
  for (const auto& s : skills) EXPECT_EQ(mv::skill_branch(s.ast).id, s.ast) << s.id;
  EXPECT_EQ(mv::skill_branch(mv::SkillBranch::Special).name(), "SPEZIAL");
  std::set<std::string> goals;
  for (const auto& g : mv::ENDGAME_GOALS()) EXPECT_TRUE(goals.insert(g.id).second) << g.id;
}

// ---------------------------------------------------------------- bonus record

TEST_F(SkillsTest, NoSkillsGiveTheTwentyStartValues) {
  // Values used as factors start at 1 and values that are added start at 0, so a player without
  // skills gets unchanged results. The player here was never initialised for the skill tree, and
  // reading the bonuses must work all the same.
  Player p("ANNA", "#FA4C29");
  const mv::SkillBonuses b = mv::get_skill_bonuses(p);
  EXPECT_EQ(b.crowd_score_bonus, 0.0);
  EXPECT_EQ(b.gig_fee_mult, 1.0);
  EXPECT_EQ(b.gig_fail_reduction, 0.0);
  EXPECT_FALSE(b.night_bonus);
  EXPECT_EQ(b.burnout_reduction, 0);
  EXPECT_EQ(b.booking_offers_mult, 1.0);
  EXPECT_EQ(b.min_fee_bonus, 0);
  EXPECT_EQ(b.travel_cost_mult, 1.0);
  EXPECT_EQ(b.track_quality_bonus, 0.0);
  EXPECT_EQ(b.release_hype_bonus, 0.0);
  EXPECT_EQ(b.streaming_bonus, 0.0);
  EXPECT_EQ(b.demo_success_bonus, 0.0);
  EXPECT_EQ(b.social_fan_bonus, 0.0);
  EXPECT_EQ(b.viral_mult, 1.0);
  EXPECT_EQ(b.network_weekly, 0);
  EXPECT_EQ(b.collab_chance_mult, 1.0);
  EXPECT_EQ(b.resident_chance_bonus, 0.0);
  EXPECT_EQ(b.all_income_mult, 1.0);
  EXPECT_EQ(b.fan_growth_mult, 1.0);
  EXPECT_EQ(b.venue_rep_bonus, 0);
}

// Bonuses add up, also for the factors: each starts from its neutral value and the skills' shares
// are added, not multiplied. The seven fee skills together bring 2.1 on top of 1.0, giving 3.1,
// and vinyl_purist takes 0.2 off the booking offers.
TEST_F(SkillsTest, BonusSumsOfSkillGroups) {
  struct Case {
    std::vector<std::string> unlocked;
    // A pointer to a member picks the bonus field to look at, so a single loop can check different
    // fields of the record.
    double mv::SkillBonuses::*value;
    double expected;
  };
  const std::vector<Case> cases = {
      {{"crowd_reading", "legendary_set", "verhandlung", "headliner_status", "world_tour", "club_partner",
        "festival_headliner"},
       &mv::SkillBonuses::gig_fee_mult,
       3.1},
      {{"vinyl_purist"}, &mv::SkillBonuses::booking_offers_mult, 0.8},
      {{"digital_dj", "self_booking", "intl_booking", "scene_insider", "kollab_netzwerk", "underground_authentizitaet",
        "influencer", "scene_legende"},
       &mv::SkillBonuses::booking_offers_mult,
       2.4},
      {{"scene_insider", "resident_status", "club_partner", "underground_authentizitaet", "berghain_resident",
        "scene_legende"},
       &mv::SkillBonuses::resident_chance_bonus,
       0.95},
      {{"arrangement", "platform_master"}, &mv::SkillBonuses::streaming_bonus, 0.35},
      {{"tourmanagement"}, &mv::SkillBonuses::travel_cost_mult, 0.8},
      {{"viral_instinkt", "viral_moment_skill"}, &mv::SkillBonuses::viral_mult, 3.0},
      {{"superstar_dj"}, &mv::SkillBonuses::all_income_mult, 1.5},
  };
  for (const Case& c : cases) {
    Player p("ANNA", "#FA4C29");
    // The list is written directly, past costs, requirements and special conditions. That allows
    // groups here which would take many unlocks to reach in play.
    p.skill_tree_unlocked = c.unlocked;
    const double sum = mv::get_skill_bonuses(p).*c.value;
    // The expected decimals have no exact binary form, so this comparison allows a tiny
    // difference. The one after the reordering does not: adding in the order of the unlocked list
    // could change the last bits, so the sum must be built in an order that does not depend on it.
    EXPECT_NEAR(sum, c.expected, 1e-12) << c.unlocked.front();
    // The order of unlocking does not change the sum, nor does an id listed twice.
    std::reverse(p.skill_tree_unlocked.begin(), p.skill_tree_unlocked.end());
    p.skill_tree_unlocked.push_back(c.unlocked.front());
    EXPECT_EQ(mv::get_skill_bonuses(p).*c.value, sum) << c.unlocked.front();
  }
}

TEST_F(SkillsTest, ReadingTheBonusesChangesNothing) {
  Player p("ANNA", "#FA4C29");
  // An id that is not in the table, as an older or edited save may hold, is passed over without an
  // error.
  p.skill_tree_unlocked = {"brand_deal", "remix_koenig", "merchandise", "unknown_skill"};
  const Player& view = p;
  mv::get_skill_bonuses(view);
  // The weekly income is set when a skill is unlocked, not when bonuses are read. If reading added
  // it, each look at the bonuses would raise the player's income.
  EXPECT_FALSE(p.weekly_income_bonus.has_value());
  EXPECT_DOUBLE_EQ(mv::travel_cost_factor(p), 1.0);
}

// ---------------------------------------------------------------- points

TEST_F(SkillsTest, GigMilestones) {
  // A milestone counts when the gig count has grown during the week and now stands on a multiple
  // of 5. Multiples of 25 bring 3 points on top of the 1, so going from 24 to 25 gives 4 points
  // and two log entries. Zero is a multiple of 5 too, but without a gig it earns nothing.
  struct Case {
    int64_t at_start, now;
    int points;
    std::vector<std::string> log;
  };
  const std::vector<Case> cases = {
      {4, 5, 1, {"+1 (5 Gigs Meilenstein)"}},
      {5, 5, 0, {}},
      {24, 25, 4, {"+1 (25 Gigs Meilenstein)", "+3 (25 Gigs Groß-Meilenstein)"}},
      {49, 50, 4, {"+1 (50 Gigs Meilenstein)", "+3 (50 Gigs Groß-Meilenstein)"}},
      {3, 6, 0, {}},  // passing a multiple of 5 without standing on one
      {0, 0, 0, {}},
  };
  for (const Case& c : cases) {
    Player p("ANNA", "#FA4C29");
    p.gigs_played = c.now;
    // The count at the start of the week is what separates a milestone reached this week from one
    // reached earlier: 5 to 5 pays nothing, 4 to 5 pays one point.
    p.rt.gigs_at_week_start = c.at_start;
    EXPECT_EQ(mv::process_weekly_skill_points(p, gs), c.points) << c.at_start << "->" << c.now;
    EXPECT_EQ(p.skill_point_log, c.log) << c.at_start << "->" << c.now;
  }
  // A rival has no week-start count: its count is compared with itself.
  Player rival("RIVAL", "#00AAFF", false, "grinder");
  // Without the week-start count, 25 is taken as both old and new value. Otherwise a rival
  // standing on 25 would collect the milestone again each week.
  rival.gigs_played = 25;
  EXPECT_EQ(mv::process_weekly_skill_points(rival, gs), 0);
}

TEST_F(SkillsTest, ActivityPointsComeInOrderAndClearTheirFlags) {
  Player p("ANNA", "#FA4C29");
  // Production is recognised by its week number matching the current week, while the remix and the
  // label deal are flags. The number stops matching when the week moves on; the flags have to be
  // cleared by the payout itself or they would pay again.
  gs.current_week = 7;
  p.prod_done_week = 7;
  p.rt.remix_done_this_week = true;
  p.rt.label_deal_this_week = true;
  EXPECT_EQ(mv::process_weekly_skill_points(p, gs), 6);
  EXPECT_EQ(p.skill_point_log, (std::vector<std::string>{"+2 (Track fertig produziert)", "+2 (Remix abgeliefert)",
                                                         "+2 (Label-Deal unterschrieben)"}));
  EXPECT_FALSE(p.rt.remix_done_this_week);
  EXPECT_FALSE(p.rt.label_deal_this_week);
  // Next week: the production week is past, the flags are spent.
  gs.current_week = 8;
  EXPECT_EQ(mv::process_weekly_skill_points(p, gs), 0);

  // The residency is worth 3 points, so with the 6 from the first call the balance is 9. The two
  // calls add to one total; the weekly result is just what the call brought.
  p.rt.resident_won_this_week = true;
  EXPECT_EQ(mv::process_weekly_skill_points(p, gs), 3);
  EXPECT_FALSE(p.rt.resident_won_this_week);
  EXPECT_EQ(p.skill_point_log.back(), "+3 (Residency gewonnen)");
  EXPECT_EQ(mv::calc_skill_points(p), 9);
}

// GREAT is worth 3 points and OK 1, and just the best rating counts: a week with OK, GREAT and BAD
// brings 3, not 4. BAD earns nothing and comes back as an empty text.
TEST_F(SkillsTest, TheWeeksBestGigEarnsRatingPoints) {
  struct Case {
    bool played;
    std::vector<std::string> ratings;
    std::string best;
    int points;
  };
  const std::vector<Case> cases = {
      {true, {"OK", "GREAT", "BAD"}, "GREAT", 3},
      {true, {"BAD", "OK"}, "OK", 1},
      {true, {"BAD"}, "", 0},
      {false, {"GREAT"}, "", 0},  // last week's results, no gig this week
  };
  for (const Case& c : cases) {
    Player p("ANNA", "#FA4C29");
    // The results of the last gigs stay on the player after the week is over. This flag decides
    // whether they belong to the current week; without it an old GREAT would earn points again.
    p.rt.gig_played_this_week = c.played;
    for (const auto& r : c.ratings) p.rt.last_gig_results.push_back(rated(r));
    EXPECT_EQ(mv::best_gig_rating_of_week(p), c.best);
    // The rating is handed in by the caller, which lets the weekly step work it out once and pass
    // it on.
    EXPECT_EQ(mv::process_weekly_skill_points(p, gs, mv::best_gig_rating_of_week(p)), c.points);
  }
}

TEST_F(SkillsTest, PointLogKeepsNewestTwentyAndPointsNeverGoNegative) {
  Player p("ANNA", "#FA4C29");
  // The log is trimmed but the total is not: 25 entries lose the five oldest, so r6 is now first,
  // while the points 1 to 25 still sum to 325. The entry without a reason below brings that to
  // 330.
  for (int i = 1; i <= 25; ++i) mv::earn_skill_points(p, i, "r" + std::to_string(i));
  ASSERT_EQ(p.skill_point_log.size(), 20u);
  EXPECT_EQ(p.skill_point_log.front(), "+6 (r6)");
  EXPECT_EQ(p.skill_point_log.back(), "+25 (r25)");
  mv::earn_skill_points(p, 5);  // no reason: no log entry
  EXPECT_EQ(p.skill_point_log.back(), "+25 (r25)");
  EXPECT_EQ(p.skill_points_earned, 330);

  Player q("Q", "#FA4C29");
  // The totals are optional and unset on a new player; the calculation must read that as zero.
  // Spending more than was earned, 2 - 9, is held at zero as well.
  EXPECT_EQ(mv::calc_skill_points(q), 0);  // never initialised
  q.skill_points_earned = 2;
  q.skill_points_spent = 9;
  EXPECT_EQ(mv::calc_skill_points(q), 0);
  // The return value is the number of points awarded, the same 6 that the log entry shows.
  EXPECT_EQ(mv::award_stage_up_points(q, 2), 6);
  EXPECT_EQ(q.skill_point_log.back(), "+6 (Stage-Up auf 2)");
}

// ---------------------------------------------------------------- unlocking

TEST_F(SkillsTest, UnlockRefusalsAndTheirOrder) {
  Player p("ANNA", "#FA4C29");
  // Leaves out beat_matching on purpose: it is the requirement that crowd_reading must be refused
  // for.
  unlock_all(p, {"grundrhythmus", "harmonic_mix"});
  // Three points cover crowd_reading, so its refusal comes from the missing requirement. They are
  // one short for peak_hour, which is refused for its cost before requirements are looked at.
  give_points(p, 3);
  struct Case {
    std::string id;
    std::string text;
  };
  const std::vector<Case> cases = {
      {"nope", "Skill nicht gefunden"},
      {"grundrhythmus", "Bereits freigeschaltet"},
      {"crowd_reading", "Benötigt: Beatmatching"},
      {"peak_hour", "Nicht genug Skill-Punkte (3/4 SP)"},  // points are tested before requirements
  };
  for (const Case& c : cases) {
    const mv::ActionResult r = mv::can_unlock_skill(gs, p, c.id);
    EXPECT_FALSE(r.ok) << c.id;
    EXPECT_EQ(r.text(), c.text) << c.id;
    // Both calls must give the same message key, otherwise the page could announce one reason and
    // the button another.
    EXPECT_EQ(mv::unlock_skill(gs, p, c.id).key, r.key);  // the action refuses alike
  }
  // A refusal changes nothing.
  const auto unlocked = p.skill_tree_unlocked;
  // The spent total is optional, but it has a value by now because points were given and used
  // above.
  const int spent = *p.skill_points_spent;
  EXPECT_FALSE(mv::unlock_skill(gs, p, "grundrhythmus").ok);
  EXPECT_FALSE(mv::unlock_skill(gs, p, "peak_hour").ok);
  EXPECT_EQ(p.skill_tree_unlocked, unlocked);
  EXPECT_EQ(*p.skill_points_spent, spent);
  EXPECT_EQ(mv::calc_skill_points(p), 3);
}

// Each of the two is owned once while the other is wanted, so a conflict must hold whichever was
// bought first. The message names the owned skill, the one standing in the way.
TEST_F(SkillsTest, ConflictsWorkBothWays) {
  for (auto [owned, wanted] : {std::pair{"vinyl_purist", "digital_dj"}, std::pair{"digital_dj", "vinyl_purist"}}) {
    Player p("ANNA", "#FA4C29");
    unlock_all(p, {"grundrhythmus", "harmonic_mix", owned});
    // Enough points are given that the shortage of points, which is tested earlier, does not hide
    // the conflict.
    give_points(p, 5);
    const mv::ActionResult r = mv::can_unlock_skill(gs, p, wanted);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.text(), "Konflikt mit: " + mv::skill_by_id(owned)->name());
  }
}

TEST_F(SkillsTest, CrossBranchRequirementAndSpecialConditions) {
  Player p("ANNA", "#FA4C29");
  // The skills of the own branch are in place and 4 points are ready, so the requirement from the
  // other branch is what remains. Unlocking the mixing skills later pays for itself and leaves
  // those 4 points for the final check.
  unlock_all(p, {"daw_basics", "drum_programming", "synth_design", "arrangement", "sample_kunst"});
  give_points(p, 4);
  EXPECT_EQ(mv::can_unlock_skill(gs, p, "remix_koenig").text(),
            "Benötigt aus anderem Ast: " + mv::skill_by_id("b2b_skill")->name());
  unlock_all(p, {"grundrhythmus", "beat_matching", "harmonic_mix", "crowd_reading", "b2b_skill"});
  EXPECT_TRUE(mv::can_unlock_skill(gs, p, "remix_koenig").ok);

  // Three GREAT nights at the Bergwerk open its legendary residency.
  unlock_all(p, {"afterhour_gaenger", "scene_insider", "resident_status"});
  give_points(p, 7);
  // Points and required skills are in place at this stage, so the refusal is the text of the
  // special condition.
  EXPECT_EQ(mv::can_unlock_skill(gs, p, "berghain_resident").text(), mv::t("skill_3great_bergwerk"));
  p.gig_history.clear();
  // Gives GREAT, GREAT and OK, which is two too few by one: three entries at the venue but not
  // three GREAT ones. The next entry makes it three, with the OK still in between, so the nights
  // need not follow one another.
  for (int i = 0; i < 3; ++i)
    p.gig_history.push_back(
        Json{{"venue_id", "berghain"}, {"result", i < 2 ? "GREAT" : "OK"}}.get<mv::GigHistoryEntry>());
  EXPECT_FALSE(mv::check_special_condition(p, "berghain_3x_great"));
  p.gig_history.push_back(Json{{"venue_id", "berghain"}, {"result", "GREAT"}}.get<mv::GigHistoryEntry>());
  EXPECT_TRUE(mv::can_unlock_skill(gs, p, "berghain_resident").ok);

  EXPECT_FALSE(mv::check_special_condition(p, "stage3_50gigs"));
  p.stage = 3;
  p.gigs_played = 50;
  EXPECT_TRUE(mv::check_special_condition(p, "stage3_50gigs"));
  EXPECT_FALSE(mv::check_special_condition(p, "track_went_viral"));
  p.tracks.push_back(std::make_unique<mv::Track>("T", "Techno", 0.5, "ANNA", 1));
  p.tracks.back()->went_viral = true;
  EXPECT_TRUE(mv::check_special_condition(p, "track_went_viral"));
  // A condition name the code does not know counts as not met, so a mistyped name in the table
  // keeps a skill closed and does not open it to everybody.
  EXPECT_FALSE(mv::check_special_condition(p, "anything_else"));
}

TEST_F(SkillsTest, UnlockingAppliesTheOneOffEffect) {
  Player p("ANNA", "#FA4C29");
  // The effect on the skill value is applied once, at the moment of unlocking: 20 + 1 + 1.6 =
  // 22.6. The two skills cost 1 and 2 points.
  p.skill_djing = 20;
  unlock_all(p, {"grundrhythmus", "harmonic_mix"});
  EXPECT_DOUBLE_EQ(p.skill_djing, 22.6);  // +1 and +1.6
  EXPECT_EQ(p.skill_tree_unlocked, (std::vector<std::string>{"grundrhythmus", "harmonic_mix"}));
  EXPECT_EQ(p.skill_points_spent, 3);

  // A second attempt is refused and takes no points.
  const mv::ActionResult r = mv::unlock_skill(gs, p, "harmonic_mix");
  EXPECT_EQ(r.text(), "Bereits freigeschaltet");
  EXPECT_EQ(p.skill_points_spent, 3);

  // Reputation and city standing, each held to 0..100; a city without an entry gets none.
  Player q("Q", "#FA4C29");
  // Both values start close to the upper limit so that the gains run into it. Berlin goes from 95
  // to 100, while Paris with room to spare shows the full gain from 20 to 30.
  q.reputation = 90;
  q.city_rep = mv::CityReputation{};
  q.city_rep->add("berlin", 95);
  q.city_rep->add("paris", 20);
  unlock_all(q, {"afterhour_gaenger", "scene_insider", "label_connections", "kollab_netzwerk", "resident_status",
                 "mentoring", "club_partner"});
  // The helper pays each price exactly, so nothing is left over. The refused attempt must not
  // apply any effect; the successful one after it starts from unchanged values.
  const mv::ActionResult ok = mv::unlock_skill(gs, q, "scene_legende");
  EXPECT_FALSE(ok.ok);  // no points left
  give_points(q, 8);
  ASSERT_TRUE(mv::unlock_skill(gs, q, "scene_legende").ok);
  EXPECT_EQ(q.reputation, 100);
  EXPECT_EQ(q.city_rep->get("berlin"), 100);
  EXPECT_EQ(q.city_rep->get("paris"), 30);
  // Counting the key is deliberate: it shows that no entry was created, where reading a value
  // might just return a default.
  EXPECT_EQ(q.city_rep->reps.count("london"), 0u);
  EXPECT_DOUBLE_EQ(*q.weekly_income_bonus, 80);  // resident_status

  Player s("S", "#FA4C29");
  s.burnout_risk = 4;
  s.fans_social = 100;
  unlock_all(s, {"grundrhythmus", "beat_matching", "eq_mastery", "long_mix"});
  EXPECT_EQ(s.burnout_risk, 0);
  unlock_all(s, {"content_creator", "viral_instinkt", "platform_master", "press_coverage", "magazine_feature"});
  EXPECT_EQ(s.fans_social, 600);
  EXPECT_EQ(s.reputation, 5 + 5 + 8);
}

// ---------------------------------------------------------------- weekly effects

TEST_F(SkillsTest, WeeklyEffects) {
  // The growth factor acts on the social fans at 5% a week: 1000 x 0.2 x 0.05. The gain is cut to
  // a whole number, not rounded, so floating point just below 10 gives 9.
  Player p("ANNA", "#FA4C29");
  p.skill_tree_unlocked = {"signature_sound"};
  p.fans_social = 1000;
  EXPECT_TRUE(mv::apply_weekly_skill_effects(p).empty());
  EXPECT_EQ(p.fans_social, 1009);  // 1000 x (1.2 - 1.0) x 0.05 lies just below 10

  // The growth compounds, so a week's gain is held to the stage's chance-event cap:
  // every growth node at stage 4 with 2,000,000 social fans would add 120,000.
  Player big("BIG", "#FA4C29");
  // Uncapped, 120,000 out of 2,000,000 x 0.05 means a growth share of 1.2 from these skills
  // together. The expected value calls the cap function with the same stage, so the two stay in
  // step if the cap is retuned.
  big.skill_tree_unlocked = {"signature_sound", "chart_hit", "world_tour", "press_coverage", "magazine_feature"};
  big.stage = 4;
  big.fans_social = 2000000;
  mv::apply_weekly_skill_effects(big);
  EXPECT_EQ(big.fans_social, 2000000 + mv::random_event_fan_cap(4));

  Player q("Q", "#FA4C29");
  q.skill_tree_unlocked = {"long_mix", "mentoring"};
  // Starts near the lower limit for burnout and at the upper limit for reputation, so both are
  // checked for staying within their range.
  q.burnout_risk = 4;
  q.reputation = 100;
  const auto notes = mv::apply_weekly_skill_effects(q);
  EXPECT_EQ(q.burnout_risk, 0);
  EXPECT_EQ(q.reputation, 100);
  // Mentoring reports itself even though the reputation was already at 100 and could not rise. The
  // burnout relief of long_mix makes no note.
  ASSERT_EQ(notes.size(), 1u);
  EXPECT_EQ(notes[0].text, mv::t("ev_mentoring"));
  EXPECT_EQ(notes[0].type, "good");
  // A second week from zero must not push the burnout risk below it.
  mv::apply_weekly_skill_effects(q);
  EXPECT_EQ(q.burnout_risk, 0);
}

TEST_F(SkillsTest, SuperstarBonusIsHalfTheStageIncomeOfHumansOnly) {
  Player& anna = add_player("ANNA");
  Player& rival = add_player("RIVAL", false);
  anna.skill_tree_unlocked = {"superstar_dj"};
  rival.skill_tree_unlocked = {"superstar_dj"};
  // The two incomes are added and halved, with the fraction cut off: 801 gives 400.5 and so 400,
  // while 500 and 100 give 300.
  EXPECT_EQ(mv::superstar_bonus(anna, 801, 0), 400);
  EXPECT_EQ(mv::superstar_bonus(anna, 500, 100), 300);
  // A rival has its own factor for the same skill. The week-end payout checked below must
  // therefore pass rivals by, or they would gain from the skill twice.
  EXPECT_DOUBLE_EQ(mv::superstar_income_mult(rival), 1.5);
  anna.skill_tree_unlocked.clear();
  EXPECT_EQ(mv::superstar_bonus(anna, 801, 0), 0);
  anna.skill_tree_unlocked = {"superstar_dj"};

  anna.money = rival.money = 1000;
  double anna_change = 0, rival_change = 0;
  std::map<std::string, double> at;
  // Measures the money between two hooks of the weekly step: the first call stores the balance per
  // player, the second takes the difference. Comparing the balance before and after the whole week
  // would mix in the other income and costs.
  mv::set_week_hook_probe([&](const char* hook, Player& p) {
    const std::string h = hook;
    if (h == "skill_effects") at[p.name] = p.money;
    if (h == "travel") (p.name == "ANNA" ? anna_change : rival_change) = p.money - at[p.name];
  });
  mv::WeekInput in;
  // Income is keyed by player name, and both get the same amount, so the different outcome comes
  // from one being human and the other not.
  in.gig_income = {{"ANNA", 801}, {"RIVAL", 801}};
  mv::WeekResults r = mv::process_week_end(gs, in);
  EXPECT_DOUBLE_EQ(anna_change, 400);
  EXPECT_DOUBLE_EQ(rival_change, 0);
  bool noted = false;
  // Searches for a part of the text, so the check holds whatever amount or wording surrounds the
  // name.
  for (const auto& e : r["ANNA"].events) noted |= e.text.find("Superstar") != std::string::npos;
  EXPECT_TRUE(noted);
}

// ---------------------------------------------------------------- the week

TEST_F(SkillsTest, WeeklyIncomeBonusIsPaidLoggedAndFiledEveryWeek) {
  // The payment is checked in three places: the player's money, the week's finance record and the
  // finance history. Adding it to one without the others would make the books disagree with the
  // balance.
  Player& p = add_player("ANNA");
  p.money = 1000;
  p.weekly_income_bonus = 250;
  double paid = 0;
  double before = 0;
  // The difference between these two hooks isolates the skill income from the rest of the week,
  // where rent, gigs or charts may also move the money.
  mv::set_week_hook_probe([&](const char* hook, Player& pl) {
    const std::string h = hook;
    if (h == "skill_income") before = pl.money;
    if (h == "charts") paid = pl.money - before;
  });
  // Three weeks in a row show that the bonus is a standing income and is not used up by the first
  // payment.
  for (int week = 1; week <= 3; ++week) {
    mv::WeekResult r = mv::process_week_end(gs)["ANNA"];
    EXPECT_DOUBLE_EQ(paid, 250) << week;
    EXPECT_EQ(r.finance.bonus_income, 250.0) << week;
    // Other income may be added in the same week, so these totals are given as a lower bound and
    // just the bonus itself is compared exactly.
    EXPECT_GE(r.finance.total_in, 250.0) << week;
    EXPECT_GE(p.finance_history.back().other_in, 250) << week;
  }
  // The preview lists it without paying it.
  const double money = p.money;
  const mv::FinancePreview preview = mv::build_finance_preview(gs, p);
  EXPECT_TRUE(std::any_of(preview.income.begin(), preview.income.end(), [](const mv::PreviewLine& l) {
    return l.category == mv::TxCategory::Bonus && l.amount == 250;
  }));
  EXPECT_EQ(p.money, money);
}

TEST_F(SkillsTest, WeekAwardsPointsAndUnlockedSkillsActAtOnce) {
  Player& p = add_player("ANNA");
  p.money = 1e5;
  // The week number is read before the step moves on to the next week, so the production of week 4
  // still counts: 2 points for it and 3 for the GREAT gig make 5.
  gs.current_week = 4;
  p.prod_done_week = 4;
  p.rt.gig_played_this_week = true;
  p.rt.last_gig_results = {rated("GREAT")};
  mv::WeekResult r = mv::process_week_end(gs)["ANNA"];
  EXPECT_EQ(r.skill_points_earned, 5);
  EXPECT_EQ(mv::calc_skill_points(p), 5);

  // The two unlocks cost 1 and 2 of the 5 points. Nothing else is called between them and the
  // achievement check, so no further week has to pass for a new skill to be seen.
  ASSERT_TRUE(mv::unlock_skill(gs, p, "grundrhythmus").ok);
  ASSERT_TRUE(mv::unlock_skill(gs, p, "harmonic_mix").ok);
  EXPECT_EQ(mv::calc_skill_points(p), 2);
  // Achievements read the unlocked list as it stands.
  const auto fresh = mv::check_achievements(p, gs);
  EXPECT_TRUE(std::any_of(fresh.begin(), fresh.end(), [](const auto& a) { return a.id == "harmonic_mix"; }));
}

// Plays the same night twice, once with and once without the skill, and compares the city's
// standing. The difference of 2 is the skill's share, whatever the gig itself added.
TEST_F(SkillsTest, PreciseEqRaisesTheCityAfterAGoodGig) {
  auto play = [&](bool skilled) {
    Player p("ANNA", "#FA4C29");
    p.skill_djing = 100;
    p.reputation = 60;
    p.dj_equipment = "full_booth";
    // Only the EQ skill, so both nights draw and score the same.
    if (skilled) p.skill_tree_unlocked = {"eq_mastery"};
    mv::BookingOffer o;
    o.id = "x";
    o.venue_id = "club_mittel";
    o.fee = 300;
    // Seeding directly before each gig gives both runs the same random numbers. Drawing anything
    // in between would let the two nights drift apart.
    mv::rng().seed(7);
    const auto result = mv::simulate_gig(gs, p, o, 0.5);
    EXPECT_TRUE(result.has_value());
    // The lambda returns a value, so it cannot use ASSERT, which needs a void function. The
    // fallbacks keep it from reading an empty result after a failed check.
    return std::pair{result ? result->result : std::string(), p.city_rep ? p.city_rep->get("berlin") : 0.0};
  };
  const auto [plain_rating, plain] = play(false);
  const auto [skilled_rating, skilled] = play(true);
  // The standing depends on how the gig went, so the comparison makes sense just for equal
  // ratings. The second check rules out BAD, for which this skill is not meant to pay.
  ASSERT_EQ(skilled_rating, plain_rating);
  ASSERT_NE(skilled_rating, "BAD");
  EXPECT_DOUBLE_EQ(skilled - plain, 2);
}

// ---------------------------------------------------------------- saves

TEST_F(SkillsTest, SkillFieldsSurviveASave) {
  Player& p = add_player("ANNA");
  add_player("RIVAL", false);
  p.skill_tree_unlocked = {"grundrhythmus", "harmonic_mix"};
  p.skill_points_earned = 12;
  p.skill_points_spent = 3;
  p.skill_point_log = {"+2 (Track fertig produziert)", "+1 (5 Gigs Meilenstein)"};
  p.weekly_income_bonus = 130;
  // The saved document is changed by hand before loading, so the test covers both a plain round
  // trip and the repair of odd content on load.
  Json doc = mv::build_save_document(gs, nullptr, "t");
  // An edited file: a skill listed twice and an overlong log.
  doc["players"][0]["skill_tree"]["skill_tree_unlocked"].push_back("grundrhythmus");
  // With the two real entries and these thirty there are 32 texts; the newest twenty are kept. The
  // number appended last is not a text and has to be skipped, otherwise x29 would not be at the
  // end.
  for (int i = 0; i < 30; ++i) doc["players"][0]["skill_point_log"].push_back("+1 (x" + std::to_string(i) + ")");
  doc["players"][0]["skill_point_log"].push_back(7);
  mv::LoadedGame loaded = mv::load_game_document(doc);
  // The reference points into the loaded game, which owns its players and has to stay alive for
  // the checks.
  const Player& q = *loaded.state->players[0];
  // The repeated id is dropped and the first occurrence kept, so the list equals the one before
  // saving, order included.
  EXPECT_EQ(q.skill_tree_unlocked, p.skill_tree_unlocked);
  EXPECT_EQ(q.skill_points_earned, 12);
  EXPECT_EQ(q.skill_points_spent, 3);
  ASSERT_EQ(q.skill_point_log.size(), mv::SKILL_POINT_LOG_MAX);
  EXPECT_EQ(q.skill_point_log.back(), "+1 (x29)");
  // The weekly income is stored as its own value and not worked out again from the unlocked
  // skills; 130 was set by hand here and must come back as it was.
  EXPECT_EQ(q.weekly_income_bonus, 130.0);
  EXPECT_EQ(mv::calc_skill_points(q), 9);
}

}  // namespace
