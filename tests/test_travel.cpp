// Travel without a window: routes over the connection table, journeys completed
// by the weekly step, the rule for when a journey reaches a gig (and the booking
// page's quick travel, the finance preview and the warnings that follow it),
// hotel and second homes, and offers only from cities a route reaches.
#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "base/format.h"
#include "base/lang.h"
#include "base/rng.h"
#include "data/player.h"
#include "data/world.h"
#include "systems/career/dashboard.h"
#include "systems/common/week_context.h"
#include "systems/game_state.h"
#include "systems/gigs/booking_actions.h"
#include "systems/gigs/booking_offers.h"
#include "systems/gigs/bookings.h"
#include "systems/gigs/calendar_view.h"
#include "systems/week/finance_preview.h"
#include "systems/week/sim_driver.h"
#include "systems/week/turn.h"
#include "systems/world/tours.h"
#include "systems/world/travel.h"
#include "systems/world/travel_actions.h"
#include "systems/world/travel_mechanics.h"
#include "test_support.h"

namespace {

class TravelTest : public mvtest::OnePlayerTest {
 protected:
  void SetUp() override {
    OnePlayerTest::SetUp();
    gs.phase = "playing";
    gs.current_week = 10;
    mv::init_travel(*p);
  }
  mv::BookingOffer& accept_gig(const std::string& id, const std::string& city, int week, int64_t fee = 1000) {
    mv::BookingOffer o;
    o.id = id;
    o.venue_id = "ohm";
    o.venue_name = "CLUB " + id;
    o.city_id = city;
    o.city_name = mv::city_display_name(city);
    o.fee = fee;
    o.week = week;
    o.accepted = true;
    o.needs_travel = city != p->current_city.value_or("berlin");
    p->booking_offers.push_back(o);
    return p->booking_offers.back();
  }
};

TEST_F(TravelTest, RoutesTakeTheFewestLegsFirstFoundInTableOrder) {
  struct Case {
    const char* from;
    const char* to;
    int max_stops;
    const char* description;
    int hours;
    int64_t cost;
  };
  for (const Case& c : {
           Case{"berlin", "hamburg", 2, "BERLIN → HAMBURG", 2, 35},
           Case{"hamburg", "berlin", 2, "HAMBURG → BERLIN", 2, 35},  // every link runs both ways
           Case{"berlin", "london", 2, "BERLIN → FRANKFURT → LONDON", 6, 175},
           Case{"hamburg", "sao_paulo", 2, "HAMBURG → FRANKFURT → NEW YORK → SÃO PAULO", 22, 1500},
           Case{"warschau", "sao_paulo", 3, "WARSCHAU → AMSTERDAM → NEW YORK → SÃO PAULO", 20, 1510},
       }) {
    const auto route = mv::find_route(c.from, c.to, c.max_stops);
    ASSERT_TRUE(route) << c.from << "→" << c.to;
    EXPECT_EQ(mv::route_description(route), c.description);
    EXPECT_EQ(mv::route_totals(route), (std::pair<int, int64_t>{c.hours, c.cost})) << c.from << "→" << c.to;
  }
  // Every leg is listed once and goes back the same way.
  std::set<std::pair<std::string, std::string>> legs;
  for (const auto& leg : mv::DIRECT_ROUTES())
    EXPECT_TRUE(legs.insert({leg.from, leg.to}).second) << leg.from << "→" << leg.to;
  for (const auto& [from, to] : legs) EXPECT_TRUE(legs.count({to, from})) << from << "→" << to;
  // No link at all, or too few stops allowed.
  EXPECT_FALSE(mv::find_route("bangkok", "berlin"));
  EXPECT_FALSE(mv::find_route("berlin", "bangkok", 3));
  EXPECT_FALSE(mv::find_route("hamburg", "sao_paulo", 1));
  // The same city: an empty route, described as being there already.
  const auto here = mv::find_route("berlin", "berlin");
  ASSERT_TRUE(here);
  EXPECT_TRUE(here->empty());
  EXPECT_EQ(mv::route_description(here), mv::t("route_already_there"));
  EXPECT_EQ(mv::route_description(std::nullopt), mv::t("route_already_there"));
  EXPECT_EQ(mv::route_totals(std::nullopt), (std::pair<int, int64_t>{0, 0}));
}

TEST_F(TravelTest, AJourneyCompletesInItsArrivalWeekAndChargesTheFareTimesTheSkillFactor) {
  p->money = 1000;
  p->skill_tree_unlocked = {"tourmanagement"};  // travel costs -20 %
  mv::plan_travel(*p, "london", 11, *mv::find_route("berlin", "london"));
  EXPECT_EQ(p->travel_plan.back().depart_week, 10);
  EXPECT_EQ(p->travel_plan.back().total_cost, 175);

  gs.current_week = 10;
  EXPECT_TRUE(mv::process_travel_week(*p, gs).empty());
  EXPECT_EQ(p->current_city, "berlin");

  gs.current_week = 11;
  const auto notes = mv::process_travel_week(*p, gs);
  EXPECT_EQ(p->current_city, "london");
  EXPECT_EQ(p->travel_plan.back().status, "completed");
  EXPECT_EQ(*p->city_history, (std::vector<std::string>{"berlin", "london"}));
  EXPECT_DOUBLE_EQ(p->money, 1000 - 140);
  ASSERT_EQ(notes.size(), 2u);
  EXPECT_EQ(notes[0].type, "good");
  EXPECT_TRUE(notes[1].is_travel_cost);
  EXPECT_DOUBLE_EQ(notes[1].cost, 140);
  ASSERT_FALSE(p->rt.week_transactions.empty());
  EXPECT_EQ(p->rt.week_transactions.back().category, mv::TxCategory::Travel);
  EXPECT_DOUBLE_EQ(p->rt.week_transactions.back().amount, -140);
  // Done once: the next week charges nothing more.
  gs.current_week = 12;
  EXPECT_TRUE(mv::process_travel_week(*p, gs).empty());
  EXPECT_DOUBLE_EQ(p->money, 860);
}

TEST_F(TravelTest, SeveralJourneysOfOneWeekLeaveThePlayerAtTheLastDestination) {
  p->money = 5000;
  mv::plan_travel(*p, "hamburg", 10, *mv::find_route("berlin", "hamburg"));
  mv::plan_travel(*p, "frankfurt", 10, *mv::find_route("hamburg", "frankfurt"));
  mv::process_travel_week(*p, gs);
  EXPECT_EQ(p->current_city, "frankfurt");
  EXPECT_EQ(*p->city_history, (std::vector<std::string>{"berlin", "hamburg", "frankfurt"}));
  EXPECT_DOUBLE_EQ(p->money, 5000 - 35 - 50);
}

TEST_F(TravelTest, HotelIsChargedAwayFromHomeExceptInASecondHome) {
  struct Case {
    const char* city;
    double hotel;
  };
  for (const Case& c :
       {Case{"london", 290}, Case{"berlin", 0}, Case{"new_york", 460}, Case{"bangkok", 150}, Case{"kapstadt", 150}}) {
    p->current_city = c.city;
    EXPECT_DOUBLE_EQ(mv::calc_weekly_hotel_cost(*p), c.hotel) << c.city;
  }
  p->second_homes.push_back(mv::SecondHome{"london", 174, 696, 3});
  p->current_city = "london";
  EXPECT_DOUBLE_EQ(mv::calc_weekly_hotel_cost(*p), 0);
}

TEST_F(TravelTest, WarningsAndTheBookingCardFollowTheOneRule) {
  mv::BookingOffer& gig = accept_gig("hh", "hamburg", 12);
  const auto warned = [&] { return mv::get_travel_warning(*p, gs); };
  ASSERT_EQ(warned().size(), 1u);
  EXPECT_EQ(warned()[0].weeks_left, 2);
  EXPECT_FALSE(warned()[0].urgent);

  // Arriving in the gig week itself is too late: that week's gigs come first.
  mv::plan_travel(*p, "hamburg", 12, *mv::find_route("berlin", "hamburg"));
  EXPECT_EQ(warned().size(), 1u);
  EXPECT_TRUE(mv::offer_lacks_journey(*p, gig));
  EXPECT_FALSE(mv::journey_covers_gig(12, 12));
  gs.current_week = 11;
  ASSERT_EQ(warned().size(), 1u);
  EXPECT_TRUE(warned()[0].urgent);

  // Arriving a week earlier covers it, on every reader.
  mv::plan_travel(*p, "hamburg", 11, *mv::find_route("berlin", "hamburg"));
  EXPECT_TRUE(warned().empty());
  EXPECT_FALSE(mv::offer_lacks_journey(*p, gig));
  EXPECT_EQ(mv::city_in_week(*p, 12), "hamburg");
  EXPECT_EQ(mv::city_in_week(*p, 11), "berlin");

  // A gig at home is missed as well while the journey keeps the player in Hamburg.
  mv::BookingOffer& home = accept_gig("home", "berlin", 12);
  home.needs_travel = false;
  ASSERT_EQ(warned().size(), 1u);
  EXPECT_EQ(warned()[0].city_id, "berlin");
}

TEST_F(TravelTest, WhereThePlayerIsInAGigsWeekDecidesPlayedOrNoShowForHomeGigsToo) {
  // Cologne from week 11 on; Berlin again from week 15 when the way home is planned.
  struct Case {
    const char* gig_city;
    int gig_week;
    bool home_planned;
    bool played;
  };
  for (const Case& c :
       {Case{"koeln", 12, false, true}, Case{"berlin", 12, false, false}, Case{"berlin", 14, false, false},
        Case{"berlin", 16, true, true}, Case{"koeln", 16, true, false}}) {
    const std::string label = std::string(c.gig_city) + " " + std::to_string(c.gig_week);
    gs.current_week = 10;
    p->current_city = "berlin";
    p->travel_plan.clear();
    p->booking_offers.clear();
    p->money = 5000;
    mv::plan_travel(*p, "koeln", 10, *mv::find_route("berlin", "koeln"));
    if (c.home_planned) mv::plan_travel(*p, "berlin", 14, *mv::find_route("koeln", "berlin"));
    // An offer made at home for a home gig does not name a journey: the city decides.
    mv::BookingOffer& gig = accept_gig("gig", c.gig_city, c.gig_week, 400);
    gig.needs_travel = std::string(c.gig_city) != "berlin";
    EXPECT_EQ(mv::gig_reached(*p, gig), c.played) << label;
    EXPECT_EQ(mv::get_travel_warning(*p, gs).empty(), c.played) << label;
    EXPECT_EQ(mv::offer_lacks_journey(*p, gig), !c.played) << label;

    // The gig phase of that week agrees, whatever the journeys did in between.
    while (gs.current_week < c.gig_week) {
      mv::process_travel_week(*p, gs);
      ++gs.current_week;
    }
    const mv::DueGigs due = mv::play_due_gigs(gs, *p);
    EXPECT_EQ(due.played.size(), c.played ? 1u : 0u) << label;
    EXPECT_EQ(due.no_shows.size(), c.played ? 0u : 1u) << label;
  }
}

TEST_F(TravelTest, EveryPlaceNamesAWorldCityByItsShownNameInTheLanguageOnShow) {
  mv::load_language("en");
  struct Case {
    const char* id;
    const char* shown;
  };
  for (const Case& c :
       {Case{"wien", "Vienna"}, Case{"warschau", "Warsaw"}, Case{"brussels", "Brussels"}, Case{"koeln", "Cologne"}}) {
    mv::BookingOffer o;
    o.city_id = c.id;
    o.city_name = "Stored";  // written in the language of the week the offer came
    o.needs_travel = true;
    o.week = 5;  // too late from week 10
    EXPECT_EQ(mv::world_city_name(c.id), c.shown);
    EXPECT_EQ(mv::offer_city(o), c.shown);
    EXPECT_EQ(mv::city_display_name(c.id), c.shown);
    EXPECT_EQ(mv::calendar_city_name(c.id), c.shown);
    EXPECT_NE(mv::can_reach_gig(*p, o, gs.current_week).text().find(c.shown), std::string::npos) << c.id;
  }
  // Tour stops keep the name they were made with; a world city is still shown by its own.
  EXPECT_EQ(mv::tour_stop_city_name("Wien"), "Vienna");
  EXPECT_EQ(mv::tour_stop_city_name("Leipzig"), "Leipzig");
  // The hotel's line in the finance records names the city, not its id.
  p->current_city = "koeln";
  mv::WeekResult r;
  mv::WeekContext ctx(gs, *p, r);
  mv::travel_week_hook(ctx);
  ASSERT_FALSE(p->rt.all_transactions.empty());
  EXPECT_EQ(mv::transaction_text(p->rt.all_transactions.back()), "Hotel Cologne");
  mv::load_language("de");
  EXPECT_EQ(mv::world_city_name("koeln"), "Köln");
  // A city outside the world table keeps the offer's own name.
  mv::BookingOffer custom;
  custom.city_id = "atlantis";
  custom.city_name = "Atlantis";
  EXPECT_EQ(mv::offer_city(custom), "Atlantis");
}

TEST_F(TravelTest, AStayAwayNamesItsWeeklyCostAndTheWayHomeForThePlanningPages) {
  EXPECT_FALSE(mv::away_stay(gs, *p));
  p->current_city = "koeln";
  p->money = 1000;
  std::optional<mv::AwayStay> away = mv::away_stay(gs, *p);
  ASSERT_TRUE(away);
  EXPECT_EQ(away->city_name, "Köln");
  EXPECT_DOUBLE_EQ(away->weekly_cost, 100);
  EXPECT_TRUE(away->can_go_home);
  const mv::CalendarTasks tasks = mv::calendar_tasks(gs, *p);
  const auto stay = std::find_if(tasks.urgent.begin(), tasks.urgent.end(), [](const mv::CalendarTask& k) {
    return k.action == mv::CalendarTask::Action::TravelHome;
  });
  ASSERT_NE(stay, tasks.urgent.end());
  EXPECT_NE(stay->title.find("Köln"), std::string::npos);
  EXPECT_NE(stay->sub.find(mv::fmt_money(100)), std::string::npos);

  // The way home arrives at the end of this week: the week costs no hotel, and the
  // stay and its task are gone.
  ASSERT_TRUE(mv::travel_home(gs, *p).ok);
  EXPECT_FALSE(mv::away_stay(gs, *p));
  EXPECT_DOUBLE_EQ(mv::week_stay(*p, gs.current_week).hotel_cost, 0);
  const mv::CalendarTasks later = mv::calendar_tasks(gs, *p);
  EXPECT_TRUE(std::none_of(later.urgent.begin(), later.urgent.end(),
                           [](const mv::CalendarTask& k) { return k.action == mv::CalendarTask::Action::TravelHome; }));
}

// The dashboard's stay row, the calendar's stay task and the week's hotel charge read
// one rule: where the week is spent once its journeys have arrived. A journey home
// ends the stay's task; a journey to another city does not.
TEST_F(TravelTest, DashboardCalendarPreviewAndTheWeeksChargeAgreeOnTheStayAway) {
  enum class Task { None, WithWayHome, WithoutWayHome };
  using Beside = mv::DashboardAway::Beside;
  struct Journey {
    const char* to;
    int arrive;
  };
  struct Case {
    const char* what;
    const char* city;
    std::vector<Journey> journeys;
    std::optional<int> hotel;  // none: the week is spent at home, no row on the dashboard
    const char* stay_city;
    Beside beside;
    Task task;
  };
  const Case cases[] = {
      {"at home", "berlin", {}, std::nullopt, "", Beside::GoHome, Task::None},
      {"away, nothing planned", "hamburg", {}, 120, "hamburg", Beside::GoHome, Task::WithWayHome},
      {"away, journey home later", "hamburg", {{"berlin", 12}}, 120, "hamburg", Beside::JourneyPlanned, Task::None},
      {"away, journey to a third city later",
       "hamburg",
       {{"koeln", 12}},
       120,
       "hamburg",
       Beside::JourneyPlanned,
       Task::WithoutWayHome},
      {"away, journey to a third city, then home",
       "hamburg",
       {{"koeln", 12}, {"berlin", 14}},
       120,
       "hamburg",
       Beside::JourneyPlanned,
       Task::None},
      {"away, journey home arriving this week",
       "hamburg",
       {{"berlin", 10}},
       std::nullopt,
       "",
       Beside::GoHome,
       Task::None},
      {"away, journey to a third city arriving this week",
       "hamburg",
       {{"koeln", 10}},
       100,
       "koeln",
       Beside::JourneyPlanned,
       Task::WithoutWayHome},
      {"at home, journey away arriving this week",
       "berlin",
       {{"hamburg", 10}},
       120,
       "hamburg",
       Beside::JourneyPlanned,
       Task::WithoutWayHome},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    p->current_city = c.city;
    p->travel_plan.clear();
    p->money = 5000;
    std::string from = c.city;
    for (const Journey& j : c.journeys) {
      mv::plan_travel(*p, j.to, j.arrive, *mv::find_route(from, j.to, 3));
      from = j.to;
    }

    const std::optional<mv::DashboardAway> row = mv::dashboard_away(gs, *p);
    ASSERT_EQ(row.has_value(), c.hotel.has_value());
    if (row) {
      EXPECT_NE(row->text.find(mv::world_city_name(c.stay_city)), std::string::npos) << row->text;
      EXPECT_NE(row->text.find(mv::fmt_money(*c.hotel)), std::string::npos) << row->text;
      EXPECT_EQ(row->beside, c.beside);
    }

    const mv::CalendarTasks tasks = mv::calendar_tasks(gs, *p);
    const auto stay =
        std::find_if(tasks.urgent.begin(), tasks.urgent.end(), [](const mv::CalendarTask& k) { return k.icon == "🏨"; });
    const Task task = stay == tasks.urgent.end()                             ? Task::None
                      : stay->action == mv::CalendarTask::Action::TravelHome ? Task::WithWayHome
                                                                             : Task::WithoutWayHome;
    EXPECT_EQ(task, c.task);
    if (stay != tasks.urgent.end()) {
      EXPECT_NE(stay->title.find(mv::world_city_name(c.stay_city)), std::string::npos) << stay->title;
      EXPECT_NE(stay->sub.find(mv::fmt_money(*c.hotel)), std::string::npos) << stay->sub;
    }

    // The finance preview foretells the hotel the week then charges.
    double foretold = 0;
    for (const mv::PreviewLine& l : mv::build_finance_preview(gs, *p).costs)
      if (l.description.rfind(mv::t("preview_hotel", {{"city", ""}}), 0) == 0) foretold += -l.amount;
    EXPECT_DOUBLE_EQ(foretold, c.hotel.value_or(0));

    mv::WeekResult r;
    mv::WeekContext ctx(gs, *p, r);
    mv::travel_week_hook(ctx);
    EXPECT_DOUBLE_EQ(r.finance.hotel_cost.value_or(0.0), c.hotel.value_or(0));
    EXPECT_EQ(p->current_city.value_or("berlin"), *c.stay_city ? c.stay_city : "berlin");
  }
}

TEST_F(TravelTest, TheLatestArrivalDecidesWhereThePlayerIsWhateverThePlanningOrder) {
  p->money = 5000;
  // Paris is planned first for week 14, Hamburg afterwards for week 10.
  mv::plan_travel(*p, "paris", 14, *mv::find_route("berlin", "paris", 3));
  mv::plan_travel(*p, "hamburg", 10, *mv::find_route("berlin", "hamburg", 3));
  struct Case {
    int week;
    const char* city;
  };
  for (const Case& c : {Case{10, "berlin"}, Case{11, "hamburg"}, Case{14, "hamburg"}, Case{15, "paris"}})
    EXPECT_EQ(mv::city_in_week(*p, c.week), c.city) << "week " << c.week;

  // A Paris gig in week 15 is reached: the card, the warnings and the quick travel agree,
  // and no second fare is booked.
  accept_gig("paris", "paris", 15);
  accept_gig("hh", "hamburg", 12);
  EXPECT_FALSE(mv::offer_lacks_journey(*p, p->booking_offers[0]));
  EXPECT_FALSE(mv::offer_lacks_journey(*p, p->booking_offers[1]));
  EXPECT_TRUE(mv::get_travel_warning(*p, gs).empty());
  EXPECT_FALSE(mv::can_quick_travel(gs, *p, "paris").ok);
  EXPECT_EQ(mv::quick_travel(gs, *p, "paris").key, "booking_offer_gone");
  EXPECT_EQ(p->travel_plan.size(), 2u);

  // A new journey after both starts in Paris.
  ASSERT_TRUE(mv::start_journey(gs, *p, "london", 16).ok);
  EXPECT_EQ(p->travel_plan.back().route.front().from, "paris");
  EXPECT_EQ(p->travel_plan.back().total_cost, 90);

  // Two journeys arriving in the same week: the one planned later, as the step leaves it.
  mv::plan_travel(*p, "koeln", 20, *mv::find_route("london", "frankfurt", 3));
  mv::plan_travel(*p, "muenchen", 20, *mv::find_route("london", "frankfurt", 3));
  EXPECT_EQ(mv::city_in_week(*p, 21), "muenchen");
}

TEST_F(TravelTest, AJourneyArrivingInTheGigWeekMissesTheGigAndOneAWeekEarlierMakesIt) {
  // The whole week in order: the gig phase, then the step with the journeys.
  for (const int arrive : {12, 11}) {
    mv::SimOptions opt;
    opt.rivals = 0;
    mv::rng().seed(7);
    auto game = mv::new_sim_game(opt);
    game->current_week = 10;
    mv::Player& h = *game->players[0];
    h.money = 5000;
    h.booking_offers.clear();
    mv::BookingOffer o;
    o.id = "hh";
    o.venue_id = "uebel";
    o.venue_name = "Laut & Gefährlich";
    o.city_id = "hamburg";
    o.fee = 400;
    o.week = 12;
    o.accepted = true;
    o.needs_travel = true;
    h.booking_offers.push_back(o);
    mv::plan_travel(h, "hamburg", arrive, *mv::find_route("berlin", "hamburg"));
    int no_shows = 0, played = 0;
    for (int w = 10; w <= 12; ++w) {
      const mv::WeekEnd end = mv::end_week(*game);
      no_shows += static_cast<int>(end.gigs.no_shows.size());
      played += static_cast<int>(std::count_if(end.gigs.played.begin(), end.gigs.played.end(),
                                               [](const mv::GigResult& r) { return r.venue_id == "uebel"; }));
    }
    EXPECT_EQ(no_shows, arrive == 12 ? 1 : 0) << "arrival " << arrive;
    EXPECT_EQ(played, arrive == 12 ? 0 : 1) << "arrival " << arrive;
    EXPECT_EQ(h.current_city, "hamburg");
  }
}

TEST_F(TravelTest, QuickTravelPlansTheLastArrivalThatStillReachesTheGig) {
  const auto cost = mv::route_totals(mv::find_route("berlin", "hamburg", 3)).second;  // 35
  accept_gig("next", "hamburg", 11);
  accept_gig("later", "hamburg", 14);
  accept_gig("now", "hamburg", 10);

  // Money exactly the route cost is enough; one euro less is refused.
  p->money = static_cast<double>(cost) - 1;
  EXPECT_EQ(mv::can_quick_travel(gs, *p, "next").key, "not_enough_money_cost");
  mv::ActionResult r = mv::quick_travel(gs, *p, "next");
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.key, "not_enough_money_cost");
  EXPECT_TRUE(p->travel_plan.empty());
  p->money = static_cast<double>(cost);

