// What the own-label page shows: the founding form, the label's name, the tapes'
// indicators and signing sliders, the tab badges, vinyl tiers and campaigns.
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>

#include "base/rng.h"
#include "base/text.h"
#include "data/player.h"
#include "systems/career/label/own_label.h"
#include "systems/career/label/own_label_actions.h"
#include "systems/game_state.h"
#include "test_support.h"

using namespace mv;

// Checks what the own-label page is given to show and what its actions do to the player. Each test
// sets up the player p from the base fixture, asks a view function for its data, and in several
// cases then performs the matching action to see that view and action agree. Money, releases and
// tapes are written straight into the player, so the thresholds can be hit exactly. The game week
// is fixed at 10 for the whole fixture.
class OwnLabelViewTest : public mvtest::OnePlayerTest {
 protected:
  void SetUp() override {
    OnePlayerTest::SetUp();
    gs.current_week = 10;
  }
  // Adds n released tracks by setting the flag directly, so no release rules, charts or fan gains
  // run and only the count of released tracks changes.
  void releases(int n) {
    for (int i = 0; i < n; ++i) {
      p->tracks.push_back(std::make_unique<Track>("R" + std::to_string(i), "Techno", 0.6, p->name, 1));
      p->tracks.back()->released = true;
    }
  }
};

TEST_F(OwnLabelViewTest, FoundingNeedsStageTwoFiveReleasesAndTheCapital) {
  p->stage = 1;
  p->money = 30000;
  releases(5);
  FoundingView v = founding_view(gs, *p);
  EXPECT_FALSE(v.requirements[0].met);
  EXPECT_EQ(v.requirements[0].text, "ab REGIONAL ACT  (aktuell: LOCAL SCENE)");
  EXPECT_TRUE(v.requirements[1].met);
  EXPECT_EQ(v.requirements[1].text, "5 eigene Releases  (aktuell: 5)");
  EXPECT_TRUE(v.requirements[2].met);
  EXPECT_FALSE(v.can_found.ok);
  EXPECT_EQ(v.can_found.key, "own_label_need_stage");
  EXPECT_EQ(v.default_genre, "Techno");
  EXPECT_TRUE(std::is_sorted(v.genres.begin(), v.genres.end()));

  // The first row meets every minimum exactly. The next two miss one each, with 4 releases or one
  // cent too little, and the last shows that a higher stage also qualifies.
  struct Case {
    int stage, released;
    double money;
    bool ok;
  } cases[] = {{2, 5, 25000, true}, {2, 4, 25000, false}, {2, 5, 24999.99, false}, {3, 9, 90000, true}};
  for (const auto& k : cases) {
    Player q("Q", "#FFFFFF");
    q.stage = k.stage;
    q.money = k.money;
    for (int i = 0; i < k.released; ++i) {
      q.tracks.push_back(std::make_unique<Track>("R", "Techno", 0.6, "Q", 1));
      q.tracks.back()->released = true;
    }
    EXPECT_EQ(founding_view(gs, q).can_found.ok, k.ok) << k.stage << " " << k.released << " " << k.money;
  }
}

TEST_F(OwnLabelViewTest, NameHoldsFortyCharactersAndABlankOneIsMeinLabel) {
  // The three umlauts take two bytes each in UTF-8, so this is 43 bytes but 40 characters. A limit
  // counted in bytes would cut the name short and fail the last two rows.
  const std::string forty = "ÄÖÜ" + std::string(37, 'x');
  struct Case {
    std::string typed, name;
  } cases[] = {
      {"", "MEIN LABEL"}, {"   ", "MEIN LABEL"}, {"  NACHTWERK  ", "NACHTWERK"}, {forty, forty}, {forty + "yz", forty}};
  EXPECT_EQ(utf8_length(forty), 40u);
  p->stage = 2;
  releases(5);
  for (const auto& k : cases) {
    // Founding uses up the whole 25000, so the label is removed and the money restored before each
    // name is tried.
    p->own_label.reset();
    p->money = 25000;
    ASSERT_TRUE(found_own_label(gs, *p, k.typed, "House").ok) << k.typed;
    EXPECT_EQ(p->own_label->name, k.name) << k.typed;
    EXPECT_DOUBLE_EQ(p->money, 0);
  }
}

TEST_F(OwnLabelViewTest, IndicatorsStayPutAndLeaveTheGamesGeneratorAlone) {
  DemoTape tape;
  tape.artist_name = "KLANGFORM";
  tape.week_received = 7;
  tape.visible_hype = 0.1;
  // The engine is copied before the calls and compared afterwards, because a single draw from the
  // shared generator would shift later random results in the game.
  const std::mt19937_64 before = rng().engine();
  const auto first = demo_indicators(tape);
  const auto again = demo_indicators(tape);
  EXPECT_TRUE(rng().engine() == before);
  for (size_t i = 0; i < 4; ++i) EXPECT_DOUBLE_EQ(first[i].value, again[i].value);
  EXPECT_DOUBLE_EQ(first[0].value, 0.1);
  // Bars stay within 0-100 while the figure may read below 0.
  for (const auto& d : first) {
    EXPECT_GE(d.bar_pct, 0);
    EXPECT_LE(d.bar_pct, 100);
    EXPECT_LE(d.value, 1.0);
  }
  // With a visible hype of 0.1 these bounds allow an offset of 0.1 either way here, 0.15 downwards
  // for the third indicator and 0.05 downwards for the fourth. The 1e-12 only absorbs rounding.
  EXPECT_GE(first[1].value, 0.0 - 1e-12);
  EXPECT_LE(first[1].value, 0.2 + 1e-12);
  EXPECT_GE(first[2].value, -0.05 - 1e-12);
  EXPECT_GE(first[3].value, 0.05 - 1e-12);
  // Over many tapes the sound indicator reads below 0 at times, with an empty bar.
  bool below = false;
  // The same tape gives the same values again, so the week received is varied to get different
  // ones. The search ends at the first negative reading.
  for (int week = 0; week < 200 && !below; ++week) {
    tape.week_received = week;
    const auto d = demo_indicators(tape);
    if (d[2].label_pct < 0) {
      below = true;
      EXPECT_EQ(d[2].bar_pct, 0);
    }
  }
  EXPECT_TRUE(below);
  tape.visible_hype = 1.0;
  for (const auto& d : demo_indicators(tape)) EXPECT_LE(d.value, 1.0);
}

