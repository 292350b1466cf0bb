// Label contracts: recouping the advance, the clauses, the album deadline, leaving
// early, the label page's actions, what the weekly step pays by the contract, and a
// contract that survives a save.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/lang.h"
#include "base/rng.h"
#include "data/player.h"
#include "data/saved_ranges.h"
#include "systems/career/achievements.h"
#include "systems/career/label/label_actions.h"
#include "systems/career/label/label_contract.h"
#include "systems/career/label/label_contract_mechanics.h"
#include "systems/common/week_context.h"
#include "systems/game_state.h"
#include "systems/save/save_files.h"
#include "systems/week/sim_driver.h"
#include "test_support.h"

using namespace mv;

namespace {

// A contract with exactly the given clauses and terms.
LabelContract contract(double cut, int64_t advance, std::vector<std::string> clause_ids = {},
                       const std::string& label_id = "indie_small", int week = 1) {
  // The maker draws advance, cut, duration and clauses at random, so all of these are overwritten
  // below. What belongs to the label, such as its name, tier and album deadline, stays as the
  // roster gives it; tests choose the label for that.
  LabelContract c = make_label_contract(label_id, "SPIELER", week);
  c.royalty_cut = cut;
  c.advance = advance;
  // 78 weeks is longer than any loop in these tests that does not set a duration of its own, so no
  // expiry note turns up among the events they count.
  c.duration_weeks = 78;
  c.end_week = week + 78;
  c.clauses.clear();
  // The clauses come out in the order of the table, not in that of the ids passed in, and an id
  // the table does not know adds nothing.
  for (const auto& k : CONTRACT_CLAUSES())
    for (const auto& id : clause_ids)
      if (k.id == id) c.clauses.push_back(k);
  // The flags are stored beside the clause list and do not follow it by themselves, so they are
  // cleared and then set to match. Otherwise a drawn clause would go on working after its entry
  // was removed.
  c.has_360 = c.has_promo = c.has_global = false;
  for (const auto& id : clause_ids) {
    if (id == "360_deal") c.has_360 = true;
    if (id == "promo_support") c.has_promo = true;
    if (id == "dist_global") c.has_global = true;
  }
  return c;
}

}  // namespace

// The fixture keeps the social and tour clauses satisfied by default, so a test that counts events
// or reputation sees only what it set up itself.
class LabelContractTest : public mvtest::OnePlayerTest {
 protected:
  LabelContractTest() : OnePlayerTest("SPIELER") {}

  void SetUp() override {
    OnePlayerTest::SetUp();
    gs.current_week = 10;
    p->week_plan.social = 5;  // keeps the social clause quiet unless a test wants it
    // Does for the tour clause what the line above does for the social one.
    p->rt.gig_played_this_week = true;
    p->reputation = 50;
  }
  // The flag matters for demos: a track that is already out is refused as if it did not exist.
  Track& add_track(const std::string& title, double quality, bool released = false) {
    p->tracks.push_back(std::make_unique<Track>(title, "Techno", quality, p->name, 1));
    p->tracks.back()->released = released;
    return *p->tracks.back();
  }
};

// The label's cut pays back the advance. At 0.7 of 1000 it is 700 a week: 14 weeks make 9800,
// still short of 10000, and the 15th brings 10500. The note belongs to the week of the crossing,
// so week 16 must be without it.
TEST_F(LabelContractTest, AdvanceIsRecoupedInTheFifteenthWeekAndNotedOnce) {
  LabelContract c = contract(0.7, 10000);
  const std::string note = t("label_advance_recouped", {{"label", c.label_name}});
  for (int week = 1; week <= 16; ++week) {
    const LabelWeek w = tick_week(c, *p, 1000);
    // The cut stays at 700 in the last weeks too: a recouped advance does not end the label's
    // share.
    EXPECT_NEAR(w.label_cut, 700, 1e-9);
    EXPECT_EQ(c.is_recouped(), week >= 15) << "week " << week;
    EXPECT_EQ(mvtest::count_notes(w.events, note), week == 15 ? 1 : 0) << "week " << week;
  }
}