  // A gig of next week: the journey arrives this week.
  EXPECT_TRUE(mv::can_quick_travel(gs, *p, "next").ok);
  r = mv::quick_travel(gs, *p, "next");
  ASSERT_TRUE(r.ok) << r.key;
  EXPECT_EQ(r.key, "msg_travel_planned_city");
  EXPECT_EQ(r.text(), mv::t("msg_travel_planned_city", {{"city", mv::world_city_name("hamburg")}, {"arrive", 10}}));
  ASSERT_EQ(p->travel_plan.size(), 1u);
  EXPECT_EQ(p->travel_plan[0].arrive_week, 10);
  EXPECT_EQ(p->travel_plan[0].gig_offer_id, "next");
  EXPECT_DOUBLE_EQ(p->money, static_cast<double>(cost));  // paid on arrival, not now
  EXPECT_FALSE(mv::offer_lacks_journey(*p, p->booking_offers[0]));
  // The later gig in the same city is then reached too: nothing left to plan.
  EXPECT_EQ(mv::can_quick_travel(gs, *p, "later").key, "booking_offer_gone");
  EXPECT_EQ(mv::quick_travel(gs, *p, "later").key, "booking_offer_gone");

  // A gig of this week cannot be reached any more.
  EXPECT_EQ(mv::can_quick_travel(gs, *p, "now").key, "reise_too_late");
  EXPECT_EQ(mv::quick_travel(gs, *p, "now").key, "reise_too_late");
  EXPECT_EQ(mv::quick_travel_arrival(10, 14), 13);
  EXPECT_EQ(mv::quick_travel_arrival(10, 10), 10);
}

