/*
 * Runs the weekly step on small hand-built games and checks what it does to money, reputation,
 * offers, stages, burnout and the finance records. A typical test adds players, sets the fields
 * that matter, calls step() and reads both the returned results and the player. The step advances
 * current_week itself when it succeeds. A probe called at the start of each hook either samples a
 * value, so that one hook's effect is the difference of two samples, or throws to make a week
 * fail. Tests with gigs play them before the step, since the income is handed to it as input.
 */
#include <functional>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/lang.h"
#include "data/player.h"
#include "data/tables.h"
#include "systems/common/finance.h"
#include "systems/game_state.h"
#include "systems/gigs/bookings.h"
#include "systems/week/turn.h"
#include "systems/week/weekly_step.h"
#include "test_support.h"

namespace {

// The game starts without players, and the tests count on current_week being 1 until they set it.
// The watching helpers share seen_, so the order is watch, then step, then across.
class WeeklyStepTest : public mvtest::CoreTest {
 protected:
  mv::GameState gs;

  // The probe is not part of the fixture, and the one set by watch holds this; left in place, it
  // would be called in a later test with a fixture that no longer exists.
  void TearDown() override { mv::set_week_hook_probe({}); }

  // Players live on the heap, so a returned reference stays valid when a second player is added,
  // but not after gs.players is cleared. The name matters beyond display: results and watch find a
  // player by it.
  mv::Player& add_player(const std::string& name, bool human = true) {
    gs.players.push_back(std::make_unique<mv::Player>(name, "#FA4C29", human,
                                                      human ? std::nullopt : std::optional<std::string>("grinder")));
    gs.phase = "playing";
    return *gs.players.back();
  }
  mv::WeekResults step() { return mv::process_week_end(gs); }
  // Watches one value of one player at the start of every hook, so a test can
  // read what a single hook changed, whatever the systems around it do.
  std::map<std::string, double> seen_;
  void watch(const std::string& who, std::function<double(const mv::Player&)> value) {
    seen_.clear();
    // The name and the function are copied because the probe runs long after this call has
    // returned. There is one sample for each hook name, so a further step overwrites the last one
    // and across speaks of the latest step.
    mv::set_week_hook_probe([this, who, value](const char* hook, mv::Player& p) {
      if (p.name == who) seen_[hook] = value(p);
    });
  }
  // The change of the watched value made by one hook.
  double across(const std::string& hook) const {
    // A sample is taken before its hook runs, so the hook's result is the sample of the next hook
    // in the list: 5000 at the start of month_end and 4500 at the next one give -500. The last
    // hook has no successor and cannot be measured, which is reported as a failure. Without a step
    // after watch, at() throws.
    const auto& hooks = mv::week_hooks();
    for (size_t i = 0; i + 1 < hooks.size(); ++i)
      if (hook == hooks[i].name) return seen_.at(hooks[i + 1].name) - seen_.at(hook);
    ADD_FAILURE() << "no hook after " << hook;
    return 0;
  }
  static bool has_note(const mv::WeekResult& r, const std::string& text) {
    for (const auto& e : r.events)
      if (e.text == text) return true;
    return false;
  }
  static mv::BookingOffer offer(const std::string& id, const std::string& venue_id, int week, int ttl) {
    mv::BookingOffer o;
    o.id = id;
    o.venue_id = venue_id;
    o.week = week;
    o.ttl = ttl;
    return o;
  }
  static bool has_offer(const mv::Player& p, const std::string& id) {
    for (const auto& o : p.booking_offers)
      if (o.id == id) return true;
    return false;
  }
};

TEST_F(WeeklyStepTest, RentAtEveryMonthEndOnly) {
  mv::Player& p = add_player("ANNA");
  p.money = 5000;
  p.monthly_costs = 500;
  p.software.push_back("splice");  // 7.99 a month
  watch("ANNA", [](const mv::Player& p) { return p.money; });
  // The loop variable follows current_week only because the game starts at 1 and each step adds
  // one; weeks 4 and 8 are the month ends.
  for (int week = 1; week <= 8; ++week) {
    mv::WeekResult r = step()["ANNA"];
    const bool month_end = week % 4 == 0;
    EXPECT_DOUBLE_EQ(r.finance.rent, month_end ? 500 : 0) << week;
    EXPECT_DOUBLE_EQ(r.finance.sw_costs, month_end ? 7.99 : 0) << week;
    // A cost makes the watched money fall, hence the minus sign: 500 rent and 7.99 software give
    // 507.99.
    EXPECT_NEAR(-across("month_end"), month_end ? 507.99 : 0, 1e-9) << week;
  }
  gs.current_week = 56;  // a month end in year 2
  mv::WeekResult r = step()["ANNA"];
  // In year 2 the rent is 4 percent higher, so 500 becomes 520.
  EXPECT_DOUBLE_EQ(r.finance.rent, 500 * (1 + 0.04));
}

TEST_F(WeeklyStepTest, DistributorFeeOrCancellation) {
  mv::Player& p = add_player("ANNA");
  p.monthly_costs = 100;
  p.distributor = "distrokid";  // 19.99 a month
  gs.current_week = 4;
  // Less than the fee of 19.99, so the contract is dropped and no fee is taken. The rent is
  // charged regardless of the balance, which goes below zero.
  p.money = 10;
  watch("ANNA", [](const mv::Player& p) { return p.money; });
  mv::WeekResult r = step()["ANNA"];
  EXPECT_FALSE(p.distributor);
  EXPECT_TRUE(has_note(r, mv::t("ev_dist_cancelled")));
  EXPECT_DOUBLE_EQ(across("month_end"), -100);  // only the rent

  // The first step cleared the distributor, so it is signed again; 1000 covers both the rent and
  // the fee.
  p.distributor = "distrokid";
  p.money = 1000;
  gs.current_week = 8;
  step();
  EXPECT_EQ(p.distributor, "distrokid");
  EXPECT_NEAR(across("month_end"), -100 - 19.99, 1e-9);
  const mv::FinanceHistoryEntry e = p.finance_history.back();
  EXPECT_NEAR(e.other_out, 19.99, 1e-9);  // the "Musik" subscription
  EXPECT_DOUBLE_EQ(e.rent, 100);
}

TEST_F(WeeklyStepTest, ReputationAndCityReputationFromThePlan) {
  struct Case {
    mv::Json plan;
    bool human;
    bool burned_out;
    double rep_gain;
    double city_gain;
  };
  // The shared part leaves out the networking hours, because the human and rival plans spell that
  // key differently and both spellings have to count the same.
  const mv::Json base = {{"djing", 10}, {"production", 10}, {"social", 3}, {"business", 5}, {"rest", 20}};
  mv::Json human_plan = base, rival_plan = base, weak_plan = base;
  human_plan["networking"] = 8;
  rival_plan["network"] = 8;
  weak_plan["networking"] = 3;
  weak_plan["social"] = 2;
  // Burnout stops the reputation gain but not the city's: the third case has the first one's plan
  // and still gets 3 for Berlin. The last plan, with 3 networking and 2 social hours, earns
  // neither.
  for (const Case& c : std::vector<Case>{{human_plan, true, false, 0.8, 3},
                                         {rival_plan, false, false, 0.8, 3},
                                         {human_plan, true, true, 0.0, 3},
                                         {weak_plan, true, false, 0.0, 0}}) {
    gs.players.clear();
    mv::Player& p = add_player("P", c.human);
    p.week_plan = mv::week_plan_from_json(c.plan);
    p.is_burned_out = c.burned_out;
    p.burnout_weeks_left = 3;
    p.city_rep = mv::CityReputation{};
    p.city_rep->add("berlin", 50);
    watch("P", [](const mv::Player& p) { return p.reputation; });
    step();
    EXPECT_NEAR(across("plan_reputation"), c.rep_gain, 1e-9) << c.plan.dump();
    // The first step may have moved the city's value, so it goes back to 50 before the second one
    // is measured.
    gs.players[0]->city_rep->reps["berlin"] = 50;
    // The -1 stands in for a player without city reputation, where get would be called on an empty
    // optional.
    watch("P", [](const mv::Player& p) { return p.city_rep ? p.city_rep->get("berlin") : -1.0; });
    step();
    EXPECT_DOUBLE_EQ(across("city_reputation"), c.city_gain) << c.plan.dump();
  }
}

TEST_F(WeeklyStepTest, UnacceptedOffersLiveTheirTtl) {
  mv::Player& p = add_player("ANNA");
  // Week plus ttl is the last week an offer lives: "keep" ends at 10 + 3 = 13, so it survives this
  // step and goes in the next. "acc" ended at 2 + 2 = 4 but stays because it is accepted, and
  // "banned" is for a future week yet goes because of its venue.
  gs.current_week = 13;
  p.booking_offers.push_back(offer("keep", "bar_klein", 10, 3));
  p.booking_offers.push_back(offer("acc", "bar_klein", 2, 2));
  p.booking_offers.back().accepted = true;
  p.booking_offers.push_back(offer("banned", "club_klein", 14, 3));
  p.blacklisted_venues["club_klein"] = 5;
  step();
  EXPECT_TRUE(has_offer(p, "keep"));
  EXPECT_TRUE(has_offer(p, "acc"));
  EXPECT_FALSE(has_offer(p, "banned"));
  step();  // the step of week 14
  EXPECT_FALSE(has_offer(p, "keep"));
  EXPECT_TRUE(has_offer(p, "acc"));
  // Checks every offer on the list, so one the step might have added for the banned venue would
  // fail here too.
  for (const auto& o : p.booking_offers) EXPECT_NE(o.venue_id, "club_klein");
}

TEST_F(WeeklyStepTest, StageRiseIsAnnouncedAndAFallIsSilent) {
  mv::Player& p = add_player("ANNA");
  p.fans_local = 1500;  // well inside stage 1 (500 fans, reputation 20)
  p.reputation = 32;
  mv::WeekResult r = step()["ANNA"];
  ASSERT_TRUE(r.stage_up);
  EXPECT_EQ(r.stage_up->old_stage, 0);
  EXPECT_EQ(r.stage_up->new_stage, 1);
  EXPECT_EQ(r.stage_up->name, mv::STAGES()[1].name);
  EXPECT_EQ(r.stage_up->color, mv::STAGES()[1].color);
  EXPECT_EQ(p.stage, 1);
  bool announced = false;
  for (const auto& n : gs.news_feed) announced |= n.text_key == "news_stage_up_feed";
  EXPECT_TRUE(announced);

  // Counted after the rise was announced, so an equal size later shows that the fall added no
  // news.
  const size_t news = gs.news_feed.size();
  p.fans_local = 10;
  p.reputation = 10;
  r = step()["ANNA"];
  EXPECT_FALSE(r.stage_up);
  EXPECT_EQ(p.stage, 0);
  EXPECT_EQ(gs.news_feed.size(), news);
}

TEST_F(WeeklyStepTest, StageCrossedBetweenStepsIsStillAnnounced) {
  mv::Player& p = add_player("ANNA");
  // This step settles the player at stage 0, which the later one has to compare with; p.stage
  // alone would no longer show the rise once update_stage has run.
  step();
  // A page (a release, say) refreshes the stage between two steps.
  p.fans_local = 1500;
  p.reputation = 32;
  p.update_stage();
  ASSERT_EQ(p.stage, 1);
  watch("ANNA", [](const mv::Player& p) { return p.reputation; });
  mv::WeekResult r = step()["ANNA"];
  ASSERT_TRUE(r.stage_up);
  EXPECT_EQ(r.stage_up->old_stage, 0);
  // The announcement and the 5 points of reputation come from the step, not from update_stage, so
  // a stage crossed on a page earns them as well.
  EXPECT_DOUBLE_EQ(across("stage_check"), 5);
}

TEST_F(WeeklyStepTest, FinanceRecordsAddUpToTheMoney) {
  mv::Player& p = add_player("ANNA");
  add_player("RIVAL", false);
  p.money = 3000;
  p.monthly_costs = 400;
  p.distributor = "tunecore_basic";
  p.software.push_back("beatport_str");
  auto track = std::make_unique<mv::Track>("HIT", "Techno", 0.9, "ANNA", 1);
  track->released = true;
  track->release_week = 1;
  p.tracks.push_back(std::move(track));
  double last_balance = p.money;
  for (int week = 1; week <= 12; ++week) {
    // A gig each week, and a no-show in week 6.
    mv::BookingOffer o;
    o.id = "g" + std::to_string(week);
    o.venue_id = "bar_klein";
    o.venue_name = "KIEZ-BAR";
    o.fee = 150;
    o.week = week;
    o.accepted = true;
    if (week == 6) {
      o.city_id = "hamburg";
      o.needs_travel = true;
    }
    p.booking_offers.push_back(o);
    // log_transaction only files the entry and leaves the money alone, so both lines are needed;
    // with one missing, the balance and the net would differ by 12.50.
    log_transaction(p, -12.5, mv::TxCategory::Music, "record bought on a page");
    p.money -= 12.5;
    mv::end_week(gs, [](const mv::BookingOffer&) { return 0.1; });
    const mv::FinanceHistoryEntry e = p.finance_history.back();
    // The balance is compared with that of the previous record, so the purchase made before the
    // step is part of this week's net as well.
    EXPECT_NEAR(e.balance - last_balance, e.net, 1e-6) << week;
    EXPECT_NEAR(e.total_in - e.total_out, e.net, 1e-9) << week;
    last_balance = e.balance;
    EXPECT_GT(e.streaming, 0) << week;  // the released track's streams
    // Filed entries have to go, for the rival too, or the next week would count them a second
    // time.
    EXPECT_TRUE(p.rt.week_transactions.empty());
    EXPECT_TRUE(gs.players[1]->rt.week_transactions.empty());
  }
}

TEST_F(WeeklyStepTest, OnlyAPositiveFeeCountsAsGigIncome) {
  mv::Player& p = add_player("ANNA");
  mv::BookingOffer probe;
  probe.id = "probe";
  probe.venue_id = "bar_klein";
  probe.venue_name = "KIEZ-BAR (Probe-Gig)";
  probe.fee = 0;
  probe.week = 1;
  probe.accepted = true;
  // Copied from the probe gig, so it is due in the same week and accepted; only the trip to
  // Hamburg, which the player never makes, turns it into a no-show.
  mv::BookingOffer far = probe;
  far.id = "far";
  far.fee = 500;
  far.city_id = "hamburg";
  far.needs_travel = true;
  p.booking_offers = {probe, far};
  mv::prepare_week_end(p);
  mv::DueGigs gigs = mv::play_due_gigs(gs, p);
  EXPECT_EQ(gigs.played.size(), 1u);
  ASSERT_EQ(gigs.no_shows.size(), 1u);
  // Neither the fee of 0 nor the penalty of 150 may reach the gig income; the penalty is only a
  // transaction of the week.
  EXPECT_TRUE(mv::week_input(gs).gig_income.empty());
  ASSERT_EQ(p.rt.week_transactions.size(), 1u);
  EXPECT_DOUBLE_EQ(p.rt.week_transactions[0].amount, -150);
  EXPECT_EQ(p.rt.week_transactions[0].category, mv::TxCategory::Gig);
  EXPECT_TRUE(p.booking_offers.empty());
  // The two lists differ on purpose in what they count: the latest results hold the one gig
  // played, the history also the no-show.
  EXPECT_EQ(p.rt.last_gig_results.size(), 1u);
  EXPECT_EQ(p.gig_history.size(), 2u);
  EXPECT_TRUE(p.rt.gig_played_this_week);
  mv::WeekResult r = mv::process_week_end(gs, mv::week_input(gs))["ANNA"];
  EXPECT_DOUBLE_EQ(r.finance.gig_income, 0);
}

TEST_F(WeeklyStepTest, GigIncomeIsHandedInAgainWhenAFailedWeekIsRetried) {
  mv::Player& p = add_player("ANNA");
  add_player("RIVAL", false);
  for (const char* id : {"a", "b"}) {
    mv::BookingOffer o;
    o.id = id;
    o.venue_id = "bar_klein";
    o.venue_name = "KIEZ-BAR";
    o.fee = 150;
    o.week = 1;
    o.accepted = true;
    p.booking_offers.push_back(o);
  }
  mv::prepare_week_end(p);
  const mv::DueGigs gigs = mv::play_due_gigs(gs, p);
  double fees = 0;
  // Sums the fees by the same rule as the step's input, where a fee of 0 or less adds nothing.
  for (const auto& g : gigs.played) fees += static_cast<double>(std::max<int64_t>(0, g.fee));
  ASSERT_GT(fees, 0);
  EXPECT_DOUBLE_EQ(mv::week_input(gs).gig_income_of("ANNA"), fees);
  EXPECT_DOUBLE_EQ(mv::week_input(gs).gig_income_of("RIVAL"), 0);

  // ANNA comes first in the player list, so her week, income included, has run by the time the
  // rival's fails.
  mv::set_week_hook_probe([](const char* hook, mv::Player& who) {
    if (std::string(hook) == "label_demos" && !who.is_human) throw std::runtime_error("broken");
  });
  EXPECT_THROW(mv::process_week_end(gs, mv::week_input(gs)), std::runtime_error);
  mv::set_week_hook_probe({});
  // The input is built anew from the game that was put back, so this works only if the failed
  // attempt did not use up the gig income.
  mv::WeekResults results = mv::process_week_end(gs, mv::week_input(gs));
  EXPECT_DOUBLE_EQ(results["ANNA"].finance.gig_income, fees);
  EXPECT_DOUBLE_EQ(results["RIVAL"].finance.gig_income, 0);
  EXPECT_DOUBLE_EQ(p.finance_history.back().gig_income, fees);
  // The filed week leaves nothing to hand in again.
  EXPECT_TRUE(mv::week_input(gs).gig_income.empty());
  EXPECT_DOUBLE_EQ(mv::process_week_end(gs, mv::week_input(gs))["ANNA"].finance.gig_income, 0);
}

TEST_F(WeeklyStepTest, FinanceHistoryKeepsNewest260) {
  mv::Player& p = add_player("ANNA");
  p.money = 1e6;
  for (int i = 0; i < 265; ++i) step();
  // Weeks 1 to 265 were filed and the oldest five dropped, so the list starts at week 6. Week 265
  // is 5 x 52 + 5, the fifth week of year 6.
  ASSERT_EQ(p.finance_history.size(), mv::FINANCE_HISTORY_MAX);
  EXPECT_EQ(p.finance_history[0].week, 6);
  EXPECT_EQ(p.finance_history.back().week, 265);
  EXPECT_EQ(p.finance_history.back().year, 6);
  EXPECT_EQ(p.finance_history.back().week_in_year, 5);
}

TEST_F(WeeklyStepTest, AFailingGuardedHookPrintsOneLineAndTheWeekGoesOn) {
  add_player("ANNA");
  std::vector<std::string> after;
  mv::set_week_hook_probe([&](const char* hook, mv::Player&) {
    const std::string h = hook;
    // The throw happens within the travel hook's guard and counts as that hook's own failure. The
    // same throw at label_demos ends the whole week, as the tests with a failing rival show.
    if (h == "travel") throw std::runtime_error("boom");
    if (h == "streaming" || h == "skill_points" || h == "count_week") after.push_back(h);
  });
  testing::internal::CaptureStdout();
  mv::WeekResults results = step();
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(out, "[Travel] boom\n");
  EXPECT_EQ(after, (std::vector<std::string>{"streaming", "skill_points", "count_week"}));
  EXPECT_EQ(gs.current_week, 2);
  EXPECT_TRUE(results.contains("ANNA"));
}

TEST_F(WeeklyStepTest, AFailedWeekIsPutBackAndNotChargedTwice) {
  mv::Player& p = add_player("ANNA");
  mv::Player& rival = add_player("RIVAL", false);
  // A month end, so the rent falls due in the failed attempt and a missing restore would show as a
  // second charge.
  gs.current_week = 4;
  p.money = 2000;
  p.monthly_costs = 500;
  rival.money = 900;
  p.booking_offers.push_back(offer("old", "bar_klein", 1, 2));
  log_transaction(p, -20, mv::TxCategory::Music, "bought this week");
  p.money -= 20;
  const size_t news = gs.news_feed.size();
  const double fans = static_cast<double>(p.total_fans());

  // The rival's week fails after the human's week has already run.
  mv::set_week_hook_probe([](const char* hook, mv::Player& who) {
    if (std::string(hook) == "label_demos" && !who.is_human) throw std::runtime_error("broken");
  });
  EXPECT_THROW(step(), std::runtime_error);
  EXPECT_EQ(gs.current_week, 4);
  // The 20 spent before the step stay spent, and their entry stays in the list: the game returns
  // to the moment the step began, not to the start of the week.
  EXPECT_DOUBLE_EQ(p.money, 1980);
  EXPECT_DOUBLE_EQ(rival.money, 900);
  EXPECT_EQ(p.weeks_played, 0);
  EXPECT_TRUE(p.finance_history.empty());
  EXPECT_EQ(p.rt.week_transactions.size(), 1u);
  EXPECT_TRUE(has_offer(p, "old"));
  EXPECT_EQ(gs.news_feed.size(), news);
  EXPECT_DOUBLE_EQ(static_cast<double>(p.total_fans()), fans);
  EXPECT_TRUE(gs.stat_history.empty());

  mv::set_week_hook_probe({});
  step();
  ASSERT_EQ(p.finance_history.size(), 1u);
  const mv::FinanceHistoryEntry e = p.finance_history.back();
  EXPECT_DOUBLE_EQ(e.rent, 500);  // charged once
  // Measured from the 2000 before the purchase, because its entry of -20 is filed with this week
  // and is part of the net.
  EXPECT_NEAR(e.balance - 2000, e.net, 1e-9);
  EXPECT_EQ(gs.current_week, 5);
}

TEST_F(WeeklyStepTest, ResultsInPlayerOrderWithRivalKeys) {
  add_player("ANNA");
  add_player("RIVAL", false);
  mv::WeekResults results = step();
  ASSERT_EQ(results.size(), 2u);
  EXPECT_EQ(results.begin()->first, "ANNA");
  // Whether rival_events is set tells a rival's result from a human's, even in a week in which
  // nothing happened to the rival.
  EXPECT_FALSE(results["ANNA"].rival_events);
  EXPECT_TRUE(results["RIVAL"].rival_events);
  EXPECT_EQ(gs.players[1]->weeks_played, 1);
  EXPECT_FALSE(results["ANNA"].stage_up);
}

TEST_F(WeeklyStepTest, GigsOfTheWeekRaiseBurnoutOnlyWithAWeekStartCount) {
  // 15 rest hours take 5 off, DJ hours add 3, every gig of the week 2 more; a tour
  // stop of the week (played later in the step) tires as a gig does.
  struct Case {
    bool human;
    std::optional<int64_t> at_start;
    int tour_stops;
    int risk_change;
  };
  // Gigs of the week are gigs_played, 10, minus the count at the start: 7 gives three gigs and 6
  // points, so -2 + 6. A start count of 12 would give a negative number and adds nothing, as does
  // a missing one. With 9 and one tour stop there are two, so -2 + 4.
  for (const Case& c : std::vector<Case>{{true, 7, 0, -2 + 6},
                                         {false, std::nullopt, 0, -2},
                                         {true, 12, 0, -2},
                                         {true, 10, 1, -2 + 2},
                                         {true, 9, 1, -2 + 4}}) {
    gs.players.clear();
    mv::Player& p = add_player("P", c.human);
    // In the middle of the range, so that no change of a few points is cut off at either end.
    p.burnout_risk = 50;
    p.gigs_played = 10;
    p.rt.gigs_at_week_start = c.at_start;
    if (c.tour_stops > 0) {
      mv::Tour tour;
      tour.active = true;
      tour.start_week = gs.current_week;
      tour.end_week = gs.current_week + 2;
      for (int i = 0; i < c.tour_stops; ++i) {
        mv::TourStop stop;
        stop.city = "Berlin";
        stop.week = gs.current_week;
        tour.stops.push_back(stop);
      }
      mv::TourStop later;  // next week's stop tires next week
      later.city = "Berlin";
      later.week = gs.current_week + 1;
      tour.stops.push_back(later);
      p.active_tour = tour;
    }
    watch("P", [](const mv::Player& p) { return p.burnout_risk; });
    step();
    EXPECT_EQ(across("training_and_burnout"), c.risk_change) << c.tour_stops;
  }
}

TEST_F(WeeklyStepTest, BurnoutCollapseIsReported) {
  mv::Player& p = add_player("ANNA");
  p.burnout_risk = 99;
  // The 60 hours leave no rest, so from 99 a single point more is enough to reach the collapse.
  p.week_plan = mv::week_plan_from_json({{"djing", 30}, {"production", 25}, {"social", 5}});
  mv::WeekResult r = step()["ANNA"];
  ASSERT_TRUE(p.is_burned_out);
  // The turn flow opens its burnout popup for a note that names the burnout.
  bool reported = false;
  // The text and the type have to match in the same note; a bad note about something else does not
  // count.
  for (const auto& e : r.events) reported |= e.text.find("BURNOUT") != std::string::npos && e.type == "bad";
  EXPECT_TRUE(reported);
}

}  // namespace