// The player gets what the cut leaves, and exclusivity takes another five points of the income:
// 100 x 0.4 = 40 becomes 35. With a cut of 0.97 only 3 would be left, and taking 5 from it stops
// at 0 instead of going negative.
TEST_F(LabelContractTest, PlayerShareFollowsTheCutAndTheExclusivityClause) {
  struct Case {
    std::vector<std::string> clauses;
    double cut, income, share;
  } cases[] = {
      {{}, 0.6, 100, 40},
      {{"exclusivity"}, 0.6, 100, 35},
      {{"exclusivity"}, 0.97, 100, 0},  // never below nothing
      {{"360_deal", "dist_global", "promo_support"}, 0.7, 100, 30},
  };
  for (const auto& k : cases) {
    LabelContract c = contract(k.cut, 0, k.clauses);
    const LabelWeek w = tick_week(c, *p, k.income);
    EXPECT_NEAR(w.player_share, k.share, 1e-9);
    // Without its clause each effect has a neutral value, 0 for the two that add or take and 1 for
    // the factor. The last case has all three clauses and still a share of 30, so they leave the
    // split of track income alone.
    EXPECT_DOUBLE_EQ(w.gig_cut, c.has_360 ? 0.15 : 0.0);
    EXPECT_DOUBLE_EQ(w.press_bonus, c.has_promo ? 0.4 : 0.0);
    EXPECT_DOUBLE_EQ(w.stream_mult, c.has_global ? 1.5 : 1.0);
  }
}

TEST_F(LabelContractTest, SocialAndTourClausesCostReputationButNeverBelowZero) {
  LabelContract c = contract(0.6, 0, {"social_clause", "tour_clause"});
  p->week_plan.social = 2;
  p->rt.gig_played_this_week = false;
  LabelWeek w = tick_week(c, *p, 0);
  // Both clauses are broken in this week, and together they cost three points: 50 to 47, with one
  // event for each.
  EXPECT_DOUBLE_EQ(p->reputation, 47);
  EXPECT_EQ(w.events.size(), 2u);
  // The frozen plan of the week counts, not the plan being edited for the next one.
  p->locked_week_plan = p->week_plan;
  // Only the frozen plan reaches the three the clause asks for; the open plan still says two. An
  // unchanged reputation therefore shows which of them was read.
  p->locked_week_plan->social = 3;
  p->rt.gig_played_this_week = true;
  w = tick_week(c, *p, 0);
  EXPECT_DOUBLE_EQ(p->reputation, 47);
  EXPECT_TRUE(w.events.empty());
  // With no frozen plan the open one counts again, so both clauses are broken once more and three
  // points would be due from a reputation of 1.
  p->locked_week_plan.reset();
  p->reputation = 1;
  p->rt.gig_played_this_week = false;
  tick_week(c, *p, 0);
  EXPECT_DOUBLE_EQ(p->reputation, 0);
}

TEST_F(LabelContractTest, AlbumDeadlineWarnsAtEightWeeksAndFinesThirtyPercentOnce) {
  LabelContract c = contract(0.6, 50000, {}, "major_big");
  // The deadline is a calendar week: signed in week 1 plus the 24 weeks this label gives.
  ASSERT_EQ(c.album_deadline, 1 + 24);
  const std::string warning = t("label_album_warning", {{"label", c.label_name}});
  const std::string fine = t("fig_label_album_missed", {{"amount", "−15.000,00€"}});
  const double money = p->money;
  for (int week = 1; week <= 30; ++week) {
    const LabelWeek w = tick_week(c, *p, 0);
    // Weeks left are the deadline less the signing week and the weeks served: 25 - 1 - 16 = 8
    // brings the warning and 25 - 1 - 24 = 0 the fine. The loop runs on to 30 to show that neither
    // is repeated.
    EXPECT_EQ(mvtest::count_notes(w.events, warning), week == 16 ? 1 : 0) << "week " << week;
    EXPECT_EQ(mvtest::count_notes(w.events, fine), week == 24 ? 1 : 0) << "week " << week;
  }
  EXPECT_DOUBLE_EQ(p->money, money - 15000);
  // A missed album costs ten points of reputation besides the money, and both are taken a single
  // time.
  EXPECT_DOUBLE_EQ(p->reputation, 40);
  ASSERT_EQ(p->rt.week_transactions.size(), 1u);
  EXPECT_DOUBLE_EQ(p->rt.week_transactions[0].amount, -15000);

  // The fine settles the album as missed, a state its saved form keeps with the keys
  // it always had; a delivered album keeps its deadline and stays delivered.
  EXPECT_EQ(album_state(c), AlbumState::Missed);
  EXPECT_EQ(album_state(Json(c).get<LabelContract>()), AlbumState::Missed);
  // A fined contract has as many saved keys as a fresh one, so the missed state is told by values
  // and not by a key of its own.
  EXPECT_EQ(Json(c).size(), Json(contract(0.6, 50000, {}, "major_big")).size());
  LabelContract handed_in = contract(0.6, 50000, {}, "major_big");
  EXPECT_EQ(album_state(handed_in), AlbumState::Due);
  // The second argument is the number of tracks handed in, and the first part of the result says
  // whether the album was accepted.
  ASSERT_TRUE(deliver_album(handed_in, 8).first);
  EXPECT_EQ(album_state(Json(handed_in).get<LabelContract>()), AlbumState::Delivered);

  LabelContract none = contract(0.6, 50000, {}, "indie_small");
  EXPECT_FALSE(none.album_deadline);
  // With no clauses, no income and no deadline there is nothing to report. The 60 weeks stay
  // inside the 78 of the helper, so no expiry note comes either.
  for (int week = 1; week <= 60; ++week) EXPECT_TRUE(tick_week(none, *p, 0).events.empty());
  EXPECT_EQ(album_state(none), AlbumState::NotAsked);
}

