// The production page's rules: studio hours and the start of a session, releasing a
// produced track, chart promotion.
#include <gtest/gtest.h>

#include <algorithm>

#include "data/player.h"
#include "systems/game_state.h"
#include "systems/music/charts.h"
#include "systems/music/production.h"
#include "systems/music/production_actions.h"
#include "test_support.h"

using namespace mv;

namespace {

// Runs the production page's rules against a real game state with charts: whether a studio session
// may start, whether a track may be released, and what promoting it costs. Tests set the plan,
// contract or distributor directly, then compare the check the page uses with the action behind
// it, which must agree. A release is what puts a track into the charts, and promotion needs a
// charted track, so the promotion test releases first. Each test gets its own game in week 5 and
// its own player.
class ProductionTest : public mvtest::CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    gs = std::make_unique<GameState>();
    gs->current_week = 5;
    gs->chart_system = std::make_unique<ChartSystem>();
    p = std::make_unique<Player>("Testa", "#FA4C29");
  }
  // The track lives on the heap, so the returned reference stays valid when more tracks are added.
  // It dies with the player, so it must not be used after p is replaced.
  Track& add_track(const std::string& title, double quality = 0.8, bool released = false) {
    p->tracks.push_back(std::make_unique<Track>(title, "Techno", quality, p->name, gs->current_week));
    p->tracks.back()->released = released;
    return *p->tracks.back();
  }
  std::unique_ptr<GameState> gs;
  std::unique_ptr<Player> p;
};

// The studio reads the plan of the running week: raising its hours unblocks the
// studio at once, whatever the plan frozen at the last week end said.
TEST_F(ProductionTest, HoursComeFromTheRunningWeeksPlan) {
  // The frozen plan gets 12 hours and the running one 4, so the two disagree. Reading the wrong
  // plan would report 12 hours and no block.
  WeekPlan last_week = p->week_plan;
  last_week.production = 12;
  p->locked_week_plan = last_week;
  p->week_plan.production = 4;
  EXPECT_EQ(production_hours(*p), 4);
  EXPECT_EQ(missing_production_hours(*p), MIN_PRODUCTION_HOURS - 4);
  EXPECT_EQ(studio_start_block(*gs, *p), StudioStartBlock::Hours);
  EXPECT_EQ(can_start_studio(*gs, *p).key, "produktion_min_hours");
  p->week_plan.production = 10;  // raised in the week plan
  EXPECT_EQ(production_hours(*p), 10);
  EXPECT_EQ(missing_production_hours(*p), 0);
  EXPECT_EQ(studio_start_block(*gs, *p), StudioStartBlock::None);
}

TEST_F(ProductionTest, UsedUpWeekBlocksUntilTheNextWeek) {
  p->week_plan.production = 12;
  // The week number itself marks the studio as used, so there is no flag to clear.
  p->prod_done_week = gs->current_week;
  EXPECT_EQ(studio_start_block(*gs, *p), StudioStartBlock::Done);
  EXPECT_EQ(can_start_studio(*gs, *p).key, "produktion_already_done");
  // The button names the used-up week first; pressing names the missing hours first.
  p->week_plan.production = 3;
  EXPECT_EQ(studio_start_block(*gs, *p), StudioStartBlock::Done);
  EXPECT_EQ(can_start_studio(*gs, *p).key, "produktion_min_hours");
  p->week_plan.production = 12;
  // Moving to week 6 is enough: prod_done_week still says 5 and no longer matches. The hours were
  // put back to 12 first, or the start would still be refused for them.
  ++gs->current_week;
  EXPECT_TRUE(can_start_studio(*gs, *p).ok);
}

TEST_F(ProductionTest, ChoiceIsKeptInLowerCase) {
  // Only the style is lowered. The genre keeps its spelling, and passing no genre clears the one
  // kept before.
  set_production_choice(*p, std::string("House"), "Experimental");
  EXPECT_EQ(p->rt.prod_genre, "House");
  EXPECT_EQ(p->rt.prod_style, "experimental");
  set_production_choice(*p, std::nullopt, "Standard");
  EXPECT_FALSE(p->rt.prod_genre.has_value());
}

TEST_F(ProductionTest, TheKeptStyleIsFoundInTheOfferedStyles) {
  // Four styles, "standard" first: a style the list does not hold shows as "standard".
  const auto& styles = production_styles();
  ASSERT_EQ(styles.size(), 4u);
  EXPECT_STREQ(styles.front().id, "standard");
  // The lookup ignores case, so COMMERCIAL is found, while an empty or unknown style falls back to
  // the first entry.
  const std::pair<const char*, const char*> cases[] = {{"experimental", "experimental"},
                                                       {"COMMERCIAL", "commercial"},
                                                       {"underground", "underground"},
                                                       {"standard", "standard"},
                                                       {"", "standard"},
                                                       {"deep", "standard"}};
  for (const auto& [kept, shown] : cases) {
    p->rt.prod_style = kept;
    EXPECT_STREQ(styles[production_style_index(*p)].id, shown) << kept;
  }
}

