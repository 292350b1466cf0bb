// Difficulty profiles, the balance table and the weekly career pressures.
#include <gtest/gtest.h>

#include <set>

#include "base/lang.h"
#include "data/player.h"
#include "systems/economy/gear_actions.h"
#include "systems/game_state.h"
#include "systems/week/balance.h"
#include "test_support.h"

using namespace mv;

// Exercises the difficulty profiles and the weekly pressures that read the shared table behind
// BALANCE(): venue bans, gear wear, crowd taste, viral tracks and fan plateaus. That table is
// global, so the fixture puts a default BalanceValues in place before and after each test, and a
// profile applied in one test cannot reach the next. The tests set a player's fields directly,
// call a weekly step and read back the player, the returned notes and, for viral tracks, the news
// feed. Steps that depend on chance run in loops, which either count the hits or stop at the first
// one.
class BalanceTest : public mvtest::CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    BALANCE() = BalanceValues{};
  }
  void TearDown() override { BALANCE() = BalanceValues{}; }

  // Fills in genre and style only; an empty genre lets a test reach the fallback to the style.
  static LibraryEntry record(const std::string& genre, const std::string& style = "") {
    LibraryEntry e;
    e.genre = genre;
    e.style = style;
    return e;
  }
};

TEST_F(BalanceTest, LastAppliedDifficultyWinsAndKeepsTheSkillWeight) {
  Player p("DJ", "#FA4C29");
  // The harder profile goes first so that the easy one has to overwrite what it left behind. The
  // 25 proves that the first profile took effect at all.
  apply_difficulty(p, "hardcore");
  EXPECT_EQ(BALANCE().blacklist_threshold, 25);
  const Json easy = apply_difficulty(p, "easy");

  const BalanceValues& b = BALANCE();
  EXPECT_EQ(b.start_money, 1200.0);
  EXPECT_EQ(b.monthly_rent, 200.0);
  EXPECT_EQ(b.rent_increase_yearly, 0.02);
  EXPECT_EQ(b.fan_plateau_chance, 0.1);
  EXPECT_EQ(b.fan_plateau_weeks, std::make_pair(1, 2));
  EXPECT_EQ(b.virality_threshold, 0.25);
  EXPECT_EQ(b.blacklist_threshold, 5);
  EXPECT_EQ(b.blacklist_duration, std::make_pair(1, 2));
  EXPECT_EQ(b.label_drop_threshold, 10);
  EXPECT_EQ(b.fee_variance, 0.2);
  EXPECT_EQ(b.gig_fail_reduction, 0.35);
  EXPECT_EQ(b.hype_decay_mult, 0.7);
  EXPECT_EQ(b.burnout_mult, 0.6);
  EXPECT_EQ(b.booking_offer_bonus, 2);
  // Read after two changes of profile: the skill weight must still be 0.005.
  EXPECT_EQ(b.fee_negotiation_skill_weight, 0.005);

  // apply_difficulty writes to the player as well as to the table: money, monthly costs,
  // difficulty and its label.
  EXPECT_EQ(p.money, 1200.0);
  EXPECT_EQ(p.monthly_costs, 200.0);
  EXPECT_EQ(p.rt.difficulty, "easy");
  EXPECT_EQ(p.rt.difficulty_label, "EINSTEIGER");
  EXPECT_EQ(easy["label_name"], "EINSTEIGER");
  // A pair in the table appears in the returned JSON as an array of two numbers.
  EXPECT_EQ(easy["blacklist_duration"], Json::array({1, 2}));
}

TEST_F(BalanceTest, LoadHalfAndUnknownNamesAndPlayerDefaults) {
  Player p("DJ", "#FA4C29");
  p.money = 42;
  apply_difficulty_values("hardcore");
  EXPECT_EQ(p.money, 42);  // loading changes no player
  EXPECT_EQ(BALANCE().start_money, 500.0);

  apply_difficulty(p, "nightmare");  // unknown names count as "normal"
  EXPECT_EQ(BALANCE().blacklist_duration, std::make_pair(3, 7));
  EXPECT_EQ(p.money, 800.0);
  EXPECT_EQ(p.monthly_costs, 350.0);
  EXPECT_EQ(p.rt.difficulty_label, "NORMAL");

  // A rival set up after the human starts with the chosen difficulty's money and rent.
  apply_difficulty(p, "hardcore");
  Player rival("AI", "#3C8CDC", false);
  // The profile was applied to p alone, so the rival's 500 and 600 can only come through the
  // shared table.
  apply_balance_to_player(rival);
  EXPECT_EQ(rival.money, 500.0);
  EXPECT_EQ(rival.monthly_costs, 600.0);
}