// The fine leaves the account to the cent the note names and the log lists, for an
// advance whose 30 % has cents or would come out a hair below them in binary.
TEST_F(LabelContractTest, AlbumFineTakenIsTheFineShown) {
  // 3333 x 0.3 is 999.90, a sum a binary double cannot hold exactly. If it were cut down to cents
  // without rounding, it could lose one, and the account, the log and the note might then
  // disagree.
  const struct {
    int64_t advance;
    double fine;
    const char* de;
    const char* en;
  } cases[] = {
      {3765, 1129.50, "−1.129,50€", "−€1,129.50"},
      {3333, 999.90, "−999,90€", "−€999.90"},
      {50001, 15000.30, "−15.000,30€", "−€15,000.30"},
      {20000, 6000.00, "−6.000,00€", "−€6,000.00"},
  };
  // The amount in the note is written by the rules of the language, with other separators and the
  // euro sign on the other side, so both are run over the same sums.
  for (const char* lang : {"de", "en"}) {
    load_language(lang);
    const bool de = std::string(lang) == "de";
    for (const auto& k : cases) {
      SCOPED_TRACE(std::string(lang) + " " + std::to_string(k.advance));
      LabelContract c = contract(0.6, k.advance, {}, "major_big");
      // A deadline one week after signing is reached in the first tick, so a single call brings
      // the fine.
      c.album_deadline = c.signed_week + 1;
      p->money = 20000;
      // The same player serves all cases; without clearing, the fines of earlier cases would still
      // be in the list and the count of one would fail.
      p->rt.week_transactions.clear();
      const LabelWeek w = tick_week(c, *p, 0);
      EXPECT_DOUBLE_EQ(album_fine(c), k.fine);
      EXPECT_DOUBLE_EQ(p->money, 20000 - k.fine);
      ASSERT_EQ(p->rt.week_transactions.size(), 1u);
      EXPECT_DOUBLE_EQ(p->rt.week_transactions[0].amount, -k.fine);
      EXPECT_EQ(mvtest::count_notes(w.events, t("fig_label_album_missed", {{"amount", de ? k.de : k.en}})), 1);
    }
  }
  // Later tests expect German texts, and the language outlives this test.
  load_language("de");
}

TEST_F(LabelContractTest, AlbumDeliveryPaysItsBonusOnce) {
  LabelContract c = contract(0.6, 30000, {}, "major_small");
  // Each track is worth 2.5 percent of the advance: 4 x 0.025 x 30000 = 3000. The first call
  // settles the album, so a second one is refused and pays nothing.
  EXPECT_EQ(deliver_album(c, 4), (std::pair<bool, int64_t>{true, 3000}));
  EXPECT_EQ(deliver_album(c, 4), (std::pair<bool, int64_t>{false, 0}));
  LabelContract full = contract(0.6, 30000, {}, "major_small");
  EXPECT_EQ(deliver_album(full, 12).second, 6000);  // more than eight tracks add nothing
  LabelContract no_album = contract(0.6, 30000, {}, "indie_small");
  // A label that asks for no album accepts none, so no bonus can be had from it.
  EXPECT_EQ(deliver_album(no_album, 8), (std::pair<bool, int64_t>{false, 0}));
}

