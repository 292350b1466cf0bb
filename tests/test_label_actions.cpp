// The label page's core: sections and badges, the distributor subscription, the demo
// form's limits (two a week, tiers by stage, quality), offers, termination in whole
// euros, and a demo answered, signed and served through the real weekly step.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/format.h"
#include "base/json_io.h"
#include "base/lang.h"
#include "data/player.h"
#include "data/user_content.h"
#include "source_dir.h"
#include "systems/career/label/label_actions.h"
#include "systems/career/label/label_contract.h"
#include "systems/common/week_context.h"
#include "systems/game_state.h"
#include "systems/week/sim_driver.h"
#include "systems/week/turn.h"
#include "systems/week/week_finance.h"
#include "test_support.h"

using namespace mv;

// Each test starts from one player in week 10 with 1000 in the account, and the expected figures
// rest on both: a 52-week contract signed here ends in week 62, and a label closed for eight weeks
// opens again in week 18.
class LabelActionsTest : public mvtest::OnePlayerTest {
 protected:
  void SetUp() override {
    // The base set-up goes first, so that the week and the money set after it are the values a
    // test really starts with.
    OnePlayerTest::SetUp();
    gs.current_week = 10;
    p->money = 1000;
  }
  // The track is held through a unique_ptr, so the returned reference stays good while further
  // tracks are added to the list.
  Track& add_track(const std::string& title, double quality, bool released = false) {
    p->tracks.push_back(std::make_unique<Track>(title, "Techno", quality, p->name, 1));
    p->tracks.back()->released = released;
    return *p->tracks.back();
  }
  // Puts an open offer straight into the player's demo list, with no submission, fee or wait for
  // an answer. Unlike a track, the demo is stored by value, so use the returned reference before
  // the next demo is added, which may move the list's elements.
  LabelDemo& offer(const std::string& label_id) {
    LabelDemo d;
    d.label_id = label_id;
    d.label_name = find_label(label_id) ? find_label(label_id)->name : "?";
    d.track_title = "T";
    d.status = "offer";
    // Only the advance is set. The royalty cut and the duration stay at whatever an empty demo
    // holds, and signing then falls back to its standard terms.
    d.advance = 4000;
    p->label_demos.push_back(d);
    return p->label_demos.back();
  }
};

// A missing, unknown or empty section name opens the distributor section, so a bad request still
// lands on a real page.
TEST_F(LabelActionsTest, SectionsAndBadges) {
  struct Case {
    std::optional<std::string> asked;
    std::string opened;
  } cases[] = {{std::nullopt, "distributor"}, {"demo", "demo"},   {"contract", "contract"}, {"own_label", "own_label"},
               {"anything", "distributor"},   {"", "distributor"}};
  for (const auto& k : cases) EXPECT_EQ(label_section_for(k.asked), k.opened);

  EXPECT_EQ(label_demo_badge(*p), "");
  EXPECT_EQ(label_contract_badge(*p), "");
  offer("indie_small");
  offer("indie_mid");
  // The rejected demo sits between the two offers and must not be counted: three demos in the
  // list, two in the badge.
  p->label_demos.back().status = "rejected";
  offer("indie_big");
  EXPECT_EQ(label_demo_badge(*p), " [2 Angebot]");
  // The index is the place in the whole demo list, not among the open offers. Signing number 0
  // takes it out of the offer count, so the badge drops from 2 to 1.
  ASSERT_TRUE(accept_label_offer(gs, *p, 0).ok);
  EXPECT_EQ(label_demo_badge(*p), " [1 Angebot]");
  EXPECT_EQ(label_contract_badge(*p), " [aktiv]");
  // The contract object is still there after this. The badge has to follow its active flag, not
  // its mere presence.
  p->label_contract->active = false;
  EXPECT_EQ(label_contract_badge(*p), "");
}

