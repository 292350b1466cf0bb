// What the market, profile and press pages read from the core: the market's order and
// figures, the fan segments, the standing with the venues over the last gigs, the
// career's press articles and the news feed in the current language.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "base/format.h"
#include "base/lang.h"
#include "base/rng.h"
#include "base/text.h"
#include "data/gig_records.h"
#include "data/player.h"
#include "systems/career/press_view.h"
#include "systems/career/profile_view.h"
#include "systems/economy/market_view.h"
#include "systems/game_state.h"
#include "systems/music/market.h"
#include "systems/save/save_files.h"
#include "test_support.h"

using namespace mv;

namespace {

class MarketViewTest : public mvtest::CoreTest {};

TEST_F(MarketViewTest, GenresByFallingPopularityWithTiesAlphabetical) {
  GameState gs;
  gs.market = std::make_unique<MarketSystem>();
  MarketSystem& m = *gs.market;
  m.genre_popularity = {{"Techno", 0.6}, {"Ambient", 0.6}, {"House", 0.756}, {"Gabber", 0.1}, {"Dub Techno", 0.6}};
  m.price_index = 1.0;
  m.city_saturation["berlin"] = 0.5;

  const MarketView v = market_view(gs);
  ASSERT_TRUE(v.has_market);
  std::vector<std::string> order;
  for (const MarketGenreRow& r : v.genres) order.push_back(r.genre);
  EXPECT_EQ(order, (std::vector<std::string>{"House", "Ambient", "Dub Techno", "Techno", "Gabber"}));
  // The trend is the most popular genre; its share is rounded, its bar cut.
  EXPECT_EQ(v.trend_genre, "House");
  EXPECT_EQ(v.trend_percent, "76%");
  EXPECT_TRUE(v.genres[0].trend);
  EXPECT_FALSE(v.genres[1].trend);
  EXPECT_EQ(v.genres[0].bar, 75);
  EXPECT_EQ(v.genres[0].percent_text, "76%");
  EXPECT_EQ(v.genres[4].bar, 10);
  // Half the home market taken: price index times (1 - 0.4 x 0.5).
  EXPECT_EQ(v.fee_factor, "0,80");
  load_language("en");
  EXPECT_EQ(market_view(gs).fee_factor, "0.80");
  load_language("de");
}

TEST_F(MarketViewTest, WithoutAMarketNothingIsShown) {
  GameState gs;
  const MarketView v = market_view(gs);
  EXPECT_FALSE(v.has_market);
  EXPECT_TRUE(v.genres.empty());
  EXPECT_TRUE(v.trend_genre.empty());
}

// ---------------------------------------------------------------- profile

class ProfileViewTest : public mvtest::OnePlayerTest {
 protected:
  void gig(const std::string& venue_name, const std::string& result, const std::string& venue_id = "") {
    GigHistoryEntry e;
    e.venue_name = venue_name;
    e.venue_id = venue_id;
    e.result = result;
    p->gig_history.push_back(e);
  }
};

TEST_F(ProfileViewTest, VenueStandingByRatings) {
  struct Case {
    std::vector<std::string> results;
    int standing;
    int stars;
    std::string stars_text, value;
    Tone tone;
  };
  const std::vector<Case> cases = {
      {{"GREAT", "GREAT", "GREAT"}, 9, 2, "★★☆☆☆", "+9", Tone::Yellow},
      {{"BAD"}, -5, 0, "☆☆☆☆☆", "-5", Tone::Red},
      {{"NO_SHOW"}, -5, 0, "☆☆☆☆☆", "-5", Tone::Red},
      {{"OK", ""}, 2, 1, "★☆☆☆☆", "+2", Tone::Yellow},
      {{"GREAT", "GREAT", "BAD", "OK"}, 2, 1, "★☆☆☆☆", "+2", Tone::Yellow},
      {{"BAD", "GREAT", "GREAT", "GREAT", "GREAT", "GREAT"}, 10, 3, "★★★☆☆", "+10", Tone::Yellow},
      {std::vector<std::string>(5, "GREAT"), 15, 4, "★★★★☆", "+15", Tone::Yellow},
      {{"GREAT", "GREAT", "GREAT", "GREAT", "GREAT", "OK"}, 16, 4, "★★★★☆", "+16", Tone::Green},
      {{"OK", "OK", "OK", "OK", "BAD"}, -1, 0, "☆☆☆☆☆", "-1", Tone::Red},
      {{"GREAT", "OK", "OK", "BAD"}, 0, 1, "★☆☆☆☆", "+0", Tone::Yellow},
      {std::vector<std::string>(10, "GREAT"), 30, 5, "★★★★★", "+30", Tone::Green},
  };
  for (const Case& c : cases) {
    p->gig_history.clear();
    for (const std::string& r : c.results) gig("Tresorraum", r);
    const std::vector<VenueStanding> rows = venue_standings(*p);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].standing, c.standing) << c.value;
    EXPECT_EQ(rows[0].stars, c.stars) << c.value;
    EXPECT_EQ(rows[0].stars_text, c.stars_text) << c.value;
    EXPECT_EQ(rows[0].value_text, c.value);
    EXPECT_EQ(rows[0].tone, c.tone) << c.value;
  }
  EXPECT_EQ(venue_stars(-6), 0);
  EXPECT_EQ(venue_stars(-5), 0);
  EXPECT_EQ(venue_stars(-4), 0);
}

