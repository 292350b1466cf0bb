// Player, Track and CityReputation: derived values, purchases, fans, training, burnout.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "base/lang.h"
#include "base/rng.h"
#include "data/player.h"
#include "systems/economy/gear_actions.h"
#include "systems/game_state.h"
#include "test_support.h"

using namespace mv;

// Exercises the player's own rules and those of Track, CityReputation and the gear shop, mostly
// with players built inside each test. State is set directly, one rule is run, and the resulting
// fields are compared with worked values. Where a rule draws random numbers, the tests check a
// range or seed the shared generator first. Several weekly rules read locked_week_plan when it is
// set, so tests of those rules fill it rather than week_plan.
class PlayerTest : public mvtest::CoreTest {
 protected:
  static WeekPlan plan(int dj, int prod, int net, int social, int business, int rest) {
    return WeekPlan{dj, prod, net, social, business, rest};
  }
};

// Hardcore fans are 5 percent of the total but at least 10, and regular fans 30 percent but at
// least 30. With 50 fans both floors apply, since the shares would be 2.5 and 15, and the casual
// fans are the remaining 10.
TEST_F(PlayerTest, NewPlayerQualitiesAndFanSplit) {
  Player p("DJ", "#FA4C29");
  EXPECT_NEAR(p.dj_quality(), 0.30, 1e-9);
  EXPECT_NEAR(p.prod_quality(), 0.025, 1e-9);
  EXPECT_EQ(p.total_fans(), 50);
  EXPECT_EQ(p.fans_hardcore(), 10);
  EXPECT_EQ(p.fans_regular(), 30);
  EXPECT_EQ(p.fans_casual(), 10);
  EXPECT_EQ(p.week_plan, DEFAULT_WEEK_PLAN());

  p.fans_local = 0;  // no fans at all still shows the segment floors
  EXPECT_EQ(p.fans_hardcore(), 10);
  EXPECT_EQ(p.fans_regular(), 30);
  // The floors add up to more than the total here, and the casual remainder stops at 0 instead of
  // going to -40.
  EXPECT_EQ(p.fans_casual(), 0);

  p.set_fans_regular(-5.7);  // an assigned segment is stored, whole and not below 0
  p.fans_local = 100000;
  // Once assigned, the segment no longer follows the total: it stays 0 although 30 percent of
  // 100000 would be 30000. The hardcore segment was not assigned and is still derived.
  EXPECT_EQ(p.fans_regular(), 0);
  EXPECT_EQ(p.fans_hardcore(), 5000);
}

TEST_F(PlayerTest, ProductionQualityFromSoftwareAndStudio) {
  Player p("DJ", "#FA4C29");
  p.software.push_back("splice");  // sample service is the best "DAW" (0.2) plus half of it
  EXPECT_NEAR(p.prod_quality(), 0.3 * 0.5, 1e-9);
  auto b = p.prod_quality_breakdown();
  EXPECT_NEAR(b.software.value, 0.2, 1e-9);
  EXPECT_NEAR(b.total, 0.2 * 0.5,
              1e-9);  // the breakdown has no sample-service bonus

  // An emptied software list differs from a new player's, which already holds an entry, so the two
  // get different names in the breakdown.
  Player q("Q", "#FA4C29");
  q.software = {};
  EXPECT_EQ(q.prod_quality_breakdown().software.name, "Keine DAW");
  // The fallback goes by the name the shop lists for it.
  EXPECT_EQ(Player("R", "#FA4C29").prod_quality_breakdown().software.name, t("equip_name_pirated"));

  q.software = {"ableton_suite", "ableton_intro"};
  q.skill_production = 100;
  q.prod_equipment = {"monitors", "synth", "sampler", "studio_full", "interface"};  // 0.48 in all
  EXPECT_NEAR(q.prod_quality(), 1.0, 1e-9);                                         // 0.85 + 0.48, capped
  EXPECT_NEAR(q.prod_quality_breakdown().equipment.value, 0.48, 1e-9);
}