TEST_F(ProductionTest, ReleaseNeedsADistributorOrAnActiveLabel) {
  Track& tr = add_track("NACHT 001");
  ReleaseReport r = release_own_track(*gs, *p, tr);
  EXPECT_FALSE(r.result.ok);
  EXPECT_EQ(r.result.key, "distributor_no_sub");
  EXPECT_FALSE(tr.released);
  // A refused release must leave no trace in the week's bookkeeping either.
  EXPECT_TRUE(p->rt.week_transactions.empty());

  p->label_contract = LabelContract{};
  p->label_contract->label_name = "Nord";
  // The contract exists but is not active, which must count the same as having none. The flag
  // alone then opens the channel.
  p->label_contract->active = false;
  EXPECT_FALSE(has_release_channel(*p));
  p->label_contract->active = true;
  EXPECT_TRUE(has_release_channel(*p));
  r = release_own_track(*gs, *p, tr);
  EXPECT_TRUE(r.result.ok);
  EXPECT_TRUE(tr.released);
  EXPECT_EQ(tr.release_week, 5);
  // The starting hype of 0.8 x 0.8 = 0.64 is unchanged by the release.
  EXPECT_NEAR(tr.hype, 0.64, 1e-12);  // no distributor: no hype bonus
  ASSERT_EQ(p->rt.week_transactions.size(), 1u);
  EXPECT_EQ(p->rt.week_transactions[0].category, mv::TxCategory::Release);
  EXPECT_EQ(p->rt.week_transactions[0].description, "NACHT 001 veröffentlicht");
  // The release is logged although no money moves, so the entry carries an amount of 0.
  EXPECT_DOUBLE_EQ(p->rt.week_transactions[0].amount, 0.0);

  // A second press on a page built before the release changes nothing.
  const auto fans = p->fans_streaming;
  r = release_own_track(*gs, *p, tr);
  EXPECT_FALSE(r.result.ok);
  EXPECT_EQ(p->fans_streaming, fans);
}

