// Charts: seeding from the catalog, entry thresholds, the key-trend bonus, rival
// and human entries, title matching, the weekly move with its removals and cut,
// promotions, gig boosts and the saved form.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "base/rng.h"
#include "base/text.h"
#include "data/player.h"
#include "systems/music/charts.h"
#include "systems/music/harmony.h"
#include "systems/music/market.h"
#include "test_support.h"

using namespace mv;

namespace {

// Each test builds its own ChartSystem, while the fixture supplies the players that the chart
// calls take: players[0] is the human, players[1] a rival. Tracks made with release() reach a
// chart through add_player_track or, once released, through tick_week, which walks the players
// itself. Scores and hype moves are drawn at random, so the tests check ranges worked out from the
// formula, or repeat a draw until the wanted case turns up.
class ChartsTest : public mvtest::CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    players.push_back(std::make_unique<Player>("Mara", "#FA4C29", true));
    players.push_back(std::make_unique<Player>("Rival", "#00DCC8", false));
  }
  Player& human() { return *players[0]; }
  // A released track of the human with the given hype.
  Track& release(const std::string& title, double hype, const std::string& genre = "Techno") {
    // The track lives on the heap and the human's list holds its pointer, so the returned
    // reference stays good when later releases grow that list. Being released, the track also
    // joins or feeds a chart at every tick_week; a test that doesn't want this clears the flag.
    auto t = std::make_unique<Track>(title, genre, 0.5, human().name, 1);
    t->released = true;
    t->release_week = 1;
    t->hype = hype;
    human().tracks.push_back(std::move(t));
    return *human().tracks.back();
  }
  std::vector<std::unique_ptr<Player>> players;
};

// Entries leave hype unset, so the chart has to draw it from the age of the year.
std::vector<LibraryEntry> make_catalog(int n) {
  std::vector<LibraryEntry> cat;
  for (int i = 0; i < n; ++i) {
    LibraryEntry e;
    e.title = "Catalog " + std::to_string(i);
    e.artist = "Artist " + std::to_string(i);
    e.year = "2023";
    e.style = "Techno";
    cat.push_back(e);
  }
  return cat;
}

// Builds a chart entry with a known rank, without going through a draw: one number sets both the
// score and the hype, the latter capped at 1.
ChartEntry entry(const std::string& title, double score, const std::string& owner = "library",
                 const std::string& key = "") {
  ChartEntry e;
  e.title = title;
  e.owner = owner;
  e.hype = std::min(1.0, score);
  e.chart_score = score;
  // A library entry with a year other than 0 is kept by the weekly move however faded it is;
  // others can be removed.
  e.release_year = owner == "library" ? 2020 : 0;
  e.camelot_key = key;
  return e;
}

}  // namespace

TEST_F(ChartsTest, SeedsTheFirstHundredCatalogTracksOnce) {
  ChartSystem c;
  c.build_from_library(make_catalog(250));
  ASSERT_EQ(c.entries.size(), 100u);
  for (size_t i = 0; i < 100; ++i) {
    const ChartEntry& e = c.entries[i];
    EXPECT_EQ(e.title, "Catalog " + std::to_string(i));
    EXPECT_EQ(e.owner, "library");
    EXPECT_EQ(e.owner_color, "#888888");
    EXPECT_EQ(e.release_year, 2023);
    EXPECT_EQ(e.week_released, 0);
    EXPECT_FALSE(e.is_player);
    EXPECT_GE(e.hype, 0.55);  // one year old: fresh hype
    EXPECT_LE(e.hype, 0.85);
    // The score is the hype times a draw from 0.85 to 1.05, rounded to four places: hype 0.6 gives
    // 0.51 to 0.63.
    EXPECT_GE(e.chart_score, round_half_even(e.hype * 0.85, 4) - 1e-9);
    EXPECT_LE(e.chart_score, round_half_even(e.hype * 1.05, 4) + 1e-9);
    EXPECT_TRUE(is_camelot_code(e.camelot_key)) << e.camelot_key;
  }
  EXPECT_TRUE(c.library_loaded);
  c.build_from_library(make_catalog(250));
  EXPECT_EQ(c.entries.size(), 100u);

  ChartSystem empty;
  empty.build_from_library(std::vector<LibraryEntry>{});
  EXPECT_TRUE(empty.library_loaded);  // an empty catalog still counts as loaded
  // It is the loaded flag that blocks a second seeding, not the number of entries: after an empty
  // catalog even five real tracks stay out.
  empty.build_from_library(make_catalog(5));
  EXPECT_TRUE(empty.entries.empty());
}