TEST_F(PlayerTest, DjQualityCountsTurntableAndDjSoftwareOnly) {
  Player p("DJ", "#FA4C29");
  p.has_technics = true;
  p.software.push_back("serato");
  p.software.push_back("beatport_str");  // other software does not count
  EXPECT_NEAR(p.dj_quality(), 0.30 + 0.1 + 0.015, 1e-9);
  p.dj_equipment = "no_such_gear";  // unknown gear counts as 0.3
  EXPECT_NEAR(p.dj_quality(), 0.15 + 0.1 + 0.1 + 0.015, 1e-9);
}

TEST_F(PlayerTest, StageNeedsFansAndReputation) {
  struct Case {
    int64_t fans;
    double rep;
    int stage;
  };
  // The reputation as shown decides: 19.4 shows as 19, short of 20; 19.5 shows as 20.
  for (const Case& c :
       {Case{499, 100, 0}, Case{500, 19.4, 0}, Case{500, 19.5, 1}, Case{500, 20, 1}, Case{60000, 90, 4}}) {
    // Fans and reputation must both suffice: 499 fans stay at stage 0 even with a reputation of
    // 100.
    Player p("DJ", "#FA4C29");
    p.fans_local = c.fans;
    p.reputation = c.rep;
    p.update_stage();
    EXPECT_EQ(p.stage, c.stage) << c.fans << "/" << c.rep;
  }
}

TEST_F(PlayerTest, BuyingGear) {
  GameState gs;
  Player p("DJ", "#FA4C29");
  p.money = 10000;
  EXPECT_TRUE(can_buy_equipment(gs, p, "technics").ok);
  ActionResult r = buy_equipment(gs, p, "technics");
  EXPECT_TRUE(r.ok);
  EXPECT_EQ(r.text(), "VINYL TURNTABLE MK7 gekauft!");
  EXPECT_TRUE(any(r.changed, Changed::Gear));
  EXPECT_TRUE(p.has_technics);
  // The turntable sets its own flag and leaves the controller in place, whereas buying ctrl_mid
  // below replaces the controller.
  EXPECT_EQ(p.dj_equipment, "ctrl_cheap");
  EXPECT_DOUBLE_EQ(p.money, 6800);

  EXPECT_TRUE(buy_equipment(gs, p, "monitors").ok);
  r = buy_equipment(gs, p, "monitors");  // owned gear is not charged again
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.key, "shop_already_owned");
  EXPECT_DOUBLE_EQ(p.money, 6200);
  EXPECT_EQ(p.prod_equipment, std::vector<std::string>{"monitors"});

  EXPECT_TRUE(buy_equipment(gs, p, "ctrl_mid").ok);
  EXPECT_EQ(p.dj_equipment, "ctrl_mid");

  // Both ids are refused with the same key. The balance is noted first so that the check after the
  // loop proves that neither attempt charged anything.
  const double before = p.money;
  for (const char* id : {"nothing", "full_booth"}) {
    SCOPED_TRACE(id);
    EXPECT_EQ(can_buy_equipment(gs, p, id).key, "shop_no_money");
    r = buy_equipment(gs, p, id);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.text(), "Kein Geld");
  }
  EXPECT_DOUBLE_EQ(p.money, before);
  EXPECT_EQ(p.dj_equipment, "ctrl_mid");
  // The message is looked up in the loaded language, so the same refusal now reads in English.
  load_language("en");
  EXPECT_EQ(buy_equipment(gs, p, "nothing").text(), "Not enough money");
}

