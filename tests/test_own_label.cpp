// The own label: founding, demo tapes and their cadence, signed artists, vinyl
// pressings, campaigns, the label's week and its finance marker, the page's
// actions, and a label that survives a save mid-campaign.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/rng.h"
#include "data/player.h"
#include "systems/career/label/label_contract.h"
#include "systems/career/label/own_label.h"
#include "systems/career/label/own_label_actions.h"
#include "systems/career/label/own_label_mechanics.h"
#include "systems/common/week_context.h"
#include "systems/game_state.h"
#include "systems/music/charts.h"
#include "systems/music/market.h"
#include "systems/rivals/rival.h"
#include "systems/save/save_files.h"
#include "systems/week/sim_driver.h"
#include "test_support.h"

using namespace mv;

// Each test starts in week 10 with ample money and a middling reputation. Most call the label's
// weekly functions directly with week numbers of their own, so gs.current_week matters chiefly to
// the page's actions.
class OwnLabelTest : public mvtest::OnePlayerTest {
 protected:
  OwnLabelTest() : OnePlayerTest("SPIELER") {}

  void SetUp() override {
    OnePlayerTest::SetUp();
    gs.current_week = 10;
    p->money = 100000;
    p->reputation = 50;
  }
  // The track is owned through a pointer, so the reference stays good when more tracks are added.
  // The released flag is set directly, without running a release.
  Track& add_track(const std::string& title, bool released) {
    p->tracks.push_back(std::make_unique<Track>(title, "Techno", 0.6, p->name, 1));
    p->tracks.back()->released = released;
    return *p->tracks.back();
  }
  // Installs a label without conditions or price. It replaces the label already there, so a
  // reference from an earlier call must not be used for the new one.
  OwnLabel& found() {
    p->own_label = make_own_label("NACHTWERK", "Techno", *p, gs.current_week);
    return *p->own_label;
  }
  // The far-off weeks keep contract end and next release out of the way unless a test sets them.
  // Advance and advance_paid start equal, so recouping begins from a plain state.
  SignedArtist artist(const std::string& name, int releases, int next_release_week = 9999) {
    SignedArtist a;
    a.name = name;
    a.quality = 0.8;
    a.label_cut = 0.5;
    a.advance = a.advance_paid = 100;
    a.end_week = 9999;
    a.releases = releases;
    a._next_release_week = next_release_week;
    return a;
  }
};

TEST_F(OwnLabelTest, FoundingNamesEveryMissingConditionInOrder) {
  // Stage 1, three releases and 10000 in money miss all three conditions at once, which shows the
  // full list and its order.
  p->stage = 1;
  p->money = 10000;
  for (int i = 0; i < 3; ++i) add_track("T" + std::to_string(i), true);
  const std::vector<ActionResult> reasons = unmet_label_conditions(*p);
  ASSERT_EQ(reasons.size(), 3u);
  EXPECT_EQ(reasons[0].key, "own_label_need_stage");
  EXPECT_EQ(reasons[1].key, "own_label_need_releases");
  EXPECT_EQ(reasons[2].key, "own_label_need_money");
  EXPECT_EQ(reasons[2].text(), t("own_label_need_money", {{"have", "10.000,00€"}, {"need", "25.000,00€"}}));
  // The action reports one reason, the first of the list, while unmet_label_conditions returns
  // them all.
  EXPECT_EQ(can_found_own_label(gs, *p).key, "own_label_need_stage");

  p->stage = 2;
  add_track("T3", true);
  // Together with the three from above that makes five releases, which is enough.
  add_track("T4", true);
  p->money = 30000;
  EXPECT_TRUE(unmet_label_conditions(*p).empty());
  // A name of blanks counts as no name, and an empty genre is filled in too: the label becomes
  // MEIN LABEL for Techno.
  ActionResult r = found_own_label(gs, *p, "  ", "");
  ASSERT_TRUE(r.ok) << r.key;
  // Founding costs the 25000 that the condition asks for, out of 30000.
  EXPECT_DOUBLE_EQ(p->money, 5000);
  ASSERT_TRUE(p->own_label);
  EXPECT_EQ(p->own_label->name, "MEIN LABEL");
  EXPECT_EQ(p->own_label->genre, "Techno");
  EXPECT_EQ(p->own_label->founded_week, 10);
  EXPECT_DOUBLE_EQ(p->own_label->reputation, 10);
  EXPECT_EQ(can_found_own_label(gs, *p).key, "own_label_exists");
}

