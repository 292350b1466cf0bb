// What the dialogs of the week's end are handed, built without a window: the gig
// results with their fee breakdown, the summary's figures as shown, the new
// week's content, the end of the game, and the gigs played one at a time.
#include <memory>
#include <string>
#include <vector>

#include "base/lang.h"
#include "base/rng.h"
#include "data/player.h"
#include "systems/game_state.h"
#include "systems/gigs/booking_offers.h"
#include "systems/week/turn.h"
#include "systems/week/week_end_views.h"
#include "systems/week/week_summary.h"
#include "test_support.h"

namespace {

// Checks the plain data handed to the week's dialogs by filling results, summaries or players by
// hand and comparing the finished texts, tones and flags. The view tests go straight from a struct
// to its view, while the later ones put players into the shared game state and let the week's own
// functions change it. GoogleTest builds a new fixture for each test, so players, offers and week
// numbers never carry over from one test to the next. Money and grouped numbers are compared in
// German notation, so the expectations depend on the language in force.
class WeekEndViewsTest : public mvtest::CoreTest {
 protected:
  mv::GameState gs;

  // The returned reference stays good when further players are added, because the vector holds
  // pointers and only those move when it grows. Clearing gs.players ends it. Only a non-human
  // player is given the "grinder" argument.
  mv::Player& add_player(const std::string& name, bool human) {
    gs.players.push_back(std::make_unique<mv::Player>(name, "#FA4C29", human,
                                                      human ? std::nullopt : std::optional<std::string>("grinder")));
    gs.phase = "playing";
    return *gs.players.back();
  }
  // Built already accepted, so the offer counts as due once its week is the current one; a test
  // that needs an open offer must reset the flag. The id doubles as the venue's name.
  static mv::BookingOffer due_offer(const std::string& id, const std::string& venue_id, int week) {
    mv::BookingOffer o;
    o.id = id;
    o.venue_id = venue_id;
    o.venue_name = id;
    o.fee = 150;
    o.week = week;
    o.accepted = true;
    return o;
  }
};

// ---------------------------------------------------------------- gig results

TEST_F(WeekEndViewsTest, GigResultListsFactorsButNeverTheCrowd) {
  mv::GigResult r;
  r.venue = "KIEZ-BAR";
  r.result = "GREAT";
  r.fee = 115;
  r.offer_fee = 120;
  r.crowd_score = 0.734;
  r.fans_gain = 12;
  // Four factors go in and three come out: the crowd entry is dropped, and the others keep their
  // order. The crowd reaches the player through the summary text instead, where 0.734 reads as
  // 73%.
  r.fee_breakdown.factors = {{"venue_rep", 10}, {"agent", -15}, {"skill", 0}, {"crowd", 73}};
  const mv::GigResultView v = mv::gig_result_view(r);
  ASSERT_EQ(v.factors.size(), 3u);
  EXPECT_EQ(v.factors[0].value, "+10%");
  EXPECT_TRUE(v.factors[0].positive);
  EXPECT_EQ(v.factors[1].value, "-15%");
  EXPECT_EQ(v.factors[2].value, "0%");
  // Zero gets neither a plus sign nor the positive flag, so only values above zero count as a
  // gain.
  EXPECT_FALSE(v.factors[2].positive);
  EXPECT_EQ(v.factors[1].label, "  " + mv::t("gigres_factor_agent"));
  // 115 was paid on an offer of 120, so the line saying that nothing was deducted must stay away.
  EXPECT_FALSE(v.no_deductions);
  EXPECT_EQ(v.icon, "🔥");
  EXPECT_EQ(v.tone, mv::Tone::Green);
  EXPECT_EQ(v.heading, "🔥  KIEZ-BAR");
  EXPECT_NE(v.summary.find("73%"), std::string::npos) << v.summary;
  EXPECT_EQ(v.offer, "120,00€");
  EXPECT_EQ(v.paid, "115,00€");
}

TEST_F(WeekEndViewsTest, NoDeductionsOnlyWhenTheOfferFeeWasPaidInFull) {
  mv::GigResult r;
  r.fee = 150;
  r.offer_fee = 150;
  EXPECT_TRUE(mv::gig_result_view(r).no_deductions);
  // Venue and result were left unset here, so these are the fallbacks the view supplies.
  EXPECT_EQ(mv::gig_result_view(r).venue, "Club");
  EXPECT_EQ(mv::gig_result_view(r).result, "OK");
  r.fee = 180;  // raised to the skill's lowest fee
  EXPECT_FALSE(mv::gig_result_view(r).no_deductions);
  r.result = "BAD";
  EXPECT_EQ(mv::gig_result_view(r).icon, "✗");
}

TEST_F(WeekEndViewsTest, GigPhaseNamesEachNoShowAndOpensProbeGigsLast) {
  mv::DueGigs gigs;
  mv::GigResult probe;
  probe.venue = "PROBE";
  probe.is_probe_gig = true;
  mv::GigResult plain;
  plain.venue = "PLAIN";
  // The probe gig is put in first on purpose: the expected order PLAIN, PROBE can then only come
  // from the view's reordering.
  gigs.played = {probe, plain};
  mv::GigResult missed;
  missed.result = "NO_SHOW";
  missed.venue_name = "HAFEN";
  // A missed gig carries its penalty as a negative fee, but the message shows the bare amount:
  // -120 becomes 120,00€.
  missed.fee = -120;
  gigs.no_shows = {missed};
  const mv::GigPhaseView v = mv::gig_phase_view(gigs);
  EXPECT_EQ(v.no_shows, (std::vector<std::string>{mv::t("msg_no_show", {{"venue", "HAFEN"}, {"fee", "120,00€"}})}));
  ASSERT_EQ(v.results.size(), 2u);
  EXPECT_EQ(v.results[0].venue, "PLAIN");
  EXPECT_EQ(v.results[1].venue, "PROBE");
  EXPECT_TRUE(v.results[1].probe_gig);
}

// ---------------------------------------------------------------- the summary

TEST_F(WeekEndViewsTest, SummaryFiguresCarryTheirSignsAndTones) {
  struct Case {
    double net;
    const char* shown;
    mv::Tone tone;
  };
  // The minus sign in money texts is the typographic one (−), whereas percentages and fan counts
  // use the plain hyphen. The comparisons are exact, so the two can't be swapped.
  const Case cases[] = {
      {0.0, "0,00€", mv::Tone::Green},  // no sign on nothing
      {-20.0, "−20,00€", mv::Tone::Red},
      {12.5, "+12,50€", mv::Tone::Green},
  };
  for (const Case& c : cases) {
    mv::WeekSummary s;
    s.net = c.net;
    const mv::WeekSummaryView v = mv::week_summary_view(s);
    EXPECT_EQ(v.net, c.shown) << c.net;
    EXPECT_EQ(v.net_tone, c.tone) << c.net;
  }

  mv::WeekSummary s;
  s.week_in_year = 7;
  s.year = 2;
  s.plan = {mv::SummaryPlanRow{"DJing", 0, "x", mv::Tone::Gray2}, mv::SummaryPlanRow{"Rest", 15, "y", mv::Tone::Green}};
  // Both amounts are positive; the flag alone decides sign and tone, so 80 with false is shown as
  // −80,00€ in red.
  s.money = {mv::SummaryMoneyRow{"Gigs", 150, true}, mv::SummaryMoneyRow{"Miete", 80, false}};
  // The row's own tone and the tone of its change are separate. Hardcore is a red row, yet its
  // gain of 3 must be green.
  s.fans = {mv::SummaryFanRow{"Hardcore", mv::Tone::Red, 3, 40}, mv::SummaryFanRow{"Casual", mv::Tone::Cyan, -1234, 5}};
  s.gigs = {mv::SummaryGig{"KIEZ-BAR", "GREAT", mv::Tone::Green, 1200, 150, "story", 3}};
  const mv::WeekSummaryView v = mv::week_summary_view(s);
  EXPECT_EQ(v.week_in_year, 7);
  EXPECT_EQ(v.year, 2);
  EXPECT_EQ(v.header, mv::t("week_header", {{"wiy", 7}, {"yr", 2}}));
  ASSERT_EQ(v.plan.size(), 2u);
  EXPECT_EQ(v.plan[0].hours, "—");
  EXPECT_TRUE(v.plan[0].idle);
  EXPECT_EQ(v.plan[1].hours, "15h");
  ASSERT_EQ(v.money.size(), 2u);
  EXPECT_EQ(v.money[0].amount, "+150,00€");
  EXPECT_EQ(v.money[0].tone, mv::Tone::Green);
  EXPECT_EQ(v.money[1].amount, "−80,00€");
  EXPECT_EQ(v.money[1].tone, mv::Tone::Red);
  ASSERT_EQ(v.fans.size(), 2u);
  EXPECT_EQ(v.fans[0].change, "+3");
  EXPECT_EQ(v.fans[0].change_tone, mv::Tone::Green);
  EXPECT_EQ(v.fans[1].change, "-1.234");
  EXPECT_EQ(v.fans[1].change_tone, mv::Tone::Red);
  ASSERT_EQ(v.gigs.size(), 1u);
  EXPECT_EQ(v.gigs[0].rating, mv::gig_rating_text("GREAT"));
  EXPECT_EQ(v.gigs[0].fee, "+150,00€");
  // The space after the 3 matters: without it a wrong figure such as +30 would match as well.
  EXPECT_NE(v.gigs[0].hardcore.find("+3 "), std::string::npos) << v.gigs[0].hardcore;
  EXPECT_EQ(mv::signed_grouped(1234), "+1.234");  // the German game groups with points
  EXPECT_EQ(mv::signed_grouped(-56), "-56");
}

// ---------------------------------------------------------------- the new week

TEST_F(WeekEndViewsTest, NothingToShowMarksEveryOfferSeenAndOpensNoDialog) {
  mv::Player& p = add_player("ANNA", true);
  mv::BookingOffer taken = due_offer("a", "bar_klein", 9);
  taken.seen = false;
  p.booking_offers = {taken};  // accepted: not listed
  p.burnout_risk = 10;
  EXPECT_FALSE(mv::open_new_week(p, 3, 2).has_value());
  // Opening the week marks the offers itself when it returns nothing, since no dialog will follow
  // to do so.
  EXPECT_TRUE(mv::offer_at(p, 0).seen);

  mv::BookingOffer open = due_offer("b", "bar_klein", 60);
  open.accepted = false;
  p.booking_offers.push_back(open);
  const std::optional<mv::NewWeekContent> c = mv::open_new_week(p, 3, 2);
  ASSERT_TRUE(c.has_value());
  // The absolute week is counted over years of 52 weeks: week 3 of year 2 is 52 + 3 = 55. The open
  // offer for week 60 therefore still lies ahead.
  EXPECT_EQ(c->current_week, 55);
  EXPECT_EQ(c->title, "WOCHE 3 · JAHR 2");
  ASSERT_EQ(c->offers.size(), 1u);
  // The index is the position in the player's booking_offers, not in the shown list. The accepted
  // offer at 0 is skipped, so the only entry listed has index 1 and can be passed to offer_at.
  EXPECT_EQ(c->offers[0].index, 1u);
  EXPECT_FALSE(mv::offer_at(p, 1).seen);  // the dialog marks what it lists
}

// ---------------------------------------------------------------- the end of the game

TEST_F(WeekEndViewsTest, GameOverShowsBankruptcyBeforeAWinnerAndARivalsWin) {
  add_player("ANNA", true);
  mv::Player& kai = add_player("KAI", false);
  EXPECT_EQ(mv::game_over_view(gs).content, mv::GameOverContent::Plain);
  gs.winner = &kai;
  const mv::GameOverView won = mv::game_over_view(gs);
  EXPECT_EQ(won.content, mv::GameOverContent::Won);
  EXPECT_EQ(won.winner, "KAI");
  // The winner stays set, so this state satisfies both endings and shows that bankruptcy is tested
  // first.
  gs._bankrupt_player = "ANNA";
  const mv::GameOverView over = mv::game_over_view(gs);
  EXPECT_EQ(over.content, mv::GameOverContent::Bankrupt);
  EXPECT_EQ(over.bankrupt_line, mv::t("bankrupt_player", {{"name", "ANNA"}}));
}

// ---------------------------------------------------------------- after the step

TEST_F(WeekEndViewsTest, CloseWeekHandsTheCrisisAndTheSummaryOfTheWeekThatEnded) {
  mv::Player& p = add_player("ANNA", true);
  add_player("KAI", false);
  p.money = -5000;
  // Must be read before close_week, which moves the game on by one week. The summary is then
  // checked against this old number, the crisis mark against the new one.
  const int week = gs.current_week;
  const mv::WeekClose closed = mv::close_week(gs, p);
  EXPECT_EQ(gs.current_week, week + 1);
  EXPECT_TRUE(closed.results.contains("ANNA"));
  EXPECT_TRUE(closed.crisis_popup);
  EXPECT_EQ(p.rt.krise_shown_week, gs.current_week);
  ASSERT_TRUE(closed.summary.has_value());
  EXPECT_EQ(closed.summary->week_in_year, week);
  EXPECT_EQ(closed.summary->title, mv::t("wsum_title", {{"week", week}}));
  // The summary's own player is left out of the rivals, so two players give one entry.
  ASSERT_EQ(closed.summary->rivals.size(), 1u);
  EXPECT_EQ(closed.summary->rivals[0].name, "KAI");
  EXPECT_FALSE(closed.residency_club.has_value());
}

// ---------------------------------------------------------------- gigs one by one

// A mini-game that draws from the generator between two gigs sees the same draws,
// and the gigs the same results, whether the core calls it back or its caller runs
// it between the run's gigs.
TEST_F(WeekEndViewsTest, GigsOneByOnePlayAsTheCallbackPlaysThem) {
  // The trace of one run. Both ways of playing fill one, and equal traces mean that neither the
  // order of gigs nor the generator's sequence differs.
  struct Played {
    std::vector<std::string> order;
    std::vector<int64_t> draws;
    std::vector<double> crowds;
    size_t offers_left = 0;
  };
  // Rebuilds the same start for each run. Clearing the players destroys the earlier one, so a
  // reference from the first run must not be used after this. Of the four offers, three are due
  // and "far" can't be reached; "later" belongs to next week.
  auto setup = [this]() -> mv::Player& {
    gs.players.clear();
    mv::Player& p = add_player("ANNA", true);
    const int week = gs.current_week;
    mv::BookingOffer far = due_offer("far", "bar_klein", week);
    far.city_id = "hamburg";
    far.needs_travel = true;
    p.booking_offers = {due_offer("one", "bar_klein", week), far, due_offer("later", "bar_klein", week + 1),
                        due_offer("two", "bar_mittel", week)};
    // Seeded last, so that nothing drawn while building the player and offers can shift the
    // sequence the gigs start from.
    mv::rng().seed(4711);
    return p;
  };
  auto record = [](Played& out, const mv::DueGigs& gigs, const mv::Player& p) {
    for (const mv::GigResult& r : gigs.played) out.crowds.push_back(r.crowd_score);
    out.offers_left = p.booking_offers.size();
  };

  Played called;
  {
    mv::Player& p = setup();
    const mv::DueGigs gigs = mv::play_due_gigs(gs, p, [&called](const mv::BookingOffer& o) {
      called.order.push_back(o.id);
      // Draws from the same generator as the gigs, so one draw too many, or one at another moment,
      // would change what follows.
      called.draws.push_back(mv::rng().randint(1, 1000));
      return 0.1;
    });
    record(called, gigs, p);
  }
  Played stepped;
  {
    mv::Player& p = setup();
    mv::DueGigRun run(gs, p);
    while (const std::optional<mv::DueGig> gig = run.next()) {
      double bonus = 0.0;
      // The callback is never called for an unreachable gig, so the loop must not draw for it
      // either. The gig still goes through play, with no bonus.
      if (gig->reachable) {
        stepped.order.push_back(gig->offer.id);
        stepped.draws.push_back(mv::rng().randint(1, 1000));
        bonus = 0.1;
      }
      run.play(*gig, bonus);
    }
    // The offers are counted inside record, thus after finish has run, because the player is
    // passed by reference.
    record(stepped, run.finish(), p);
    EXPECT_EQ(p.rt.last_gig_results.size(), 2u);
  }
  EXPECT_EQ(called.order, (std::vector<std::string>{"one", "two"}));
  EXPECT_EQ(stepped.order, called.order);
  EXPECT_EQ(stepped.draws, called.draws);
  EXPECT_EQ(stepped.crowds, called.crowds);
  // Only "later" remains: "far" leaves the list with the two played gigs although it was never
  // performed.
  EXPECT_EQ(stepped.offers_left, 1u);
  EXPECT_EQ(called.offers_left, 1u);
}

}  // namespace