TEST_F(LabelActionsTest, DemoFormAllowsTwoAWeekAndLabelsByTierStage) {
  add_track("GUT", 0.6);
  add_track("AUCH", 0.5);
  // A stage-0 player: tier 3 needs stage 1, tier 4 stage 2.
  struct Lock {
    int stage;
    // An empty key stands for a demo that may be sent, as the check returns no refusal key then.
    std::string label, key;
  } locks[] = {{0, "indie_small", ""},
               {0, "indie_big", ""},
               {0, "major_small", "label_demo_locked"},
               {0, "major_big", "label_demo_locked"},
               {1, "major_small", ""},
               {1, "major_big", "label_demo_locked"},
               {2, "major_big", ""}};
  // 100 covers the fee of every label tried in the table, so the stage alone decides between a
  // refusal and a pass.
  p->money = 100;
  for (const auto& k : locks) {
    p->stage = k.stage;
    EXPECT_EQ(can_submit_label_demo(gs, *p, k.label, "GUT").key, k.key) << k.stage << " " << k.label;
  }
  p->stage = 0;
  const DemoSection before = demo_section(gs, *p);
  // The rows come in a fixed order with the highest tiers last: index 3 is the label that needs
  // stage 1 and index 4 the one that needs stage 2.
  ASSERT_EQ(before.labels.size(), 5u);
  EXPECT_EQ(before.labels[3].state, DemoLabelChoice::State::Locked);
  EXPECT_EQ(before.labels[3].needed_stage, 1);
  EXPECT_EQ(before.labels[3].text, "GESPERRT SUBKLANG MAJOR (LOCAL SCENE)");
  EXPECT_EQ(before.labels[4].needed_stage, 2);
  // Locked rows do not close the form as long as some label can still take a demo.
  EXPECT_TRUE(before.any_available);
  p->stage = 2;
  for (const auto& c : demo_section(gs, *p).labels) EXPECT_EQ(c.state, DemoLabelChoice::State::Available) << c.name;

  // Two demos this week, to different labels: the form closes for the week.
  ASSERT_TRUE(submit_label_demo(gs, *p, "indie_small", "GUT").ok);
  ASSERT_TRUE(submit_label_demo(gs, *p, "indie_mid", "AUCH").ok);
  const DemoSection full = demo_section(gs, *p);
  EXPECT_EQ(full.sent_this_week, 2);
  EXPECT_TRUE(full.limit_reached);
  // This label has received nothing yet, so the refusal can only come from the week's count and
  // not from a demo still waiting there.
  EXPECT_EQ(can_submit_label_demo(gs, *p, "indie_big", "GUT").key, "label_demo_limit");
  // The limit counts demos by the week they were sent, not by whether they are open: in week 11
  // both are still pending, yet a third may go out.
  gs.current_week = 11;
  EXPECT_TRUE(can_submit_label_demo(gs, *p, "indie_big", "GUT").ok);
  EXPECT_EQ(demo_section(gs, *p).pending.size(), 2u);
}

// The quality limit is inclusive: 0.149 is refused and 0.15 passes.
TEST_F(LabelActionsTest, DemoQualityThresholdAndNoFeeForARefusal) {
  add_track("KNAPP", 0.149);
  add_track("GENUG", 0.15);
  const double money = p->money;
  const ActionResult refused = submit_label_demo(gs, *p, "indie_mid", "KNAPP");  // a label with a fee
  EXPECT_EQ(refused.key, "label_demo_quality_low");
  // A refusal has to come before any change of state, so the money, the demo list and the week's
  // transactions are all checked for traces.
  EXPECT_DOUBLE_EQ(p->money, money);
  EXPECT_TRUE(p->label_demos.empty());
  EXPECT_TRUE(p->rt.week_transactions.empty());
  const ActionResult sent = submit_label_demo(gs, *p, "indie_mid", "GENUG");
  ASSERT_TRUE(sent.ok);
  EXPECT_DOUBLE_EQ(p->money, money - 10);
  // The notice names the fee and the weeks until the answer.
  const int weeks = p->label_demos[0].response_week - gs.current_week;
  // The waiting time differs from demo to demo, so it is worked out from the stored answer week
  // instead of being written here as a number.
  EXPECT_EQ(sent.text(), t("label_demo_submitted_fee", {{"fee", fmt_money(10)}, {"weeks", weeks}}));
  // The same track may go to a second label in the same week. This also shows that the refused
  // demo took none of the two places: had it counted, this would be the third and meet the limit.
  EXPECT_EQ(submit_label_demo(gs, *p, "indie_small", "GENUG").key, "label_demo_submitted_free");
}