// The page shows the founding form exactly when the player runs no active label, and
// founding answers by the same rule: an inactive label is founded anew in its place.
TEST_F(OwnLabelTest, FoundingIsOpenExactlyWhileNoActiveLabelRuns) {
  p->stage = 2;
  for (int i = 0; i < 5; ++i) add_track("T" + std::to_string(i), true);
  struct Case {
    const char* what;
    std::optional<bool> label_active;  // none: no label at all
    bool can_found;
  } cases[] = {{"no label", std::nullopt, true}, {"inactive", false, true}, {"active", true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Set anew for each case, because a successful founding takes 25000 and the next case would
    // fail for lack of money.
    p->money = 30000;
    p->own_label.reset();
    // Without a value there is no label at all, which differs from a label that exists but is
    // inactive.
    if (c.label_active) found().active = *c.label_active;
    EXPECT_EQ(!runs_own_label(*p), c.can_found);  // the page shows the founding form
    EXPECT_EQ(can_found_own_label(gs, *p).ok, c.can_found);
    ActionResult r = found_own_label(gs, *p, "NEUSTART", "House");
    EXPECT_EQ(r.ok, c.can_found) << r.key;
    ASSERT_TRUE(p->own_label);
    EXPECT_TRUE(p->own_label->active);
    // A granted founding replaces the old label by the new name; a refused one leaves NACHTWERK as
    // it was.
    EXPECT_EQ(p->own_label->name, c.can_found ? "NEUSTART" : "NACHTWERK");
  }
}

TEST_F(OwnLabelTest, DemosComeEverySixWeeksWithoutArtistsAndEveryThreeWithThree) {
  struct Case {
    int artists, gap;
  } cases[] = {{0, 6}, {1, 5}, {3, 3}, {5, 3}};
  // The gap is six weeks less one per artist, held at three: one artist gives 5, three give 3, and
  // five still give 3.
  for (const auto& k : cases) {
    // A new label for each case also resets the weeks counted since the last demo.
    OwnLabel& label = found();
    for (int i = 0; i < k.artists; ++i) label.artists.push_back(artist(DEMO_ARTISTS()[static_cast<size_t>(i)].name, 0));
    std::vector<int> arrivals;
    for (int week = 1; week <= 13; ++week) {
      const size_t before = label.demo_tapes.size();
      // Keep the tapes from lapsing so each arrival is seen.
      for (auto& d : label.demo_tapes) d.expires_week = 9999;
      tick_week(label, *p, week);
      // Since no tape lapses, a longer list can only mean an arrival in this week.
      if (label.demo_tapes.size() > before) arrivals.push_back(week);
    }
    std::vector<int> want;
    // The arrivals are multiples of the gap: weeks 6 and 12 without artists, 5 and 10 with one, 3,
    // 6, 9 and 12 with three.
    for (int w = k.gap; w <= 13; w += k.gap) want.push_back(w);
    EXPECT_EQ(arrivals, want) << k.artists << " artists";
  }
}

TEST_F(OwnLabelTest, ADemoReceivedInWeekTenExpiresInTheStepOfWeekFourteen) {
  OwnLabel& label = found();
  label.demo_tapes.push_back(make_demo_tape(DEMO_ARTISTS()[0], label.genre, 10));
  // Far below the gap, so the counter cannot reach it within the two ticks and the list holds just
  // the tape under test.
  label._weeks_since_demo = -100;  // no new arrivals in between
  tick_week(label, *p, 13);
  // The tape may still be answered in week 13, its expiry week, and is removed by the tick after
  // it.
  ASSERT_EQ(label.demo_tapes.size(), 1u);
  EXPECT_EQ(label.demo_tapes[0].status, "pending");
  tick_week(label, *p, 14);
  EXPECT_TRUE(label.demo_tapes.empty());
}

TEST_F(OwnLabelTest, DemoTapesMatchTheirGenreAndStayInTheirArtistsRange) {
  rng().seed(3);
  for (int i = 0; i < 300; ++i) {
    // Walks the artist table round and round, so the 300 tapes cover its rows many times with
    // different draws.
    const DemoArtistRow& row = DEMO_ARTISTS()[static_cast<size_t>(i) % DEMO_ARTISTS().size()];
    const DemoTape d = make_demo_tape(row, "Dark Techno", 5);
    EXPECT_GE(d.true_quality, row.quality_range.first);
    EXPECT_LE(d.true_quality, row.quality_range.second);
    EXPECT_GE(d.visible_hype, 0.1);
    EXPECT_LE(d.visible_hype, 1.0);
    // Received in week 5, open through week 8: a tape stays for three weeks after its arrival.
    EXPECT_EQ(d.expires_week, 8);
    EXPECT_EQ(d.genre_match, row.genre != "Deep House");
    // The offer is tied to the tape's real quality, at most 8000 times it with the fraction cut
    // off.
    EXPECT_LE(d.advance_offer, static_cast<int64_t>(8000 * d.true_quality));
    EXPECT_GE(d.royalty_ask, 0.25);
    EXPECT_LE(d.royalty_ask, 0.5);
  }
  EXPECT_TRUE(make_demo_tape(DEMO_ARTISTS()[6], "", 1).genre_match);
  EXPECT_TRUE(make_demo_tape(DEMO_ARTISTS()[6], "Deep House", 1).genre_match);
}

TEST_F(OwnLabelTest, AnArtistWithoutAReleaseEarnsOnlyTheOccasionalBonus) {
  OwnLabel& label = found();
  rng().seed(11);
  DemoTape demo = make_demo_tape(DEMO_ARTISTS()[3], label.genre, 10);
  SignedArtist a = sign_artist(label, demo, 0, 0.5, 10);
  EXPECT_EQ(demo.status, "signed");
  // The first release falls 4 to 12 weeks after signing, here between weeks 14 and 22.
  EXPECT_GE(a._next_release_week, 14);
  EXPECT_LE(a._next_release_week, 22);
  // Stops short of the release week, so these ticks show the time before anything is out.
  for (int week = 10; week < a._next_release_week; ++week) {
    auto [notes, income] = tick_week(a, label, week);
    // The notes tell whether the bonus was drawn. A week without a note must bring exactly
    // nothing, and streams stay at 0 either way.
    const bool bonus = !notes.empty();
    if (!bonus) {
      EXPECT_DOUBLE_EQ(income, 0.0) << week;
    }
    EXPECT_EQ(a.weekly_streams, 0);
  }
  // The tick of the release week itself brings out the first release.
  tick_week(a, label, a._next_release_week);
  EXPECT_EQ(a.releases, 1);
}

TEST_F(OwnLabelTest, ArtistIncomeRecoupsUpToTheAdvanceAndEndsWithTheContract) {
  OwnLabel& label = found();
  SignedArtist a = artist("KLANGFORM", 3);
  // A tiny advance, so that twenty weeks of income pass it easily. What is recouped must then stop
  // at 5 and not run on with the income.
  a.advance = a.advance_paid = 5;
  double total = 0;
  for (int week = 1; week <= 20; ++week) total += tick_week(a, label, week).second;
  EXPECT_DOUBLE_EQ(a.advance_recouped, 5);
  EXPECT_TRUE(a.is_recouped());
  // The contract ends in the tick of its end week: no income, one farewell note, and silence in
  // the week after.
  a.end_week = 30;
  auto [notes, income] = tick_week(a, label, 30);
  EXPECT_FALSE(a.active);
  EXPECT_DOUBLE_EQ(income, 0);
  EXPECT_EQ(mvtest::count_notes(notes, t("own_label_artist_left", {{"name", "KLANGFORM"}, {"label", "NACHTWERK"}})), 1);
  EXPECT_TRUE(tick_week(a, label, 31).first.empty());
  EXPECT_GT(total, 0);
}

TEST_F(OwnLabelTest, VinylSellsOnlyItsPressingAndEndsAfterItsWeeks) {
  OwnLabel& label = found();
  const double rep = label.reputation;
  ASSERT_TRUE(press_vinyl(label, "single", "NACHT", 10));
  EXPECT_DOUBLE_EQ(label.reputation, rep + 4);
  // An unknown tier gives nothing back, and the label keeps a single pressing.
  EXPECT_FALSE(press_vinyl(label, "box", "NACHT", 10));

  // A copy, so the ticks below leave the label's own pressing unsold for the later parts of the
  // test.
  VinylRelease v = label.vinyl_releases[0];
  for (int week = 1; week <= 8; ++week) {
    const int before = v.copies_sold;
    const double money = p->money;
    auto [notes, revenue] = tick_week(v, *p);
    const int sold = v.copies_sold - before;
    if (week == 8) {
      // By the last week the sales have faded to three copies at most.
      EXPECT_LE(sold, 3);
    }
    // A copy brings between 8 and 15, so the revenue has to lie within those bounds for the copies
    // sold.
    EXPECT_GE(revenue, sold * 8.0);
    EXPECT_LE(revenue, sold * 15.0);
    // The tick pays the player itself. The comparison allows a tiny error because the sums are
    // floating point.
    EXPECT_NEAR(p->money, money + revenue, 1e-9);
    EXPECT_EQ(v.active, week < 8);
  }
  // A pressing with few copies left earns for those only.
  VinylRelease tiny = label.vinyl_releases[0];
  // Two of four copies are left, so however strong the demand, the week can bring no more than 30.
  tiny.copies = 4;
  tiny.copies_sold = 2;
  const double money = p->money;
  auto [notes, revenue] = tick_week(tiny, *p);
  EXPECT_EQ(tiny.copies_sold, 4);
  EXPECT_LE(revenue, 2 * 15.0);
  EXPECT_NEAR(p->money - money, revenue, 1e-9);
  // Setting the weeks back does not bring the sales back: with its four copies sold, the pressing
  // earns nothing.
  tiny.weeks_active = 0;
  EXPECT_DOUBLE_EQ(tick_week(tiny, *p).second, 0.0);

  // The label's week drops a finished pressing.
  label.vinyl_releases[0].weeks_active = 7;
  tick_week(label, *p, 11);
  EXPECT_TRUE(label.vinyl_releases.empty());
}

TEST_F(OwnLabelTest, CampaignsGiveTheirEffectsForTheirWeeks) {
  OwnLabel& label = found();
  // Keeps demo tapes from arriving while the campaigns run.
  label._weeks_since_demo = -100;
  ASSERT_TRUE(start_campaign(label, "press_release", 10));
  ASSERT_TRUE(start_campaign(label, "playlist_pitch", 10));
  EXPECT_FALSE(start_campaign(label, "billboard", 10));
  std::vector<double> mult;
  for (int week = 10; week <= 14; ++week) {
    const double rep = p->reputation;
    tick_week(label, *p, week);
    // The press release pays its 12 points of reputation once, in its first week, and the playlist
    // pitch adds none.
    EXPECT_DOUBLE_EQ(p->reputation - rep, week == 10 ? 12 : 0) << week;
    mult.push_back(own_label_stream_mult(label));
  }
  // Read after each tick: the pitch still counts in weeks 10, 11 and 12, and from week 13 the
  // factor is back at 1.
  EXPECT_EQ(mult, (std::vector<double>{1.3, 1.3, 1.3, 1.0, 1.0}));
  EXPECT_TRUE(label.campaigns.empty());
  EXPECT_DOUBLE_EQ(track_stream_mult(*p), 1.0);

  const int64_t fans = p->fans_social;
  // A copy ticked on its own, so what changes here comes from this campaign and not from a full
  // label week.
  MarketingCampaign night = *start_campaign(label, "label_night", 20);
  const auto notes = tick_week(night, *p);
  // The label night brings 800 social fans give or take a fifth, and is over after one tick.
  EXPECT_GE(p->fans_social - fans, 640);
  EXPECT_LE(p->fans_social - fans, 960);
  EXPECT_FALSE(night.active);
  EXPECT_EQ(notes.size(), 3u);  // fans, reputation, done
}

TEST_F(OwnLabelTest, TheLabelsWeekFilesOneFinanceMarkerAndLogsItsMoney) {
  OwnLabel& label = found();
  // An artist with two releases already out can earn, so the marker carries income as well as
  // costs.
  label.artists.push_back(artist("KLANGFORM", 2));
  const double money = p->money;
  const auto notes = tick_week(label, *p, 11);
  int markers = 0;
  double income = 0;
  for (const auto& n : notes)
    if (n.label_finance) {
      ++markers;
      income = n.label_income;
      // The week's costs for a label with one artist.
      EXPECT_DOUBLE_EQ(n.label_costs, 125);
    }
  EXPECT_EQ(markers, 1);
  // The balance moves by income minus costs, the two figures the marker reports.
  EXPECT_NEAR(p->money, money - 125 + income, 1e-9);
  double logged = 0;
  for (const auto& e : p->rt.week_transactions) logged += e.amount;
  // The logged transactions must add up to the change in money, or the finance page would not
  // match the balance.
  EXPECT_NEAR(logged, p->money - money, 1e-9);

  label.active = false;
  // An inactive label has no week: no notes, and so no finance marker.
  EXPECT_TRUE(tick_week(label, *p, 12).empty());

  // The hook turns the marker into the week's figures, never into a note.
  label.active = true;
  // The hook gets the result through the context, so its figures can be read here straight after
  // the call.
  WeekResult r;
  WeekContext c(gs, *p, r);
  own_label_hook(c);
  EXPECT_DOUBLE_EQ(r.finance.label_costs.value_or(0), 125);
  for (const auto& e : r.events) EXPECT_FALSE(e.label_finance);
}

TEST_F(OwnLabelTest, SigningPaysWhatTheSlidersShow) {
  OwnLabel& label = found();
  DemoTape d = make_demo_tape(DEMO_ARTISTS()[3], label.genre, 10);
  // A fixed offer, so the cases stand against known numbers. The first two differ from it and are
  // signed all the same.
  d.advance_offer = 4000;
  d.royalty_ask = 0.4;
  struct Case {
    int64_t advance;
    int cut;
    std::string key;  // "" when signed
  } cases[] = {{500, 30, ""},
               {25000, 70, ""},
               {4000, 55, ""},
               {400, 50, "own_label_bad_terms"},
               {750, 50, "own_label_bad_terms"},
               {25500, 50, "own_label_bad_terms"},
               {4000, 29, "own_label_bad_terms"},
               {4000, 71, "own_label_bad_terms"}};
  for (const auto& k : cases) {
    SCOPED_TRACE(std::to_string(k.advance) + "/" + std::to_string(k.cut));
    // Signing changes the tape's status, so each case gets a pending copy of its own.
    label.demo_tapes = {d};
    const double money = p->money;
    ActionResult r = sign_label_artist(gs, *p, 0, k.advance, k.cut);
    EXPECT_EQ(r.key, k.key.empty() ? "own_label_artist_signed" : k.key);
    if (!k.key.empty()) {
      EXPECT_DOUBLE_EQ(p->money, money);
      EXPECT_EQ(label.demo_tapes[0].status, "pending");
      // A refusal must cost nothing and leave the tape open for another offer.
      continue;
    }
    EXPECT_DOUBLE_EQ(money - p->money, static_cast<double>(k.advance));
    // The agreed advance is paid, not the 4000 of the tape.
    EXPECT_EQ(label.artists.back().advance_paid, k.advance);
    // The slider works in percent while the artist stores a share: 55 becomes 0.55.
    EXPECT_DOUBLE_EQ(label.artists.back().label_cut, k.cut / 100.0);
    EXPECT_EQ(label.demo_tapes[0].status, "signed");
    // A signed tape is no longer on offer, so the same click cannot pay twice.
    EXPECT_EQ(can_sign_label_artist(gs, *p, 0, k.advance, k.cut).key, "own_label_no_demo");
  }
  label.demo_tapes = {d};
  // The terms are valid and the player is one euro short, so money is the reason given. Rejecting
  // costs nothing and still works.
  p->money = 499;
  EXPECT_EQ(can_sign_label_artist(gs, *p, 0, 500, 50).key, "own_label_no_money");
  EXPECT_EQ(label.demo_tapes[0].status, "pending");
  ASSERT_TRUE(reject_label_demo(gs, *p, 0).ok);
  EXPECT_EQ(label.demo_tapes[0].status, "rejected");
}

TEST_F(OwnLabelTest, PressingAndCampaignActionsPayOnceAndCountReputationOnce) {
  OwnLabel& label = found();
  add_track("DRAUSSEN", true);
  add_track("NEU", false);
  // Vinyl is pressed from released tracks, so the unreleased one is not found.
  EXPECT_EQ(can_press_label_vinyl(gs, *p, "ep", "NEU").key, "own_label_no_track");
  EXPECT_EQ(can_press_label_vinyl(gs, *p, "box", "DRAUSSEN").key, "own_label_no_tier");
  const double money = p->money;
  const double rep = label.reputation;
  const double player_rep = p->reputation;
  ASSERT_TRUE(press_label_vinyl(gs, *p, "ep", "DRAUSSEN").ok);
  EXPECT_DOUBLE_EQ(p->money, money - 4000);
  EXPECT_DOUBLE_EQ(label.reputation, rep + 7.5);
  // The pressing raises the label's reputation by 7.5 and leaves the player's own alone.
  EXPECT_DOUBLE_EQ(p->reputation, player_rep);

  ASSERT_TRUE(start_label_campaign(gs, *p, "social_ads").ok);
  // Both purchases together: 4000 for the pressing and 1000 for the campaign.
  EXPECT_DOUBLE_EQ(p->money, money - 5000);
  // Logged where the finance preview and the finance page look for them.
  ASSERT_EQ(p->rt.week_transactions.size(), 2u);
  EXPECT_EQ(p->rt.week_transactions[0].category, mv::TxCategory::Vinyl);
  EXPECT_EQ(p->rt.week_transactions[1].category, mv::TxCategory::Marketing);
  EXPECT_EQ(can_start_label_campaign(gs, *p, "social_ads").key, "own_label_campaign_running");
  // Too little money, tried with a campaign that is not running yet, since the running one would
  // be refused for another reason.
  p->money = 10;
  EXPECT_EQ(can_start_label_campaign(gs, *p, "playlist_pitch").key, "own_label_no_money");

  // Without a label this reason wins, although track and tier are valid.
  p->own_label.reset();
  EXPECT_EQ(can_press_label_vinyl(gs, *p, "ep", "DRAUSSEN").key, "own_label_none");
}

TEST_F(OwnLabelTest, ReleasingUnderTheLabelMarksTheTrackAndCountsIt) {
  gs.chart_system = std::make_unique<ChartSystem>();
  OwnLabel& label = found();
  Track& tr = add_track("NEU", false);
  const double rep = label.reputation;
  ActionResult r = release_on_own_label(gs, *p, "NEU");
  ASSERT_TRUE(r.ok) << r.key;
  EXPECT_TRUE(tr.released);
  // The track stores the label's name and a flag of its own, so an own release can be told apart
  // without comparing names.
  EXPECT_EQ(tr.label, "NACHTWERK");
  EXPECT_TRUE(tr.label_own);
  EXPECT_EQ(label.own_releases, 1);
  EXPECT_EQ(label.total_releases, 1);
  EXPECT_DOUBLE_EQ(label.reputation, rep + 3);
  // A second release is refused, which also keeps the two counters and the 3 points of reputation
  // from being added again.
  EXPECT_EQ(can_release_on_own_label(gs, *p, "NEU").key, "prod_already_released");
}

TEST_F(OwnLabelTest, ALabelMidCampaignLoadsBackAndPlaysOnAlike) {
  SimOptions opt;
  opt.rivals = 1;
  auto game = new_sim_game(opt);
  Player& h = *game->players[0];
  h.money = 50000;
  h.own_label = make_own_label("NACHTWERK", "Dark Techno", h, game->current_week);
  OwnLabel& label = *h.own_label;
  // His next release lies three weeks ahead, so it falls into the weeks played after loading and
  // must come out in both games alike.
  label.artists.push_back(artist("KLANGFORM", 2, game->current_week + 3));
  label.demo_tapes.push_back(make_demo_tape(DEMO_ARTISTS()[0], label.genre, game->current_week));
  press_vinyl(label, "single", "NACHT", game->current_week);
  start_campaign(label, "playlist_pitch", game->current_week);
  h.tracks.push_back(std::make_unique<Track>("NACHT", "Techno", 0.7, h.name, 1));
  h.tracks.back()->released = true;
  h.tracks.back()->release_week = 1;
  play_sim_weeks(*game, 1, opt);
  // One of the pitch's three weeks has been played. Checking the factor here makes sure the save
  // really is taken in mid-campaign.
  ASSERT_DOUBLE_EQ(own_label_stream_mult(*h.own_label), 1.3);

  LoadedGame back = load_game(save_game(*game, nullptr, "Label"));
  ASSERT_TRUE(back.state);
  const Player& b = *back.state->players[0];
  ASSERT_TRUE(b.own_label);
  EXPECT_EQ(Json(*b.own_label), Json(*h.own_label));
  EXPECT_DOUBLE_EQ(own_label_stream_mult(*b.own_label), 1.3);

  // The same draws give the same weeks in the saved and the loaded game.
  *game->market = *back.state->market;
  for (const auto& pl : game->players) {
    pl->rt = back.state->find_player(pl->name)->rt;
    if (!pl->is_human) game->ai_controllers[pl->name] = std::make_unique<AIPlayer>(*pl, *pl->ai_profile);
  }
  rng().seed(77);
  play_sim_weeks(*game, 4, opt);
  // The generator is shared, so it is seeded again; otherwise the second run would go on from
  // where the first one stopped.
  rng().seed(77);
  play_sim_weeks(*back.state, 4, opt);
  EXPECT_EQ(Json(*back.state->players[0]->own_label), Json(*game->players[0]->own_label));
  // The money is compared too, since label income and costs pass through it and a drift would show
  // there.
  EXPECT_DOUBLE_EQ(back.state->players[0]->money, game->players[0]->money);
}