TEST_F(TravelTest, QuickTravelStaysClickableWhenOnlyMoneyOrTheRouteIsMissing) {
  struct Case {
    const char* city;
    int gig_week;
    double money;
    bool enabled;
    const char* tip;    // tooltip key while greyed out
    const char* click;  // what a click answers
  };
  const Case cases[] = {
      {"hamburg", 12, 1000, true, "", "msg_travel_planned_city"},
      {"hamburg", 12, 34, true, "", "not_enough_money_cost"},  // one euro short of 35
      {"kapstadt", 12, 1000, true, "", "reise_no_route"},      // a world city without a connection
      {"atlantis", 12, 1000, true, "", "reise_no_route"},      // outside the world table
      {"hamburg", 10, 1000, false, "booking_quick_travel_late", "reise_too_late"},
      {"hamburg", 10 + 60, 1000, false, "reise_bad_week", "reise_bad_week"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.city) + " week " + std::to_string(c.gig_week));
    p->booking_offers.clear();
    p->travel_plan.clear();
    p->money = c.money;
    accept_gig("gig", c.city, c.gig_week);
    const mv::QuickTravelButton b = mv::quick_travel_button(gs, *p, "gig");
    EXPECT_EQ(b.enabled, c.enabled);
    EXPECT_EQ(b.tip.key, c.tip);
    const mv::ActionResult r = mv::quick_travel(gs, *p, "gig");
    EXPECT_EQ(r.key, c.click);
    EXPECT_EQ(p->travel_plan.size(), r.ok ? 1u : 0u);
    EXPECT_DOUBLE_EQ(p->money, c.money);  // the fare is paid on arrival
  }
}

