// The contact network without a window: relationships from networking hours,
// the booking factor, the weekly tick's rival, collaborators and chance meetings,
// the network page's actions, and the network in saves and achievements.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "base/json_io.h"
#include "base/rng.h"
#include "data/player.h"
#include "systems/career/achievements.h"
#include "systems/career/network.h"
#include "systems/career/network_actions.h"
#include "systems/game_state.h"
#include "systems/gigs/own_event_actions.h"
#include "systems/gigs/own_events.h"
#include "systems/music/release_events.h"
#include "systems/save/save_files.h"
#include "systems/week/weekly_step.h"
#include "test_support.h"

namespace {

using mv::Json;
using mv::NPC;

// Builds a contact with the fields the tests vary; city and genre are fixed, and what is not set
// here keeps the default of NPC.
NPC contact(const std::string& name, const std::string& role, int relationship, bool unlocked) {
  NPC n;
  n.name = name;
  n.role = role;
  n.city = "Berlin";
  n.genre = "Techno";
  n.relationship = relationship;
  n.unlocked = unlocked;
  return n;
}

// Googletest makes a new fixture object for each test, so gs starts fresh every time. Tests that
// loop over cases within one body have to clear gs.players themselves.
class NetworkTest : public mvtest::CoreTest {
 protected:
  mv::GameState gs;