TEST_F(BalanceTest, BlacklistOnlyBelowTheThreshold) {
  GameState gs;
  apply_difficulty_values("normal");
  Player p("DJ", "#FA4C29");

  // Exactly the threshold of the normal profile: 15.0 is still free of bans and 14.9 is not. At a
  // chance of 0.2 a week, 300 silent rounds cannot be luck.
  p.reputation = 15.0;
  for (int i = 0; i < 300; ++i) EXPECT_TRUE(check_reputation_consequences(p, gs).empty());
  EXPECT_TRUE(p.blacklisted_venues.empty());

  p.reputation = 14.9;
  // A player who has played no gig (a no-show plays none) gives no club a reason.
  GigHistoryEntry missed;
  missed.venue_id = "club_klein";
  missed.result = "NO_SHOW";
  p.gig_history = {missed};
  for (int i = 0; i < 300; ++i) EXPECT_TRUE(check_reputation_consequences(p, gs).empty());
  EXPECT_TRUE(p.blacklisted_venues.empty());

  // Once on stage anywhere, any built-in club may ban, not only the one played: a
  // beginner's own few clubs would otherwise be the only ones ever closed to them.
  GigHistoryEntry played;
  played.venue_id = "bar_klein";
  played.result = "BAD";
  p.gig_history.push_back(played);
  int bans = 0;
  std::set<std::string> banned;
  for (int i = 0; i < 300; ++i) {
    // Clearing the bans makes each round a fresh week. Otherwise they would pile up and the check
    // for exactly one ban below would fail.
    p.blacklisted_venues.clear();
    auto notes = check_reputation_consequences(p, gs);
    if (notes.empty()) continue;
    ++bans;
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_EQ(notes[0].type, "bad");
    ASSERT_EQ(p.blacklisted_venues.size(), 1u);
    // The map goes from venue id to weeks left. Both ends of the normal profile's duration, 3 and
    // 7, are allowed.
    const auto& [venue, weeks] = *p.blacklisted_venues.begin();
    banned.insert(venue);
    EXPECT_GE(weeks, 3);
    EXPECT_LE(weeks, 7);
  }
  // About 60 bans are expected in 300 rounds, with a spread of about 7, so both bounds lie more
  // than four spreads away and a random failure is very unlikely.
  EXPECT_GT(bans, 30);  // chance 0.2 a week
  EXPECT_LT(bans, 100);
  EXPECT_GT(banned.size(), 1u);

  // With every club banned already nothing more happens.
  for (const auto& v : VENUES()) p.blacklisted_venues[v.id] = 5;
  for (int i = 0; i < 50; ++i) EXPECT_TRUE(check_reputation_consequences(p, gs).empty());
}

TEST_F(BalanceTest, BanOfThreeWeeksEndsInTheThirdCountdown) {
  Player p("DJ", "#FA4C29");
  // Each call takes one week off every ban and removes those that reach zero: 3, 2, 1, gone for
  // the club, and gone at once for the bar.
  p.blacklisted_venues = {{"club_klein", 3}, {"bar_klein", 1}};
  update_blacklists(p);  // week 11
  EXPECT_TRUE(is_venue_blacklisted(p, "club_klein"));
  EXPECT_FALSE(is_venue_blacklisted(p, "bar_klein"));
  update_blacklists(p);  // week 12
  EXPECT_EQ(p.blacklisted_venues.at("club_klein"), 1);
  update_blacklists(p);  // week 13: lifted
  EXPECT_FALSE(is_venue_blacklisted(p, "club_klein"));
  EXPECT_TRUE(p.blacklisted_venues.empty());
}

TEST_F(BalanceTest, WearGrowsWithGigsAndWarnsOnceAtSeventyPercent) {
  GameState gs;
  Player p("DJ", "#FA4C29");
  p.gigs_this_month = 2;
  EXPECT_TRUE(tick_equipment_wear(p, gs).empty());
  EXPECT_NEAR(p.equipment_wear.at("ctrl_cheap"), 0.0096, 1e-12);

  p.gigs_this_month = 0;
  // Just below 0.7, so that even a week without gigs crosses the mark. Only the crossing gives a
  // note, not the state of being above it.
  p.equipment_wear["ctrl_cheap"] = 0.695;
  auto notes = tick_equipment_wear(p, gs);
  ASSERT_EQ(notes.size(), 1u);
  EXPECT_EQ(notes[0].text, t("event_equipment_worn", {{"eq", "CTRL_CHEAP"}}));
  EXPECT_TRUE(tick_equipment_wear(p, gs).empty());  // already past 0.7

  EXPECT_NEAR(get_wear_quality_penalty(p), p.equipment_wear.at("ctrl_cheap") * 0.15, 1e-12);
  // The gig count is still 0 here, so the result is the bare rate with nothing added for gigs.
  p.dj_equipment = "user_gear";  // gear without a row wears at 0.004
  tick_equipment_wear(p, gs);
  EXPECT_NEAR(p.equipment_wear.at("user_gear"), 0.004, 1e-12);

  // Without gear the step must not create a wear row under an empty name either.
  p.dj_equipment.clear();
  p.equipment_wear.clear();
  EXPECT_TRUE(tick_equipment_wear(p, gs).empty());
  EXPECT_TRUE(p.equipment_wear.empty());
}