TEST_F(ChartsTest, SeedingReadsYearsHypesAndNamesOfEachTrack) {
  struct Case {
    std::string year;
    std::optional<double> hype;
    int year_lo, year_hi;
    double hype_lo, hype_hi;
  };
  // The bounds multiply out the factors. For 2019, 0.8 * 0.4 = 0.32 and 0.8 * 0.7 = 0.56; for
  // 2010, 0.5 * 0.15 = 0.075 at least and 0.5 * 0.35 * 2.5 = 0.4375 at most.
  const std::vector<Case> cases = {
      {"2022-05-01", 0.9, 2022, 2022, 0.9, 0.9},       // two years: kept as it is
      {"2019", 0.8, 2019, 2019, 0.32, 0.56},           // five years: 0.4-0.7 of it
      {"2010", 0.5, 2010, 2010, 0.075, 0.4375},        // old: 0.15-0.35, maybe 2.5 times
      {"2010", 0.04, 2010, 2010, 0.05, 0.5},           // too little hype of its own: by age
      {"abcd", std::nullopt, 2019, 2023, 0.15, 0.85},  // unreadable year: 1-5 years ago
      {"", std::nullopt, 2019, 2023, 0.15, 0.85},     {"0", std::nullopt, 0, 0, 0.05, 0.5},
      {"2030", 0.03, 2030, 2030, 0.55, 0.85},  // a future year counts as new
  };
  for (const auto& k : cases) {
    // Hype and unreadable years are drawn anew at each seeding, so the bounds are tried against
    // thirty draws.
    for (int run = 0; run < 30; ++run) {
      LibraryEntry e;
      e.title = "T";
      e.year = k.year;
      e.hype = k.hype;
      ChartSystem c;
      c.build_from_library({e});
      ASSERT_EQ(c.entries.size(), 1u);
      EXPECT_GE(c.entries[0].release_year, k.year_lo) << k.year;
      EXPECT_LE(c.entries[0].release_year, k.year_hi) << k.year;
      EXPECT_GE(c.entries[0].hype, k.hype_lo - 1e-9) << k.year;
      EXPECT_LE(c.entries[0].hype, k.hype_hi + 1e-9) << k.year;
    }
  }

  LibraryEntry blank;
  blank.genre = "Electronic";
  LibraryEntry long_one;
  long_one.title = std::string(45, 'x');
  // 46 characters but 47 bytes in UTF-8, so a cut that counted bytes would give a different text
  // than the one expected below.
  long_one.artist = "Ä" + std::string(45, 'y');
  long_one.style = "A Style Name Longer Than Twenty";
  LibraryEntry bare;
  bare.title = "Bare";
  ChartSystem c;
  c.build_from_library({blank, long_one, bare});
  // Missing names become "Unknown". The genre comes from the style, then from the entry's genre,
  // and is "Techno" when both are empty.
  EXPECT_EQ(c.entries[0].title, "Unknown");
  EXPECT_EQ(c.entries[0].artist, "Unknown");
  EXPECT_EQ(c.entries[0].genre, "Electronic");
  EXPECT_EQ(utf8_length(c.entries[1].title), 40u);
  EXPECT_EQ(c.entries[1].artist, utf8_left(long_one.artist, 40));
  // Exactly twenty characters; the trailing blank left by the cut is kept.
  EXPECT_EQ(c.entries[1].genre, "A Style Name Longer ");
  EXPECT_EQ(c.entries[2].genre, "Techno");
}