  // The returned reference stays valid when more players are added, since the vector holds
  // pointers and the players themselves do not move. Clearing gs.players destroys them and ends
  // it.
  mv::Player& add_player(const std::string& name = "ANNA", bool human = true) {
    gs.players.push_back(std::make_unique<mv::Player>(name, "#FA4C29", human,
                                                      human ? std::nullopt : std::optional<std::string>("grinder")));
    gs.phase = "playing";
    return *gs.players.back();
  }
  // The place of the first contact of that name in the player's pool; past its end
  // for a name the pool lacks (or without a network).
  static size_t at(const mv::Player& p, const std::string& name) {
    // Without a network the result is 0, and for an unknown name it is the size of the pool. Both
    // are indexes with no contact behind them, which the page actions must refuse with
    // nw_unknown_contact.
    if (!p.network) return 0;
    const auto& npcs = p.network->npcs;
    return static_cast<size_t>(std::find_if(npcs.begin(), npcs.end(), [&](const NPC& n) { return n.name == name; }) -
                               npcs.begin());
  }
  // A player whose network holds exactly `npcs`.
  mv::Player& with_network(std::vector<NPC> npcs) {
    // Adds one more player on each call and fills the pool by hand instead of through
    // init_network_for_player, so a test knows each contact in it.
    mv::Player& p = add_player();
    p.network = mv::NetworkSystem{};
    p.network->npcs = std::move(npcs);
    return p;
  }
  // The id is built from the venue, for example "bar_w5_1", so offers for different venues in one
  // list have different ids.
  static mv::BookingOffer offer(const std::string& venue, bool accepted) {
    mv::BookingOffer o;
    o.id = venue + "_w5_1";
    o.venue_id = venue;
    o.venue_name = venue;
    o.week = 5;
    o.accepted = accepted;
    return o;
  }
};

// ---------------------------------------------------------------- relationships

TEST_F(NetworkTest, NetworkingHoursRaiseEveryMetContact) {
  // expected_gain is what a met contact gains in one tick, before the limit of 100 on the
  // relationship itself.
  struct Case {
    const char* what;
    int hours;
    std::vector<std::string> skills;
    int expected_gain;
  };
  // Four hours are worth one point, in whole points: 3 hours give 0, 12 give 3, and 40 would give
  // 10 but stop at 6. With the skill, 4 hours give 1 and half of 5 brings the total to 3.
  const std::vector<Case> cases = {
      {"3 hours give nothing", 3, {}, 0},
      {"12 hours give 3", 12, {}, 3},
      {"40 hours are capped at 6", 40, {}, 6},
      {"a skill's weekly bonus of 5 adds half of it", 4, {"afterhour_gaenger"}, 3},
      {"skills and hours together stay at 6", 20, {"afterhour_gaenger", "b2b_skill"}, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Removes the player of the case before, as with_network only appends. The reference p from
    // that round is dead from here on.
    gs.players.clear();
    mv::Player& p = with_network({contact("Met", "mentor", 10, true), contact("Stranger", "mentor", 10, false),
                                  contact("Top", "agent", 98, true)});
    p.skill_tree_unlocked = c.skills;
    // The third value of the plan is the networking hours; the rest stays zero so that nothing
    // else can account for the gain.
    p.week_plan = mv::WeekPlan{0, 0, c.hours, 0, 0, 0};
    mv::network_tick_week(p, gs);
    EXPECT_EQ(p.network->find("Met")->relationship, 10 + c.expected_gain);
    EXPECT_EQ(p.network->find("Stranger")->relationship, 10);  // not met: no gain
    // Top starts two points below the limit, so a gain of 3 or 6 is cut to 2.
    EXPECT_EQ(p.network->find("Top")->relationship, std::min(100, 98 + c.expected_gain));
  }
}

// Runs the full week end instead of the tick alone, to show which plan it hands to the network for
// a human and for a rival.
TEST_F(NetworkTest, TheWeeklyStepReadsTheFrozenPlanAndARivalsNetworkKey) {
  mv::Player& human = with_network({contact("A", "mentor", 0, true)});
  // This plan has no networking hours, so A would stay at 0 if the step read it. The locked plan
  // has 12 hours, which give the 3 expected below.
  human.week_plan = mv::WeekPlan{0, 0, 0, 0, 0, 60};
  human.locked_week_plan = mv::WeekPlan{10, 10, 12, 10, 10, 8};  // the frozen plan wins
  // The rival has no locked plan set, so its week_plan counts: 16 hours under "network" make 4
  // points.
  mv::Player& rival = add_player("RIVAL", false);
  rival.network = mv::NetworkSystem{};
  rival.network->npcs = {contact("B", "mentor", 0, true)};
  // The rival controller writes its networking hours under "network".
  rival.week_plan = mv::week_plan_from_json(Json{{"djing", 20}, {"network", 16}, {"rest", 10}});
  mv::process_week_end(gs);
  EXPECT_EQ(human.network->find("A")->relationship, 3);
  EXPECT_EQ(rival.network->find("B")->relationship, 4);
}

// interact returns the change it applies and counts the contact even for a word the table lacks,
// such as "wave" or the empty string, which changes nothing.
TEST_F(NetworkTest, InteractionsFollowTheTableAndAlwaysCount) {
  const std::vector<std::pair<std::string, int>> cases = {
      {"positive", 10}, {"neutral", 2}, {"negative", -15}, {"collab", 20}, {"ignore", -5}, {"wave", 0}, {"", 0}};
  for (const auto& [action, change] : cases) {
    SCOPED_TRACE(action);
    NPC n = contact("X", "mentor", 0, true);
    EXPECT_EQ(n.interact(action), change);
    EXPECT_EQ(n.relationship, change);
    EXPECT_EQ(n.interactions, 1);
  }
  // The relationship is held between -100 and 100: 95 + 20 would be 115, and -95 - 15 would be
  // -110.
  NPC top = contact("X", "mentor", 95, true);
  top.interact("collab");
  EXPECT_EQ(top.relationship, 100);
  NPC bottom = contact("X", "mentor", -95, true);
  bottom.interact("negative");
  EXPECT_EQ(bottom.relationship, -100);
}

TEST_F(NetworkTest, ANetworkRandomEventRaisesMetContactsByFive) {
  mv::Player& p = with_network(
      {contact("A", "mentor", 97, true), contact("B", "mentor", 10, true), contact("C", "mentor", 10, false)});
  mv::RandomEventRow row;
  row.id = "szene_treffen";
  row.text = "Szene-Treffen";
  row.type = "network";
  // A probability of 1 makes the event certain, and it is the only row in the table, so the test
  // needs no seed. A then shows the limit, as 97 + 5 stops at 100.
  row.prob = 1.0;
  gs.random_events = {row};
  mv::simulate_random_events(gs, p);
  EXPECT_EQ(p.network->find("A")->relationship, 100);
  EXPECT_EQ(p.network->find("B")->relationship, 15);
  EXPECT_EQ(p.network->find("C")->relationship, 10);
}

// ---------------------------------------------------------------- benefits

TEST_F(NetworkTest, BookingFactorCountsMetContactsAboveThirty) {
  // factor is the multiplier on bookings, where 1.0 means that the network makes no difference.
  struct Case {
    const char* what;
    std::vector<NPC> npcs;
    double factor;
  };
  // One agent and one promoter together add 0.5, so four of each would come to 3.0 at that rate;
  // the cap holds the factor at 2.5.
  std::vector<NPC> four_each;
  for (int i = 0; i < 4; ++i) {
    four_each.push_back(contact("Ag" + std::to_string(i), "agent", 50, true));
    four_each.push_back(contact("Pr" + std::to_string(i), "promoter", 50, true));
  }
  const std::vector<Case> cases = {
      {"no contacts", {}, 1.0},
      {"one agent and one promoter", {contact("A", "agent", 31, true), contact("P", "promoter", 80, true)}, 1.5},
      {"four of each are capped", four_each, 2.5},
      {"a relationship of exactly 30 gives nothing", {contact("A", "agent", 30, true)}, 1.0},
      {"a contact not met gives nothing", {contact("A", "agent", 90, false)}, 1.0},
      {"other roles give nothing", {contact("M", "mentor", 90, true), contact("C", "collab", 90, true)}, 1.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    mv::NetworkSystem net;
    // Through the record form, as a loaded pool would be.
    for (const NPC& n : c.npcs) net.npcs.push_back(n);
    // from_list returns how many records it left out, so 0 shows that no contact was lost on the
    // way before the factor is worked out.
    mv::NetworkSystem restored;
    EXPECT_EQ(restored.from_list(net.to_list()), 0u);
    EXPECT_DOUBLE_EQ(restored.get_booking_bonus(), c.factor);
  }
  mv::Player& p = add_player("NOBODY");
  EXPECT_DOUBLE_EQ(mv::network_booking_bonus(p), 1.0);  // no network: neutral
}

// At a relationship of 40 the press contact yields 0.4 and the mentor 0.2. The label contact has
// the same 40 but is not met, so it opens nothing until meet_npc unlocks it.
TEST_F(NetworkTest, PressSkillAndLabelBenefitsNeedTheirRole) {
  mv::Player& p = with_network(
      {contact("J", "press_contact", 40, true), contact("M", "mentor", 40, true), contact("L", "label_ar", 40, false)});
  EXPECT_DOUBLE_EQ(p.network->get_press_bonus(), 0.4);
  EXPECT_DOUBLE_EQ(p.network->get_skill_bonus(), 0.2);
  EXPECT_FALSE(p.network->get_label_access());
  p.network->meet_npc("L");  // 40 + 10
  EXPECT_TRUE(p.network->get_label_access());
}

// ---------------------------------------------------------------- weekly tick

TEST_F(NetworkTest, OnlyAHostileRivalSnatchesTheFirstOpenOfferNeverABookedGig) {
  // 0 is the edge at which a rival is not yet hostile, and -5 is just past it. The rival is not
  // met in either case, so it can act without being known to the player.
  for (int relationship : {0, -5}) {
    SCOPED_TRACE(relationship);
    // A fixed seed makes the number of snatched gigs the same on each run.
    mv::rng().seed(7);
    gs.players.clear();
    mv::Player& p = with_network({contact("Rudi Wolf", "rival", relationship, false)});
    p.week_plan = mv::WeekPlan{0, 0, 0, 0, 0, 60};
    p.reputation = 0;  // no chance meetings
    int snatched = 0;
    const int weeks = 2000;
    for (int w = 0; w < weeks; ++w) {
      // The list is filled again each week because a snatch removes an entry. Two offers left out
      // of three therefore mean that exactly one was taken this week.
      p.booking_offers = {offer("tresor", true), offer("bar", false), offer("ohm", false)};
      const auto notes = mv::network_tick_week(p, gs);
      if (p.booking_offers.size() == 2) {
        ++snatched;
        // The first open offer went; the booked gig before it stays booked.
        EXPECT_EQ(p.booking_offers[0].venue_id, "tresor");
        EXPECT_TRUE(p.booking_offers[0].accepted);
        EXPECT_EQ(p.booking_offers[1].venue_id, "ohm");
        // Exactly one note can be demanded because a reputation of 0 rules out chance meetings and
        // the pool holds no collaborator.
        ASSERT_EQ(notes.size(), 1u);
        EXPECT_EQ(notes[0].text, "Rudi Wolf hat dir den Gig im bar weggeschnappt!");
        EXPECT_EQ(notes[0].type, "bad");
      }
    }
    if (relationship == 0) {
      EXPECT_EQ(snatched, 0);
    } else {
      // The rate is checked as a range: of 2000 weeks, more than 100 and fewer than 220 must lose
      // a gig.
      EXPECT_GT(snatched, weeks * 0.05);
      EXPECT_LT(snatched, weeks * 0.11);
    }
  }
}

// may_suggest must be matched exactly, so a name that never comes up fails the test just as a
// forbidden one does.
TEST_F(NetworkTest, ChanceMeetingsSuggestOnlyLockedContactsTheReputationOpens) {
  struct Case {
    const char* what;
    double reputation;
    std::vector<NPC> npcs;
    std::set<std::string> may_suggest;
  };
  const std::vector<Case> cases = {
      {"reputation 5 meets nobody", 5, {contact("Ag", "mentor", 0, false)}, {}},
      {"reputation 30 opens the agent (25) but not the promoter (35)",
       30,
       {contact("Ag", "agent", 0, false), contact("Pr", "promoter", 0, false), contact("Me", "mentor", 0, true)},
       {"Ag"}},
      // Nobody left to meet: the week brings no meeting, and no failure.
      {"every open contact already met", 80, {contact("Me", "mentor", 0, true)}, {}},
      {"an empty pool", 80, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    mv::rng().seed(11);
    gs.players.clear();
    mv::Player& p = with_network(c.npcs);
    p.reputation = c.reputation;
    p.week_plan = mv::WeekPlan{0, 0, 0, 0, 0, 60};
    std::set<std::string> suggested;
    // Meetings are a matter of chance, so one week proves little. Over 400 weeks the agent has to
    // turn up at least once, while the promoter must stay away throughout.
    for (int w = 0; w < 400; ++w) {
      std::vector<mv::EventNote> notes;
      ASSERT_NO_THROW(notes = mv::network_tick_week(p, gs));
      for (const mv::EventNote& n : notes) {
        // These pools hold neither a rival nor a collaborator, so a note without npc_meet would be
        // out of place. The check also guards the dereference two lines below.
        ASSERT_TRUE(n.npc_meet);
        EXPECT_EQ(n.type, "neutral");
        suggested.insert(*n.npc_meet);
      }
    }
    EXPECT_EQ(suggested, c.may_suggest);
    for (const NPC& n : p.network->npcs) EXPECT_EQ(n.unlocked, n.name == "Me");  // a suggestion unlocks nobody
  }
}

// News needs a met collaborator with a relationship above 40. Close at 41 and Distant at 40 stand
// on either side of that edge, and Unmet shows that 90 is no help without having met.
TEST_F(NetworkTest, CloseCollaboratorsBringNews) {
  mv::rng().seed(3);
  mv::Player& p = with_network({contact("Close", "collab", 41, true), contact("Distant", "collab", 40, true),
                                contact("Unmet", "collab", 90, false)});
  p.reputation = 0;
  // The networking hours must be zero here: they would raise the met contact Distant above 40 in
  // the course of the weeks and make it a source of news too.
  p.week_plan = mv::WeekPlan{0, 0, 0, 0, 0, 60};
  std::map<std::string, int> news;
  for (int w = 0; w < 1000; ++w)
    for (const mv::EventNote& n : mv::network_tick_week(p, gs)) {
      ASSERT_TRUE(n.npc);
      EXPECT_EQ(n.type, "good");
      ++news[*n.npc];
    }
  // A single key means that only one contact brought news; the next line shows that it is Close.
  // At 5 % about 50 of the 1000 weeks bring some, well inside both limits.
  EXPECT_EQ(news.size(), 1u);
  EXPECT_GT(news["Close"], 20);  // about 5 % of the weeks
  EXPECT_LT(news["Close"], 90);
}

// ---------------------------------------------------------------- the pool

TEST_F(NetworkTest, ANewPoolHasEightContactsAndIsMadeOnce) {
  // The contacts are drawn at random, so the checks go by ranges and by the number of each role,
  // not by fixed names. None is met at the start.
  mv::Player& p = add_player();
  mv::init_network_for_player(p);
  ASSERT_TRUE(p.network);
  const auto& npcs = p.network->npcs;
  ASSERT_EQ(npcs.size(), 8u);
  std::map<std::string, int> roles;
  for (const NPC& n : npcs) {
    ++roles[n.role];
    EXPECT_GE(n.reputation, 20);
    EXPECT_LE(n.reputation, 80);
    EXPECT_FALSE(n.backstory.empty());
    EXPECT_FALSE(n.unlocked);
    EXPECT_EQ(n.relationship, 0);
    EXPECT_NE(n.name.find(' '), std::string::npos);
  }
  EXPECT_EQ(roles,
            (std::map<std::string, int>{
                {"mentor", 2}, {"agent", 1}, {"promoter", 1}, {"collab", 2}, {"rival", 1}, {"press_contact", 1}}));

  // A second call must leave an existing pool alone, or it would wipe out the relationships built
  // so far. Comparing the record form covers all contacts in one go.
  const Json before = p.network->to_list();
  mv::init_network_for_player(p);
  EXPECT_EQ(p.network->to_list(), before);
}

// from_list skips a bad record and goes on with the next. A missing genre, a reputation given as
// text and an entry that is no object make the 3 left out of 4.
TEST_F(NetworkTest, RecordsWithoutTheirRequiredKeysAreLeftOut) {
  const Json records = Json::array({
      {{"name", "Full"}, {"role", "agent"}, {"city", "Wien"}, {"genre", "House"}, {"reputation", 44}},
      {{"name", "NoGenre"}, {"role", "agent"}, {"city", "Wien"}, {"reputation", 44}},
      {{"name", "BadRep"}, {"role", "agent"}, {"city", "Wien"}, {"genre", "House"}, {"reputation", "hoch"}},
      "not a record",
  });
  mv::NetworkSystem net;
  EXPECT_EQ(net.from_list(records), 3u);
  ASSERT_EQ(net.npcs.size(), 1u);
  EXPECT_EQ(net.npcs[0].name, "Full");
  // Relationship and active are not required: the record lacks both, and they come out as 0 and
  // true.
  EXPECT_EQ(net.npcs[0].relationship, 0);
  EXPECT_TRUE(net.npcs[0].active);
  EXPECT_EQ(net.npcs[0].title(), mv::npc_role("agent").title.get());
  // A role the table does not know reads as a mentor.
  EXPECT_EQ(contact("Y", "dealer", 0, true).role_data().id, std::string("mentor"));
}

// ---------------------------------------------------------------- page actions

TEST_F(NetworkTest, MeetingAContactCostsAHundredAndUnlocksIt) {
  mv::Player& p = with_network(
      {contact("Ag", "agent", 0, false), contact("Pr", "promoter", 0, false), contact("Me", "mentor", 0, true)});
  p.reputation = 30;
  // One reason for meet_contact_at to say no: the contact asked for, the money the player has at
  // that moment, and the message key expected.
  struct Refusal {
    const char* name;
    double money;
    const char* key;
  };
  // With a reputation of 30 the promoter, who needs 35, stays closed even to a player with money.
  // The agent is open, but 99 is one short of the price.
  for (const Refusal& r : std::vector<Refusal>{{"Nobody", 500, "nw_unknown_contact"},
                                               {"Me", 500, "nw_already_known"},
                                               {"Pr", 500, "nw_not_available"},
                                               {"Ag", 99, "shop_no_money_short"}}) {
    SCOPED_TRACE(r.name);
    p.money = r.money;
    // The can_ check and the action itself must give the same key, so that the page can show the
    // reason beforehand. The action must also leave the money untouched.
    EXPECT_EQ(mv::can_meet_contact_at(gs, p, at(p, r.name)).key, r.key);
    const mv::ActionResult res = mv::meet_contact_at(gs, p, at(p, r.name));
    EXPECT_FALSE(res.ok);
    EXPECT_EQ(res.key, r.key);
    EXPECT_DOUBLE_EQ(p.money, r.money);
  }
  // Exactly the price is enough and leaves 0.
  p.money = 100;
  ASSERT_TRUE(mv::can_meet_contact_at(gs, p, at(p, "Ag")).ok);
  const mv::ActionResult met = mv::meet_contact_at(gs, p, at(p, "Ag"));
  ASSERT_TRUE(met.ok);
  EXPECT_EQ(met.key, "nw_met_msg");
  EXPECT_DOUBLE_EQ(p.money, 0);
  EXPECT_TRUE(p.network->find("Ag")->unlocked);
  EXPECT_EQ(p.network->find("Ag")->relationship, 10);
  EXPECT_TRUE(p.rt.network_done_this_week);
  ASSERT_FALSE(p.rt.week_transactions.empty());
  EXPECT_EQ(p.rt.week_transactions.back().category, mv::TxCategory::Network);
  // Spending is booked as a negative amount, under the network category.
  EXPECT_DOUBLE_EQ(p.rt.week_transactions.back().amount, -100);
}

// Here at() returns 0 because there is no pool to search. Both calls must refuse that index
// without creating a network or taking money.
TEST_F(NetworkTest, ARefusedMeetingLeavesAPlayerWithoutANetworkAsItWas) {
  mv::Player& p = add_player();
  p.money = 500;
  EXPECT_EQ(mv::can_meet_contact_at(gs, p, at(p, "Anyone")).key, "nw_unknown_contact");
  EXPECT_EQ(mv::meet_contact_at(gs, p, at(p, "Anyone")).key, "nw_unknown_contact");
  EXPECT_FALSE(p.network.has_value());
  EXPECT_DOUBLE_EQ(p.money, 500);
}

TEST_F(NetworkTest, CaringForAKnownContactStopsAtAHundredButStillCosts) {
  mv::Player& p = with_network({contact("Me", "mentor", 10, true), contact("Ag", "agent", 0, false)});
  p.money = 5000;
  EXPECT_EQ(mv::care_for_contact_at(gs, p, at(p, "Ag")).key, "nw_not_known");
  // Twelve rounds are more than it takes to get from 10 to 100. The later ones no longer raise the
  // relationship, yet they are counted and paid for at 200 each, 2400 in all.
  for (int i = 0; i < 12; ++i) ASSERT_TRUE(mv::care_for_contact_at(gs, p, at(p, "Me")).ok);
  EXPECT_EQ(p.network->find("Me")->relationship, 100);
  EXPECT_EQ(p.network->find("Me")->interactions, 12);
  EXPECT_DOUBLE_EQ(p.money, 5000 - 12 * 200);
  // One short of the price, so both the check and the action refuse, even for a known contact.
  p.money = 199;
  EXPECT_EQ(mv::can_care_for_contact_at(gs, p, at(p, "Me")).key, "shop_no_money_short");
  EXPECT_EQ(mv::care_for_contact_at(gs, p, at(p, "Me")).key, "shop_no_money_short");
  EXPECT_TRUE(p.rt.network_done_this_week);  // time spent on a contact is networking
}

TEST_F(NetworkTest, MeetingContactsUnlocksTheNetworkAchievements) {
  std::vector<NPC> npcs;
  for (int i = 0; i < 5; ++i) npcs.push_back(contact("M" + std::to_string(i), "mentor", 0, false));
  // All five are mentors, who are open to a player whose reputation is left as it starts, and 1000
  // covers five meetings at 100 each.
  mv::Player& p = with_network(npcs);
  p.money = 1000;
  // Each call runs a new check of the achievements and tells whether the id is among those it
  // returns, so the order of these calls and the meetings matters.
  auto met = [&](const char* id) {
    for (const auto& a : mv::check_achievements(p, gs))
      if (a.id == id) return true;
    return false;
  };
  EXPECT_FALSE(met("first_npc"));
  ASSERT_TRUE(mv::meet_contact_at(gs, p, at(p, "M0")).ok);
  EXPECT_TRUE(met("first_npc"));
  // Brings the number of met contacts to four, one below what npc_5 asks for; M4 then makes the
  // fifth.
  for (int i = 1; i < 4; ++i) ASSERT_TRUE(mv::meet_contact_at(gs, p, at(p, "M" + std::to_string(i))).ok);
  EXPECT_FALSE(met("npc_5"));
  ASSERT_TRUE(mv::meet_contact_at(gs, p, at(p, "M4")).ok);
  EXPECT_TRUE(met("npc_5"));
}

// ---------------------------------------------------------------- saves

TEST_F(NetworkTest, ASaveWithContactsAndAPlannedEventLoadsBackTheSame) {
  mv::Player& p = add_player();
  mv::init_network_for_player(p);
  // Reputation and money are set high so that the meeting and both plans below succeed; a refusal
  // would end the test before anything is saved.
  p.reputation = 90;
  p.money = 10000;
  p.stage = 2;
  ASSERT_TRUE(mv::meet_contact_at(gs, p, 0).ok);
  // A new pool has a relationship of 0, and active is true by default. Other values are set here
  // so that a field lost in the save would show up as a difference.
  p.network->npcs[1].relationship = -40;
  p.network->npcs[2].active = false;
  ASSERT_TRUE(mv::plan_event(gs, p, "open_air", "SCENE DJ").ok);
  ASSERT_TRUE(mv::plan_event(gs, p, "house_party").ok);
  // Index 1 is the house party. Cancelling only changes its status and keeps it in the list, which
  // is why two events are expected after loading.
  ASSERT_TRUE(mv::cancel_planned_event(gs, p, 1).ok);

  mv::LoadedGame g = mv::load_game(mv::save_game(gs, nullptr, "netz"));
  // q lives inside the loaded state and p in gs, so the comparisons below are between two separate
  // games; g has to outlive q.
  const mv::Player& q = *g.state->players[0];
  ASSERT_TRUE(q.network);
  EXPECT_EQ(q.network->to_list(), p.network->to_list());
  ASSERT_EQ(q.planned_events.size(), 2u);
  for (size_t i = 0; i < 2; ++i) EXPECT_EQ(Json(q.planned_events[i]), Json(p.planned_events[i]));
  EXPECT_EQ(q.planned_events[0].support_act->name, "SCENE DJ");
  EXPECT_EQ(q.planned_events[1].status, "cancelled");
}

}  // namespace