TEST_F(TravelTest, StartJourneyRefusesWhatCannotBeTravelled) {
  p->money = 100000;
  struct Case {
    const char* city;
    int arrive;
    const char* key;
  };
  for (const Case& c : {Case{"berlin", 11, "reise_already_there"}, Case{"atlantis", 11, "reise_no_route"},
                        Case{"london", 9, "reise_bad_week"}, Case{"london", 10 + 53, "reise_bad_week"},
                        Case{"kapstadt", 11, "reise_no_route"}}) {
    EXPECT_EQ(mv::can_start_journey(gs, *p, c.city, c.arrive).key, c.key) << c.city;
    EXPECT_EQ(mv::start_journey(gs, *p, c.city, c.arrive).key, c.key) << c.city;
  }
  EXPECT_TRUE(p->travel_plan.empty());
  // A journey starts where the journeys before it have taken the player.
  ASSERT_TRUE(mv::start_journey(gs, *p, "london", 11).ok);
  EXPECT_EQ(mv::start_journey(gs, *p, "london", 12).key, "reise_already_there");
  ASSERT_TRUE(mv::start_journey(gs, *p, "paris", 12).ok);
  EXPECT_EQ(p->travel_plan[1].route.front().from, "london");
  EXPECT_EQ(p->travel_plan[1].total_cost, 90);
}