TEST_F(ProfileViewTest, OnlyTheNewestTwentyGigsCountAndEightVenuesShow) {
  EXPECT_TRUE(venue_standings(*p).empty());
  for (int i = 0; i < 5; ++i) gig("Alter Schuppen", "BAD");
  for (int i = 0; i < 20; ++i) gig("Club " + std::to_string(i % 10), i < 10 ? "OK" : "GREAT");
  const std::vector<VenueStanding> rows = venue_standings(*p);
  ASSERT_EQ(rows.size(), 8u);
  for (const VenueStanding& s : rows) {
    EXPECT_NE(s.key, "Alter Schuppen");
    EXPECT_EQ(s.standing, 4);
  }
  // Equal standings keep the order the venues were first met in.
  EXPECT_EQ(rows.front().key, "Club 0");
  EXPECT_EQ(rows.back().key, "Club 7");
  EXPECT_EQ(venue_standings(*p, 20).size(), 10u);
}

TEST_F(ProfileViewTest, VenuesKeyedByNameThenIdNamesCutByCharacters) {
  gig("", "GREAT", "bar_klein");                        // an id: the venue's own name shows
  gig("", "GREAT");                                     // neither name nor id
  gig("Club Bahnhof Ehrenfeld", "OK");                  // exactly 22 characters
  gig("Laut & Gefährlich – Der Keller am Ring", "OK");  // umlaut and dash inside the first 22
  gig("Kulturzentrum Süd-Östä Halle", "OK");            // a two-byte letter is the 22nd
  std::vector<VenueStanding> rows = venue_standings(*p);
  ASSERT_EQ(rows.size(), 5u);
  EXPECT_EQ(rows[0].key, "bar_klein");
  EXPECT_EQ(rows[0].name, "KIEZ-BAR");
  EXPECT_EQ(rows[1].name, "?");
  EXPECT_EQ(rows[2].name, "Club Bahnhof Ehrenfeld");
  EXPECT_EQ(rows[3].name, "Laut & Gefährlich – De");
  EXPECT_EQ(rows[4].name, "Kulturzentrum Süd-Östä");
  for (const VenueStanding& s : rows) EXPECT_LE(utf8_length(s.name), VENUE_NAME_CHARS) << s.name;
  EXPECT_EQ(utf8_length(rows[4].name), 22u);
}

// A gig filed under its venue's name in one language shows the venue in the language on
// show once the venue table knows its id; a club the table does not know keeps its name.
TEST_F(ProfileViewTest, VenuesTheTableKnowsReadInTheLanguageOnShow) {
  gig("WOHNZIMMER-PARTY", "GREAT", "living_room");
  gig("Reaktor", "OK", "tresor");
  for (const char* lang : {"en", "de"}) {
    load_language(lang);
    const std::vector<VenueStanding> rows = venue_standings(*p);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].name, t("venue_wohnzimmer")) << lang;
    EXPECT_EQ(rows[1].name, "Reaktor") << lang;
  }
}

