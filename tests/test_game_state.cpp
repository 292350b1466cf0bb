/*
 * Checks the rules the game state keeps between weeks: the calendar, the seasons, the news feed,
 * the line-up of players and the ids of bookings. Most tests fill a bare GameState by hand, while
 * the line-up tests run setup_players, which puts the humans first in gs.players and the rivals
 * after them. That order matters, since colours, profiles and progress reports are checked by
 * position. The rival draw takes its numbers from the shared mv::rng(), so the test that repeats
 * it seeds the generator before each set-up.
 */
#include <set>
#include <string>
#include <vector>

#include "base/lang.h"
#include "base/rng.h"
#include "data/player.h"
#include "data/tables.h"
#include "systems/game_state.h"
#include "systems/week/new_game.h"
#include "test_support.h"

namespace {

class GameStateTest : public mvtest::CoreTest {};

// Weeks count from 1, so a year closes on a multiple of 52 and the next week opens a new one: week
// 53 has (53 - 1) / 52 = 1 full year behind it and is week 1 of year 2. The month ends checked, 4,
// 52, 56 and 104, are all multiples of four.
TEST_F(GameStateTest, WeekAndYearArithmetic) {
  struct Case {
    int week, year, week_in_year;
    bool month_end;
  };
  for (const Case& c : std::vector<Case>{{1, 1, 1, false},
                                         {4, 1, 4, true},
                                         {52, 1, 52, true},
                                         {53, 2, 1, false},
                                         {56, 2, 4, true},
                                         {104, 2, 52, true},
                                         {105, 3, 1, false}}) {
    mv::GameState gs;
    gs.current_week = c.week;
    EXPECT_EQ(gs.current_year(), c.year) << c.week;
    EXPECT_EQ(gs.current_week_in_year(), c.week_in_year) << c.week;
    EXPECT_EQ(gs.is_month_end(), c.month_end) << c.week;
  }
}

// Factor and name change at different weeks, so neither can be worked out from the other. From
// week 8 to 9 winter turns to spring while the factor stays 0.9; from week 4 to 5 the factor drops
// from 1.2 to 0.9 and it is still winter.
TEST_F(GameStateTest, SeasonFactors) {
  struct Case {
    int week;
    double factor;
    const char* key;
  };
  // The factor follows the booking seasons, the name the calendar's months.
  for (const Case& c : std::vector<Case>{{1, 1.2, "season_winter"},
                                         {4, 1.2, "season_winter"},
                                         {5, 0.9, "season_winter"},
                                         {8, 0.9, "season_winter"},
                                         {9, 0.9, "season_spring"},
                                         {20, 1.0, "season_spring"},
                                         {21, 0.9, "season_summer"},
                                         {32, 1.4, "season_summer"},
                                         {33, 1.4, "season_autumn"},
                                         {36, 0.9, "season_autumn"},
                                         {44, 0.9, "season_autumn"},
                                         {45, 0.9, "season_winter"},
                                         {52, 1.2, "season_winter"}}) {
    mv::GameState gs;
    gs.current_week = c.week + 52;  // the week of the year counts, not the absolute week
    auto [factor, name] = gs.get_season_modifier();
    EXPECT_DOUBLE_EQ(factor, c.factor) << c.week;
    EXPECT_EQ(name, mv::t(c.key)) << c.week;
  }
}

TEST_F(GameStateTest, NewsFeedKeepsNewestHundred) {
  mv::GameState gs;
  mv::Player p("ANNA", "#FA4C29");
  gs.current_week = 7;
  gs.add_news("first", &p, "good");
  // One entry is already in, and these 100 make 101. The oldest, "first", has to go, which leaves
  // n2 at the front and n101 at the back.
  for (int i = 2; i <= 101; ++i) gs.add_news("n" + std::to_string(i));
  ASSERT_EQ(gs.news_feed.size(), 100u);
  EXPECT_EQ(gs.news_feed.front().text, "n2");
  const mv::NewsEntry& last = gs.news_feed.back();
  EXPECT_EQ(last.text, "n101");
  // The week is padded to three digits. The checks below show what an entry gets when only a text
  // is given: no player, the gray colour and the neutral type.
  EXPECT_EQ(last.week_str, "W007");
  EXPECT_FALSE(last.player.has_value());
  EXPECT_EQ(last.player_color, mv::pal::GRAY);
  EXPECT_EQ(last.type, "neutral");

  gs.add_news("stage", &p, "good", "news_stage_up_feed", mv::TArgs{{"name", "ANNA"}, {"stage", 2}});
  EXPECT_EQ(gs.news_feed.back().player, "ANNA");
  EXPECT_EQ(gs.news_feed.back().player_color, "#FA4C29");
  // The stage went in as the number 2 and is kept as text.
  EXPECT_EQ(gs.news_feed.back().text_params["stage"], "2");
}

TEST_F(GameStateTest, RivalsGetDistinctNamesAndTheProgressNamesThem) {
  for (uint64_t seed = 1; seed <= 20; ++seed) {
    mv::rng().seed(seed);
    mv::GameState gs;
    std::vector<std::string> rival_texts;
    std::vector<int> percents;
    // Taking the first name of the rivals' own list forces the draw to pass over a name already in
    // use.
    const std::string human = mv::AI_NAMES().front();  // the human took a rival name
    mv::setup_players(gs, {human}, 3, "normal", [&](int pct, const std::string& text) {
      percents.push_back(pct);
      // With three rivals, the reports at 55, 66 and 78 percent name one rival each; the limits
      // leave out the general steps before them and the closing 100.
      if (pct >= 55 && pct < 100) rival_texts.push_back(text);
    });
    ASSERT_EQ(gs.players.size(), 4u);
    std::set<std::string> names;
    for (const auto& p : gs.players) names.insert(p->name);
    EXPECT_EQ(names.size(), 4u);
    ASSERT_EQ(rival_texts.size(), 3u);
    for (size_t i = 1; i < 4; ++i) {
      const mv::Player& rival = *gs.players[i];
      EXPECT_NE(rival.name, human);
      EXPECT_FALSE(rival.is_human);
      // The human sits at index 0, so the rival at index i belongs to report i - 1.
      EXPECT_EQ(rival_texts[i - 1], mv::t("loading_ai", {{"name", rival.name}}));
      // Controllers are looked up by name, which is why two players must not share one.
      EXPECT_TRUE(gs.ai_controllers.count(rival.name));
    }
    EXPECT_EQ(percents, (std::vector<int>{5, 15, 20, 45, 55, 66, 78, 100}));
  }
}

TEST_F(GameStateTest, ColoursProfilesAndHardcoreRivals) {
  mv::GameState gs;
  mv::setup_players(gs, {"ANNA", "BEN"}, 3, "hardcore");
  ASSERT_EQ(gs.players.size(), 5u);
  const auto& colors = mv::PLAYER_COLORS();
  EXPECT_EQ(gs.players[0]->color, colors[0]);
  EXPECT_EQ(gs.players[1]->color, colors[1]);
  EXPECT_EQ(gs.players[2]->color, colors[2]);  // the first rival
  // With five players the colours start again, so the first human and the third rival look the
  // same. A colour therefore does not identify a player.
  EXPECT_EQ(gs.players[4]->color, colors[0]);  // the third rival wraps round
  EXPECT_EQ(gs.players[2]->ai_profile, "networker");
  EXPECT_EQ(gs.players[3]->ai_profile, "producer");
  EXPECT_EQ(gs.players[4]->ai_profile, "grinder");
  // Profiles repeat after three: numbers 0, 1 and 2 give networker, producer and grinder, and 3
  // starts over.
  EXPECT_EQ(mv::rival_profile_for(3), "networker");
  for (size_t i = 2; i < 5; ++i) EXPECT_DOUBLE_EQ(gs.players[i]->money, 1500.0);
  EXPECT_NE(gs.players[0]->money, 1500.0);
  EXPECT_EQ(gs.difficulty, "hardcore");
  EXPECT_TRUE(gs.market);
  EXPECT_TRUE(gs.chart_system);
  EXPECT_EQ(gs.current_player(), gs.players[0].get());
}

TEST_F(GameStateTest, CurrentPlayerIsNoneWithoutPlayers) {
  mv::GameState gs;
  // Code that may run before the set-up, such as in the menu phase, has to expect a null player.
  EXPECT_EQ(gs.current_player(), nullptr);
  EXPECT_EQ(gs.phase, "menu");
  EXPECT_EQ(gs.current_week, 1);
}

TEST_F(GameStateTest, BookingIdsStayUniqueEvenWhenTheNumbersRunOut) {
  mv::GameState gs;
  std::set<std::string> ids;
  // More ids than the 9000 numbers of one venue and week.
  for (int i = 0; i < 9500; ++i) ids.insert(gs._new_booking_id("club_klein", 12));
  // A set drops duplicates, so 9500 entries mean that no id came twice, even for the last 500
  // draws when the plain numbers were used up.
  EXPECT_EQ(ids.size(), 9500u);
  EXPECT_EQ(gs._new_booking_id("bar_klein", 3).rfind("bar_klein_w3_", 0), 0u);
}

TEST_F(GameStateTest, BookingIdsAvoidTheIdsOfALoadedGame) {
  mv::GameState gs;
  gs.players.push_back(std::make_unique<mv::Player>("ANNA", "#FA4C29"));
  // A loaded game holds offers with every number of one venue and week.
  std::set<std::string> loaded;
  for (int n = 1000; n <= 9999; ++n) {
    loaded.insert("ohm_w9_" + std::to_string(n));
    // The id names week 9 while the offer itself is for week 10, so a clash can only be found by
    // comparing ids, not by the offer's week.
    gs.players[0]->booking_offers.push_back(
        mv::Json{{"id", "ohm_w9_" + std::to_string(n)}, {"week", 10}}.get<mv::BookingOffer>());
  }
  // This state has not issued any id itself, so it has to look at the offers the players hold. The
  // new id still keeps the venue and week in front.
  const std::string id = gs._new_booking_id("ohm", 9);
  EXPECT_EQ(id.rfind("ohm_w9_", 0), 0u);
  EXPECT_FALSE(loaded.count(id)) << id;
}

}  // namespace