TEST_F(TravelTest, TheWayHomeIsOneJourneyArrivingAtTheEndOfThisWeek) {
  p->money = 1000;
  EXPECT_EQ(mv::can_travel_home(gs, *p).key, "reise_already_there");
  EXPECT_EQ(mv::travel_home(gs, *p).key, "reise_already_there");
  p->current_city = "london";
  ASSERT_TRUE(mv::can_travel_home(gs, *p).ok);
  ASSERT_TRUE(mv::travel_home(gs, *p).ok);
  ASSERT_EQ(p->travel_plan.size(), 1u);
  EXPECT_EQ(p->travel_plan[0].destination, "berlin");
  EXPECT_EQ(p->travel_plan[0].arrive_week, 10);
  EXPECT_EQ(mv::can_travel_home(gs, *p).key, "reise_already_there");  // planned already
  mv::process_travel_week(*p, gs);
  EXPECT_EQ(p->current_city, "berlin");
  EXPECT_DOUBLE_EQ(mv::calc_weekly_hotel_cost(*p), 0);
  EXPECT_DOUBLE_EQ(p->money, 1000 - 175);
}

TEST_F(TravelTest, SecondHomesCostRentInsteadOfHotel) {
  p->money = 2000;
  EXPECT_DOUBLE_EQ(mv::second_home_rent("london"), 174);
  EXPECT_DOUBLE_EQ(mv::second_home_deposit("london"), 696);
  for (const char* city : {"berlin", "nowhere"}) {
    EXPECT_EQ(mv::can_rent_second_home(gs, *p, city).key, "home_not_possible");
    EXPECT_EQ(mv::rent_second_home(gs, *p, city).key, "home_not_possible");
  }
  ASSERT_TRUE(mv::rent_second_home(gs, *p, "london").ok);
  EXPECT_DOUBLE_EQ(p->money, 2000 - 696);
  EXPECT_EQ(mv::rent_second_home(gs, *p, "london").key, "home_not_possible");
  p->money = 100;
  EXPECT_EQ(mv::rent_second_home(gs, *p, "paris").key, "not_enough_money_cost");

  p->current_city = "london";
  EXPECT_DOUBLE_EQ(mv::calc_weekly_hotel_cost(*p), 0);
  const auto notes = mv::process_second_home_costs(*p, gs);
  ASSERT_EQ(notes.size(), 1u);
  EXPECT_DOUBLE_EQ(notes[0].cost, 174);
  EXPECT_DOUBLE_EQ(p->money, 100 - 174);

  EXPECT_TRUE(mv::can_give_up_second_home(gs, *p, "london").ok);
  ASSERT_TRUE(mv::give_up_second_home(gs, *p, "london").ok);
  EXPECT_DOUBLE_EQ(p->money, 100 - 174 + 696);
  EXPECT_DOUBLE_EQ(mv::calc_weekly_hotel_cost(*p), 290);
  EXPECT_EQ(mv::can_give_up_second_home(gs, *p, "london").key, "home_none");
  EXPECT_EQ(mv::give_up_second_home(gs, *p, "london").key, "home_none");
}