TEST_F(PlayerTest, BuyingRecords) {
  Player p("DJ", "#FA4C29");
  // 3.5 covers the default price of 2.0 once and leaves 1.5. That refuses a second default record
  // but pays exactly for the one priced 1.5, so a price equal to the balance is accepted.
  p.money = 3.5;
  LibraryEntry house;
  house.title = "A";
  house.style = "House";
  ASSERT_TRUE(p.buy_track(house));  // default price 2.0
  EXPECT_DOUBLE_EQ(p.money, 1.5);
  ASSERT_EQ(p.music_library.size(), 1u);
  const auto& e = p.music_library[0];
  ASSERT_TRUE(e.bpm && e.energy);
  // The entry had no tempo or energy, so buying fills both in: a House tempo from 118 to 128 with
  // one decimal, and an energy between 0.6 and 0.8.
  EXPECT_GE(*e.bpm, 118);
  EXPECT_LE(*e.bpm, 128);
  EXPECT_DOUBLE_EQ(*e.bpm, std::round(*e.bpm * 10) / 10);
  EXPECT_GE(*e.energy, 0.6 + 0.1 - 0.1 - 1e-9);
  EXPECT_LE(*e.energy, 0.6 + 0.1 + 0.1 + 1e-9);

  LibraryEntry dear;
  dear.price = 1.5;
  dear.style = "Industrial";
  dear.bpm = 0.0;  // a tempo of 0 counts as missing
  dear.energy = 0.2;
  ASSERT_FALSE(p.buy_track(LibraryEntry{}));  // 2.0 > 1.5
  ASSERT_TRUE(p.buy_track(dear));
  // The tempo of 0 was replaced from the Industrial range, while the energy of 0.2 was given and
  // must be kept.
  EXPECT_GE(*p.music_library[1].bpm, 140);
  EXPECT_LE(*p.music_library[1].bpm, 160);
  EXPECT_EQ(*p.music_library[1].energy, 0.2);
  EXPECT_DOUBLE_EQ(p.money, 0.0);
  EXPECT_FALSE(p.buy_track(dear));
  EXPECT_EQ(p.music_library.size(), 2u);
}

TEST_F(PlayerTest, FansFromGig) {
  // Crowd score chosen so that capacity x crowd x draw is exactly 7.5: a gain of 7.
  auto gain_seven_crowd = [](uint64_t seed) {
    // The seed is set twice: the first time to learn what the next draw will be, the second time
    // to rewind so that the gig makes the same draw. This works only while the gig's first draw is
    // uniform(0.10, 0.25) and nothing else draws in between.
    rng().seed(seed);
    const double u = rng().uniform(0.10, 0.25);
    rng().seed(seed);
    // Solves 100 x crowd x u = 7.5 for the crowd, so the capacity passed to the gig must be 100 as
    // well.
    return 7.5 / (100.0 * u);
  };
  struct Case {
    int min_stage;
    int64_t local, social, festival;
  };
  // At stage 0 all 7 fans are local. From stage 1 the gain is halved in whole numbers, 7 / 2 = 3
  // on each side, and the odd fan is dropped. Stage 3 sends the halves to social and festival
  // instead.
  for (const Case& c : {Case{0, 7, 0, 0}, Case{1, 3, 3, 0}, Case{2, 3, 3, 0}, Case{3, 0, 3, 3}}) {
    Player p("DJ", "#FA4C29");
    const double crowd = gain_seven_crowd(99);
    p.gain_fans_from_gig(100, c.min_stage, crowd);
    EXPECT_EQ(p.fans_local - 50, c.local) << c.min_stage;
    EXPECT_EQ(p.fans_social, c.social) << c.min_stage;
    EXPECT_EQ(p.fans_festival, c.festival) << c.min_stage;
  }

  // A great crowd always brings a hardcore fan, even with no fan gain at all.
  Player p("DJ", "#FA4C29");
  // Capacity 1 x 0.9 x at most 0.25 is 0.225, which truncates to no gain. Both segments still grow
  // by one, yet the call returns 1, so its result is not the sum of these changes.
  EXPECT_EQ(p.gain_fans_from_gig(1, 0, 0.9), 1);
  EXPECT_EQ(p.fans_hardcore(), 11);
  EXPECT_EQ(p.fans_regular(), 31);  // crowd >= 0.55: at least one regular fan

  // A poor crowd loses regulars, never below 0.
  Player poor("P", "#FA4C29");
  // Starting at 0 means that a loss of any size would show up as a negative number if the floor
  // were missing.
  poor.set_fans_regular(0);
  poor.gain_fans_from_gig(Json{{"capacity", 5000}}, 0.3);
  EXPECT_EQ(poor.fans_regular(), 0);
  EXPECT_EQ(poor.gain_fans_from_gig(Json::object(), 0.5),
            0);  // defaults: capacity 100, stage 0
}