TEST_F(LabelContractTest, ExpiresWhenItsWeeksRunOutAndWeeksRemainingStopsAtZero) {
  LabelContract c = contract(0.6, 0);
  c.duration_weeks = 3;
  // The end week moves along with the duration because the weeks remaining are counted from it,
  // while the expiry itself goes by the duration.
  c.end_week = c.signed_week + 3;
  const std::string expired = t("label_contract_expired", {{"label", c.label_name}});
  EXPECT_EQ(c.weeks_remaining(), 3);
  for (int week = 1; week <= 3; ++week) {
    const LabelWeek w = tick_week(c, *p, 0);
    // The third tick is both the last week served and the one that ends the contract, so the note
    // comes then and not a week later.
    EXPECT_EQ(c.active, week < 3);
    EXPECT_EQ(mvtest::count_notes(w.events, expired), week == 3 ? 1 : 0);
  }
  EXPECT_EQ(c.weeks_remaining(), 0);
  // Weeks served beyond the end would give 4 - 1 - 13 = -10; the result is held at 0.
  c.weeks_active += 10;
  EXPECT_EQ(c.weeks_remaining(), 0);
}

TEST_F(LabelContractTest, LeavingEarlyCostsOneAndAHalfTimesWhatIsNotRecouped) {
  LabelContract open = contract(0.6, 1000);
  open.advance_recouped = 700;
  const double money = p->money;
  // 1000 - 700 = 300 is still open, and one and a half times that is 450. The call takes the money
  // itself and ends the contract.
  EXPECT_DOUBLE_EQ(terminate_early(open, *p), 450);
  EXPECT_DOUBLE_EQ(p->money, money - 450);
  EXPECT_FALSE(open.active);

  LabelContract paid = contract(0.6, 1000);
  paid.advance_recouped = 1000;
  // Nothing is open, so nothing is taken, but the contract has to end all the same.
  EXPECT_DOUBLE_EQ(terminate_early(paid, *p), 0);
  EXPECT_DOUBLE_EQ(p->money, money - 450);
  EXPECT_FALSE(paid.active);
}

TEST_F(LabelContractTest, NewContractsDrawTheirTermsFromTheRoster) {
  // A fixed seed makes the drawn contracts the same in every run, so a failure can be repeated.
  rng().seed(5);
  for (int i = 0; i < 200; ++i) {
    // The index goes round the roster, so every label gets its share of the 200 draws and its own
    // limits are checked.
    const LabelRow& row = LABEL_ROSTER()[static_cast<size_t>(i) % LABEL_ROSTER().size()];
    const LabelContract c = make_label_contract(row.id, "SPIELER", 30);
    EXPECT_EQ(c.label_name, row.name);
    EXPECT_GE(c.advance, row.advance_min);
    EXPECT_LE(c.advance, row.advance_max);
    EXPECT_GE(c.duration_weeks, 26);
    EXPECT_LE(c.duration_weeks, 78);
    EXPECT_EQ(c.end_week, 30 + c.duration_weeks);
    EXPECT_EQ(c.album_deadline.has_value(), row.album_weeks > 0);
    // Counts the bad clauses at the front of the list. One or two are allowed, then at most one
    // good clause, and the loop after that makes sure no bad one follows it.
    size_t bad = 0;
    while (bad < c.clauses.size() && c.clauses[bad].bad) ++bad;
    EXPECT_GE(bad, 1u);
    EXPECT_LE(bad, 2u);
    EXPECT_LE(c.clauses.size() - bad, 1u);  // the good one, if any, comes last
    for (size_t k = bad; k < c.clauses.size(); ++k) EXPECT_FALSE(c.clauses[k].bad);
    // The flags are worked out again from the clause list, because the two are stored separately
    // and a contract is only sound if they agree.
    bool h360 = false, promo = false, global = false;
    for (const auto& k : c.clauses) {
      h360 |= k.id == "360_deal";
      promo |= k.id == "promo_support";
      global |= k.id == "dist_global";
    }
    EXPECT_EQ(c.has_360, h360);
    EXPECT_EQ(c.has_promo, promo);
    EXPECT_EQ(c.has_global, global);
  }
  // An unknown id is kept as it is, while the other label data comes from the first row of the
  // roster, so the caller still gets a usable contract.
  const LabelContract unknown = make_label_contract("nobody", "SPIELER", 1);
  EXPECT_EQ(unknown.label_id, "nobody");
  EXPECT_EQ(unknown.label_name, LABEL_ROSTER().front().name);

  p->stage = 0;
  for (int i = 0; i < 50; ++i) EXPECT_LE(get_label_offer(*p, gs).tier, 1);
  // The top tier is only one of the possible draws at this stage, so the loop asks that it turns
  // up at least once in 200.
  p->stage = 4;
  bool top = false;
  for (int i = 0; i < 200; ++i) top |= get_label_offer(*p, gs).tier == 4;
  EXPECT_TRUE(top);
}