TEST_F(ChartsTest, EntryThresholdWhileTheCatalogFillsFewerThanHundredPlaces) {
  // Hype 0.04 scores at least 0.034 and always enters; 0.03 only with a lucky draw.
  int in_003 = 0;
  // Before any key bonus, hype 0.03 scores 0.0255 to 0.0315 and needs a factor of about 1.0 or
  // more to reach the threshold. Two hundred tries make it practically certain that some get in
  // and some don't, which the two checks after the loop require.
  for (int i = 0; i < 200; ++i) {
    ChartSystem c;
    c.build_from_library(make_catalog(20));
    EXPECT_EQ(c.entry_threshold(), 0.03);
    Track& strong = release("Strong " + std::to_string(i), 0.04);
    EXPECT_TRUE(c.add_player_track(strong, human(), 5).first);
    Track& weak = release("Weak " + std::to_string(i), 0.03);
    in_003 += c.add_player_track(weak, human(), 5).first ? 1 : 0;
    Track& faint = release("Faint " + std::to_string(i), 0.02);
    // The pair says whether the track is in the chart and whether it got the key bonus. Hype 0.02
    // scores at most 0.021, and even the 8 percent bonus leaves it under 0.03.
    EXPECT_EQ(c.add_player_track(faint, human(), 5), (std::pair<bool, bool>{false, false}));
  }
  EXPECT_GT(in_003, 0);
  EXPECT_LT(in_003, 200);
}

TEST_F(ChartsTest, EntryThresholdFollowsTheHundredthScoreOnceTheCatalogIsIn) {
  ChartSystem c;
  // Scores fall from 0.795 for L0 to 0.2 for L119 in steps of 0.005. With a hundred or more
  // library entries the threshold is 95 percent of the hundredth score, here 0.285.
  for (int i = 0; i < 120; ++i) c.entries.push_back(entry("L" + std::to_string(i), 0.2 + 0.005 * (119 - i)));
  // The 100th best is L99 with score 0.3.
  EXPECT_NEAR(c.entry_threshold(), 0.95 * 0.3, 1e-12);
  Track& low = release("Low", 0.2);  // scores at most 0.21
  EXPECT_EQ(c.add_player_track(low, human(), 3), (std::pair<bool, bool>{false, false}));
  Track& high = release("High", 0.9);
  EXPECT_TRUE(c.add_player_track(high, human(), 3).first);
  // A new entry is appended at the end whatever its score; the weekly move is what sorts the list.
  const ChartEntry& e = c.entries.back();
  EXPECT_EQ(e.title, "High");
  EXPECT_EQ(e.artist, "Mara");
  EXPECT_EQ(e.owner, "human");
  EXPECT_EQ(e.owner_color, "#FA4C29");
  EXPECT_EQ(e.week_released, 3);
  EXPECT_TRUE(e.is_player);
  EXPECT_EQ(e.release_year, 0);
  // Charted already: no second entry and no new draw.
  EXPECT_EQ(c.add_player_track(high, human(), 4), (std::pair<bool, bool>{true, false}));
  EXPECT_EQ(c.get_player_entries().size(), 1u);
}