TEST_F(BalanceTest, ForcedRepairIsPaidIntoDebt) {
  GameState gs;
  Player p("DJ", "#FA4C29");
  p.dj_equipment = "full_booth";
  std::vector<EventNote> notes;
  // A breakdown is a matter of chance, so the loop tries until the first note. Money and wear are
  // set anew in each round; otherwise wear would keep growing and the amounts checked below would
  // not be fixed.
  for (int i = 0; i < 200 && notes.empty(); ++i) {
    p.money = 1500;
    p.equipment_wear["full_booth"] = 0.95;
    notes = tick_equipment_wear(p, gs);
  }
  ASSERT_EQ(notes.size(), 1u);
  // 1500 − 2000 = −500: a forced repair is not refused for lack of money. It also brings wear down
  // to 0.3 only, while a voluntary repair brings it to 0.
  EXPECT_EQ(p.money, -500);
  EXPECT_EQ(p.equipment_wear.at("full_booth"), 0.3);
  EXPECT_EQ(notes[0].text, t("fig_event_equipment_broke_debt", {{"cost", "−2.000,00€"}, {"balance", "−500,00€"}}));
  ASSERT_FALSE(p.rt.week_transactions.empty());
  EXPECT_EQ(p.rt.week_transactions.back().amount, -2000);
  EXPECT_EQ(p.rt.week_transactions.back().category, mv::TxCategory::Gear);

  notes.clear();
  // Now the money covers the cost, 5000 − 2000 = 3000, so the note uses the text without a
  // balance.
  for (int i = 0; i < 200 && notes.empty(); ++i) {
    p.money = 5000;
    p.equipment_wear["full_booth"] = 0.96;
    notes = tick_equipment_wear(p, gs);
  }
  ASSERT_EQ(notes.size(), 1u);
  EXPECT_EQ(notes[0].text, t("fig_event_equipment_broke", {{"cost", "−2.000,00€"}}));
  EXPECT_EQ(p.money, 3000);
}

TEST_F(BalanceTest, VoluntaryRepair) {
  GameState gs;
  Player p("DJ", "#FA4C29");
  // One euro short of the 80 that a repair costs at wear 0.8. A refused repair must leave both
  // money and wear untouched.
  p.money = 79;
  p.equipment_wear["ctrl_cheap"] = 0.8;
  EXPECT_EQ(can_repair_equipment(gs, p).key, "fig_repair_no_money");
  ActionResult r = repair_equipment(gs, p);
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.text(), "Kein Geld für Reparatur (80,00€)");
  EXPECT_EQ(p.money, 79);
  EXPECT_EQ(p.equipment_wear.at("ctrl_cheap"), 0.8);

  // Exactly the price is enough, and the balance may fall to 0.
  p.money = 80;
  EXPECT_TRUE(can_repair_equipment(gs, p).ok);
  r = repair_equipment(gs, p);
  EXPECT_TRUE(r.ok);
  EXPECT_EQ(r.text(), "Repariert! (−80,00€)");
  EXPECT_TRUE(any(r.changed, Changed::Money));
  EXPECT_EQ(p.money, 0);
  EXPECT_EQ(p.equipment_wear.at("ctrl_cheap"), 0.0);
  EXPECT_EQ(p.rt.week_transactions.back().category, mv::TxCategory::Gear);
}