// A contract signed in one language shows its clauses in the language on show later;
// a clause the table no longer knows keeps the text it was drawn with.
TEST_F(LabelContractTest, ClausesShowInTheLanguageOnShow) {
  // The contract has to be drawn while German is loaded, since a clause keeps the text it had at
  // that moment.
  load_language("de");
  p->label_contract = contract(0.6, 2000, {"social_clause", "360_deal"});
  // An id outside the clause table, as a save might hold one; the view can only fall back on the
  // stored text.
  p->label_contract->clauses.push_back({"retired_clause", "Alte Klausel", "", false});
  load_language("en");
  const auto view = contract_view(gs, *p);
  ASSERT_TRUE(view.has_value());
  ASSERT_EQ(view->clauses.size(), 3u);
  EXPECT_EQ(view->clauses[0].text, t("label_clause_social"));
  EXPECT_EQ(view->clauses[1].text, t("label_clause_360"));
  // The view looks the text up by the clause's id and leaves the stored one alone, which is still
  // the German one.
  EXPECT_NE(view->clauses[0].text, p->label_contract->clauses[0].text);
  EXPECT_EQ(view->clauses[2].text, "Alte Klausel");
  load_language("de");
}

TEST_F(LabelContractTest, TheWeekPaysTheContractsShareAndEndsItWithNews) {
  p->label_contract = contract(0.6, 0, {"exclusivity"});
  // Only the duration is shortened and the end week stays at 79. The contract ends after this one
  // week regardless, because the expiry compares the weeks served with the duration.
  p->label_contract->duration_weeks = 1;
  WeekResult r;
  WeekContext c(gs, *p, r);
  c.track_income = 100;
  const double money = p->money;
  pay_track_income_hook(c);
  // The final week is still paid by the contract: 100 x 0.4 less the five points for exclusivity
  // is 35. Only then does the contract count as ended.
  EXPECT_NEAR(p->money, money + 35, 1e-9);
  EXPECT_NEAR(r.finance.track_income, 35, 1e-9);
  EXPECT_FALSE(p->label_contract->active);
  ASSERT_FALSE(gs.news_feed.empty());
  EXPECT_EQ(gs.news_feed.back().text, t("news_contract_ended", {{"label", p->label_contract->label_name}}));

  // An ended contract takes nothing any more.
  WeekResult r2;
  // A result of its own is needed, as the first one already holds the 35 and would hide whether
  // the full 100 was paid.
  WeekContext c2(gs, *p, r2);
  c2.track_income = 100;
  pay_track_income_hook(c2);
  EXPECT_NEAR(r2.finance.track_income, 100, 1e-9);
}

TEST_F(LabelContractTest, GlobalDistributionAndPromotionDoWhatTheyPromise) {
  Track& tr = add_track("NACHT", 0.8, true);
  // The total of 5000 already contains the 1000 of this week, which is why only the difference may
  // be added to it later.
  tr.weekly_streams = 1000;
  tr.streams = 5000;
  EXPECT_DOUBLE_EQ(track_stream_mult(*p), 1.0);
  p->label_contract = contract(0.6, 0, {"dist_global"});
  EXPECT_DOUBLE_EQ(track_stream_mult(*p), 1.5);
  EXPECT_NEAR(scale_week_streams(tr, 4.0, 1.5), 6.0, 1e-9);
  // 1000 x 1.5 = 1500 for the week, and the total grows by the 500 that are new. Adding the whole
  // 1500 would count the first 1000 twice. The income of 4.0 is scaled by the same factor.
  EXPECT_EQ(tr.weekly_streams, 1500);
  EXPECT_EQ(tr.streams, 5500);
  p->label_contract->active = false;
  EXPECT_DOUBLE_EQ(track_stream_mult(*p), 1.0);

  // The second draw lifts any weekly article chance by exactly 40 %.
  for (double rep : {0.0, 50.0, 100.0}) {
    const double base = press_article_chance(rep);
    // The extra draw matters only where the first one failed, hence the factor 1 - base. At a
    // reputation of 100 the base is 0.18: the extra chance is 0.4 / 0.82, and 0.18 + 0.82 x (0.4 /
    // 0.82) x 0.18 = 0.252, which is 1.4 times the base.
    const double with_promo = base + (1 - base) * promo_press_extra_chance(base) * base;
    EXPECT_NEAR(with_promo, base * 1.4, 1e-12) << rep;
  }
  EXPECT_NEAR(press_article_chance(100), 0.18, 1e-12);
  p->label_contract = contract(0.6, 0, {});
  // The base chance at reputation 50 could fail by luck in a single try, so the draw is repeated a
  // hundred times to show that without the clause it does not happen.
  for (int i = 0; i < 100; ++i) EXPECT_FALSE(promo_press_draw(*p));
}