TEST_F(ChartsTest, KeyTrendBonusComparesWithTheTopTen) {
  ChartSystem c;
  EXPECT_EQ(c.key_trend_bonus("8A"), 0.0);  // empty chart
  for (int i = 0; i < 10; ++i)
    c.entries.push_back(entry("Top" + std::to_string(i), 0.9, "library", i == 4 ? "8A" : ""));
  c.entries.push_back(entry("Below", 0.1, "library", "3B"));  // 11th: not counted
  // The same key as one in the top ten gives 0.08, a neighbouring number with the same letter
  // 0.04. The same number with the other letter gives nothing, and neither does an empty or
  // unreadable key.
  const std::vector<std::pair<std::string, double>> cases = {{"8A", 0.08}, {"7A", 0.04}, {"9A", 0.04}, {"8B", 0.0},
                                                             {"3B", 0.0},  {"", 0.0},    {"zz", 0.0}};
  for (const auto& [key, bonus] : cases) EXPECT_EQ(c.key_trend_bonus(key), bonus) << key;

  // A human track whose key sits at the top gets the bonus on its score.
  Track& t = release("Keyed", 0.5, "Techno");
  // Works out the key from the same fields the chart uses, the track's serial among them, so that
  // it can be planted in the top ten before the track enters.
  const std::string key = get_key_for_fields("", "Techno", "track_" + std::to_string(t.serial), "Keyed");
  c.entries[4].camelot_key = key;
  const auto [in, bonus] = c.add_player_track(t, human(), 2);
  EXPECT_TRUE(in);
  EXPECT_TRUE(bonus);
  EXPECT_EQ(c.entries.back().camelot_key, key);
  // The bonus multiplies the score that is already drawn and rounded: at the lowest draw 0.425 *
  // 1.08 = 0.459.
  EXPECT_GE(c.entries.back().chart_score, round_half_even(round_half_even(0.5 * 0.85, 4) * 1.08, 4) - 1e-9);
}

TEST_F(ChartsTest, TrackKeyIsStableForTheTrackLife) {
  // Two separate charts must agree, because the key follows from the track and not from a draw
  // made by the chart.
  ChartSystem a, b;
  Track& t = release("Same Title", 0.8);
  a.add_player_track(t, human(), 1);
  b.add_player_track(t, human(), 1);
  EXPECT_EQ(a.entries.back().camelot_key, b.entries.back().camelot_key);
  EXPECT_TRUE(is_camelot_code(a.entries.back().camelot_key));
}

TEST_F(ChartsTest, RivalTracksEnterUnscoredAndRankLast) {
  ChartSystem c;
  c.build_from_library(make_catalog(30));
  c.add_ai_track("Rival Hit", "Rival", "#00DCC8", "House", 1.7, 6);
  c.add_ai_track("Rival Hit", "Rival", "#00DCC8", "House", 0.5, 7);  // already charted by that rival
  c.add_ai_track("Rival Hit", "Other", "#3C8CDC", "House", 0.5, 7);  // another rival may share a title
  // Thirty seeded entries plus two: a rival's track is the same one when title and owner both
  // match, so the second call adds nothing.
  ASSERT_EQ(c.entries.size(), 32u);
  const ChartEntry& e = c.entries[30];
  EXPECT_EQ(e.owner, "Rival");
  EXPECT_EQ(e.artist, "Rival");
  EXPECT_EQ(e.owner_color, "#00DCC8");
  EXPECT_EQ(e.hype, 1.0);  // kept within 0..1
  // A rival's track has no score until a weekly move gives it one, so it ranks behind the seeded
  // entries, whose scores are well above 0.
  EXPECT_EQ(e.chart_score, 0.0);
  EXPECT_EQ(e.week_released, 6);
  EXPECT_TRUE(e.camelot_key.empty());
  const auto top = c.get_top(32);
  ASSERT_EQ(top.size(), 32u);
  EXPECT_EQ(top[30].title, "Rival Hit");
  EXPECT_EQ(top[31].title, "Rival Hit");
  EXPECT_EQ(top[30].owner, "Rival");  // equal scores keep list order
  EXPECT_EQ(c.get_top().size(), 10u);
}