TEST_F(TravelTest, TheFinancePreviewShowsAMissedGigAsItsPenaltyAndTheFareAfterSkills) {
  accept_gig("hh", "hamburg", 10, 1000);
  accept_gig("home", "berlin", 10, 500).needs_travel = false;
  // Arrives this week: after this week's gigs, so the Hamburg gig is missed.
  p->skill_tree_unlocked = {"tourmanagement"};
  mv::plan_travel(*p, "hamburg", 10, *mv::find_route("berlin", "hamburg"));
  const mv::FinancePreview f = mv::build_finance_preview(gs, *p);
  std::vector<std::pair<std::string, double>> lines;
  for (const auto& l : f.income) lines.emplace_back(l.description, l.amount);
  for (const auto& l : f.costs) lines.emplace_back(l.description, l.amount);
  EXPECT_NE(std::find(lines.begin(), lines.end(), std::make_pair(std::string("Gig: CLUB home"), 500.0)), lines.end());
  const auto missed = std::find_if(lines.begin(), lines.end(),
                                   [](const auto& l) { return l.first.find("CLUB hh") != std::string::npos; });
  ASSERT_NE(missed, lines.end());
  EXPECT_DOUBLE_EQ(std::abs(missed->second), 300);  // the no-show penalty, not the fee
  const std::string hotel = mv::t("preview_hotel", {{"city", "HAMBURG"}});
  const auto trip = std::find_if(lines.begin(), lines.end(), [&](const auto& l) {
    return l.first.find("HAMBURG") != std::string::npos && l.first != hotel;
  });
  ASSERT_NE(trip, lines.end());
  EXPECT_DOUBLE_EQ(std::abs(trip->second), 28);  // 35 less 20 %, whole euros
  // The week is then spent in Hamburg: its hotel is due as well.
  const auto stay = std::find_if(lines.begin(), lines.end(), [&](const auto& l) { return l.first == hotel; });
  ASSERT_NE(stay, lines.end());
  EXPECT_DOUBLE_EQ(std::abs(stay->second), mv::hotel_price("hamburg"));
}

TEST_F(TravelTest, NoOfferComesFromACityNoRouteReaches) {
  p->stage = 4;
  p->reputation = 100;
  int world = 0;
  for (int i = 0; i < 60; ++i) {
    for (const mv::BookingOffer& o : mv::generate_booking_offers(gs, *p)) {
      if (!o.needs_travel) continue;
      ++world;
      EXPECT_TRUE(mv::find_route("berlin", o.city_id, mv::travel::PAGE_MAX_STOPS)) << o.city_id;
    }
  }
  EXPECT_GT(world, 0);
}

}  // namespace
