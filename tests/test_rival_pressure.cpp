// Rival pressure on the human (aggression, stolen offers, spoiled demos, delayed
// residency answers, fan drain) and the weekly press articles.
#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "base/lang.h"
#include "base/rng.h"
#include "data/label_records.h"
#include "data/player.h"
#include "systems/career/rival_pressure.h"
#include "systems/common/week_records.h"
#include "systems/game_state.h"
#include "systems/gigs/sets.h"
#include "systems/week/weekly_step.h"
#include "test_support.h"

namespace {

using mv::Json;

// A human and a grinder rival meet in week 12, and most tests call the rival's pressure step
// directly with many seeds. That step changes the human's offers, demos, applications and city
// reputation, adds to the news feed and returns the toasts. What a test measures therefore has to
// be put back before the next seed.
class PressureTest : public mvtest::CoreTest {
 protected:
  mv::GameState gs;
  mv::Player* human = nullptr;
  mv::Player* rival = nullptr;

  // The two raw pointers are shortcuts to players owned by gs and are valid as long as those
  // players stay in the list. The base class is set up first.
  void SetUp() override {
    CoreTest::SetUp();
    gs.players.push_back(std::make_unique<mv::Player>("HUMAN", "#FA4C29", true));
    gs.players.push_back(std::make_unique<mv::Player>("RIVAL", "#FA4C29", false, std::string("grinder")));
    human = gs.players[0].get();
    rival = gs.players[1].get();
    gs.current_week = 12;
    gs.phase = "playing";
  }
  // The id doubles as venue id and as part of the venue name, so a message can be traced to its
  // offer. All offers are in Hamburg, where the loss of reputation is then looked for.
  static mv::BookingOffer offer(const std::string& id, int64_t fee, bool accepted = false) {
    mv::BookingOffer o;
    o.id = id;
    o.venue_id = id;
    o.venue_name = "Venue " + id;
    o.city_id = "hamburg";
    o.fee = fee;
    o.accepted = accepted;
    return o;
  }
  // Repeats and order are dropped, so this tells whether a kind of news appeared, not how often.
  std::set<std::string> news_keys() const {
    std::set<std::string> keys;
    for (const auto& n : gs.news_feed) keys.insert(n.text_key);
    return keys;
  }
};

// Equal fans give the base of 0.12, a lead of 2,000 gives 0.16, and leads of 10,000 and 900,000
// both give 0.20, so the rise is capped. A human who trails gets the base value and nothing lower.
TEST_F(PressureTest, AggressionGrowsWithTheHumansLead) {
  struct Case {
    int64_t human_fans, rival_fans;
    double aggression;
  };
  const Case cases[] = {{10'050, 50, 0.20}, {2'050, 50, 0.16}, {50, 50, 0.12}, {50, 9'000, 0.12}, {900'000, 0, 0.20}};
  for (const Case& c : cases) {
    human->fans_local = c.human_fans;
    rival->fans_local = c.rival_fans;
    EXPECT_NEAR(mv::rival_aggression(*human, *rival), c.aggression, 1e-9) << c.human_fans << " vs " << c.rival_fans;
  }
}

// Thousands are cut and not rounded, so 1,999 becomes 1K, while millions keep one decimal. Below
// 1,000 the number is printed as it is.
TEST_F(PressureTest, CompactNumbers) {
  const std::pair<int64_t, const char*> cases[] = {{999, "999"},        {1'000, "1K"},       {1'999, "1K"},
                                                   {1'500'000, "1.5M"}, {2'500'000, "2.5M"}, {0, "0"}};
  for (const auto& [n, text] : cases) EXPECT_EQ(mv::compact_number(n), text) << n;
}

// The offer at 900 is already accepted, which shows that a booked gig can be taken as well. The
// remaining offers come back with the highest fee first, 500, 300, 100, although they were put in
// as 100, 300, 500. A theft also costs two points of reputation in the offer's city, from 50 to
// 48.
TEST_F(PressureTest, StolenOfferIsAlwaysTheBestPaidOne) {
  int stolen = 0;
  for (uint64_t seed = 1; seed <= 400; ++seed) {
    mv::rng().seed(seed);
    human->booking_offers = {offer("a", 100), offer("b", 900, true), offer("c", 300), offer("d", 500)};
    human->city_rep = mv::CityReputation{};
    human->city_rep->add("hamburg", 50);
    gs.news_feed.clear();
    const auto toasts = mv::_ai_compete(gs, *rival);
    if (human->booking_offers.size() == 4) {
      EXPECT_TRUE(toasts.empty());
      continue;
    }
    ++stolen;
    std::vector<int64_t> fees;
    for (const auto& o : human->booking_offers) fees.push_back(o.fee);
    EXPECT_EQ(fees, (std::vector<int64_t>{500, 300, 100}));
    EXPECT_EQ(human->city_rep->get("hamburg"), 48);
    ASSERT_EQ(toasts.size(), 1u);
    EXPECT_EQ(toasts[0].icon, "🎤");
    EXPECT_EQ(toasts[0].color, "bad");
    const auto keys = news_keys();
    EXPECT_TRUE(keys.count("news_ai_stolen") || keys.count("news_ai_faster"));
  }
  // About 0.12 x 0.18 of the weeks.
  EXPECT_GT(stolen, 0);
  // 400 x 0.12 x 0.18 is about 9 thefts, so 40 leaves wide room for chance and still catches a
  // rate several times too high.
  EXPECT_LT(stolen, 40);
}

TEST_F(PressureTest, ABookedGigARivalTakesIsReportedInThePlayersWeekSummaryWithItsSet) {
  // Through the whole weekly step: the rival's week runs after the human's, and the
  // human's result still carries the note.
  int taken = 0;
  for (uint64_t seed = 1; seed <= 400 && taken < 3; ++seed) {
    mv::rng().seed(seed);
    // Week, offer and set are renewed for each seed, so the gig in week 14 lies two weeks ahead at
    // the start of every step.
    gs.current_week = 12;
    human->booking_offers = {offer("b", 900, true)};
    human->booking_offers[0].week = 14;
    // Even seeds prepare a set for the booking and odd ones do not, so the same loop can meet both
    // wordings of the note. The offer's week is set before its booking key is made, so that the
    // set is filed under the offer as it stands during the step.
    const bool with_set = seed % 2 == 0;
    human->booking_sets.reset();
    mv::LibraryEntry rec;
    rec.title = "Record";
    if (with_set) mv::save_set_for_booking(*human, mv::booking_key(human->booking_offers[0]), {rec});
    human->fans_local = 900'000;  // the lead makes the rival as pushy as it gets
    mv::WeekResults results = mv::process_week_end(gs, {});
    const mv::WeekResult* theirs = results.find("RIVAL");
    ASSERT_NE(theirs, nullptr);
    // The rival's events are optional and have to be tested before they are searched. The
    // microphone icon tells a stolen gig from other toasts.
    const bool stolen = theirs->rival_events && std::any_of(theirs->rival_events->begin(), theirs->rival_events->end(),
                                                            [](const mv::RivalToast& t) { return t.icon == "🎤"; });
    if (!stolen) continue;
    ++taken;
    const mv::WeekResult* mine = results.find("HUMAN");
    ASSERT_NE(mine, nullptr);
    const std::string note = mv::t(with_set ? "wsum_gig_stolen_set" : "wsum_gig_stolen",
                                   {{"ai", "RIVAL"}, {"venue", "Venue b"}, {"week", 14}});
    // The theft is recorded in the rival's result, but the note has to be in the human's, and
    // exactly once.
    EXPECT_EQ(mvtest::count_notes(mine->events, note), 1) << "seed " << seed;
  }
  EXPECT_GT(taken, 0);
}

// Both effects are rare, so seeds run until each has been seen, not necessarily with the same
// seed. The pending demo and the application are renewed every time, because a demo once rejected
// or a date once moved would be taken for a new hit.
TEST_F(PressureTest, SpoiledDemoAndDelayedApplication) {
  human->label_demos = mvtest::records_from<mv::LabelDemo>(
      Json::array({Json{{"label_id", "indie_mid"}, {"label_name", "X"}, {"status", "pending"}},
                   Json{{"label_id", "?"}, {"status", "offer"}}}));
  rival->reputation = 90;
  human->reputation = 10;
  bool spoiled = false, delayed = false;
  for (uint64_t seed = 1; seed <= 3000 && !(spoiled && delayed); ++seed) {
    mv::rng().seed(seed);
    human->resident_applications =
        Json::array(
            {Json{{"club_id", "ohm"}, {"club_name", "OHM Berlin"}, {"status", "pending"}, {"response_week", 14}}})
            .get<std::vector<mv::ResidentApplication>>();
    human->label_demos[0].status = "pending";
    gs.news_feed.clear();
    const auto toasts = mv::_ai_compete(gs, *rival);
    // The demo is turned into JSON to check the key under which the reason is stored, and that no
    // second, similar key is written beside it.
    const Json& demo = Json(human->label_demos[0]);
    if (demo["status"] == "rejected") {
      spoiled = true;
      EXPECT_EQ(demo["rejection_reason"], mv::t("rival_label_stolen_reason"));
      EXPECT_FALSE(demo.contains("reject_reason"));
      EXPECT_TRUE(news_keys().count("news_rival_label_stolen"));
      EXPECT_TRUE(std::any_of(toasts.begin(), toasts.end(), [](const auto& t) { return t.icon == "📜"; }));
      // The roster's name wins over the demo's own.
      for (const auto& n : gs.news_feed)
        if (n.text_key == "news_rival_label_stolen") {
          EXPECT_EQ(n.text_params["label"], "DUNKELHEIT MUSIK");
        }
    }
    // An answer due in week 14 moves by two to four weeks, to 16 to 18. A missing week reads as 0,
    // which counts as changed and then fails the lower bound.
    const int64_t due = human->resident_applications[0].response_week.value_or(0);
    if (due != 14) {
      delayed = true;
      EXPECT_GE(due, 16);
      EXPECT_LE(due, 18);
      EXPECT_TRUE(std::any_of(toasts.begin(), toasts.end(), [](const auto& t) { return t.icon == "📍"; }));
    }
    EXPECT_EQ(Json(human->label_demos[1])["status"], "offer");  // only pending demos are spoiled
  }
  EXPECT_TRUE(spoiled);
  EXPECT_TRUE(delayed);
}

// The limit is strict: with 100,000 human fans, 150,000 rival fans are exactly one and a half
// times as many and do nothing, while one fan more makes the drain possible. City reputation is
// not restored between the seeds, so a single loss is enough to show at the end.
TEST_F(PressureTest, FanDrainNeedsMoreThanOneAndAHalfTimesTheFans) {
  struct Case {
    int64_t rival_fans;
    bool may_drain;
  };
  for (const Case c : {Case{150'000, false}, Case{150'001, true}}) {
    human->fans_local = 100'000;
    rival->fans_local = c.rival_fans;
    human->city_rep = mv::CityReputation{};
    human->city_rep->add("berlin", 50);
    bool drained = false;
    for (uint64_t seed = 1; seed <= 3000; ++seed) {
      mv::rng().seed(seed);
      gs.news_feed.clear();
      mv::_ai_compete(gs, *rival);
      drained = drained || news_keys().count("news_rival_fan_drain");
    }
    EXPECT_EQ(drained, c.may_drain) << c.rival_fans;
    EXPECT_EQ(human->city_rep->get("berlin") < 50, c.may_drain);
  }
}

// The human has no offers, demos or applications here, so no toast may appear, even though the fan
// gap allows a drain. The rival's unreleased track gives it something to do that does not touch
// the human, and it must be out by the end.
TEST_F(PressureTest, HumanWithNothingPendingSeesOnlyFanReleaseAndStandingsNews) {
  rival->fans_local = 500'000;
  rival->tracks.push_back(std::make_unique<mv::Track>("Loud", "Techno", 0.8, "RIVAL", 3));
  const std::set<std::string> allowed = {"news_rival_fan_drain", "news_ai_release", "news_ai_leads",
                                         "news_human_leads",     "news_release",    ""};
  for (uint64_t seed = 1; seed <= 2000; ++seed) {
    mv::rng().seed(seed);
    const auto toasts = mv::_ai_compete(gs, *rival);
    EXPECT_TRUE(toasts.empty());
  }
  for (const auto& key : news_keys()) EXPECT_TRUE(allowed.count(key)) << key;
  EXPECT_TRUE(rival->tracks.front()->released);
}

TEST_F(PressureTest, NoHumanNoPressure) {
  gs.players.erase(gs.players.begin());
  // Erasing the human destroys that player, so the human pointer must not be used from here on;
  // the rival is now the first in the list.
  rival = gs.players[0].get();
  for (uint64_t seed = 1; seed <= 200; ++seed) EXPECT_TRUE(mv::_ai_compete(gs, *rival).empty());
  EXPECT_TRUE(gs.news_feed.empty());
}

// The chance of an article is 0.08 without reputation and 0.18 at 100. Over 20,000 draws the share
// strays by about 0.003, so a tolerance of 0.01 is wide enough for chance and far smaller than the
// gap between the two cases.
TEST_F(PressureTest, PressArticlesComeMoreOftenWithReputation) {
  struct Case {
    double reputation, chance;
  };
  for (const Case c : {Case{100, 0.18}, Case{0, 0.08}}) {
    human->reputation = c.reputation;
    mv::rng().seed(5);
    const int n = 20000;
    int articles = 0;
    for (int i = 0; i < n; ++i) {
      const auto a = mv::_generate_press_article(gs, *human);
      if (!a) continue;
      ++articles;
      EXPECT_EQ(a->type, "good");
      EXPECT_EQ(a->week, 12);
    }
    EXPECT_NEAR(static_cast<double>(articles) / n, c.chance, 0.01) << c.reputation;
  }
}

TEST_F(PressureTest, TrackTemplateOnlyWithTracks) {
  human->reputation = 100;
  // Counts the articles that name the track over a fixed run of seeds. The players are read anew
  // on each call, so the two counts below differ by the added track and not by luck. An empty
  // result is ruled out before its text is searched.
  auto hits = [&] {
    int n = 0;
    for (uint64_t seed = 1; seed <= 3000; ++seed) {
      mv::rng().seed(seed);
      if (const auto a = mv::_generate_press_article(gs, *human); a && a->text.find("Zyklon 7") != std::string::npos)
        ++n;
    }
    return n;
  };
  human->name = "Zyklon";  // a name that is not the title
  EXPECT_EQ(hits(), 0);
  human->tracks.push_back(std::make_unique<mv::Track>("Zyklon 7", "Techno", 0.5, "Zyklon", 2));
  EXPECT_GT(hits(), 0);
}

}  // namespace