TEST_F(ChartsTest, LongTitlesAreMatchedByTheirFirstFortyCharacters) {
  ChartSystem c;
  const std::string title = "Ü" + std::string(49, 'n');  // 50 characters
  Track& t = release(title, 0.5);
  ASSERT_TRUE(c.add_player_track(t, human(), 1).first);
  ASSERT_EQ(c.entries.size(), 1u);
  EXPECT_EQ(c.entries[0].title, utf8_left(title, 40));

  // The track now has more hype than its entry, so the weekly move has to find the entry by the
  // shortened title to pass the new value on.
  t.hype = 1.0;
  c.tick_week(players, nullptr);
  ASSERT_EQ(c.entries.size(), 1u);                   // found again, not entered twice
  // One week takes 0.03 times a draw from 0.8 to 1.2, so at most 0.036.
  EXPECT_GE(c.entries[0].hype, 1.0 - 0.036 - 1e-9);  // caught up with the track, then one decay

  c.entries[0].hype = 0.5;
  // The full title is passed, and apply_promo must cut it in the same way to find the entry. The
  // factor works at once, 0.5 * 1.2 = 0.6, while the weeks are kept for later moves.
  c.apply_promo(title, 1.2, 3);
  EXPECT_NEAR(c.entries[0].hype, 0.6, 1e-12);
  EXPECT_EQ(c.entries[0].promo_weeks, 3);
  c.apply_promo("Unknown title", 1.2, 3);
  EXPECT_NEAR(c.entries[0].hype, 0.6, 1e-12);
}

TEST_F(ChartsTest, PromotionRaisesHypeInTheNextTwoMoves) {
  ChartSystem c;
  Track& t = release("Promo", 0.5);
  ASSERT_TRUE(c.add_player_track(t, human(), 1).first);
  t.released = false;  // keep the track from feeding the entry
  // A factor of 1.0 leaves the hype alone, so the rises below come from the promotion weeks.
  c.apply_promo("Promo", 1.0, 3);
  // The weeks count down 3, 2, 1. The moves that start with 3 and 2 left must raise the hype by
  // 0.01 to 0.04; for the third, just the counter is checked.
  for (int move = 0; move < 2; ++move) {
    const double before = c.entries[0].hype;
    c.tick_week(players, nullptr);
    EXPECT_GE(c.entries[0].hype - before, 0.01 - 1e-9);
    EXPECT_LE(c.entries[0].hype - before, 0.04 + 1e-9);
    EXPECT_NEAR(c.entries[0].hype_delta, c.entries[0].hype - before, 1e-4);
  }
  EXPECT_EQ(c.entries[0].promo_weeks, 1);
  c.tick_week(players, nullptr);
  EXPECT_EQ(c.entries[0].promo_weeks, 0);
}

TEST_F(ChartsTest, WeeklyMoveRemovesFadedEntriesAndCutsToTheBestHundredFifty) {
  ChartSystem c;
  ChartEntry faded = entry("Faded", 0.01);
  faded.hype = 0.02;
  faded.release_year = 0;  // a catalog year read as 0 is not protected
  ChartEntry old_gold = entry("Old Gold", 0.01);
  old_gold.hype = 0.02;
  old_gold.release_year = 1975;
  ChartEntry rival = entry("Rival Fade", 0.01, "Rival");
  rival.hype = 0.02;
  // Hype at the floor almost always stays there; repeat until no spike saved them.
  bool checked = false;
  for (int tries = 0; tries < 20 && !checked; ++tries) {
    ChartSystem small;
    small.entries = {faded, old_gold, rival};
    small.tick_week(players, nullptr);
    // A survivor other than Old Gold was lifted off the floor by a random spike, and the try says
    // nothing about removal. A spike on Old Gold itself doesn't matter, since its year keeps it
    // anyway.
    const bool spiked = std::any_of(small.entries.begin(), small.entries.end(),
                                    [](const ChartEntry& e) { return e.owner != "library" || e.release_year == 0; });
    if (spiked) continue;
    ASSERT_EQ(small.entries.size(), 1u);
    EXPECT_EQ(small.entries[0].title, "Old Gold");
    checked = true;
  }
  // Without this, twenty spiked tries would pass with nothing checked.
  EXPECT_TRUE(checked);

  for (int i = 0; i < 160; ++i) {
    ChartEntry e = entry("E" + std::to_string(i), 0.5);
    // Hypes run from 0.3 to 0.936 while the scores all start at 0.5, so the order after the move
    // has to come from fresh scores. Ten of the 160 are cut.
    e.hype = 0.3 + 0.004 * i;
    c.entries.push_back(e);
  }
  MarketSystem market;
  c.tick_week(players, &market, 1.0);
  ASSERT_EQ(c.entries.size(), 150u);
  for (size_t i = 1; i < c.entries.size(); ++i) EXPECT_GE(c.entries[i - 1].chart_score, c.entries[i].chart_score);
  for (const auto& e : c.entries) {
    // Ranks count from 1; 0 is the value of an entry that has none yet.
    EXPECT_GT(e.prev_rank, 0);
    EXPECT_GE(e.hype, 0.02);
    EXPECT_LE(e.hype, 1.0);
    EXPECT_TRUE(mv::finite(e.chart_score));
  }
  EXPECT_EQ(c.get_top(1)[0].title, c.entries[0].title);
}

