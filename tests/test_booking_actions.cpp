// The booking page's rules without a window: the week's gig slots by stage and
// agent, accepting within them (and not under a booking lock), declining, and the
// reads shown per offer.
#include <optional>
#include <string>
#include <vector>

#include "data/player.h"
#include "systems/game_state.h"
#include "systems/gigs/booking_actions.h"
#include "test_support.h"

namespace {

class BookingActionsTest : public mvtest::CoreTest {
 protected:
  mv::GameState gs;
  mv::Player& player() {
    if (gs.players.empty()) gs.players.push_back(std::make_unique<mv::Player>("ANNA", "#FA4C29"));
    return *gs.players.front();
  }
  // An offer for `week` (0: none), accepted or open.
  mv::BookingOffer& add_offer(const std::string& id, bool accepted, int week = 0) {
    mv::BookingOffer o;
    o.id = id;
    o.venue_name = "CLUB " + id;
    o.fee = 300;
    o.week = week;
    o.accepted = accepted;
    player().booking_offers.push_back(o);
    return player().booking_offers.back();
  }
  std::vector<std::string> ids() {
    std::vector<std::string> out;
    for (const auto& o : player().booking_offers) out.push_back(o.id + (o.accepted ? "+" : "-"));
    return out;
  }
};

TEST_F(BookingActionsTest, SlotsGrowWithStageAndAgent) {
  struct Case {
    int stage;
    bool agent;
    int total;
  };
  for (const Case& c : {Case{0, false, 2}, Case{0, true, 3}, Case{1, false, 3}, Case{2, false, 3}, Case{3, false, 4},
                        Case{3, true, 5}, Case{4, true, 5}}) {
    player().stage = c.stage;
    player().has_agent = c.agent;
    const mv::GigSlots s = mv::get_gig_slots(player(), gs);
    EXPECT_EQ(s.total, c.total) << "stage " << c.stage << " agent " << c.agent;
    EXPECT_EQ(s.free, c.total);
    EXPECT_FALSE(s.reason.has_value());
  }
}

TEST_F(BookingActionsTest, EveryAcceptedGigUsesASlotWhateverItsWeekAndFreeNeverDropsBelowZero) {
  gs.current_week = 10;
  add_offer("later", true, 13);  // three weeks ahead still takes this week's slot
  add_offer("open", false, 10);
  EXPECT_EQ(mv::get_gig_slots(player(), gs).free, 1);

  // The new-week dialog accepts without slots: four accepted at stage 0.
  add_offer("b", true);
  add_offer("c", true);
  add_offer("d", true);
  const mv::GigSlots s = mv::get_gig_slots(player(), gs);
  EXPECT_EQ(s.free, 0);
  EXPECT_EQ(s.used(), 2);  // all dots lit, no more
  EXPECT_EQ(mv::accept_offer_button_enabled(gs, player()).key, "booking_no_slots_tip");
  EXPECT_EQ(mv::can_accept_offer(gs, player(), "open").key, "booking_no_slots_short");
  const mv::ActionResult r = mv::accept_offer(gs, player(), "open");
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.key, "booking_no_slots_short");
  EXPECT_FALSE(player().booking_offers[1].accepted);
}

TEST_F(BookingActionsTest, AcceptMarksTheOfferAndUsesASlot) {
  add_offer("a", false);
  add_offer("b", false);
  const mv::ActionResult r = mv::accept_offer(gs, player(), "b");
  EXPECT_TRUE(r.ok);
  EXPECT_TRUE(r.key.empty());  // the page shows the offer among the booked gigs instead
  EXPECT_TRUE(mv::any(r.changed, mv::Changed::Offers));
  EXPECT_EQ(ids(), (std::vector<std::string>{"a-", "b+"}));
  EXPECT_EQ(mv::get_gig_slots(player(), gs).free, 1);
}

TEST_F(BookingActionsTest, ABookingLockRefusesAcceptEvenWithFreeSlots) {
  add_offer("a", false);
  player().booking_lock = true;
  player().booking_lock_weeks = 3;
  // The button stays enabled (free slots, no block reason); the click reports the lock.
  EXPECT_TRUE(mv::accept_offer_button_enabled(gs, player()).ok);
  EXPECT_EQ(mv::can_accept_offer(gs, player(), "a").key, "booking_locked");
  const mv::ActionResult r = mv::accept_offer(gs, player(), "a");
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.key, "booking_locked");
  ASSERT_EQ(r.values.size(), 1u);
  EXPECT_EQ(r.values[0].first, "weeks");
  EXPECT_EQ(r.values[0].second.s, "3");
  EXPECT_EQ(ids(), (std::vector<std::string>{"a-"}));
}

TEST_F(BookingActionsTest, ATourGreysTheAcceptButtonsWithItsNotice) {
  add_offer("a", false);
  player().active_tour = mv::Tour{};
  EXPECT_EQ(mv::get_gig_slots(player(), gs).free, 0);
  EXPECT_EQ(mv::accept_offer_button_enabled(gs, player()).key, "booking_tour_active");
  EXPECT_EQ(mv::accept_offer(gs, player(), "a").key, "booking_no_slots_short");
  player().active_tour->active = false;  // an ended tour blocks nothing
  EXPECT_TRUE(mv::accept_offer_button_enabled(gs, player()).ok);
  EXPECT_TRUE(mv::accept_offer(gs, player(), "a").ok);
}