TEST_F(PlayerTest, MonthlyFanChurn) {
  Player p("DJ", "#FA4C29");
  p.fans_festival = 100;
  p.fans_streaming = 7;
  // The fan sources shrink first and the segments are worked out from what is left: 48 + 85 + 7 =
  // 140. Taking the old total of 157 would give 47 regular fans before their own churn instead of
  // 42.
  p.fan_churn();
  EXPECT_EQ(p.fans_local, 48);      // 50 x 0.97
  EXPECT_EQ(p.fans_festival, 85);   // 100 x 0.85
  EXPECT_EQ(p.fans_streaming, 7);   // never churns
  EXPECT_EQ(p.fans_hardcore(), 9);  // 10 x 0.98
  EXPECT_EQ(p.fans_regular(), 39);  // derived 30 % of 140 = 42, x 0.95
  EXPECT_EQ(p.fans_casual(),
            (140 - 9 - 39) * 93 / 100);  // 7 social hours: x 0.93

  Player busy("B", "#FA4C29");
  // A gig this month keeps the local fans from churning, so all 50 remain.
  busy.gigs_this_month = 1;
  busy.is_burned_out = true;
  busy.locked_week_plan = WeekPlan{0, 0, 0, 4, 0, 56};  // the frozen plan wins
  busy.fan_churn();
  EXPECT_EQ(busy.fans_local, 50);
  EXPECT_EQ(busy.fans_regular(), 25);  // 30 x 0.85 while burned out
  EXPECT_EQ(busy.fans_casual(),
            (50 - 9 - 25) * 88 / 100);  // under 5 social hours: x 0.88
}

TEST_F(PlayerTest, SkillTraining) {
  // The gain is random, so the range is checked over 40 seeds. Training starts from a skill of 20,
  // and 15 hours add between 4 and 6 points.
  for (uint64_t seed = 1; seed <= 40; ++seed) {
    rng().seed(seed);
    Player p("DJ", "#FA4C29");
    p.week_plan = plan(15, 0, 0, 0, 0, 45);
    p.apply_skill_training();
    EXPECT_GE(p.skill_djing - 20, 4.0);
    EXPECT_LE(p.skill_djing - 20, 6.0);
    EXPECT_EQ(p.skill_production, 0);
    EXPECT_EQ(p.fans_social, 0);  // no activity this week: no social fans
  }

  Player top("T", "#FA4C29");
  // Skill and reputation start at or just under 100, so training that forgot the cap would push
  // them over.
  top.skill_djing = 100;
  top.reputation = 99.99;
  top.week_plan = plan(60, 0, 0, 0, 0, 0);
  // Only the locked plan has networking hours. A rise above the starting 5 therefore shows which
  // of the two plans was used.
  top.locked_week_plan = plan(60, 0, 60, 0, 0, 0);
  top.rt.post_done_this_week = true;
  top.apply_skill_training();
  EXPECT_EQ(top.skill_djing, 100);
  EXPECT_LE(top.reputation, 100);
  EXPECT_GT(top.skill_networking, 5);  // the locked plan was read

  Player social("S", "#FA4C29");
  // Social hours bring fans only in a week with some activity, and a played gig counts as such.
  // The smallest result is about 10 x 15 x 0.7 = 105.
  social.rt.gig_played_this_week = true;
  social.week_plan = plan(0, 0, 0, 10, 0, 50);
  social.apply_skill_training();
  EXPECT_GE(social.fans_social,
            100);  // 10 x 15 x (1 + 0.02 x skill) x [0.7, 1.3]
  EXPECT_GT(social.fans_casual(), 10);

  Player out("O", "#FA4C29");
  out.is_burned_out = true;
  out.apply_skill_training();
  EXPECT_EQ(out.skill_djing, 20);
}