TEST_F(ChartsTest, ScoresFollowHypePopularityAndNoise) {
  MarketSystem market;
  market.genre_popularity["Techno"] = 1.0;
  ChartSystem c;
  ChartEntry known = entry("Known", 0.5);
  known.genre = "Techno";
  ChartEntry unknown = entry("Unknown Genre", 0.5);
  unknown.genre = "No Such Style";
  c.entries = {known, unknown};
  c.tick_week(players, &market);
  for (const auto& e : c.entries) {
    // A genre the market doesn't know counts as popularity 0.5, a factor of 0.85, against 1.0 for
    // Techno here. The hype used is the one after the move, which is what the score is made from.
    const double pop = e.genre == "Techno" ? 1.0 : 0.5;
    EXPECT_GE(e.chart_score, round_half_even(e.hype * (0.7 + 0.3 * pop) * 0.95, 4) - 1e-4) << e.title;
    EXPECT_LE(e.chart_score, round_half_even(e.hype * (0.7 + 0.3 * pop) * 1.05, 4) + 1e-4) << e.title;
  }
  // The decay multiplier from the balance table scales the weekly fall.
  ChartSystem steep;
  ChartEntry e = entry("Steady", 0.5);
  e.hype = 0.9;
  for (int i = 0; i < 50; ++i) steep.entries.push_back(e);
  steep.tick_week(players, nullptr, 2.0);
  int fell_far = 0;
  // With the multiplier at 2.0 the fall is 0.048 to 0.072. At 1.0 it would be 0.036 at most, so a
  // fall this large shows that the multiplier was applied.
  for (const auto& x : steep.entries) fell_far += x.hype <= 0.9 - 0.048 + 1e-9 ? 1 : 0;
  EXPECT_GT(fell_far, 25);  // most fell by 0.06 * 0.8..1.2 with no spike
}

TEST_F(ChartsTest, ReleasedHumanTracksJoinDuringTheWeeklyMove) {
  ChartSystem c;
  release("First Release", 0.7);
  Track& hidden = release("Not Yet", 0.9);
  hidden.released = false;
  // No add_player_track call came before: the move itself enters released tracks and passes over
  // the hidden one.
  c.tick_week(players, nullptr);
  ASSERT_EQ(c.entries.size(), 1u);
  EXPECT_EQ(c.entries[0].title, "First Release");
  // tick_week is given no week number, so an entry made by it carries 0.
  EXPECT_EQ(c.entries[0].week_released, 0);
  EXPECT_EQ(c.get_player_position(human()), 1);

  ChartSystem none;
  none.entries.push_back(entry("Lib", 0.4));
  EXPECT_FALSE(none.get_player_position(human()).has_value());
  none.entries.push_back(entry("Mine", 0.3, "human"));
  none.entries.push_back(entry("Mine too", 0.35, "library"));
  none.entries.back().is_player = true;  // flagged entries count as the human's
  // The position is that of the human's best entry by score: 0.4, then the flagged 0.35, then 0.3.
  // If the flag were ignored, the answer would be 3.
  EXPECT_EQ(none.get_player_position(human()), 2);
}