// The second argument of label_tier_tone is the fallback for a tier without a colour of its own.
// Tiers 1 to 5 give the same colour with either fallback, while tier 7 returns the one passed in.
TEST_F(LabelActionsTest, TierAndRecoupColours) {
  const struct {
    int tier;
    Tone offer, contract;
  } tiers[] = {{1, Tone::Green, Tone::Green},   {2, Tone::Cyan, Tone::Cyan}, {3, Tone::Yellow, Tone::Yellow},
               {4, Tone::Orange, Tone::Orange}, {5, Tone::Red, Tone::Red},   {7, Tone::Green, Tone::Cyan}};
  for (const auto& k : tiers) {
    EXPECT_EQ(label_tier_tone(k.tier, Tone::Green), k.offer) << k.tier;
    EXPECT_EQ(label_tier_tone(k.tier, Tone::Cyan), k.contract) << k.tier;
  }
  const struct {
    // Yellow needs strictly more than half recouped: 0.51 is yellow, while exactly 0.5 is still
    // orange.
    double share;
    Tone tone;
  } shares[] = {{1.0, Tone::Green}, {0.51, Tone::Yellow}, {0.5, Tone::Orange}, {0.0, Tone::Orange}};
  for (const auto& k : shares) EXPECT_EQ(recoup_tone(k.share), k.tone) << k.share;
  // Leaving, declining and cancelling are notices, not successes to cheer.
  offer("indie_small");
  EXPECT_EQ(decline_label_offer(gs, *p, 0).tone, Tone::Yellow);
  // The distributor is set directly, so that cancelling can be tried without paying for a
  // subscription first.
  p->distributor = "distrokid";
  EXPECT_EQ(cancel_distributor(gs, *p).tone, Tone::Yellow);
  offer("indie_small");
  // The offer declined above stays in the list as number 0, which makes this one number 1.
  ASSERT_TRUE(accept_label_offer(gs, *p, 1).ok);
  // With the whole advance recouped the penalty is zero, so leaving cannot fail for want of money.
  p->label_contract->advance_recouped = static_cast<double>(p->label_contract->advance);
  EXPECT_EQ(terminate_label_contract(gs, *p).tone, Tone::Yellow);
}

TEST_F(LabelActionsTest, DeclinedLabelCoolsDownEightWeeks) {
  add_track("GUT", 0.6);
  offer("indie_small");
  ASSERT_TRUE(decline_label_offer(gs, *p, 0).ok);
  struct Case {
    int week;
    DemoLabelChoice::State state;
    int weeks_left;
    // Whether the rejection still names a week until which the label is closed.
    bool rejection_cooling;
  } cases[] = {{10, DemoLabelChoice::State::Cooldown, 8, true},
               {11, DemoLabelChoice::State::Cooldown, 7, true},
               {18, DemoLabelChoice::State::Available, 0, false}};
  for (const auto& k : cases) {
    // The week is set by hand and no weekly step runs, so the result depends on the distance to
    // week 18 alone: 8 weeks from week 10, 7 from week 11, none from week 18.
    gs.current_week = k.week;
    const DemoSection s = demo_section(gs, *p);
    EXPECT_EQ(s.labels[0].state, k.state) << k.week;
    EXPECT_EQ(s.labels[0].cooldown_weeks, k.weeks_left) << k.week;
    // The rejection stays listed after the cooldown is over; it merely loses its cooldown week.
    ASSERT_EQ(s.rejections.size(), 1u);
    EXPECT_EQ(s.rejections[0].cooldown_week.has_value(), k.rejection_cooling) << k.week;
  }
  gs.current_week = 11;
  EXPECT_EQ(demo_section(gs, *p).labels[0].text, "COOLDOWN SCHATTEN RECORDS (7 Wo.)");
}

TEST_F(LabelActionsTest, OfferWithoutTermsSignsFortyPercentForFiftyTwoWeeks) {
  LabelDemo& d = offer("indie_mid");
  // With the advance gone as well, the offer names no terms at all. A missing advance has to read
  // as 0 on the page and must not stop the signing.
  d.advance.reset();
  const DemoSection s = demo_section(gs, *p);
  ASSERT_EQ(s.offers.size(), 1u);
  EXPECT_EQ(s.offers[0].player_pct, 40);
  EXPECT_EQ(s.offers[0].weeks, 52);
  EXPECT_EQ(s.offers[0].advance, 0);
  ASSERT_TRUE(accept_label_offer(gs, *p, 0).ok);
  // The contract stores the label's part and the page shows the player's: a cut of 0.6 is the 40
  // percent seen above.
  EXPECT_DOUBLE_EQ(p->label_contract->royalty_cut, 0.6);
  EXPECT_EQ(p->label_contract->duration_weeks, 52);
  EXPECT_EQ(p->label_contract->end_week, 62);
  // An expired contract is replaced by the next offer signed.
  p->label_contract->active = false;
  offer("indie_small");
  // The first demo is still in the list as accepted, so the new offer is number 1. An inactive
  // contract does not block signing, and its place is taken by the new one.
  EXPECT_TRUE(accept_label_offer(gs, *p, 1).ok);
  EXPECT_EQ(p->label_contract->label_id, "indie_small");
}