TEST_F(PlayerTest, VacationWeekAndRestLevels) {
  struct Case {
    WeekPlan plan;
    int gigs;
    int risk_before, risk_after;
    bool vacation;
  };
  // A week with 40 hours of rest is a vacation and takes 25 off the risk, so 30 becomes 5. At 39
  // hours the relief is only 8, and the load of 3 still counts: 30 + 3 - 8 = 25. In the fifth row
  // the loads add up instead: 50 + 3 + 4 + 18 = 75.
  const Case cases[] = {
      {WeekPlan{20, 0, 0, 0, 0, 40}, 5, 30, 5, true},     // vacation: gigs add nothing
      {WeekPlan{0, 0, 0, 0, 0, 60}, 0, 10, 0, true},      // not below 0
      {WeekPlan{21, 0, 0, 0, 0, 39}, 0, 30, 25, false},   // +3, -8
      {WeekPlan{0, 0, 0, 30, 15, 15}, 1, 30, 27, false},  // +2, -5
      {WeekPlan{30, 26, 0, 0, 0, 4}, 2, 50, 75, false},   // +3 +4, +18
      {WeekPlan{30, 21, 0, 0, 0, 9}, 0, 50, 58, false},   // +3, +max(5, 3)
  };
  for (const auto& c : cases) {
    Player p("DJ", "#FA4C29");
    p.burnout_risk = c.risk_before;
    p.locked_week_plan = c.plan;
    EXPECT_FALSE(p.calculate_burnout(c.gigs));
    EXPECT_EQ(p.burnout_risk, c.risk_after) << c.plan.rest;
    EXPECT_EQ(p.rt.on_vacation, c.vacation) << c.plan.rest;
  }
}

TEST_F(PlayerTest, CollapseAndRecovery) {
  Player p("DJ", "#FA4C29");
  // The risk starts close enough to the limit that a week without rest reaches it, and the stored
  // value stops at 100.
  p.burnout_risk = 95;
  p.locked_week_plan = plan(40, 20, 0, 0, 0, 0);
  ASSERT_TRUE(p.calculate_burnout(1));
  EXPECT_EQ(p.burnout_risk, 100);
  ASSERT_TRUE(p.is_burned_out);
  const int weeks = p.burnout_weeks_left;
  EXPECT_GE(weeks, 2);
  EXPECT_LE(weeks, 5);
  // The collapse forces the coming week to full rest. Only week_plan is overwritten, because the
  // locked plan describes the week that has already been judged.
  EXPECT_EQ(p.week_plan, plan(0, 0, 0, 0, 0, 60));
  EXPECT_EQ(*p.locked_week_plan, plan(40, 20, 0, 0, 0, 0));  // the frozen plan is left alone

  // While burned out a full risk neither collapses again nor resets the weeks left.
  p.locked_week_plan = plan(40, 20, 0, 0, 0, 0);
  EXPECT_FALSE(p.calculate_burnout(0));
  EXPECT_EQ(p.burnout_weeks_left, weeks);

  // A collapse of n weeks counts down for n ticks and ends on tick n + 1.
  for (int i = 0; i < weeks; ++i) {
    p.tick_burnout();
    ASSERT_TRUE(p.is_burned_out) << i;
  }
  // No weeks are left, but the player is still burned out. Only the next tick ends it, sets the
  // risk to 20 and restores the default plan.
  EXPECT_EQ(p.burnout_weeks_left, 0);
  p.tick_burnout();
  EXPECT_FALSE(p.is_burned_out);
  EXPECT_EQ(p.burnout_risk, 20);
  EXPECT_TRUE(p.burnout_survived);
  EXPECT_EQ(p.week_plan, DEFAULT_WEEK_PLAN());

  p.tick_burnout();  // not burned out: nothing happens
  EXPECT_EQ(p.burnout_risk, 20);
}