TEST_F(ChartsTest, GigBoostRaisesTheHumansEntriesOfThatGenreOnly) {
  ChartSystem c;
  ChartEntry techno = entry("Mine", 0.5, "human");
  techno.genre = "Techno";
  techno.hype = 0.5;
  ChartEntry full = techno;
  full.title = "Full";
  full.hype = 0.99;
  ChartEntry house = techno;
  house.title = "House one";
  house.genre = "House";
  ChartEntry lower = techno;
  lower.title = "Case";
  lower.genre = "techno";
  ChartEntry rival = techno;
  rival.owner = "Rival";
  ChartEntry flagged = techno;
  flagged.owner = "library";
  flagged.is_player = true;
  // Each entry differs from the first in one respect: hype near the cap, another genre, the
  // genre's case, a rival owner, or a library owner with the player flag.
  c.entries = {techno, full, house, lower, rival, flagged};
  c.apply_gig_boost("Techno");
  // The boost is added, not multiplied: 0.03 by default, so 0.99 ends at the cap and a later boost
  // of 0.1 makes 0.63 of 0.53.
  EXPECT_NEAR(c.entries[0].hype, 0.53, 1e-12);
  EXPECT_EQ(c.entries[1].hype, 1.0);  // capped
  EXPECT_EQ(c.entries[2].hype, 0.5);
  EXPECT_EQ(c.entries[3].hype, 0.5);  // the genre must match exactly
  EXPECT_EQ(c.entries[4].hype, 0.5);
  EXPECT_NEAR(c.entries[5].hype, 0.53, 1e-12);
  c.apply_gig_boost("Techno", 0.1);
  EXPECT_NEAR(c.entries[0].hype, 0.63, 1e-12);
}

TEST_F(ChartsTest, SavedFormKeepsTenFieldsAndReadsWithDefaults) {
  ChartEntry e = entry("Saved", 0.4321, "human", "8A");
  e.artist = "Mara";
  e.genre = "House";
  e.owner_color = "#FA4C29";
  e.is_player = true;
  e.week_released = 12;
  e.prev_rank = 3;
  e.promo_weeks = 2;
  // Key, previous rank and promotion weeks are not saved. They are set above to values other than
  // their defaults, so the reset to 0 after reading can be seen.
  const Json j = e;
  EXPECT_EQ(j.size(), 10u);
  EXPECT_FALSE(j.contains("camelot_key"));
  const ChartEntry back = j.get<ChartEntry>();
  EXPECT_EQ(back.title, "Saved");
  EXPECT_EQ(back.chart_score, 0.4321);
  EXPECT_EQ(back.week_released, 12);
  EXPECT_TRUE(back.is_player);
  EXPECT_EQ(back.prev_rank, 0);
  EXPECT_EQ(back.promo_weeks, 0);

  // A value of the wrong type is read as the field's default, here 0.1 for hype, while a number
  // out of range is brought to the nearest bound: -3 becomes 0 and 7 becomes 1.
  const ChartEntry def = Json{{"hype", "x"}, {"chart_score", -3}}.get<ChartEntry>();
  EXPECT_EQ(def.title, "");
  EXPECT_EQ(def.genre, "Techno");
  EXPECT_EQ(def.hype, 0.1);
  EXPECT_EQ(def.owner, "library");
  EXPECT_EQ(def.owner_color, "#888888");
  EXPECT_EQ(def.chart_score, 0.0);
  EXPECT_EQ((Json{{"hype", 7}}.get<ChartEntry>().hype), 1.0);
}