TEST_F(BalanceTest, CrowdModifierByVenueCharacter) {
  struct Case {
    const char* venue;
    double rep;
    std::vector<std::pair<std::string, int>> library;  // genre, count
    double expected;
  };
  // Reputation is checked before taste: at 24 the 20 TECHNO records do not help in club_klein.
  // Otherwise the library decides, and a genre counts only with more than 3 records.
  const Case cases[] = {
      {"club_klein", 24, {{"TECHNO", 20}}, 0.6},                // below the cred requirement
      {"club_mittel", 50, {{"HOUSE", 4}, {"TECHNO", 4}}, 1.2},  // two bonus genres above 3
      {"club_mittel", 50, {{"HOUSE", 3}, {"TECHNO", 3}}, 1.0},  // exactly 3 is not enough
      {"club_mittel", 50, {{"Techno", 10}}, 1.0},               // compared exactly, case included
      {"club_mittel", 50, {}, 1.0},                             // empty library
      {"club_gross", 60, {{"AMBIENT", 6}, {"MINIMAL TECHNO", 6}}, 0.7},
      {"club_gross", 60, {{"AMBIENT", 5}}, 1.0},
      {"warehouse", 0, {{"TECHNO", 20}}, 1.0},  // no character
      {"festival_main", 87.9, {}, 0.6},
  };
  for (const auto& c : cases) {
    Player p("DJ", "#FA4C29");
    p.reputation = c.rep;
    for (const auto& [genre, n] : c.library)
      for (int i = 0; i < n; ++i) p.music_library.push_back(record(genre));
    EXPECT_NEAR(get_venue_crowd_modifier(c.venue, p), c.expected, 1e-9) << c.venue << " " << c.rep;
  }

  Player p("DJ", "#FA4C29");  // a record without a genre counts with its style
  // Enough reputation for club_klein, so the 1.1 comes from the four records counted under their
  // style.
  p.reputation = 30;
  for (int i = 0; i < 4; ++i) p.music_library.push_back(record("", "TECHNO"));
  EXPECT_NEAR(get_venue_crowd_modifier("club_klein", p), 1.1, 1e-9);
}

TEST_F(BalanceTest, ViralHitAtStageZeroIsCappedAndResetsThePlateau) {
  GameState gs;
  gs.current_week = 20;
  Player p("DJ", "#FA4C29");
  p.skill_social = 100;
  // The release week sets a track's age against current_week, which is 20: released in week 19
  // means age 1.
  auto add_track = [&](int release_week) {
    p.tracks.push_back(std::make_unique<Track>("T" + std::to_string(release_week), "Techno", 1.0, p.name, 1));
    p.tracks.back()->released = true;
    p.tracks.back()->release_week = release_week;
    p.tracks.back()->weekly_streams = 10;
  };
  // Neither age may go viral, and 500 tries make a lucky pass very unlikely.
  add_track(20);  // age 0
  add_track(7);   // age 13
  for (int i = 0; i < 500; ++i) EXPECT_TRUE(check_virality(p, gs).empty());

  add_track(19);  // age 1
  // Set above zero so that the reset by the viral hit can be seen.
  p.fan_plateau_weeks_left = 3;
  std::vector<EventNote> notes;
  for (int i = 0; i < 1000 && notes.empty(); ++i) notes = check_virality(p, gs);
  ASSERT_EQ(notes.size(), 1u);
  EXPECT_EQ(notes[0].type, "good");
  // Even the smallest gain, 5 x 500 = 2500, exceeds the cap, so the result is exact despite the
  // random factor. Streaming gets a third of it, cut to a whole number: 2000 / 3 gives 666.
  EXPECT_EQ(p.fans_social, 2000);  // at least 5 x 500, capped at 2,000 at stage 0
  EXPECT_EQ(p.fans_streaming, 666);
  EXPECT_EQ(p.fan_plateau_weeks_left, 0);
  EXPECT_TRUE(p.tracks.back()->went_viral.value_or(false));
  // Ten weekly streams times the smallest factor, 5, give 50. The factor is random, so only a
  // lower bound can be checked.
  EXPECT_GE(p.tracks.back()->streams, 50);
  ASSERT_FALSE(gs.news_feed.empty());
  EXPECT_EQ(gs.news_feed.back().text, "DJ: T19 – 2,000 neue Fans!");
  EXPECT_EQ(gs.news_feed.back().text_key, "news_viral_event");
}

TEST_F(BalanceTest, FanPlateauCountsDown) {
  Player p("DJ", "#FA4C29");
  // Each call uses up one week and reports a plateau, so two calls return true before the chance
  // matters again.
  p.fan_plateau_weeks_left = 2;
  EXPECT_TRUE(apply_fan_plateau(p));
  EXPECT_TRUE(apply_fan_plateau(p));
  EXPECT_EQ(p.fan_plateau_weeks_left, 0);
  // Chances of 0 and 1 take the luck out, so both outcomes can be checked with a single call.
  BALANCE().fan_plateau_chance = 0;
  EXPECT_FALSE(apply_fan_plateau(p));
  BALANCE().fan_plateau_chance = 1;
  EXPECT_TRUE(apply_fan_plateau(p));
  EXPECT_GE(p.fan_plateau_weeks_left, 2);
  EXPECT_LE(p.fan_plateau_weeks_left, 5);
}