TEST_F(LabelContractTest, DemoSubmissionChecksTrackLabelMoneyAndCooldown) {
  add_track("ROH", 0.1);
  add_track("DRAUSSEN", 0.6, true);
  add_track("GUT", 0.6);
  // Enough for the fee of 10 at indie_mid but not for the one at major_big, so a single sum serves
  // both the refusal for money and the demo that is sent later.
  p->money = 20;
  p->stage = 3;  // every label takes demos; the tiers' stages have a test of their own
  struct Case {
    std::string label, track, key;
  } refused[] = {
      {"nobody", "GUT", "label_unknown"},
      {"indie_mid", "FEHLT", "label_demo_no_track"},
      {"indie_mid", "DRAUSSEN", "label_demo_no_track"},
      {"indie_mid", "ROH", "label_demo_quality_low"},
      {"major_big", "GUT", "label_demo_no_money"},
  };
  for (const auto& k : refused) {
    // The page asks with the check and acts with the submission, so both have to refuse the same
    // cases. A missing track and a released one share a key.
    EXPECT_EQ(can_submit_label_demo(gs, *p, k.label, k.track).key, k.key) << k.label << " " << k.track;
    EXPECT_FALSE(submit_label_demo(gs, *p, k.label, k.track).ok);
  }
  EXPECT_TRUE(p->label_demos.empty());
  EXPECT_DOUBLE_EQ(p->money, 20);

  ActionResult r = submit_label_demo(gs, *p, "indie_mid", "GUT");
  ASSERT_TRUE(r.ok) << r.key;
  EXPECT_DOUBLE_EQ(p->money, 10);
  ASSERT_EQ(p->label_demos.size(), 1u);
  const LabelDemo& d = p->label_demos[0];
  EXPECT_EQ(d.status, "pending");
  EXPECT_EQ(d.label_name, "DUNKELHEIT MUSIK");
  // The answer comes one to three weeks after sending, so from week 10 it falls in weeks 11 to 13.
  EXPECT_GE(d.response_week, 11);
  EXPECT_LE(d.response_week, 13);
  EXPECT_EQ(can_submit_label_demo(gs, *p, "indie_mid", "GUT").key, "label_demo_pending");

  // A declined offer closes the label for eight weeks.
  p->label_demos[0].status = "offer";
  ASSERT_TRUE(decline_label_offer(gs, *p, 0).ok);
  // A declined offer is stored under the same status as a demo the label turned down, so the page
  // lists both as rejections.
  EXPECT_EQ(p->label_demos[0].status, "rejected");
  EXPECT_EQ(can_submit_label_demo(gs, *p, "indie_mid", "GUT").key, "label_demo_cooldown");
  // Declined in week 10 plus eight weeks: week 18 is the first in which the label takes demos
  // again.
  gs.current_week = 18;
  EXPECT_TRUE(can_submit_label_demo(gs, *p, "indie_mid", "GUT").ok);
}

