// The network page's actions by pool position: two contacts of one name are met and
// cared for apart, meeting and caring cost what they say and count as networking.
#include <gtest/gtest.h>

#include <string>

#include "data/player.h"
#include "systems/career/network.h"
#include "systems/career/network_actions.h"
#include "systems/game_state.h"
#include "test_support.h"

using namespace mv;

namespace {

// A contact starts locked with relationship 0 unless a test says otherwise. City and genre are
// fixed, so tests vary name, role, lock and relationship.
NPC contact(const std::string& name, const std::string& role, bool unlocked = false, int relationship = 0) {
  NPC n;
  n.name = name;
  n.role = role;
  n.city = "Berlin";
  n.genre = "Techno";
  n.unlocked = unlocked;
  n.relationship = relationship;
  return n;
}

}  // namespace

class NetworkActionsTest : public mvtest::OnePlayerTest {
 protected:
  void SetUp() override {
    OnePlayerTest::SetUp();
    // The money covers several actions in a row, while reputation 0 keeps the gated roles shut
    // until a test raises it.
    p->money = 1000;
    p->reputation = 0;
    p->network = NetworkSystem{};
  }
};

TEST_F(NetworkActionsTest, TwoContactsOfOneNameAreMetApart) {
  // The name cannot tell these two apart, so a lookup by name would hit the first; the test meets
  // position 1 first to show the difference.
  p->network->npcs = {contact("Mia Wolf", "mentor"), contact("Mia Wolf", "rival")};
  ASSERT_TRUE(meet_contact_at(gs, *p, 1).ok);
  EXPECT_FALSE(p->network->npcs[0].unlocked);
  EXPECT_TRUE(p->network->npcs[1].unlocked);
  EXPECT_EQ(p->network->npcs[1].relationship, 10);
  ActionResult second = meet_contact_at(gs, *p, 0);
  ASSERT_TRUE(second.ok) << second.key;
  EXPECT_TRUE(p->network->npcs[0].unlocked);
  EXPECT_EQ(meet_contact_at(gs, *p, 0).key, "nw_already_known");
  // Two contacts fill positions 0 and 1, so 2 is the first position past the end.
  EXPECT_EQ(meet_contact_at(gs, *p, 2).key, "nw_unknown_contact");

  ASSERT_TRUE(care_for_contact_at(gs, *p, 1).ok);
  EXPECT_EQ(p->network->npcs[0].relationship, 10);
  EXPECT_EQ(p->network->npcs[1].relationship, 20);
  // Two meetings at 100 and one care at 200 leave 600 of the 1000.
  EXPECT_DOUBLE_EQ(p->money, 1000 - 100 - 100 - 200);
  ASSERT_EQ(p->rt.week_transactions.size(), 3u);
  for (const auto& tx : p->rt.week_transactions) EXPECT_EQ(tx.category, mv::TxCategory::Network);
  EXPECT_EQ(p->rt.week_transactions[2].description, "Kontakt gepflegt: Mia Wolf");
}

TEST_F(NetworkActionsTest, MeetingAndCaringCostTheirPriceAndCountAsNetworking) {
  p->network->npcs = {contact("Anja Baum", "agent"), contact("Felix Koch", "collab", true, 95)};
  // Reputation 0 does not open the agent (25).
  EXPECT_EQ(can_meet_contact_at(gs, *p, 0).key, "nw_not_available");
  // The view applies the same reputation gate as the action: the agent is hidden at 0 and listed
  // at 25.
  EXPECT_EQ(network_view(gs, *p).meetable.size(), 0u);
  p->reputation = 25;
  EXPECT_EQ(network_view(gs, *p).meetable.size(), 1u);

  p->money = 99;
  // 99 is one short of a meeting and well short of the 200 for caring; neither check sets the
  // networking flag.
  EXPECT_EQ(can_meet_contact_at(gs, *p, 0).key, "shop_no_money_short");
  EXPECT_EQ(can_care_for_contact_at(gs, *p, 1).key, "shop_no_money_short");
  EXPECT_FALSE(p->rt.network_done_this_week);
  p->money = 100;
  ASSERT_TRUE(meet_contact_at(gs, *p, 0).ok);
  EXPECT_TRUE(p->rt.network_done_this_week);
  EXPECT_DOUBLE_EQ(p->money, 0);

  // Meeting has set the flag, so it is cleared by hand to prove that caring sets it too.
  p->rt.network_done_this_week = false;
  // Exactly two cares at 200. The first lifts 95 by 10 and is held at 100, the second still costs
  // its full price.
  p->money = 400;
  ASSERT_TRUE(care_for_contact_at(gs, *p, 1).ok);
  EXPECT_EQ(p->network->npcs[1].relationship, 100);
  EXPECT_TRUE(p->rt.network_done_this_week);
  ASSERT_TRUE(care_for_contact_at(gs, *p, 1).ok);  // no weekly limit, capped at 100
  EXPECT_EQ(p->network->npcs[1].relationship, 100);
  EXPECT_DOUBLE_EQ(p->money, 0);
  // Contact 0 was met above, so with an empty purse the refusal is about money and not about a
  // stranger.
  EXPECT_EQ(care_for_contact_at(gs, *p, 0).key, "shop_no_money_short");
  EXPECT_EQ(can_care_for_contact_at(gs, *p, 5).key, "nw_unknown_contact");
}