TEST_F(ProductionTest, OnlyADistributorOrAnActiveLabelContractReleases) {
  struct Case {
    const char* name;
    bool distributor, own_label, contract, contract_active;
    bool releases;
  };
  // Owning a label does not open a release channel by itself. The rows with an own label succeed
  // only when a distributor is added, and an ended contract does not help.
  const Case cases[] = {
      {"nothing", false, false, false, false, false},
      {"own label alone", false, true, false, false, false},
      {"own label and a contract that ended", false, true, true, false, false},
      {"active contract", false, false, true, true, true},
      {"distributor", true, false, false, false, true},
      {"own label and a distributor", true, true, false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new player for each row keeps the distributor, label or contract of the row before from
    // leaking in. The old player's tracks are destroyed with it, so the track is added afterwards.
    p = std::make_unique<Player>("Testa", "#FA4C29");
    if (c.distributor) p->distributor = "tunecore_basic";
    if (c.own_label) p->own_label = OwnLabel{};
    if (c.contract) {
      p->label_contract = LabelContract{};
      p->label_contract->active = c.contract_active;
    }
    Track& tr = add_track(std::string("NACHT ") + c.name);
    EXPECT_EQ(can_release_track(*p, tr).ok, c.releases);
    const ReleaseReport r = release_own_track(*gs, *p, tr);
    EXPECT_EQ(r.result.ok, c.releases);
    EXPECT_EQ(tr.released, c.releases);
    // Both sides are booleans: the missing-channel key must appear exactly when the row expects a
    // refusal, so a refusal for another reason fails too.
    EXPECT_EQ(r.result.key == "distributor_no_sub", !c.releases) << r.result.key;
    EXPECT_FALSE(can_release_track(*p, tr).ok);  // out now, or still without a channel
  }
}

TEST_F(ProductionTest, DistributorHypeBonusComesAfterTheChartEntry) {
  p->distributor = "distrokid";  // hype bonus 0.05
  Track& tr = add_track("NACHT 002", 0.8);
  const ReleaseReport r = release_own_track(*gs, *p, tr);
  ASSERT_TRUE(r.result.ok);
  // The bonus raises the track to 0.69, while the chart entry checked below keeps 0.64 because it
  // was made before the bonus was added.
  EXPECT_NEAR(tr.hype, 0.64 + 0.05, 1e-12);
  // Stops the test if the track did not chart, because the loop below would then find no matching
  // title and check nothing.
  ASSERT_TRUE(is_charted(*gs, tr));
  EXPECT_EQ(r.result.key, "chart_entry_success");
  EXPECT_EQ(r.result.tone, Tone::Green);
  for (const auto& e : gs->chart_system->entries) {
    if (e.title == "NACHT 002") {
      EXPECT_NEAR(e.hype, 0.64, 1e-12);
    }
  }
}

TEST_F(ProductionTest, ReleaseWithoutChartsReportsFans) {
  // Without a chart system the release must still go through. It reports the plain release
  // message, and the chart lookup answers no instead of failing.
  gs->chart_system.reset();
  p->distributor = "tunecore_basic";
  Track& tr = add_track("NACHT 003");
  const ReleaseReport r = release_own_track(*gs, *p, tr);
  EXPECT_EQ(r.result.key, "msg_track_released");
  EXPECT_FALSE(is_charted(*gs, tr));
}

TEST_F(ProductionTest, PromotionCostsExactly200) {
  p->distributor = "tunecore_basic";
  Track& tr = add_track("NACHT 004");
  ASSERT_TRUE(release_own_track(*gs, *p, tr).result.ok);
  ASSERT_TRUE(is_charted(*gs, tr));

  // One below the price: the check and the action must give the same refusal, and neither money
  // nor promotion weeks may change.
  p->money = 199;
  EXPECT_EQ(can_promote_track(*gs, *p, tr).key, "promo_no_money");
  ActionResult r = promote_track(*gs, *p, tr);
  EXPECT_EQ(r.key, "promo_no_money");
  EXPECT_DOUBLE_EQ(p->money, 199.0);
  EXPECT_EQ(promo_weeks_left(*gs, tr), 0);

  // Exactly the price is enough and leaves 0.
  p->money = 200;
  EXPECT_TRUE(can_promote_track(*gs, *p, tr).ok);
  // The release above has already logged an entry, so the promotion is measured as one more than
  // this count.
  const size_t logged = p->rt.week_transactions.size();
  r = promote_track(*gs, *p, tr);
  EXPECT_TRUE(r.ok);
  EXPECT_EQ(r.key, "promo_success");
  EXPECT_DOUBLE_EQ(p->money, 0.0);
  EXPECT_EQ(promo_weeks_left(*gs, tr), 3);
  ASSERT_EQ(p->rt.week_transactions.size(), logged + 1);
  EXPECT_EQ(p->rt.week_transactions.back().category, mv::TxCategory::Promo);
  EXPECT_DOUBLE_EQ(p->rt.week_transactions.back().amount, -200.0);
  for (const auto& e : gs->chart_system->entries) {
    if (e.title == "NACHT 004") {
      // 0.64 x 1.2 = 0.768, so the cap of 1 does not come into play here.
      EXPECT_NEAR(e.hype, std::min(1.0, 0.64 * 1.2), 1e-9);
    }
  }
}

TEST_F(ProductionTest, PromotionOfAnUnchartedTrackIsRefused) {
  p->money = 500;
  // The track is marked released directly, without the release action that would enter it in the
  // charts. With 500 in hand the price is covered, so the refusal can only come from the missing
  // chart entry.
  Track& tr = add_track("NICHT IN DEN CHARTS", 0.5, true);
  EXPECT_EQ(can_promote_track(*gs, *p, tr).key, "promo_not_in_charts");
  EXPECT_EQ(promote_track(*gs, *p, tr).key, "promo_not_in_charts");
  EXPECT_DOUBLE_EQ(p->money, 500.0);
}

TEST_F(ProductionTest, ReleasedListShowsTheLastEight) {
  // Nine released tracks, R0 to R8, are one more than the list shows, so R0 drops off the front
  // while the count still says 9. The unreleased track is the newest but must not take a place in
  // the list.
  for (int i = 0; i < 9; ++i) add_track("R" + std::to_string(i), 0.5, true);
  add_track("OFFEN");
  const auto shown = shown_released_tracks(*p);
  ASSERT_EQ(shown.size(), 8u);
  EXPECT_EQ(shown.front()->title, "R1");
  EXPECT_EQ(shown.back()->title, "R8");
  EXPECT_EQ(released_count(*p), 9);
  ASSERT_EQ(tracks_awaiting_release(*p).size(), 1u);
  EXPECT_EQ(tracks_awaiting_release(*p)[0]->title, "OFFEN");
}

}  // namespace