TEST_F(LabelActionsTest, TerminationCostsWholeEurosAndNeedsTheMoney) {
  offer("indie_small");
  ASSERT_TRUE(accept_label_offer(gs, *p, 0).ok);
  LabelContract& c = *p->label_contract;
  c.advance = 100;
  c.advance_recouped = 40.50;
  EXPECT_EQ(termination_penalty(*p), 89);  // 1.5 x 59.50 = 89.25
  const auto view = contract_view(gs, *p);
  ASSERT_TRUE(view);
  EXPECT_EQ(view->penalty, 89);
  // The open sum keeps its cents, 100 - 40.50 = 59.50, although the penalty worked out from it is
  // in whole euros.
  EXPECT_DOUBLE_EQ(view->open, 59.5);
  EXPECT_EQ(view->player_pct, 40);

  // One cent short of the 89 is refused and leaves the contract running; exactly 89 is enough and
  // empties the account.
  p->money = 88.99;
  EXPECT_EQ(can_terminate_label_contract(gs, *p).key, "label_penalty_no_money");
  EXPECT_FALSE(terminate_label_contract(gs, *p).ok);
  EXPECT_TRUE(p->label_contract->active);
  p->money = 89;
  ASSERT_TRUE(terminate_label_contract(gs, *p).ok);
  EXPECT_DOUBLE_EQ(p->money, 0);
  EXPECT_FALSE(p->label_contract->active);

  // Recouped: free.
  offer("indie_small");
  ASSERT_TRUE(accept_label_offer(gs, *p, 1).ok);
  p->label_contract->advance_recouped = static_cast<double>(p->label_contract->advance);
  EXPECT_EQ(termination_penalty(*p), 0);
  // Signing has just paid out an advance, so the account is emptied again to show that a penalty
  // of zero needs no money.
  p->money = 0;
  EXPECT_TRUE(can_terminate_label_contract(gs, *p).ok);
}

TEST_F(LabelActionsTest, DistributorSubscribeCancelAndTheMonthEnd) {
  // One cent below the monthly price of 9,99€, so the row is listed but cannot be taken.
  p->money = 9.98;
  DistributorSection s = distributor_section(gs, *p);
  EXPECT_FALSE(s.active);
  // The stage-1 row is not offered at stage 0.
  ASSERT_EQ(s.offers.size(), 2u);
  EXPECT_EQ(s.offers[0].monthly_text, "9,99€");
  EXPECT_EQ(s.offers[0].can_subscribe.key, "too_little_money");
  EXPECT_EQ(subscribe_distributor(gs, *p, "amuse_pro").key, "label_distributor_locked");
  EXPECT_EQ(subscribe_distributor(gs, *p, "nobody").key, "label_distributor_unknown");

  p->money = 100;
  // With no other monthly costs, any change of the balance at the month end below could only come
  // from the subscription.
  p->monthly_costs = 0;
  gs.current_week = 12;  // a month end
  ActionResult r = subscribe_distributor(gs, *p, "tunecore_basic");
  ASSERT_TRUE(r.ok) << r.key;
  EXPECT_EQ(*p->distributor, "tunecore_basic");
  // The first month is paid on subscribing: 100 - 9.99 = 90.01.
  EXPECT_DOUBLE_EQ(p->money, 90.01);
  ASSERT_EQ(p->rt.week_transactions.size(), 1u);
  EXPECT_EQ(p->rt.week_transactions[0].category, mv::TxCategory::Music);
  EXPECT_EQ(p->rt.week_transactions[0].description, "MorvDist Basic Abo");
  EXPECT_EQ(subscribe_distributor(gs, *p, "distrokid").key, "label_distributor_active");
  s = distributor_section(gs, *p);
  ASSERT_TRUE(s.active);
  // While a subscription runs, the page lists no offers, which agrees with the refusal of a second
  // distributor just above.
  EXPECT_TRUE(s.offers.empty());
  {
    // The month-end charge is called on its own, with a fresh result, so that nothing else from a
    // weekly step can move the balance.
    WeekResult res;
    WeekContext c(gs, *p, res);
    charge_month_end(c);
  }
  EXPECT_DOUBLE_EQ(p->money, 90.01);  // the subscription paid this month already

  ASSERT_TRUE(cancel_distributor(gs, *p).ok);
  EXPECT_FALSE(p->distributor);
  EXPECT_DOUBLE_EQ(p->money, 90.01);  // no refund
  EXPECT_EQ(cancel_distributor(gs, *p).key, "label_no_distributor");
}

