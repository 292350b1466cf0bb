// The residency fee negotiation: the terms read from the club record, the
// operator's patience and mood, the three answers to a counter-offer, and the
// contract an agreement concludes.
#include <memory>
#include <string>

#include "data/player.h"
#include "systems/career/residency/negotiation.h"
#include "systems/career/residency/residency.h"
#include "systems/career/residency/residency_actions.h"
#include "systems/game_state.h"
#include "test_support.h"

namespace {

using mv::CounterAnswer;
using mv::Json;

mv::NegotiationTerms terms(int base, int max, const std::string& personality, int start) {
  return mv::negotiation_terms(Json{{"club_id", "ohm"},
                                    {"club_name", "OHM"},
                                    {"base_fee", base},
                                    {"max_fee", max},
                                    {"personality", personality},
                                    {"start_offer", start}});
}

class NegotiationTest : public mvtest::CoreTest {};

TEST_F(NegotiationTest, TermsTakeDefaultsForWhatTheRecordLacks) {
  const mv::NegotiationTerms bare = mv::negotiation_terms(Json::object());
  EXPECT_EQ(bare.club_name, "?");
  EXPECT_EQ(bare.base_fee, 150);
  EXPECT_EQ(bare.max_fee, 400);
  EXPECT_EQ(bare.personality, "fair");
  EXPECT_EQ(bare.opening_offer, 120);   // 0.8 x base
  EXPECT_EQ(bare.opening_demand, 165);  // 1.1 x base

  const mv::NegotiationTerms named = mv::negotiation_terms(
      Json{{"name", "Kiez"}, {"base_fee", "much"}, {"ap_ref", {{"club_id", "kiezkeller"}, {"status", "negotiating"}}}});
  EXPECT_EQ(named.club_name, "Kiez");
  EXPECT_EQ(named.club_id, "kiezkeller");  // from the application it answers
  EXPECT_EQ(named.base_fee, 150);          // a wrong type counts as missing

  const mv::NegotiationTerms t = terms(80, 144, "tough", 96);
  EXPECT_EQ(t.opening_offer, 96);
  EXPECT_EQ(t.opening_demand, 96);
}

TEST_F(NegotiationTest, PatienceByPersonality) {
  struct Case {
    const char* personality;
    int breaks_at;  // the counter that makes the operator break off
  };
  for (const Case& c :
       {Case{"very_tough", 2}, Case{"tough", 3}, Case{"fair", 4}, Case{"generous", 5}, Case{"moody", 4}}) {
    mv::Negotiation n(terms(100, 400, c.personality, 100));
    // Demands far out of reach make the operator counter each time until his patience ends.
    for (int i = 1; i < c.breaks_at; ++i) EXPECT_EQ(n.counter(100000).kind, CounterAnswer::TooMuch) << c.personality;
    EXPECT_EQ(n.counter(100000).kind, CounterAnswer::BrokeOff) << c.personality;
    EXPECT_TRUE(n.broken_off());
    EXPECT_EQ(n.counter(100).kind, CounterAnswer::Closed);
    EXPECT_FALSE(n.accept().has_value());
  }
}

TEST_F(NegotiationTest, ACounterWithinReachIsAgreedAtTheDemand) {
  // base 80, max 144, mood 70: he can give whole(0.7 x 64 x 0.6) = 26 over his offer.
  mv::Negotiation n(terms(80, 144, "fair", 80));
  const auto a = n.counter(106);
  EXPECT_EQ(a.kind, CounterAnswer::Agreed);
  EXPECT_EQ(a.amount, 106);
  EXPECT_EQ(n.offer(), 106);
  EXPECT_TRUE(n.agreed());
}

TEST_F(NegotiationTest, ALittleTooMuchEndsInAFinalOffer) {
  mv::Negotiation n(terms(80, 144, "fair", 80));
  const auto a = n.counter(136);  // 106 + 30
  EXPECT_EQ(a.kind, CounterAnswer::Final);
  EXPECT_EQ(a.amount, 106);
  EXPECT_EQ(n.mood(), 55);
  EXPECT_FALSE(n.can_counter());
  EXPECT_EQ(n.counter(106).kind, CounterAnswer::Closed);
  EXPECT_EQ(n.accept(), 106);
}

TEST_F(NegotiationTest, FarTooMuchBringsHisCounterAndLowersTheFloor) {
  mv::Negotiation n(terms(80, 144, "fair", 80));
  const auto a = n.counter(137);
  EXPECT_EQ(a.kind, CounterAnswer::TooMuch);
  EXPECT_EQ(a.amount, 95);  // whole(0.9 x 106)
  EXPECT_EQ(n.offer(), 95);
  EXPECT_EQ(n.demand_floor(), 95);
  EXPECT_EQ(n.mood(), 45);
  // His reach shrinks with his mood: 95 + whole(0.45 x 64 x 0.6) = 112, capped by the maximum.
  EXPECT_EQ(n.counter(112).kind, CounterAnswer::Agreed);

  mv::Negotiation capped(terms(100, 110, "fair", 108));
  EXPECT_EQ(capped.counter(130).kind, CounterAnswer::Final);  // 108 + 4 is capped at the maximum
  EXPECT_EQ(capped.offer(), 110);
}

TEST_F(NegotiationTest, ArgumentsWorkOnceAndMoodStaysWithinItsScale) {
  mv::Negotiation n(terms(80, 144, "generous", 80));
  EXPECT_TRUE(n.use_argument(mv::Argument::Reputation));
  EXPECT_FALSE(n.use_argument(mv::Argument::Reputation));
  EXPECT_EQ(n.mood(), 78);
  EXPECT_TRUE(n.use_argument(mv::Argument::GigHistory));
  EXPECT_TRUE(n.use_argument(mv::Argument::Fans));
  EXPECT_EQ(n.mood(), 94);
  for (int i = 0; i < 4; ++i) n.counter(100000);  // four refusals: -25 each
  EXPECT_EQ(n.mood(), 0);
  EXPECT_FALSE(n.broken_off());
  mv::Negotiation top(terms(80, 144, "fair", 80));
  top.use_argument(mv::Argument::Reputation);
  top.use_argument(mv::Argument::Fans);
  top.use_argument(mv::Argument::GigHistory);
  EXPECT_EQ(top.mood(), 94);
  mv::NegotiationTerms high = terms(80, 144, "fair", 80);
  mv::Negotiation n2(high);
  for (int i = 0; i < 3; ++i) n2.use_argument(mv::Argument::GigHistory);
  EXPECT_LE(n2.mood(), 100);
}

TEST_F(NegotiationTest, AcceptingAtOnceConcludesTheContractAtTheStartOffer) {
  mv::GameState gs;
  gs.players.push_back(std::make_unique<mv::Player>("ANNA", "#FA4C29", true));
  mv::Player& p = *gs.players.back();
  gs.current_week = 30;
  p.reputation = 99.5;
  p.resident_applications =
      Json::array({Json{{"club_id", "ohm"}, {"club_name", "OHM Berlin"}, {"status", "negotiating"}}})
          .get<std::vector<mv::ResidentApplication>>();
  mv::Negotiation n(terms(150, 300, "fair", 180));
  const auto fee = n.accept();
  ASSERT_EQ(fee, 180);
  const mv::ActionResult r = mv::conclude_residency(gs, p, n.terms().club_id, *fee);
  ASSERT_TRUE(r.ok);
  EXPECT_DOUBLE_EQ(p.reputation, 100.0);  // +2, but never over the top of the scale
  const auto contracts = mv::get_resident_contracts(p);
  ASSERT_EQ(contracts.size(), 1u);
  EXPECT_DOUBLE_EQ(contracts[0].fee, 180);
  EXPECT_EQ(contracts[0].since_week, 30);
  EXPECT_EQ(mv::get_resident_applications(p)[0].status, "accepted");
}

}  // namespace