TEST_F(OwnLabelViewTest, SlidersStartOnTheirStepsAndSigningPaysTheirValues) {
  // Start values lie on steps of 500 from 500 to 25000. 3240 goes down to 3000, the midpoint 3250
  // goes up to 3500, and asks outside the range land on its nearest end.
  struct Case {
    int64_t asked, start;
  } cases[] = {{400, 500}, {0, 500}, {3240, 3000}, {3250, 3500}, {99999, 25000}};
  DemoTape tape;
  tape.royalty_ask = 0.37;
  for (const auto& k : cases) {
    tape.advance_offer = k.asked;
    const SigningSliders s = signing_sliders(tape);
    EXPECT_EQ(s.advance_start, k.start) << k.asked;
    EXPECT_EQ(s.asked_advance, k.asked);
    EXPECT_EQ(s.cut_start_pct, 50);
    // An artist asking for 0.37 leaves 63 percent, while the slider itself starts at 50 whatever
    // was asked.
    EXPECT_EQ(s.asked_cut_pct, 63);
    EXPECT_TRUE(signing_terms_valid(s.advance_start, s.cut_start_pct));
  }
  // An artist asking 400: signing without moving the slider pays 500.
  p->money = 10000;
  p->own_label = make_own_label("NACHTWERK", "Techno", *p, 10);
  tape.status = "pending";
  tape.advance_offer = 400;
  p->own_label->demo_tapes = {tape};
  const auto views = demo_tape_views(gs, *p);
  ASSERT_EQ(views.size(), 1u);
  // The index comes from the view, so this also checks that a view leads back to its own tape.
  ASSERT_TRUE(sign_label_artist(gs, *p, views[0].index, views[0].sliders.advance_start, 50).ok);
  // 10000 less the 500 on the slider, not less the 400 asked.
  EXPECT_DOUBLE_EQ(p->money, 9500);
}

TEST_F(OwnLabelViewTest, BadgesTiersAndCampaigns) {
  // 900 pays for the 500 campaign and leaves 400, which is below the price of each other campaign.
  p->money = 900;
  p->own_label = make_own_label("NACHTWERK", "Techno", *p, 10);
  OwnLabel& label = *p->own_label;
  EXPECT_EQ(own_label_demos_badge(label), "");
  DemoTape pending;
  DemoTape gone;
  gone.status = "expired";
  // Only the two pending tapes count towards the badge. The expired one stays in the list without
  // being counted, as does the inactive artist below.
  label.demo_tapes = {pending, gone, pending};
  SignedArtist active, former;
  former.active = false;
  label.artists = {active, former};
  EXPECT_EQ(own_label_demos_badge(label), " [2]");
  EXPECT_EQ(own_label_artists_badge(label), " [1]");

  const auto tiers = vinyl_tier_views();
  ASSERT_EQ(tiers.size(), 3u);
  struct Tier {
    std::string name;
    int64_t cost;
    int copies;
    double rep;
  } want[] = {{"VINYL SINGLE", 1500, 300, 4}, {"VINYL EP", 4000, 500, 7.5}, {"VINYL ALBUM", 9000, 1000, 12.5}};
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(tiers[i].name, want[i].name);
    EXPECT_EQ(tiers[i].cost, want[i].cost);
    EXPECT_EQ(tiers[i].copies, want[i].copies);
    EXPECT_DOUBLE_EQ(tiers[i].rep_gain, want[i].rep);
  }

  ASSERT_TRUE(start_label_campaign(gs, *p, "playlist_pitch").ok);
  const auto campaigns = campaign_views(gs, *p);
  ASSERT_EQ(campaigns.size(), 4u);
  const int64_t prices[] = {500, 1000, 800, 2000};
  for (size_t i = 0; i < 4; ++i) EXPECT_EQ(campaigns[i].cost, prices[i]);
  EXPECT_TRUE(campaigns[0].running);
  EXPECT_EQ(campaigns[0].weeks_left, 4);
  EXPECT_EQ(campaigns[0].can_start.key, "own_label_campaign_running");
  EXPECT_EQ(campaigns[1].can_start.key, "own_label_no_money");  // 400 left
  EXPECT_TRUE(campaigns[2].can_start.ok == false);
  EXPECT_FALSE(campaigns[3].running);
}