// A demo answered by the weekly step, the offer signed, the contract's weeks, and an
// album delivered for its bonus or missed for its fine.
class LabelThroughTheWeeks : public mvtest::CoreTest {};

// An earlier version settled a missed album as it settles a delivered one, deadline
// kept; the fine's week in the finance record tells the two apart.
TEST_F(LabelActionsTest, AnEarlierSavedAlbumReadsMissedOrDeliveredByItsFine) {
  // The path starts at the source directory, so the test finds its data from whatever directory it
  // is run in.
  const Json saved = read_json_file(std::string(MORVANE_SOURCE_DIR) + "/tests/fixtures/label_album_earlier_shape.json");
  ASSERT_TRUE(saved.is_object());
  for (const bool missed : {true, false}) {
    SCOPED_TRACE(missed ? "missed" : "delivered");
    const Json& player = saved.at(missed ? "missed" : "delivered");
    p->label_contract = player.at("label_contract").get<LabelContract>();
    p->finance_history = player.at("finance_history").get<std::vector<FinanceHistoryEntry>>();
    // Both saved players carry the delivered flag and a deadline, so the contract alone cannot
    // tell them apart. The view needs the finance history loaded above to choose between missed
    // and delivered.
    ASSERT_TRUE(p->label_contract->album_delivered);
    ASSERT_TRUE(p->label_contract->album_deadline);  // the earlier shape

    const std::optional<ContractView> v = contract_view(gs, *p);
    ASSERT_TRUE(v);
    EXPECT_TRUE(v->album_settled);
    EXPECT_EQ(v->album_status, t(missed ? "label_album_missed_state" : "label_album_done"));
    EXPECT_EQ(v->album_status_tone, missed ? Tone::Red : Tone::Green);
    EXPECT_FALSE(can_deliver_label_album(gs, *p).ok);  // settled either way

    // Before the deadline is reached, a settled album can only have been delivered,
    // whatever else that week cost.
    LabelContract early = *p->label_contract;
    // Changed on a copy, because the last check still needs the contract as it was loaded.
    early.weeks_active = 29;
    EXPECT_EQ(album_state(early, p->finance_history), AlbumState::Delivered);
    // Without the record of that week there is nothing that shows a fine.
    EXPECT_EQ(album_state(*p->label_contract), AlbumState::Delivered);
  }
}

TEST_F(LabelActionsTest, DistributorDescriptionsFollowTheLanguageInForce) {
  // The built-in rows are made once, in the language of that moment.
  const std::string de = distributor_section(gs, *p).offers[0].desc;
  EXPECT_EQ(de, t("equip_desc_einfach"));
  load_language("en");
  EXPECT_EQ(distributor_section(gs, *p).offers[0].desc, t("equip_desc_einfach"));
  // Guards the check above: if both languages gave the same text, that one would pass without
  // showing anything.
  EXPECT_NE(distributor_section(gs, *p).offers[0].desc, de);
  // The language holds for the whole process, so it is set back for the tests that compare German
  // texts.
  load_language("de");
}