TEST_F(NetworkActionsTest, ViewListsKnownContactsAndTheFirstSixToMeet) {
  for (int i = 0; i < 8; ++i) p->network->npcs.push_back(contact("N" + std::to_string(i), "mentor"));
  p->network->npcs[2].unlocked = true;
  p->network->npcs[2].relationship = 41;
  const NetworkView v = network_view(gs, *p);
  ASSERT_EQ(v.known.size(), 1u);
  EXPECT_EQ(v.known[0].index, 2u);
  EXPECT_EQ(v.available, 7);
  // Of N0 to N7, N2 is known, which leaves seven to meet. The list takes 0, 1, 3, 4, 5 and 6 and
  // cuts off N7.
  ASSERT_EQ(v.meetable.size(), 6u);
  EXPECT_EQ(v.meetable[0].index, 0u);
  // The index is the position in the pool, not in the list: entry 5 points at contact 6 because N2
  // was skipped. Actions need the pool position.
  EXPECT_EQ(v.meetable[5].index, 6u);
  struct Case {
    int rel, step;
  } steps[] = {{41, 2}, {40, 1}, {1, 1}, {0, 0}, {-50, 0}};
  for (const auto& k : steps) EXPECT_EQ(relationship_step(k.rel), k.step) << k.rel;

  // A player without a network gets an empty view, and a position is refused as if it were out of
  // range.
  p->network.reset();
  EXPECT_TRUE(network_view(gs, *p).known.empty());
  EXPECT_EQ(can_meet_contact_at(gs, *p, 0).key, "nw_unknown_contact");
}

// The page's colours and buttons: the relationship's tone by its step, and the care
// button that stays enabled without the money (the click answers it) while the meet
// button greys out.
TEST_F(NetworkActionsTest, CareButtonStaysEnabledWithoutMoneyAndTonesFollowTheStep) {
  struct Case {
    int rel;
    Tone tone;
  } tones[] = {{41, Tone::Green}, {40, Tone::Yellow}, {1, Tone::Yellow}, {0, Tone::Red}, {-100, Tone::Red}};
  for (const auto& k : tones) EXPECT_EQ(relationship_tone(k.rel), k.tone) << k.rel;

  p->network->npcs.push_back(contact("Known", "mentor", true, 10));
  p->network->npcs.push_back(contact("Locked", "mentor"));
  p->money = 99;
  // The button check leaves money out: 99 does not pay the 200, yet it answers ok. Locked and
  // out-of-range contacts still disable it.
  EXPECT_TRUE(care_for_contact_button_enabled(gs, *p, 0).ok);
  EXPECT_EQ(can_care_for_contact_at(gs, *p, 0).key, "shop_no_money_short");
  EXPECT_EQ(care_for_contact_button_enabled(gs, *p, 1).key, "nw_not_known");
  EXPECT_EQ(care_for_contact_button_enabled(gs, *p, 7).key, "nw_unknown_contact");
  EXPECT_EQ(can_meet_contact_at(gs, *p, 1).key, "shop_no_money_short");
}