TEST_F(LabelContractTest, SigningAnOfferUsesTheDemosTermsAndPaysTheAdvance) {
  LabelDemo d;
  d.label_id = "indie_big";
  d.label_name = "MORVANE TAPES";
  d.status = "offer";
  d.advance = 9000;
  p->label_demos.push_back(d);
  // The list holds a copy by now, so changing the local demo gives a second entry with the same
  // terms that is merely pending.
  d.status = "pending";
  p->label_demos.push_back(d);
  const double money = p->money;

  EXPECT_EQ(can_accept_label_offer(gs, *p, 1).key, "label_no_offer");
  // An index past the end has to give the ordinary refusal instead of reading outside the list.
  EXPECT_EQ(can_accept_label_offer(gs, *p, 7).key, "label_no_offer");
  ActionResult r = accept_label_offer(gs, *p, 0);
  ASSERT_TRUE(r.ok) << r.key;
  const LabelContract* c = active_label_contract(*p);
  ASSERT_TRUE(c);
  EXPECT_EQ(c->advance, 9000);
  // The demo names no cut and no duration, so the standard 0.6 and 52 weeks apply, which puts the
  // end at week 10 + 52 = 62.
  EXPECT_DOUBLE_EQ(c->royalty_cut, 0.6);
  EXPECT_EQ(c->duration_weeks, 52);
  EXPECT_EQ(c->end_week, 62);
  EXPECT_EQ(c->tier, 2);
  EXPECT_DOUBLE_EQ(p->money, money + 9000);
  EXPECT_EQ(p->label_demos[0].status, "accepted");
  EXPECT_TRUE(p->rt.label_deal_this_week);

  p->label_demos[1].status = "offer";
  // The offer itself is good now; the running contract is what blocks it.
  EXPECT_EQ(can_accept_label_offer(gs, *p, 1).key, "label_contract_running");

  // Leaving costs what the page announced.
  p->label_contract->advance_recouped = 8700;
  // 9000 - 8700 leaves 300 open, times 1.5 is 450. The same figure has to leave the account on
  // termination, or the page would have announced a wrong price.
  EXPECT_DOUBLE_EQ(termination_penalty(*p), 450);
  const double before = p->money;
  ASSERT_TRUE(terminate_label_contract(gs, *p).ok);
  EXPECT_DOUBLE_EQ(p->money, before - 450);
  EXPECT_EQ(can_terminate_label_contract(gs, *p).key, "label_no_contract");
  // The second offer was refused only because of the running contract, so it can be signed as soon
  // as that one is ended.
  EXPECT_TRUE(can_accept_label_offer(gs, *p, 1).ok);
}

TEST_F(LabelContractTest, SignedAchievementFollowsARunningContract) {
  auto unlocked = [&] {
    for (const auto& a : check_achievements(*p, gs))
      if (a.id == "signed") return true;
    return false;
  };
  EXPECT_FALSE(unlocked());
  p->label_contract = contract(0.6, 0);
  // An ended contract stays in the player, so the achievement has to look at the active flag and
  // not just at whether a contract exists.
  p->label_contract->active = false;
  EXPECT_FALSE(unlocked());
  p->label_contract->active = true;
  EXPECT_TRUE(unlocked());
}

TEST_F(LabelContractTest, RecordKeepsItsKeysInOrderAndToleratesBadValues) {
  const LabelContract c = contract(0.7, 12000, {"exclusivity", "dist_global"}, "indie_mid");
  const Json j = c;
  std::vector<std::string> keys;
  // The expected order is not alphabetical, so this also relies on the Json type keeping its keys
  // in the order they were written.
  for (const auto& [k, v] : j.items()) keys.push_back(k);
  EXPECT_EQ(keys, (std::vector<std::string>{"label_id",        "label_name",       "tier",           "player_name",
                                            "signed_week",     "duration_weeks",   "end_week",       "advance",
                                            "royalty_cut",     "album_weeks",      "album_deadline", "album_delivered",
                                            "tracks_released", "advance_recouped", "active",         "weeks_active",
                                            "clauses",         "has_360",          "has_promo",      "has_global"}));
  const LabelContract back = j.get<LabelContract>();
  EXPECT_EQ(Json(back), j);

  Json bad = j;
  // Each bad value is handled by itself and the rest of the record still loads: 7.5 is held at the
  // top of the range, a text in place of a number gives 0, a clause that is no object is dropped,
  // and null means no deadline.
  bad["royalty_cut"] = 7.5;
  bad["advance"] = "viel";
  bad["clauses"] = Json::array({"kaputt", {{"id", "exclusivity"}}});
  bad["album_deadline"] = nullptr;
  const LabelContract tolerant = bad.get<LabelContract>();
  EXPECT_DOUBLE_EQ(tolerant.royalty_cut, 1.0);
  EXPECT_EQ(tolerant.advance, 0);
  ASSERT_EQ(tolerant.clauses.size(), 1u);
  EXPECT_FALSE(tolerant.album_deadline);
}