TEST_F(ProfileViewTest, CardAndFanSegments) {
  p->name = "ANNA";
  p->reputation = 42.5;
  p->gigs_played = 1234;
  p->total_earned = 1500;
  gs.current_week = 60;
  p->set_fans_hardcore(1);
  p->set_fans_regular(1);
  p->set_fans_casual(1);
  ProfileView v = profile_view(gs, *p);
  EXPECT_EQ(v.name, "ANNA");
  ASSERT_EQ(v.lines.size(), 6u);
  EXPECT_EQ(t(v.lines[1].key, v.lines[1].values), t("profil_rep", {{"rep", "42"}}));
  EXPECT_EQ(t(v.lines[2].key, v.lines[2].values), t("profil_gigs", {{"gigs", "1.234"}}));
  EXPECT_EQ(t(v.lines[5].key, v.lines[5].values), t("profil_year_week", {{"year", 2}, {"week", 8}}));
  ASSERT_EQ(v.segments.size(), 3u);
  EXPECT_EQ(v.segments[0].tone, Tone::Red);
  EXPECT_EQ(v.segments[1].tone, Tone::Yellow);
  EXPECT_EQ(v.segments[2].tone, Tone::Cyan);
  for (const FanSegmentRow& s : v.segments) {
    EXPECT_EQ(s.share_text, "33%");
    EXPECT_EQ(s.bar, 33);
  }
  // The segments split the fans the card shows: their total is the fans.
  EXPECT_EQ(v.segments_total, fmt_fans(p->total_fans()));

  // Shares round to the nearest percent, bars cut; empty segments still divide by 1.
  p->set_fans_hardcore(2);
  p->set_fans_regular(1);
  p->set_fans_casual(0);
  v = profile_view(gs, *p);
  EXPECT_EQ(v.segments[0].share_text, "67%");
  EXPECT_EQ(v.segments[0].bar, 66);
  p->set_fans_hardcore(0);
  p->set_fans_regular(0);
  v = profile_view(gs, *p);
  EXPECT_EQ(v.segments_total, fmt_fans(p->total_fans()));
  EXPECT_EQ(v.segments[0].share_text, "0%");
}

// ---------------------------------------------------------------- press

class PressViewTest : public mvtest::OnePlayerTest {
 protected:
  void SetUp() override {
    OnePlayerTest::SetUp();
    gs.current_week = 37;
    p->fans_local = 0;
    p->fans_social = 0;
    p->fans_streaming = 0;
    p->stage = 0;
    p->gigs_played = 0;
  }
  void release(const std::string& title, double quality, bool released = true) {
    p->tracks.push_back(std::make_unique<Track>(title, "Techno", quality, p->name, gs.current_week));
    p->tracks.back()->released = released;
  }
  std::vector<std::string> sources() {
    std::vector<std::string> out;
    for (const ProfilePressArticle& a : profile_press_articles(gs, *p)) out.push_back(a.source);
    return out;
  }
};

TEST_F(PressViewTest, ArticlesFollowTheCareerAndStopAtThree) {
  EXPECT_TRUE(profile_press_articles(gs, *p).empty());

  // 600 fans at stage 3 with 12 gigs and a release: local, gigs, release; no room for
  // the international article.
  p->fans_local = 12345;
  p->stage = 3;
  p->gigs_played = 12;
  p->reputation = 57.5;
  release("Erster Track", 0.4);
  release("Nachtbus", 0.755);
  release("Noch im Studio", 0.9, false);
  std::vector<ProfilePressArticle> a = profile_press_articles(gs, *p);
  ASSERT_EQ(a.size(), 3u);
  EXPECT_EQ(a[0].headline, t("press_art_local_headline", {{"name", "ANNA"}}));
  EXPECT_EQ(a[0].text, t("press_art_local_text", {{"name", "ANNA"}, {"fans", "12,345"}}));
  EXPECT_EQ(a[1].text, t("press_art_gigs_text", {{"name", "ANNA"}, {"gigs", 12}, {"rep", "58"}}));
  EXPECT_EQ(a[2].headline, t("press_art_release_headline", {{"title", "Nachtbus"}, {"name", "ANNA"}}));
  // The press reads a track's quality as the track lists show it: its whole percent.
  EXPECT_EQ(a[2].text, t("press_art_release_text", {{"name", "ANNA"}, {"quality", "75%"}}));
  for (const ProfilePressArticle& art : a) {
    EXPECT_EQ(art.week, 37);
    EXPECT_EQ(std::count(PROFILE_PRESS_SOURCES().begin(), PROFILE_PRESS_SOURCES().end(), art.source), 1);
  }

  // Without the gigs the international article finds its place.
  p->gigs_played = 9;
  a = profile_press_articles(gs, *p);
  ASSERT_EQ(a.size(), 3u);
  EXPECT_EQ(a[2].headline, t("press_art_intl_headline", {{"name", "ANNA"}}));
  EXPECT_EQ(a[2].text, t("press_art_intl_text", {{"fans", "12,345"}, {"rep", "58"}, {"name", "ANNA"}}));

  // 499 fans or stage 0: no local article.
  p->fans_local = 499;
  p->stage = 1;
  a = profile_press_articles(gs, *p);
  ASSERT_EQ(a.size(), 1u);
  EXPECT_EQ(a[0].headline, t("press_art_release_headline", {{"title", "Nachtbus"}, {"name", "ANNA"}}));
}

