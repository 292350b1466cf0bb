// Tours without a window: stop generation by stage, playing a stop, the weekly
// play of due stops up to the completion bonus, booking and aborting, and a save
// made mid-tour and mid-journey that loads back into the same game.
#include <algorithm>
#include <memory>
#include <set>
#include <string>

#include "base/lang.h"
#include "base/rng.h"
#include "data/player.h"
#include "systems/career/achievements.h"
#include "systems/career/label/label_contract.h"
#include "systems/common/week_context.h"
#include "systems/game_state.h"
#include "systems/gigs/booking_actions.h"
#include "systems/save/save_files.h"
#include "systems/week/sim_driver.h"
#include "systems/week/turn.h"
#include "systems/week/weekly_step.h"
#include "systems/world/tour_actions.h"
#include "systems/world/tour_mechanics.h"
#include "systems/world/tours.h"
#include "systems/world/travel.h"
#include "systems/world/travel_actions.h"
#include "test_support.h"

namespace {

class TourTest : public mvtest::OnePlayerTest {
 protected:
  void SetUp() override {
    OnePlayerTest::SetUp();
    gs.phase = "playing";
    gs.current_week = 20;
  }
  // Runs the tour hook alone for the current week.
  mv::WeekResult run_hook() {
    mv::WeekResult r;
    mv::WeekContext c(gs, *p, r);
    mv::tour_week_hook(c);
    return r;
  }
  // A tour of one stop per given fee and scope, starting this week.
  mv::Tour tour_of(std::initializer_list<std::pair<int64_t, const char*>> stops, double fan_bonus = 1.1) {
    mv::Tour t;
    t.id = "test";
    t.start_week = gs.current_week;
    t.end_week = gs.current_week + static_cast<int>(stops.size());
    t.fan_bonus = fan_bonus;
    int w = gs.current_week;
    for (const auto& [fee, scope] : stops) {
      mv::TourStop s;
      s.city = "Hamburg";
      s.scope = scope;
      s.week = w++;
      s.fee = fee;
      s.travel_cost = mv::tour_travel_cost(scope);
      t.stops.push_back(s);
    }
    return t;
  }
};

TEST_F(TourTest, AStageZeroWeekendTourPlaysBerlinThreeWeeksRunningWithoutTravel) {
  p->stage = 0;
  const mv::Tour t = mv::make_tour("weekend", *p, 20);
  EXPECT_EQ(t.end_week, 22);
  ASSERT_EQ(t.stops.size(), 3u);
  for (size_t i = 0; i < t.stops.size(); ++i) {
    const mv::TourStop& s = t.stops[i];
    EXPECT_EQ(s.city, "Berlin");
    EXPECT_EQ(s.scope, "lokal");
    EXPECT_EQ(s.week, 20 + static_cast<int>(i));
    EXPECT_EQ(s.travel_cost, 0);
    // base fee x 1.3 (Berlin) x 1.0 x 0.8..1.3
    const auto venue = std::find_if(mv::VENUES().begin(), mv::VENUES().end(),
                                    [&](const mv::VenueRow& v) { return v.id == s.venue_id; });
    ASSERT_NE(venue, mv::VENUES().end());
    EXPECT_EQ(venue->min_stage, 0);
    EXPECT_GE(s.fee, static_cast<int64_t>(venue->base_fee * 1.3 * 0.8) - 1);
    EXPECT_LE(s.fee, static_cast<int64_t>(venue->base_fee * 1.3 * 1.3));
  }
}

TEST_F(TourTest, StopsKeepToTheCitiesOfTheStageAndPayTheirScopesTravel) {
  p->stage = 4;
  std::set<std::string> scopes;
  for (int i = 0; i < 10; ++i)
    for (const mv::TourStop& s : mv::make_tour("world", *p, 20).stops) {
      scopes.insert(s.scope);
      if (s.scope == "international") {
        EXPECT_EQ(s.travel_cost, 1200);
      }
      if (s.scope == "national") {
        EXPECT_EQ(s.travel_cost, 400);
      }
    }
  EXPECT_EQ(scopes, (std::set<std::string>{"national", "international"}));
  // An unknown template takes the first template's values and keeps its id.
  const mv::Tour odd = mv::make_tour("nope", *p, 20);
  EXPECT_EQ(odd.id, "nope");
  EXPECT_EQ(odd.slot_count, 3);
  EXPECT_EQ(odd.end_week, 22);
}

// More stops than weeks: the stops share weeks so that all of them fall within
// the tour's weeks, and a tour played through reaches its completion bonus.
TEST_F(TourTest, EveryTemplatesStopsFallWithinItsWeeksAndAFullRunCompletesIt) {
  p->stage = 4;
  for (const mv::TourTemplate& tpl : mv::TOUR_TEMPLATES()) {
    p->stage = std::max(tpl.min_stage, 2);
    const mv::Tour t = mv::make_tour(tpl.id, *p, 20);
    ASSERT_EQ(static_cast<int>(t.stops.size()), tpl.slot_count) << tpl.id;
    for (size_t i = 0; i < t.stops.size(); ++i) {
      EXPECT_GE(t.stops[i].week, t.start_week) << tpl.id;
      EXPECT_LE(t.stops[i].week, t.end_week) << tpl.id;
      if (i) {
        EXPECT_GE(t.stops[i].week, t.stops[i - 1].week) << tpl.id;
      }
    }
    // Every template has at least as many stops as weeks, so its last stop is in its end week.
    EXPECT_EQ(t.stops.back().week, t.end_week) << tpl.id;
  }

  // The national tour (8 stops in 6 weeks) played week by week by the step.
  p->stage = 2;
  p->money = 0;
  p->active_tour = mv::make_tour("national", *p, gs.current_week);
  const int end = p->active_tour->end_week;
  for (; gs.current_week <= end; ++gs.current_week) run_hook();
  EXPECT_TRUE(p->active_tour->completed);
  EXPECT_FALSE(p->active_tour->active);
  EXPECT_EQ(p->active_tour->stops_remaining(), 0);
  EXPECT_GE(p->fans_social, 700);  // the completion bonus: 1.4 x 500
}

TEST_F(TourTest, PlayingAStopPaysTheFeeLessAgentAndTravel) {
  p->has_agent = true;
  p->agent_cut = 0.15;
  p->money = 0;
  p->reputation = 50;
  mv::Tour t = tour_of({{1000, "regional"}, {400, "lokal"}});
  const auto out = mv::play_stop(t, 0, 0.8, *p);
  ASSERT_TRUE(out);
  EXPECT_FALSE(out->completed);
  EXPECT_EQ(out->fee, 850);
  EXPECT_EQ(out->result, "great");
  EXPECT_EQ(out->fans, 44);  // int(0.8 x 50 x 1.1)
  EXPECT_DOUBLE_EQ(p->money, 700);
  EXPECT_DOUBLE_EQ(p->reputation, 51.5);
  EXPECT_EQ(p->fans_festival, 22);
  EXPECT_EQ(p->fans_social, 22);
  EXPECT_DOUBLE_EQ(t.total_earned, 850);
  EXPECT_DOUBLE_EQ(t.total_costs, 150);
  EXPECT_DOUBLE_EQ(t.net_income(), 700);
  // Played once only; an index out of range plays nothing.
  EXPECT_FALSE(mv::play_stop(t, 0, 0.8, *p));
  EXPECT_FALSE(mv::play_stop(t, 7, 0.8, *p));
  EXPECT_DOUBLE_EQ(p->money, 700);
}

TEST_F(TourTest, CrowdScoresAtTheBordersRateDown) {
  struct Case {
    double crowd;
    const char* result;
  };
  for (const Case& c : {Case{0.71, "great"}, Case{0.7, "ok"}, Case{0.41, "ok"}, Case{0.4, "bad"}}) {
    mv::Tour t = tour_of({{100, "lokal"}, {100, "lokal"}});
    ASSERT_TRUE(mv::play_stop(t, 0, c.crowd, *p));
    EXPECT_EQ(t.stops[0].result, c.result) << c.crowd;
  }
}

TEST_F(TourTest, TheLastStopCompletesTheTourWithItsBonus) {
  p->reputation = 40;
  mv::Tour t = tour_of({{100, "lokal"}, {100, "lokal"}, {100, "lokal"}});
  mv::play_stop(t, 0, 0.5, *p);
  mv::play_stop(t, 2, 0.5, *p);
  const int64_t social = p->fans_social;
  const auto out = mv::play_stop(t, 1, 0.5, *p);
  ASSERT_TRUE(out);
  EXPECT_TRUE(out->completed);
  EXPECT_EQ(out->bonus_fans, 550);
  EXPECT_EQ(out->fee, 0);                        // the completion report, not the stop's
  EXPECT_EQ(p->fans_social, social + 13 + 550);  // half of int(0.5 x 50 x 1.1), then the bonus
  EXPECT_DOUBLE_EQ(p->reputation, 43);
  EXPECT_TRUE(t.completed);
  EXPECT_FALSE(t.active);
}

TEST_F(TourTest, BookingAbortingAndTheSlotsItBlocks) {
  p->stage = 1;
  EXPECT_EQ(mv::can_book_tour(gs, *p, "national").key, "tour_locked_stage");
  EXPECT_EQ(mv::can_abort_tour(gs, *p).key, "tour_no_active");
  EXPECT_EQ(mv::book_tour(gs, *p, "national").key, "tour_locked_stage");
  const mv::ActionResult booked = mv::book_tour(gs, *p, "regional");
  ASSERT_TRUE(booked.ok);
  EXPECT_EQ(booked.key, "tour_booked_msg");
  EXPECT_TRUE(mv::on_tour(*p));
  EXPECT_EQ(mv::book_tour(gs, *p, "weekend").key, "reise_end_tour");
  EXPECT_TRUE(mv::can_abort_tour(gs, *p).ok);
  const mv::GigSlots gig_slots = mv::get_gig_slots(*p, gs);
  EXPECT_EQ(gig_slots.free, 0);
  EXPECT_TRUE(gig_slots.reason.has_value());

  p->reputation = 6;
  p->money = 123;
  ASSERT_TRUE(mv::abort_tour(gs, *p).ok);
  EXPECT_DOUBLE_EQ(p->reputation, 0);
  EXPECT_DOUBLE_EQ(p->money, 123);
  EXPECT_FALSE(p->active_tour);
  EXPECT_EQ(mv::abort_tour(gs, *p).key, "tour_no_active");
  EXPECT_TRUE(mv::can_book_tour(gs, *p, "weekend").ok);

  // Cancelling costs 50 per unplayed stop and a tenth of that in reputation.
  p->reputation = 50;
  mv::Tour t = tour_of({{100, "lokal"}, {100, "lokal"}, {100, "lokal"}});
  mv::play_stop(t, 0, 0.5, *p);
  const double money = p->money;
  EXPECT_EQ(mv::cancel_tour(t, *p), 100);
  EXPECT_DOUBLE_EQ(p->money, money - 100);
  EXPECT_DOUBLE_EQ(p->reputation, 40);
  EXPECT_FALSE(t.active);
}

TEST_F(TourTest, TheStepEndsAnUnfinishedTourAtItsEndWeekWithoutBonus) {
  p->active_tour = tour_of({{100, "lokal"}, {100, "lokal"}});
  p->active_tour->stops[1].week = gs.current_week + 5;  // beyond the end week
  p->active_tour->end_week = gs.current_week + 1;
  run_hook();
  EXPECT_TRUE(p->active_tour->active);
  ++gs.current_week;
  run_hook();
  EXPECT_FALSE(p->active_tour->active);
  EXPECT_FALSE(p->active_tour->completed);
  EXPECT_EQ(p->active_tour->stops_played(), 1);
}

TEST_F(TourTest, ASaveMidTourAndMidJourneyLoadsBackIntoTheSameGame) {
  mv::SimOptions opt;
  opt.rivals = 1;
  mv::rng().seed(11);
  auto game = mv::new_sim_game(opt);
  mv::Player& h = *game->players[0];
  h.stage = 1;
  h.money = 20000;
  ASSERT_TRUE(mv::book_tour(*game, h, "regional").ok);
  ASSERT_TRUE(mv::start_journey(*game, h, "hamburg", game->current_week + 1).ok);
  ASSERT_TRUE(mv::start_journey(*game, h, "london", game->current_week + 3).ok);
  ASSERT_TRUE(mv::rent_second_home(*game, h, "frankfurt").ok);
  // Two weeks in: stops played, one journey done, one under way.
  mv::play_sim_week(*game, opt);
  mv::play_sim_week(*game, opt);
  ASSERT_TRUE(h.active_tour);
  ASSERT_TRUE(h.active_tour->active);
  ASSERT_GT(h.active_tour->stops_played(), 0);
  ASSERT_GT(h.active_tour->stops_remaining(), 0);
  ASSERT_EQ(h.current_city, "hamburg");
  ASSERT_TRUE(h.travel_plan.back().planned());
  // The achievement that reads the tour is met once a stop is played.
  ASSERT_TRUE(h.achievements);
  EXPECT_TRUE(h.achievements->count("first_tour"));

  const std::string path = mv::save_game(*game, nullptr, "travel_tour");
  ASSERT_FALSE(path.empty());
  mv::LoadedGame loaded = mv::load_game(path);
  mv::Player& back = *loaded.state->players[0];
  ASSERT_TRUE(back.active_tour);
  EXPECT_EQ(mv::Json(*back.active_tour), mv::Json(*h.active_tour));
  EXPECT_EQ(mv::Json(back.travel_plan), mv::Json(h.travel_plan));
  EXPECT_EQ(mv::Json(back.second_homes), mv::Json(h.second_homes));
  EXPECT_EQ(back.current_city, h.current_city);
  EXPECT_EQ(back.city_history, h.city_history);

  // Both games play on alike: the journey under way arrives, the tour goes on.
  for (int i = 0; i < 2; ++i) {
    mv::play_sim_week(*game, opt);
    mv::play_sim_week(*loaded.state, opt);
  }
  EXPECT_EQ(back.current_city, "london");
  EXPECT_EQ(back.current_city, h.current_city);
  EXPECT_EQ(back.active_tour->stops_played(), h.active_tour->stops_played());
  EXPECT_EQ(back.travel_plan.back().status, "completed");
}

TEST_F(TourTest, ABookedGigKeepsItsWeeksAndTheTourIsRefused) {
  p->stage = 0;
  mv::BookingOffer gig;
  gig.id = "club";
  gig.venue_id = "bar_klein";
  gig.venue_name = "KIEZ";
  gig.fee = 150;
  gig.accepted = true;
  struct Case {
    int gig_week;
    bool tour_booked;
  };
  // The weekend tour holds weeks 20 to 22.
  for (const Case& c : {Case{20, false}, Case{22, false}, Case{23, true}}) {
    p->active_tour.reset();
    gig.week = c.gig_week;
    p->booking_offers = {gig};
    EXPECT_EQ(mv::can_book_tour(gs, *p, "weekend").ok, c.tour_booked) << c.gig_week;
    const mv::ActionResult r = mv::book_tour(gs, *p, "weekend");
    EXPECT_EQ(r.ok, c.tour_booked) << c.gig_week;
    if (!c.tour_booked) {
      EXPECT_EQ(r.key, "tour_gig_conflict");
    }
    EXPECT_EQ(mv::on_tour(*p), c.tour_booked);
    // The gig stays booked either way.
    ASSERT_EQ(p->booking_offers.size(), 1u);
    EXPECT_TRUE(p->booking_offers[0].accepted);
  }
}

TEST_F(TourTest, ATourStopIsTheWeeksGigForEveryCountThroughTheWholeWeekEnd) {
  p->stage = 0;
  p->money = 5000;
  p->week_plan = mv::WeekPlan{2, 2, 2, 6, 2, 6};
  // A label deal with tour duty: a week with a tour stop keeps it.
  mv::LabelContract deal = mv::make_label_contract("indie_small", p->name, gs.current_week);
  deal.clauses.clear();
  for (const auto& k : mv::CONTRACT_CLAUSES())
    if (k.id == "tour_clause") deal.clauses.push_back(k);
  deal.end_week = gs.current_week + 78;
  deal.duration_weeks = 78;
  p->label_contract = deal;
  const std::string duty_broken = mv::t("label_tour_clause_fail", {{"label", deal.label_name}});
  ASSERT_TRUE(mv::book_tour(gs, *p, "weekend").ok);
  const int64_t before = p->gigs_played;
  for (int week = 0; week < 3; ++week) {
    const mv::WeekEnd end = mv::end_week(gs);
    const mv::WeekResult* r = end.results.find(p->name);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(mvtest::count_notes(r->events, duty_broken), 0) << "week " << week;
    EXPECT_FALSE(p->rt.social_week_idle) << "week " << week;
  }
  EXPECT_EQ(p->gigs_played, before + 3);
}

}  // namespace