TEST_F(BookingActionsTest, DeclineRemovesOnlyThatOpenOffer) {
  add_offer("a", false);
  add_offer("b", true);
  add_offer("c", false);
  EXPECT_TRUE(mv::decline_offer(gs, player(), "c").ok);
  EXPECT_EQ(ids(), (std::vector<std::string>{"a-", "b+"}));
  // An accepted gig is not declined here, and a gone offer is reported, not crashed on.
  EXPECT_FALSE(mv::decline_offer(gs, player(), "b").ok);
  EXPECT_EQ(mv::decline_offer(gs, player(), "c").key, "booking_offer_gone");
  EXPECT_EQ(mv::can_decline_offer(gs, player(), "b").key, "booking_offer_gone");
  EXPECT_EQ(mv::accept_offer(gs, player(), "c").key, "booking_offer_gone");
  EXPECT_EQ(ids(), (std::vector<std::string>{"a-", "b+"}));
}

TEST_F(BookingActionsTest, TheJourneyCostLeavesTheNetFeeAndMustBeAffordable) {
  struct Case {
    int64_t fee;
    std::optional<int64_t> travel;
    double money;
    double net;
    bool pays_off, affordable;
  };
  const Case cases[] = {
      {300, std::nullopt, 0, 300, true, true},                                   // a local gig: the fee whole
      {300, 120, 120, 180, true, true},                                          // just enough money for the journey
      {300, 120, 119.99, 180, true, false},    {300, 300, 500, 0, false, true},  // nothing left of the fee
      {200, 450, 1000, -250, false, true},
  };
  for (const Case& c : cases) {
    mv::BookingOffer o;
    o.fee = c.fee;
    o.travel_cost = c.travel;
    o.needs_travel = c.travel.has_value();
    player().money = c.money;
    const mv::OfferTravelCost cost = mv::offer_travel_cost(player(), o);
    EXPECT_DOUBLE_EQ(cost.cost, static_cast<double>(c.travel.value_or(0))) << c.fee;
    EXPECT_DOUBLE_EQ(cost.net, c.net) << c.fee << "/" << c.travel.value_or(0);
    EXPECT_EQ(cost.pays_off, c.pays_off) << c.fee << "/" << c.travel.value_or(0);
    EXPECT_EQ(cost.affordable, c.affordable) << c.money;
  }
}

TEST_F(BookingActionsTest, WeeksLeftCountFromTheOfferWeek) {
  struct Case {
    int ttl, offer_week, now, left;
  };
  for (const Case& c : {Case{5, 10, 10, 5}, Case{5, 10, 13, 2}, Case{5, 10, 16, 0}, Case{3, 0, 20, 3}}) {
    mv::BookingOffer o;
    o.ttl = c.ttl;
    o.week = c.offer_week;
    EXPECT_EQ(mv::offer_weeks_left(o, c.now), c.left) << c.ttl << "/" << c.offer_week << "/" << c.now;
  }
}

TEST_F(BookingActionsTest, AGigAbroadLacksItsJourneyUntilOneArrivesBeforeItsWeek) {
  mv::BookingOffer& o = add_offer("far", true, 12);
  o.needs_travel = true;
  o.city_id = "paris";
  EXPECT_TRUE(mv::offer_lacks_journey(player(), o));

  auto journey = [](const std::string& dest, int arrive, const std::string& status) {
    mv::TravelPlan j;
    j.destination = dest;
    j.arrive_week = arrive;
    j.status = status;
    return j;
  };
  // The week's gigs are played before the week's journeys complete: a journey
  // arriving in the gig week itself is too late, as is one no longer planned.
  player().travel_plan = {journey("paris", 12, "planned"), journey("paris", 10, "completed"),
                          journey("paris", 9999, "planned")};
  EXPECT_TRUE(mv::offer_lacks_journey(player(), o));
  player().travel_plan.push_back(journey("paris", 11, "planned"));
  EXPECT_FALSE(mv::offer_lacks_journey(player(), o));
  // A later journey before the gig takes the player away again.
  player().travel_plan.push_back(journey("london", 11, "planned"));
  EXPECT_TRUE(mv::offer_lacks_journey(player(), o));

  // Already in the city: covered without any journey.
  player().travel_plan.clear();
  player().current_city = "paris";
  EXPECT_FALSE(mv::offer_lacks_journey(player(), o));
  EXPECT_EQ(mv::city_display_name("nowhere_town"), "Nowhere_Town");
}

TEST_F(BookingActionsTest, ASecondGigInAnotherCityInTheSameWeekIsRefusedAndTheFirstKeepsItsPlace) {
  player().stage = 3;
  mv::BookingOffer& home = add_offer("home", true, 12);
  home.city_id = "berlin";
  struct Case {
    const char* city;
    int week;
    const char* key;  // "" when it may be taken
  };
  for (const Case& c : {Case{"koeln", 12, "booking_conflict_city"}, Case{"berlin", 12, ""}, Case{"koeln", 13, ""}}) {
    player().booking_offers.resize(1);
    mv::BookingOffer& o = add_offer("second", false, c.week);
    o.city_id = c.city;
    o.needs_travel = std::string(c.city) != "berlin";
    gs.current_week = 10;
    const mv::ActionResult page = mv::accept_offer(gs, player(), "second");
    const mv::ActionResult dialog = mv::can_take_offer_at(player(), 1, 10);
    if (*c.key) {
      EXPECT_FALSE(page.ok) << c.city << c.week;
      EXPECT_EQ(page.key, c.key);
      EXPECT_EQ(dialog.key, c.key);
      EXPECT_EQ(ids(), (std::vector<std::string>{"home+", "second-"}));
    } else {
      EXPECT_TRUE(page.ok) << c.city << c.week << page.key;
      EXPECT_EQ(ids(), (std::vector<std::string>{"home+", "second+"}));
    }
  }
}

}  // namespace
