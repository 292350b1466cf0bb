// Choices that could only fail are refused with their reason: a gig in a city no
// journey reaches any more, and more gigs than the week has slots, on the booking
// page and in the new-week dialog alike. And the fan segments add up to the fans.
#include <memory>
#include <string>
#include <vector>

#include "base/lang.h"
#include "data/player.h"
#include "data/world.h"
#include "systems/career/dashboard.h"
#include "systems/game_state.h"
#include "systems/gigs/booking_actions.h"
#include "systems/world/travel.h"
#include "systems/world/travel_mechanics.h"
#include "test_support.h"

namespace {

class GigChoicesTest : public mvtest::OnePlayerTest {
 protected:
  void SetUp() override {
    OnePlayerTest::SetUp();
    gs.phase = "playing";
    gs.current_week = 10;
    mv::init_travel(*p);
    p->stage = 0;  // two slots
  }
  mv::BookingOffer& add_offer(const std::string& id, const std::string& city, int week) {
    mv::BookingOffer o;
    o.id = id;
    o.venue_id = "ohm";
    o.venue_name = "CLUB " + id;
    o.city_id = city;
    o.city_name = mv::city_display_name(city);
    o.fee = 500;
    o.week = week;
    o.needs_travel = city != p->current_city.value_or("berlin");
    p->booking_offers.push_back(o);
    return p->booking_offers.back();
  }
};

TEST_F(GigChoicesTest, AGigNoJourneyReachesAnyMoreCannotBeAccepted) {
  struct Case {
    const char* city;
    int week;
    const char* refusal;  // nullptr: accepted
  };
  const Case cases[] = {
      {"berlin", 10, nullptr},                      // at home: no journey needed
      {"hamburg", 11, nullptr},                     // a journey arriving this week still makes it
      {"hamburg", 10, "fig_gig_unreachable_late"},  // played before any journey arrives
      {"hamburg", 4, "fig_gig_unreachable_late"},   // long past
  };
  for (const Case& c : cases) {
    p->booking_offers.clear();
    add_offer("x", c.city, c.week);
    const mv::ActionResult can = mv::can_accept_offer(gs, *p, "x");
    const mv::ActionResult done = mv::accept_offer(gs, *p, "x");
    EXPECT_EQ(can.ok, c.refusal == nullptr) << c.city << " " << c.week;
    EXPECT_EQ(done.ok, can.ok) << c.city << " " << c.week;
    EXPECT_EQ(p->booking_offers[0].accepted, can.ok) << c.city << " " << c.week;
    if (c.refusal) {
      EXPECT_EQ(can.key, c.refusal);
      EXPECT_NE(can.text().find("Hamburg"), std::string::npos) << can.text();  // names the city
    }
    // The new-week dialog asks the same rule.
    EXPECT_EQ(mv::can_take_offer_at(*p, 0, gs.current_week).key, can.key) << c.city << " " << c.week;
  }
}

TEST_F(GigChoicesTest, AJourneyAlreadyPlannedMakesAGigReachableEvenWhenItIsLateToPlanOne) {
  add_offer("x", "hamburg", 11);
  mv::plan_travel(*p, "hamburg", 10, *mv::find_route("berlin", "hamburg"));
  EXPECT_TRUE(mv::can_reach_gig(*p, p->booking_offers[0], 11).ok);
  // Once week 11 has come, a journey not yet under way no longer helps.
  p->travel_plan.clear();
  EXPECT_EQ(mv::can_reach_gig(*p, p->booking_offers[0], 11).key, "fig_gig_unreachable_late");
}

TEST_F(GigChoicesTest, TheNewWeekTogglesTakeNoMoreGigsThanTheWeekHasSlots) {
  for (const char* id : {"a", "b", "c"}) add_offer(id, "berlin", 12);
  const int week = gs.current_week;
  EXPECT_TRUE(mv::take_offer_at(*p, 0, true, week).ok);
  EXPECT_TRUE(mv::take_offer_at(*p, 1, true, week).ok);
  // Both slots are used: the third is refused and stays open.
  const mv::ActionResult third = mv::take_offer_at(*p, 2, true, week);
  EXPECT_FALSE(third.ok);
  EXPECT_EQ(third.key, "booking_no_slots_short");
  EXPECT_FALSE(p->booking_offers[2].accepted);
  EXPECT_FALSE(mv::can_take_offer_at(*p, 2, week).ok);
  // An accepted gig may always be given back, which frees its slot.
  EXPECT_TRUE(mv::can_take_offer_at(*p, 0, week).ok);
  EXPECT_TRUE(mv::take_offer_at(*p, 0, false, week).ok);
  EXPECT_TRUE(mv::take_offer_at(*p, 2, true, week).ok);
  EXPECT_EQ(mv::get_gig_slots(*p).free, 0);
  EXPECT_FALSE(mv::take_offer_at(*p, 7, true, week).ok);  // no such offer
}

TEST_F(GigChoicesTest, FanSegmentsAddUpToTheFansShown) {
  struct Case {
    int64_t total;
    double hardcore, regular, casual;  // kept segments; negative: never assigned
  };
  const Case cases[] = {
      {460, 16, 100, 253},  // kept segments that drifted from the total
      {460, -1, -1, -1},    // derived from the total
      {7, 1, 1, 1},         // remainders decide
      {0, 16, 100, 253},    // no fans at all
      {1000, 0, 0, 0},      // segments emptied by churn: all casual
      {5, 1000, 0, 0},      // more kept than there are fans
  };
  for (const Case& c : cases) {
    mv::Player q("Q", "#FA4C29", true);
    q.fans_local = c.total;
    if (c.hardcore >= 0) q.set_fans_hardcore(c.hardcore);
    if (c.regular >= 0) q.set_fans_regular(c.regular);
    if (c.casual >= 0) q.set_fans_casual(c.casual);
    const mv::FanSegments s = mv::shown_fan_segments(q);
    EXPECT_EQ(s.hardcore + s.regular + s.casual, q.total_fans()) << c.total;
    EXPECT_GE(s.hardcore, 0);
    EXPECT_GE(s.regular, 0);
    EXPECT_GE(s.casual, 0);
    if (c.hardcore >= 0 && c.casual > c.hardcore && c.total > 100) {
      EXPECT_GT(s.casual, s.hardcore) << c.total;
    }
  }
}

}  // namespace