TEST_F(PlayerTest, TrackIncome) {
  Track old("A", "Techno", 0.5, "DJ", 1);
  old.released = true;
  old.release_week = 10;
  old.hype = 0.012;
  // The track is 105 weeks old in this call. It is its first tick, so the total streams equal the
  // weekly ones, and each stream pays 0.004.
  const double earned = old.tick_week(115);
  EXPECT_NEAR(old.hype, 0.01304, 1e-12);
  EXPECT_EQ(old.streams, old.weekly_streams);
  EXPECT_NEAR(earned, old.weekly_streams * 0.004, 1e-12);
  EXPECT_NEAR(old.earned_total, earned, 1e-12);

  Track fresh("B", "House", 0.9, "DJ", 1);
  // The starting hype is 0.8 times the quality: 0.9 x 0.8 = 0.72.
  EXPECT_NEAR(fresh.hype, 0.72, 1e-12);
  EXPECT_EQ(fresh.tick_week(5), 0.0);  // unreleased: nothing changes
  EXPECT_NEAR(fresh.hype, 0.72, 1e-12);
  fresh.released = true;
  fresh.release_week = 2;
  // Three weeks after release the hype still climbs, and from 0.99 it must stop at 1.
  fresh.hype = 0.99;
  fresh.tick_week(5);
  EXPECT_EQ(fresh.hype, 1.0);

  // A quality of 0 gives the lowest possible hype, which the tick lifts to 0.01. That is still too
  // little for a whole stream.
  Track floor("C", "House", 0.0, "DJ", 1);
  floor.released = true;
  floor.release_week = 1;
  floor.tick_week(30);
  EXPECT_EQ(floor.hype, 0.01);
  EXPECT_EQ(floor.weekly_streams, 0);

  // Tracks are told apart by serial, so no two may share one.
  EXPECT_NE(old.serial, fresh.serial);
  EXPECT_NE(fresh.serial, floor.serial);
}

TEST_F(PlayerTest, CityReputation) {
  CityReputation c;
  EXPECT_EQ(c.get("berlin"), 0);
  EXPECT_EQ(c.get_fee_multiplier("berlin"), 0.65);
  struct Case {
    double rep, mult;
  };
  // Each step starts at its lower bound: 19.9 still pays 0.75 and 20 pays 0.9. Any reputation
  // above 0 tested here already beats the 0.65 of an unknown city.
  for (const Case& k : {Case{0.5, 0.75}, Case{19.9, 0.75}, Case{20, 0.9}, Case{40, 1.0}, Case{60, 1.2}, Case{79.9, 1.2},
                        Case{80, 1.5}}) {
    c.reps["x"] = k.rep;
    EXPECT_EQ(c.get_fee_multiplier("x"), k.mult) << k.rep;
  }
  // 80 + 500 is held at 100, and the crowd bonus is then 100 / 700, about 0.14.
  c.add("x", 500);
  EXPECT_EQ(c.get("x"), 100);
  EXPECT_NEAR(c.get_crowd_bonus("x"), 100.0 / 700.0, 1e-12);
  c.add("y", -5);
  EXPECT_EQ(c.get("y"), 0);

  CityReputation r;
  // Loading drops the fraction, so 12.7 becomes 12, skips values that are not numbers, and clamps
  // the rest to 0-100. The cut value is what gets saved again.
  r.from_dict(Json{{"berlin", 12.7}, {"paris", "bad"}, {"rome", -3.9}, {"oslo", 250}});
  EXPECT_EQ(r.get("berlin"), 12);
  EXPECT_EQ(r.reps.count("paris"), 0u);
  EXPECT_EQ(r.get("rome"), 0);  // a tampered value stays within 0-100
  EXPECT_EQ(r.get("oslo"), 100);
  EXPECT_EQ(r.to_dict()["berlin"], 12.0);
}

TEST_F(PlayerTest, PressMentionsKeepNewest20) {
  Player p("DJ", "#FA4C29");
  // 21 mentions go in and the oldest, m1, drops out. Even numbers are positive, so m21 must come
  // back from JSON as negative.
  for (int i = 1; i <= 21; ++i) p.add_press_mention("auto", "m" + std::to_string(i), i % 2 == 0, i);
  ASSERT_EQ(p.press_mentions.size(), 20u);
  EXPECT_EQ(p.press_mentions.front().text, "m2");
  EXPECT_EQ(p.press_mentions.back().week, 21);
  const auto back = press_mention_from_json(press_mention_to_json(p.press_mentions.back()));
  EXPECT_EQ(back.text, "m21");
  EXPECT_FALSE(back.positive);
}
