// The rival controller: the money rescue, the week plan of each profile, gear and
// software purchases, the record budget, production, gigs with their limits,
// residencies, remixes, skill points, and the memory a save carries.
#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "base/rng.h"
#include "data/player.h"
#include "data/skill_table.h"
#include "data/tables.h"
#include "data/user_content.h"
#include "systems/career/residency/residency.h"
#include "systems/common/week_records.h"
#include "systems/game_state.h"
#include "systems/music/catalog.h"
#include "systems/music/market.h"
#include "systems/rivals/rival.h"
#include "systems/save/save_files.h"
#include "systems/week/new_game.h"
#include "systems/week/sim_driver.h"
#include "systems/week/weekly_step.h"
#include "test_support.h"

namespace {

using mv::Json;

// Every test gets a fresh instance, so the game state and the week result start empty. The tests
// call single steps of the rival's turn, or the whole turn, on a player they have set up by hand,
// then read the outcome from the player, the news feed and the shared result. Controllers are
// mostly temporaries built per call, so what a rival must remember between weeks has to live in
// the player, as its rival_state does.
class RivalTest : public mvtest::CoreTest {
 protected:
  mv::GameState gs;
  mv::WeekResult result;

  // A human is stored without a profile, so controller() must not be called for one. The returned
  // reference stays valid while more players are added, because the vector holds pointers and not
  // the players; clearing gs.players ends it.
  mv::Player& add(const std::string& name, bool human, const std::string& profile = "grinder") {
    gs.players.push_back(std::make_unique<mv::Player>(name, "#FA4C29", human,
                                                      human ? std::nullopt : std::optional<std::string>(profile)));
    gs.phase = "playing";
    return *gs.players.back();
  }
  // Needs a player with a profile, since the optional is read unchecked. The controller keeps a
  // pointer to the fixture's result, so assigning result = {} between runs empties it in place and
  // the link holds.
  mv::AIPlayer controller(mv::Player& p) {
    mv::AIPlayer ai(p, *p.ai_profile);
    ai.week_result = &result;
    return ai;
  }
  // Uses the first row of the venue table, so the venue id can be looked up and an accepted gig
  // can really be played. The test with "no_such_venue" builds its offer by hand for the opposite
  // case.
  static mv::BookingOffer home_offer(const std::string& id, int64_t fee) {
    const mv::VenueRow& venue = mv::VENUES().front();
    mv::BookingOffer o;
    o.id = id;
    o.venue_id = venue.id;
    o.venue_name = venue.name;
    o.city_name = "Berlin";
    o.fee = fee;
    o.week = 5;
    return o;
  }
  bool any_news(const std::string& key) const {
    return std::any_of(gs.news_feed.begin(), gs.news_feed.end(), [&](const auto& n) { return n.text_key == key; });
  }
};

// The fallback is needed in two places, the controller's constructor and the profile lookup; both
// must agree, or a rival would plan by one profile and carry the name of another.
TEST_F(RivalTest, UnknownProfileBecomesGrinder) {
  mv::Player& r = add("R", false, "tourist");
  EXPECT_EQ(mv::AIPlayer(r, "tourist").profile, "grinder");
  EXPECT_EQ(mv::AIPlayer(r, "allrounder").profile, "allrounder");
  EXPECT_EQ(mv::ai_profile("tourist").id, "grinder");
}

// The whole turn is run for forty seeds, and everything it could change is put back before each
// one. Owning the cheapest setup and no records leaves plenty to buy, so unchanged belongings show
// that the rescue ended the shopping and not a lack of wishes.
TEST_F(RivalTest, RivalInDebtIsRescuedButBuysNothingThatWeek) {
  add("H", true);
  mv::Player& r = add("R", false, "grinder");
  for (uint64_t seed = 1; seed <= 40; ++seed) {
    SCOPED_TRACE(seed);
    mv::rng().seed(seed);
    r.money = -50;
    r.music_library.clear();
    r.software = {"pirated_daw"};
    r.dj_equipment = "ctrl_cheap";
    r.prod_equipment.clear();
    r.distributor.reset();
    gs.current_week = 10;
    controller(r).execute_turn(gs);
    EXPECT_TRUE(r.music_library.empty());
    EXPECT_EQ(r.software, std::vector<std::string>{"pirated_daw"});
    EXPECT_EQ(r.dj_equipment, "ctrl_cheap");
    EXPECT_TRUE(r.prod_equipment.empty());
    // 10..70 after the rescue; the distributor's first fee is the only other cost.
    EXPECT_GE(r.money, 10 - 20);
    EXPECT_LE(r.money, 70);
  }
}

// Rest varies around the profile's own value but has a floor of five hours: a profile with 6 hours
// may get 5 to 9, because 6 - 2 = 4 is raised to 5. The DJ hours are checked apart from the total,
// since a negative share could still add up to 60.
TEST_F(RivalTest, WeekPlansFillSixtyHours) {
  mv::Player& r = add("R", false);
  for (const auto& prof : mv::AI_PROFILES()) {
    for (uint64_t seed = 1; seed <= 30; ++seed) {
      mv::rng().seed(seed);
      mv::AIPlayer ai(r, prof.id);
      ai.plan_week();
      const mv::WeekPlan& plan = r.week_plan;
      EXPECT_EQ(plan.total(), 60) << prof.id;
      EXPECT_GE(plan.rest, std::max(5, prof.rest - 2)) << prof.id;
      EXPECT_LE(plan.rest, prof.rest + 3) << prof.id;
      EXPECT_GE(plan.djing, 0);
    }
  }
}

// A burned-out rival's plan must survive planning untouched. If plan_week drew a new one here, the
// sixty hours of rest would be lost.
TEST_F(RivalTest, CollapsedRivalKeepsResting) {
  mv::Player& r = add("R", false, "grinder");
  r.is_burned_out = true;
  r.week_plan = mv::WeekPlan{0, 0, 0, 0, 0, 60};
  controller(r).plan_week();
  EXPECT_EQ(r.week_plan, (mv::WeekPlan{0, 0, 0, 0, 0, 60}));
}

// Rest is drawn, so seeds are tried until it comes out as 10, and the rest of the plan is then
// fixed: 28 + 5 + 5 + 5 + 7 + 10 = 60. The seen flag makes the test fail if no seed gives that
// value, instead of passing without a comparison.
TEST_F(RivalTest, GrinderWithTenHoursRestPlansItsWeek) {
  mv::Player& r = add("R", false, "grinder");
  bool seen = false;
  for (uint64_t seed = 1; seed <= 200 && !seen; ++seed) {
    mv::rng().seed(seed);
    controller(r).plan_week();
    if (r.week_plan.rest != 10) continue;
    seen = true;
    const mv::WeekPlan expected{28, 5, 5, 5, 7, 10};
    EXPECT_EQ(r.week_plan, expected);
  }
  EXPECT_TRUE(seen);
}

TEST_F(RivalTest, NetworkerNeverProducesWhileProducerDoes) {
  mv::Player& net = add("N", false, "networker");
  mv::Player& pro = add("P", false, "producer");
  // Both rivals own a paid studio program, because the free one alone does not allow producing.
  // The difference in their tracks then comes from the profile and not from the software.
  for (mv::Player* r : {&net, &pro}) r->software = {"pirated_daw", "ableton_suite"};
  for (int week = 2; week < 80; ++week) {
    gs.current_week = week;
    for (mv::Player* r : {&net, &pro}) {
      mv::AIPlayer ai = controller(*r);
      // Planning goes first because production depends on the hours in the week plan. A new
      // controller each week also means that any wait between tracks has to be kept on the player.
      ai.plan_week();
      ai.produce(gs);
    }
  }
  EXPECT_LE(net.week_plan.production, 2);
  EXPECT_TRUE(net.tracks.empty());
  EXPECT_FALSE(pro.tracks.empty());
  for (const auto& tr : pro.tracks) {
    EXPECT_LE(tr->quality, 0.95);
    EXPECT_EQ(tr->owner, "P");
    // Tempo and energy are optional on a track, so this stops the test before the lines below read
    // an empty value.
    ASSERT_TRUE(tr->bpm && tr->energy);
    EXPECT_GE(*tr->energy, 0.55);
    EXPECT_LE(*tr->energy, 0.95);
  }
  EXPECT_TRUE(any_news("news_ai_produced"));
}

TEST_F(RivalTest, OnlyStudioProgramsWithAPriceAreBoughtAndNeededToProduce) {
  mv::Player& r = add("R", false, "producer");
  r.money = 100000;
  // Money and studio hours are set high, which leaves the missing program as the one thing that
  // can hold production back in the twenty tries.
  r.week_plan.production = 20;
  gs.current_week = 3;
  for (int i = 0; i < 20; ++i) controller(r).produce(gs);
  EXPECT_TRUE(r.tracks.empty());  // the free program is no studio

  std::set<std::string> bought;
  for (uint64_t seed = 1; seed <= 60; ++seed) {
    mv::rng().seed(seed);
    // Going back to the free program alone makes a second entry the program just bought. A size
    // above two would mean that a single call had bought more than one.
    r.software = {"pirated_daw"};
    controller(r).buy_software(gs);
    ASSERT_LE(r.software.size(), 2u);
    if (r.software.size() == 2) bought.insert(r.software[1]);
  }
  for (const auto& id : bought) {
    // The catalog is kept in a local because the row found below is an iterator into it and must
    // not outlive it.
    const auto catalog = mv::get_software_catalog();
    auto row = std::find_if(catalog.begin(), catalog.end(), [&](const auto& s) { return s.id == id; });
    ASSERT_NE(row, catalog.end());
    EXPECT_GT(row->onetime, 0) << id;
  }
  // This program must turn up among the sixty seeds, which also proves that the price check above
  // did not run over an empty set.
  EXPECT_TRUE(bought.count("ableton_intro"));
}

// A purchase needs the price plus a margin of 30 percent in hand. The loop allows either
// controller because buying is a matter of chance; what may not happen is a jump to dearer gear or
// a negative balance.
TEST_F(RivalTest, GearIsBoughtOnlyWhenAffordableAndBetter) {
  mv::Player& r = add("R", false);
  for (uint64_t seed = 1; seed <= 50; ++seed) {
    mv::rng().seed(seed);
    r.money = 500;  // 350 x 1.3 = 455 is affordable, 1200 x 1.3 is not
    r.dj_equipment = "ctrl_cheap";
    r.prod_equipment.clear();
    controller(r).buy_gear(gs);
    EXPECT_TRUE(r.dj_equipment == "ctrl_cheap" || r.dj_equipment == "ctrl_mid") << r.dj_equipment;
    EXPECT_GE(r.money, 0);
  }
  // 399 would pay the price of 350 but not the 455 asked for with the margin. Thirty tries with
  // the money unchanged show that nothing else was bought either.
  r.money = 399;
  r.dj_equipment = "ctrl_cheap";
  for (int i = 0; i < 30; ++i) controller(r).buy_gear(gs);
  EXPECT_EQ(r.dj_equipment, "ctrl_cheap");
  EXPECT_EQ(r.money, 399);
}

// Room is made before the new records go in: of 300 records the ten with hype 0/300 to 9/300
// leave, so 290 old ones remain and the lowest is 10/300. The old records end up sorted by rising
// hype with the purchases behind them, which is why the checks stop at index 290 and the last
// record carries the current week.
TEST_F(RivalTest, FullLibraryLosesItsTenLeastHypedRecords) {
  mv::Player& r = add("R", false, "grinder");
  gs.current_week = 5;
  bool bought = false;
  for (uint64_t seed = 1; seed <= 50 && !bought; ++seed) {
    mv::rng().seed(seed);
    r.music_library.clear();
    for (int i = 0; i < 300; ++i) {
      mv::LibraryEntry e;
      e.id = "lib" + std::to_string(i);
      e.title = "Rec " + std::to_string(i);
      // 37 and 300 share no factor, so the product modulo 300 hits each number from 0 to 299 once:
      // records 0, 1, 2 get 0, 37, 74. Without the shuffle a library already in order would hide a
      // missing sort.
      e.hype = ((i * 37) % 300) / 300.0;  // every value once, not in order
      r.music_library.push_back(e);
    }
    r.money = 10000;
    controller(r).buy_records(gs);
    if (r.music_library.size() == 300) continue;  // did not buy this time
    bought = true;
    ASSERT_GT(r.music_library.size(), 290u);
    const size_t kept = 290;
    for (size_t i = 0; i < kept; ++i) EXPECT_GE(*r.music_library[i].hype, 10 / 300.0 - 1e-9);
    for (size_t i = 1; i < kept; ++i) EXPECT_LE(*r.music_library[i - 1].hype, *r.music_library[i].hype);
    EXPECT_EQ(r.music_library.back().week_bought, 5);
  }
  EXPECT_TRUE(bought);
}

// The budget is a fifth of the money, and a shortage cuts it to a quarter of that. With 199 the
// rival does not shop at all, so the second call must leave the library at the size the first one
// gave it.
TEST_F(RivalTest, RecordBudgetShrinksWhenMoneyIsShort) {
  mv::Player& r = add("R", false, "networker");
  for (uint64_t seed = 1; seed <= 40; ++seed) {
    mv::rng().seed(seed);
    r.music_library.clear();
    r.money = 400;  // budget 80 / 4 = 20: at most two records of at most 24.99
    controller(r).buy_records(gs);
    EXPECT_LE(r.music_library.size(), 2u);
    r.money = 199;
    const size_t before = r.music_library.size();
    controller(r).buy_records(gs);
    EXPECT_EQ(r.music_library.size(), before);
  }
}

// max_played is an upper bound, not an expected count, because a rival may turn down an offer by
// chance. none_played marks the rows where the week or the burnout rules out a gig whatever is
// drawn.
struct GigCase {
  const char* what;
  int week;
  int burnout;
  size_t max_played;
  bool none_played;
};

// The rows sit on both sides of the limit: a burnout of 89 still allows one gig, 90 allows none. A
// rested rival stops at three although six offers are open, and the first week has no gigs even
// without any burnout.
TEST_F(RivalTest, GigLimitsFollowTheWeekAndTheBurnout) {
  const GigCase cases[] = {
      {"first week", 1, 0, 0, true}, {"close to a collapse", 5, 90, 0, true},
      {"tired", 5, 60, 1, false},    {"tired still", 5, 89, 1, false},
      {"rested", 5, 0, 3, false},
  };
  for (const GigCase& c : cases) {
    SCOPED_TRACE(c.what);
    mv::rng().seed(11);
    // Each row starts with a new rival, so gigs played and offers left over from the row before
    // cannot enter the counts. Seeding again gives the rows the same run of random numbers.
    gs.players.clear();
    mv::Player& r = add("R", false, "grinder");
    gs.current_week = c.week;
    r.burnout_risk = c.burnout;
    for (int i = 0; i < 6; ++i) r.booking_offers.push_back(home_offer("o" + std::to_string(i), 100 + i));
    result = {};
    controller(r).play_gigs(gs);
    // An accepted offer leaves the list, so the gap to six is the number accepted. These offers
    // name a real venue, hence the week result and the player's own counter must show the same
    // number.
    const size_t taken = 6 - r.booking_offers.size();
    EXPECT_LE(taken, c.max_played);
    if (c.none_played) {
      EXPECT_EQ(taken, 0u);
    }
    EXPECT_EQ(static_cast<size_t>(mv::jint(result.ai_actions, "gigs")), taken);
    EXPECT_EQ(r.gigs_played, static_cast<int64_t>(taken));
  }
}

// The generator's state is copied before the call and compared afterwards. An offer of 150 against
// a minimum of 200 must be refused before any random number is used, otherwise a hopeless offer
// would shift all later draws of the week.
TEST_F(RivalTest, OfferBelowTheMinimumFeeStaysWithoutADraw) {
  mv::Player& r = add("R", false, "producer");  // minimum fee 200
  gs.current_week = 5;
  r.booking_offers = {home_offer("cheap", 150)};
  const auto engine_before = mv::rng().engine();
  controller(r).play_gigs(gs);
  EXPECT_EQ(r.booking_offers.size(), 1u);
  EXPECT_TRUE(mv::rng().engine() == engine_before);
}

// Accepting and playing are separate steps. The unknown venue makes the second fail after the
// first has removed the offer and posted the news, so the gig counters stay at zero. Feed and
// result are emptied per seed so that they describe the accepting try alone.
TEST_F(RivalTest, AcceptedOfferLeavesEvenWhenTheGigCannotBePlayed) {
  mv::Player& r = add("R", false, "grinder");
  gs.current_week = 5;
  bool accepted = false;
  for (uint64_t seed = 1; seed <= 20 && !accepted; ++seed) {
    mv::rng().seed(seed);
    mv::BookingOffer nowhere;
    nowhere.id = "x";
    nowhere.venue_id = "no_such_venue";
    nowhere.fee = 300;
    r.booking_offers = {nowhere};
    gs.news_feed.clear();
    result = {};
    controller(r).play_gigs(gs);
    accepted = r.booking_offers.empty();
  }
  ASSERT_TRUE(accepted);
  EXPECT_TRUE(any_news("news_ai_gig"));
  EXPECT_EQ(mv::jint(result.ai_actions, "gigs"), 0);
  EXPECT_EQ(r.gigs_played, 0);
}

TEST_F(RivalTest, NeverAppliesTwiceToTheSameResidentClub) {
  mv::Player& r = add("R", false, "networker");
  // Top reputation and a high stage keep the clubs' entry demands out of the way, so the long run
  // of weeks can reach every club.
  r.reputation = 100;
  r.stage = 4;
  const size_t clubs = mv::get_all_resident_clubs().size();
  for (int week = 2; week < 3000; ++week) {
    gs.current_week = week;
    controller(r).try_residency(gs);
  }
  // The set holds a club once however often it is applied to, so its size shows that all clubs
  // were tried. A repeated application would show up below, as a second contract with the same
  // club.
  EXPECT_EQ(r.rival_state->resident_applied.size(), clubs);
  std::set<std::string> contracts;
  for (const auto& c : mv::get_resident_contracts(r)) {
    EXPECT_TRUE(contracts.insert(c.club_id).second) << c.club_id;
    EXPECT_TRUE(r.rival_state->resident_applied.count(c.club_id));
    EXPECT_GT(c.fee, 0);
  }
}

// The fee is paid in proportion to quality as a percentage: with a fee of 1000, a quality of 42
// pays 42 x 10 = 420. The finished remix is a copy in the completed list, while the offer stays in
// its own list with a new status. Money and earnings start at zero so both can be compared with
// that one payment.
TEST_F(RivalTest, RemixIsFinishedAtOnceAndPaidByQuality) {
  mv::Player& r = add("R", false);
  gs.current_week = 9;
  mv::RemixOffer offer;
  offer.id = "remix_1";
  offer.artist = "Artist";
  offer.track_name = "Song";
  offer.fee = 1000;
  bool done = false;
  for (uint64_t seed = 1; seed <= 40 && !done; ++seed) {
    mv::rng().seed(seed);
    r.remix_offers = {offer};
    r.completed_remixes.clear();
    r.money = 0;
    r.total_earned = 0;
    controller(r).do_remix(gs);
    done = !r.completed_remixes.empty();
  }
  ASSERT_TRUE(done);
  const mv::RemixOffer& c = r.completed_remixes.front();
  EXPECT_EQ(r.remix_offers.front().status, "completed");
  EXPECT_GE(c.quality, 35);
  EXPECT_LE(c.quality, 55);
  EXPECT_EQ(*c.grade, "C");
  EXPECT_EQ(r.money, static_cast<double>(static_cast<int64_t>(c.quality) * 10));
  EXPECT_EQ(r.total_earned, r.money);
}

// Far more calls than points, so spending has to stop by itself at 30. The unlocked list is read
// in the order of purchase: a requirement must already be in seen when its skill comes up, so
// owning it later would not count.
TEST_F(RivalTest, SkillPointsBuyOnlySkillsWhoseRequirementsHold) {
  mv::Player& r = add("R", false, "networker");
  r.skill_points_earned = 30;
  r.skill_points_spent = 0;
  for (int i = 0; i < 200; ++i) controller(r).spend_skill_points();
  EXPECT_FALSE(r.skill_tree_unlocked.empty());
  EXPECT_LE(*r.skill_points_spent, 30);
  std::set<std::string> seen;
  for (const auto& id : r.skill_tree_unlocked) {
    EXPECT_TRUE(seen.insert(id).second) << id;
    const mv::SkillRow* row = mv::skill_by_id(id);
    ASSERT_NE(row, nullptr);
    for (const auto& need : row->requires_ids) EXPECT_TRUE(seen.count(need)) << id << " needs " << need;
  }
}

// 99 local fans are one short and the shop stays closed; with 5000 the same call opens it and sets
// the weekly income to 10.
TEST_F(RivalTest, MerchOpensAtAHundredFans) {
  mv::Player& r = add("R", false);
  r.fans_local = 99;
  controller(r).unlock_merch();
  EXPECT_FALSE(r.merch_unlocked);
  r.fans_local = 5000;
  controller(r).unlock_merch();
  EXPECT_TRUE(r.merch_unlocked);
  EXPECT_EQ(r.merch_income_weekly, 10);
}

// Numbers under the same key add up, 1 + 2 = 3, so several gigs in a week give one total; a text
// takes the place of the one before. Clearing the pointer leaves the shared result as it was.
TEST_F(RivalTest, ActionsAddUpNumbersAndReplaceTexts) {
  mv::Player& r = add("R", false);
  mv::AIPlayer ai = controller(r);
  ai.record("gigs", 1);
  ai.record("gigs", 2);
  ai.record("gig_income", 150.5);
  ai.record("new_resident", "A");
  ai.record("new_resident", "B");
  EXPECT_EQ(result.ai_actions["gigs"], 3);
  EXPECT_DOUBLE_EQ(result.ai_actions["gig_income"].get<double>(), 150.5);
  EXPECT_EQ(result.ai_actions["new_resident"], "B");
  ai.week_result = nullptr;
  ai.record("gigs", 1);  // without a week result nothing is recorded
  EXPECT_EQ(result.ai_actions["gigs"], 3);
}

// With a market, a pick has to be a genre the market knows, or its popularity could not be looked
// up. Without one, the producer falls back on the profile's own genres, and the allrounder must
// still get something to choose from.
TEST_F(RivalTest, MarketGenresWeighThePreferredStyles) {
  gs.market = mv::reset_market();
  for (const auto& prof : {"grinder", "allrounder"}) {
    const auto picks = mv::_get_market_genres(gs, prof);
    EXPECT_EQ(picks.size(), 8u);
    for (const auto& g : picks) EXPECT_TRUE(gs.market->genre_popularity.count(g)) << g;
  }
  gs.market.reset();
  EXPECT_EQ(mv::_get_market_genres(gs, "producer"), mv::profile_genres("producer"));
  EXPECT_FALSE(mv::_get_market_genres(gs, "allrounder").empty());
}

// The saved memory names one club and the contract another, so finding both after loading shows
// that the loader adds clubs under contract. No controller was registered before saving; the one
// found afterwards has to be built from the player's stored profile. The human must come back
// without a rival memory.
TEST_F(RivalTest, MemoryTravelsWithTheSaveAndContractsCountAsApplied) {
  add("H", true);
  mv::Player& r = add("R", false, "producer");
  r.rival_state = mv::RivalState{{"kiezkeller"}, 2};
  mv::ResidentContract c;
  c.club_id = "ohm";
  c.club_name = "OHM Berlin";
  c.fee = 200;
  c.since_week = 3;
  r.resident_contracts.push_back(c);
  const std::string path = mv::save_game(gs, nullptr, "rival_memory");
  mv::LoadedGame g = mv::load_game(path);
  const mv::Player* loaded = g.state->find_player("R");
  ASSERT_NE(loaded, nullptr);
  ASSERT_TRUE(loaded->rival_state);
  EXPECT_EQ(loaded->rival_state->resident_applied, (std::set<std::string>{"kiezkeller", "ohm"}));
  EXPECT_EQ(loaded->rival_state->prod_cooldown, 2);
  ASSERT_TRUE(g.state->ai_controllers.count("R"));
  EXPECT_EQ(g.state->ai_controllers.at("R")->profile, "producer");
  EXPECT_FALSE(g.state->find_player("H")->rival_state);
}

TEST_F(RivalTest, WeeklyStepRunsTheRivalsTurn) {
  add("H", true);
  mv::Player& r = add("R", false, "grinder");
  // The weekly step finds a rival's controller by the player's name, so it is registered under "R"
  // here. Up to ten weeks are played because a single turn may end without a recorded action.
  gs.ai_controllers["R"] = std::make_unique<mv::AIPlayer>(r, "grinder");
  gs.current_week = 5;
  r.money = 100000;
  bool acted = false;
  for (int i = 0; i < 10 && !acted; ++i) {
    mv::WeekResults res = mv::process_week_end(gs);
    const mv::WeekResult* w = res.find("R");
    ASSERT_NE(w, nullptr);
    acted = !w->ai_actions.empty();
    EXPECT_TRUE(res.find("H")->ai_actions.empty());
  }
  EXPECT_TRUE(acted);
  EXPECT_NE(r.week_plan, mv::DEFAULT_WEEK_PLAN());
  // The week result belongs to the loop's local variable, so a pointer kept after the turn would
  // refer to a destroyed object.
  EXPECT_EQ(gs.ai_controllers.at("R")->week_result, nullptr);  // handed back after the turn
}

// A catalog entry priced at minus a trillion used to pay every rival who bought
// it and kept the purchase loop running for ever. The week now returns with the
// rivals' record buying bounded and no money made by buying.
TEST_F(RivalTest, AWeekWithANegativelyPricedCatalogEntryReturns) {
  Json entries = Json::array();
  for (const char* style : {"Techno", "House", "Trance"})
    entries.push_back(Json{{"id", std::string("bad_") + style},
                           {"title", "Bad"},
                           {"artist", "X"},
                           {"style", style},
                           {"genre", "Electronic"},
                           {"price", -1e12}});
  ASSERT_TRUE(mv::write_json_file(mv::CATALOG_PATH(), Json{{"source", "catalog_editor"}, {"entries", entries}}));
  // The cache has to go after the file is written; a catalog already in memory would otherwise be
  // used and the bad prices would never reach the rivals.
  mv::forget_catalog_cache();

  mv::SimOptions opt;
  opt.rivals = 3;
  auto game = mv::new_sim_game(opt);
  // New games may start with records, so growth is measured against the size at the start: at most
  // 30 a week, or 120 over the four weeks.
  std::map<std::string, size_t> library_before;
  for (const auto& p : game->players) library_before[p->name] = p->music_library.size();
  constexpr int kWeeks = 4;
  mv::play_sim_weeks(*game, kWeeks, opt);

  size_t bought = 0;
  for (const auto& p : game->players) {
    if (p->is_human) continue;
    SCOPED_TRACE(p->name);
    // A single purchase at the bad price would add 1e12, a thousand times this limit.
    EXPECT_LT(p->money, 1e9);
    EXPECT_LE(p->music_library.size(), library_before[p->name] + kWeeks * 30);
    for (const auto& tr : p->rt.all_transactions)
      if (tr.category == mv::TxCategory::Music) {
        // Spending is booked as a negative amount, so a positive one would mean that buying had
        // paid the rival. The lower bound keeps a single record below 100.
        EXPECT_LE(tr.amount, 0.0);
        EXPECT_GT(tr.amount, -100.0);
        ++bought;
      }
  }
  EXPECT_GT(bought, 0u);  // the rivals did shop in those weeks
}

// The three profiles repeat in a fixed order, so the fourth rival, index 3, gets the first one
// again.
TEST_F(RivalTest, NewGameGivesTheProfilesByOrder) {
  EXPECT_EQ(mv::rival_profile_for(0), "networker");
  EXPECT_EQ(mv::rival_profile_for(1), "producer");
  EXPECT_EQ(mv::rival_profile_for(2), "grinder");
  EXPECT_EQ(mv::rival_profile_for(3), "networker");
}

}  // namespace