// A doctored file may put a contract's weeks at the ends of what the reader takes.
// The remaining weeks and the album deadline are still worked out right: the
// remaining weeks are the exact difference, and a deadline long past is fined.
TEST_F(LabelContractTest, WeeksAtTheReadersLimitsNeverWrapAround) {
  const LabelContract base = contract(0.6, 1000, {}, "major_big");
  struct Case {
    const char* what;
    // The weeks are doubles because 1e18 lies far outside what the contract's own week fields
    // take; the reader has to bring them back to its limits.
    double signed_week, end_week, weeks_active, album_deadline;
  };
  const Case cases[] = {
      {"far apart", -1e18, 1e18, 0, 1e18},
      {"deadline long gone", 1e18, 1e18, 1e18, -1e18},
      {"all at the top", 1e18, 1e18, 1e18, 1e18},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Json j = base;
    j["signed_week"] = k.signed_week;
    j["end_week"] = k.end_week;
    j["weeks_active"] = k.weeks_active;
    j["album_deadline"] = k.album_deadline;
    LabelContract c = j.get<LabelContract>();
    // Worked out in 64 bits, because the difference of two weeks at opposite limits need not fit
    // the type they are stored in.
    const int64_t exact = int64_t{c.end_week} - int64_t{c.signed_week} - int64_t{c.weeks_active};
    EXPECT_EQ(c.weeks_remaining(), std::max<int64_t>(0, exact));
    // Taken before the tick, which changes the weeks served. The added 1 is the week that the tick
    // counts before it looks at the deadline.
    const int64_t left_after_tick = int64_t{*c.album_deadline} - int64_t{c.signed_week} - (int64_t{c.weeks_active} + 1);
    tick_week(c, *p, 0);
    // The flag is set by a fine as well as by a delivery, so here it tells whether the album was
    // settled as missed. Only the first case, with its deadline far ahead, stays open.
    EXPECT_EQ(c.album_delivered, left_after_tick <= 0);  // a deadline passed is fined once
  }
  // The first case really is far apart: the two weeks furthest apart a save holds.
  Json j = base;
  j["signed_week"] = -1e18;
  j["end_week"] = 1e18;
  j["weeks_active"] = 0;
  // The signing week is held at -WEEK_BOUND and the end at +WEEK_BOUND, and with no week served
  // the distance is twice the limit.
  EXPECT_EQ(j.get<LabelContract>().weeks_remaining(), 2 * WEEK_BOUND);
}

TEST_F(LabelContractTest, AGameWithAContractAndDemosLoadsBackAlike) {
  SimOptions opt;
  opt.rivals = 1;
  auto game = new_sim_game(opt);
  Player& h = *game->players[0];
  h.label_contract = contract(0.65, 8000, {"exclusivity", "dist_global"}, "indie_big", game->current_week);
  // A sum with a fraction, so that a save which kept only whole euros would be noticed.
  h.label_contract->advance_recouped = 1234.5;
  h.label_contract->weeks_active = 3;
  LabelDemo d;
  d.label_id = "indie_mid";
  d.label_name = "DUNKELHEIT MUSIK";
  d.track_title = "NACHT";
  d.status = "offer";
  d.advance = 7000;
  d.royalty_cut = 0.7;
  // The fields that may be absent are filled in on purpose: a value lost on the way would
  // otherwise look like one that was never there.
  d.cooldown_until = 40;
  h.label_demos = {d};

  const std::string path = save_game(*game, nullptr, "Label");
  LoadedGame back = load_game(path);
  ASSERT_TRUE(back.state);
  const Player& b = *back.state->players[0];
  ASSERT_TRUE(b.label_contract);
  // Comparing the saved forms covers every key a contract writes, without naming them one by one.
  EXPECT_EQ(Json(*b.label_contract), Json(*h.label_contract));
  ASSERT_EQ(b.label_demos.size(), 1u);
  EXPECT_EQ(Json(b.label_demos[0]), Json(d));
  Json first = build_save_document(*game, nullptr, "x");
  Json second = build_save_document(*back.state, nullptr, "x");
  first.erase("save_date");
  second.erase("save_date");
  // Saving the loaded game again has to give the same players, which also catches a difference in
  // fields that the checks above do not look at.
  EXPECT_EQ(first["players"], second["players"]);
}