TEST_F(LabelThroughTheWeeks, DemoOfferContractAndAlbum) {
  for (const bool deliver : {true, false}) {
    SCOPED_TRACE(deliver ? "delivered" : "missed");
    SimOptions opt;
    // Without rivals the human player is the only one whose week is worked out.
    opt.rivals = 0;
    auto game = new_sim_game(opt);
    GameState& gs = *game;
    Player& p = *gs.players[0];
    p.money = 100000;
    p.stage = 1;
    p.reputation = 60;  // well above the standing at which labels walk away
    p.tracks.push_back(std::make_unique<Track>("DEMO", "Techno", 0.7, p.name, gs.current_week));
    // Eight released tracks are what a full album bonus takes; this is where the factor 0.2 below
    // comes from.
    for (int i = 0; i < 8; ++i) {
      p.tracks.push_back(std::make_unique<Track>("ALT " + std::to_string(i), "Techno", 0.5, p.name, 1));
      p.tracks.back()->released = true;
    }
    ASSERT_TRUE(submit_label_demo(gs, p, "indie_mid", "DEMO").ok);
    // The chance is overwritten after sending and before the week of the answer, so the real
    // weekly step makes the decision but cannot refuse.
    p.label_demos[0].chance = 1.0;  // this label says yes
    // The loop below stops only when the current week is past the answer week, so the step of that
    // week itself has run and the answer is in.
    const int answer = p.label_demos[0].response_week;
    while (gs.current_week <= answer) end_week(gs);
    ASSERT_EQ(p.label_demos[0].status, "offer");
    ASSERT_TRUE(p.label_demos[0].advance);
    // The test does not choose this sum, so it is kept here and both the bonus and the fine are
    // worked out from it.
    const int64_t advance = *p.label_demos[0].advance;
    ASSERT_TRUE(accept_label_offer(gs, p, 0).ok);
    LabelContract& c = *p.label_contract;
    ASSERT_TRUE(c.album_deadline);  // this label asks for an album
    // Brings the deadline inside the five weeks played below: signed in week W with a deadline of
    // W + 3, the album is missed in the third step, and two more steps show whether the fine comes
    // again.
    c.album_deadline = gs.current_week + 3;
    if (deliver) {
      const double before = p.money;
      ASSERT_TRUE(deliver_label_album(gs, p).ok);
      // The bonus is cut down to whole euros, so the expected sum goes through an integer in the
      // same way.
      EXPECT_DOUBLE_EQ(p.money, before + static_cast<double>(static_cast<int64_t>(advance * 0.2)));
    }
    int fines = 0;
    for (int week = 0; week < 5; ++week) {
      const WeekEnd end = end_week(gs);
      const WeekResult* r = end.results.find(p.name);
      ASSERT_TRUE(r);
      for (const auto& e : r->events)
        if (e.text.rfind("ALBUM-DEADLINE VERPASST", 0) == 0) ++fines;
    }
    // Each step counts one contract week, also after the album is settled: 52 - 5 = 47 remain.
    EXPECT_EQ(c.weeks_active, 5);
    EXPECT_EQ(c.weeks_remaining(), 47);
    EXPECT_EQ(fines, deliver ? 0 : 1);
    double fine_logged = 0;
    for (const auto& tx : p.rt.all_transactions)
      if (tx.category == mv::TxCategory::Label && tx.amount < 0) fine_logged += tx.amount;
    // Only payments out are summed, which leaves aside the advance and the bonus. The 10 is the
    // demo's fee, and a missed album adds 30 percent of the advance: with an advance of 5000 that
    // makes 1510.
    EXPECT_DOUBLE_EQ(-fine_logged, deliver ? 10.0 : 10.0 + 0.3 * static_cast<double>(advance));

    // The contract shows a delivered album as settled and a missed one as missed, the
    // same after the contract went through its saved form.
    const char* shown = deliver ? "label_album_done" : "label_album_missed_state";
    const Tone tone = deliver ? Tone::Green : Tone::Red;
    const std::optional<ContractView> v = contract_view(gs, p);
    ASSERT_TRUE(v);
    EXPECT_TRUE(v->album_settled);
    EXPECT_EQ(v->album_status, t(shown));
    EXPECT_EQ(v->album_status_tone, tone);
    // The saved form replaces the contract in the player, so whatever tells missed from delivered
    // has to be in the saved keys.
    p.label_contract = Json(c).get<LabelContract>();
    const std::optional<ContractView> loaded = contract_view(gs, p);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->album_status, t(shown));
    EXPECT_EQ(loaded->album_status_tone, tone);
    EXPECT_FALSE(deliver_label_album(gs, p).ok);  // settled either way: no second bonus
  }
}