TEST_F(PressViewTest, SameFansAndWeekGiveTheSameSourcesWithoutTouchingTheGameGenerator) {
  p->stage = 3;
  p->gigs_played = 12;
  release("Nachtbus", 0.7);
  std::set<std::vector<std::string>> seen;
  for (int64_t fans = 600; fans < 640; ++fans) {
    p->fans_local = fans;
    rng().seed(99);
    const std::vector<std::string> first = sources();
    const int64_t next_draw = rng().randint(0, 1000000);
    rng().seed(99);
    EXPECT_EQ(rng().randint(0, 1000000), next_draw) << "the game's generator was drawn from";
    EXPECT_EQ(sources(), first) << fans;
    seen.insert(first);
  }
  // Another fan count reads as another week in the press.
  EXPECT_GT(seen.size(), 1u);
  p->fans_local = 600;
  const std::vector<std::string> week37 = sources();
  std::set<std::vector<std::string>> weeks{week37};
  for (gs.current_week = 38; gs.current_week < 48; ++gs.current_week) weeks.insert(sources());
  EXPECT_GT(weeks.size(), 1u);
}

TEST_F(PressViewTest, NewsNewestFirstInTheCurrentLanguage) {
  for (int w = 1; w <= 45; ++w) {
    gs.current_week = w;
    gs.add_news("plain " + std::to_string(w));
  }
  gs.current_week = 46;
  gs.add_news("stolen", p, "bad", "news_ai_faster", Json{{"venue", "Tresor"}, {"ai", "NOVA"}});
  gs.add_news("gone", nullptr, "good", "key_that_does_not_exist", Json::object());
  NewsEntry plain;
  plain.text = "without a week";
  gs.news_feed.push_back(plain);

  const std::vector<PressNewsLine> lines = press_news_lines(gs);
  ASSERT_EQ(lines.size(), PRESS_NEWS_SHOWN);
  EXPECT_EQ(lines[0].text, "without a week");
  EXPECT_EQ(lines[0].week, "");
  EXPECT_EQ(lines[0].tone, Tone::Gray3);
  EXPECT_EQ(lines[1].text, "gone");  // a key this version does not know keeps its text
  EXPECT_EQ(lines[1].tone, Tone::Green);
  EXPECT_EQ(lines[2].text, "W046 ANNA " + t("news_ai_faster", {{"venue", "Tresor"}, {"ai", "NOVA"}}));
  EXPECT_EQ(lines[2].tone, Tone::Red);
  EXPECT_EQ(lines[2].week, "W46");
  EXPECT_EQ(lines[3].text, "plain 45");
  EXPECT_EQ(lines.back().text, "plain 9");

  // The player's line follows the language it is read in.
  load_language("en");
  EXPECT_EQ(press_news_lines(gs)[2].text, "W046 ANNA " + t("news_ai_faster", {{"venue", "Tresor"}, {"ai", "NOVA"}}));
  load_language("de");
  NewsEntry no_str;
  no_str.week = 7;
  no_str.player = "NOVA";
  no_str.text_key = "news_ai_faster";
  no_str.text_params = Json{{"venue", "X"}, {"ai", "NOVA"}};
  EXPECT_EQ(press_news_line(no_str).text, "W7 NOVA " + t("news_ai_faster", {{"venue", "X"}, {"ai", "NOVA"}}));

  // A text that already opens with the player's name does not get it twice.
  NewsEntry rise;
  rise.week = 520;
  rise.player = "NOVA";
  rise.text_key = "news_stage_up_feed";
  rise.text_params = Json{{"name", "NOVA"}, {"stage", "NATIONAL ACT"}};
  EXPECT_EQ(press_news_line(rise).text, "W520 NOVA steigt auf: NATIONAL ACT!");
}

// A news feed saved with plain texts among its entries keeps them: each reads as a
// neutral line without a week, in its place among the others.
TEST_F(PressViewTest, APlainTextNewsEntryOfASaveShowsAsANeutralLine) {
  const Json doc = {{"current_week", 5},
                    {"news_feed", Json::array({Json{{"week", 3}, {"text", "first"}, {"type", "good"}}, "Plain words", 7,
                                               Json{{"week", 4}, {"text", "last"}, {"type", "bad"}}})},
                    {"players", Json::array({{{"name", "ANNA"}, {"color", "#FA4C29"}, {"is_human", true}}})}};
  LoadedGame g = load_game_document(doc);
  ASSERT_TRUE(g.state);
  const std::vector<PressNewsLine> lines = press_news_lines(*g.state);
  ASSERT_EQ(lines.size(), 3u);  // what is neither a map nor a text is left out
  EXPECT_EQ(lines[0].text, "last");
  EXPECT_EQ(lines[1].text, "Plain words");
  EXPECT_EQ(lines[1].week, "");
  EXPECT_EQ(lines[1].tone, Tone::Gray3);
  EXPECT_EQ(lines[2].text, "first");
}

}  // namespace
