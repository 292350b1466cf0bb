// Game tables: fixed facts, stages, generated titles, language variants.
#include <gtest/gtest.h>

#include <functional>
#include <regex>
#include <set>

#include "base/lang.h"
#include "base/rng.h"
#include "data/player.h"
#include "data/tables.h"
#include "data/world.h"
#include "test_support.h"

using namespace mv;

// Checks the game's fixed tables and the functions that read them: row lookup by id, choice of a
// stage, generated titles, week plans from JSON and texts by language. The tables are built once
// and shared, while the language on show is global state. Tests that depend on it therefore call
// load_language before they read a text, and the order of those two steps decides the result.
class TablesTest : public mvtest::CoreTest {};

TEST_F(TablesTest, TableFacts) {
  // The style list is shown sorted, each style once.
  EXPECT_TRUE(std::is_sorted(GENRES().begin(), GENRES().end()));
  // Comparing neighbours finds every duplicate only because the list was just shown to be sorted.
  EXPECT_EQ(std::adjacent_find(GENRES().begin(), GENRES().end()), GENRES().end());
  EXPECT_EQ(GENRES().front(), "140 / Dubstep");
  EXPECT_EQ(GENRES().back(), "UK Bass");

  for (const auto& title : TRACK_TITLES()) EXPECT_FALSE(title.empty());

  // Rows are found by their ids: each id once.
  const auto ids_unique = [](const auto& rows) {
    // insert() reports false for an id already in the set, so one pass finds both repeated and
    // empty ids.
    std::set<std::string> ids;
    for (const auto& r : rows)
      if (r.id.empty() || !ids.insert(r.id).second) return false;
    return true;
  };
  EXPECT_TRUE(ids_unique(RANDOM_EVENTS()));
  EXPECT_TRUE(ids_unique(VENUES()));
  EXPECT_TRUE(ids_unique(WIN_CONDITIONS()));
  for (const auto& v : VENUES()) EXPECT_GT(v.capacity, 0) << v.id;
  EXPECT_EQ(EQUIPMENT_CATALOG().back().id, "studio_full");
  EXPECT_EQ(DEFAULT_WEEK_PLAN().total(), HOURS_PER_WEEK);
  EXPECT_EQ(PLAYER_COLORS()[1], "#00DCC8");
  // Rows named by key are looked up: no raw key ends up in a table.
  for (const auto& e : EQUIPMENT_CATALOG()) EXPECT_EQ(e.desc.find("equip_"), std::string::npos) << e.id;
  for (const auto& w : WIN_CONDITIONS()) EXPECT_EQ(w.desc().find("gamemode_"), std::string::npos) << w.id;
}

// Each table is built once, but the texts the game translates are read in the language
// on show: a venue's name, a win condition's description, a city's description.
TEST_F(TablesTest, TranslatedTableTextsFollowTheLanguageOnShow) {
  struct Case {
    const char* key;
    // A function, not a string: each call reads the table again, so the text can change after
    // load_language. A stored string would keep the language in which the cases were built.
    std::function<std::string()> text;
  };
  const std::vector<Case> cases = {
      {"venue_wohnzimmer", [] { return loc_name(*find_row(VENUES(), "living_room")); }},
      {"gamemode_money_desc", [] { return find_row(WIN_CONDITIONS(), "money")->desc(); }},
      {"gamemode_sandbox_desc", [] { return find_row(WIN_CONDITIONS(), "sandbox")->desc(); }},
      {"city_desc_berlin", [] { return find_city("berlin")->desc(); }},
      {"city_desc_ibiza", [] { return find_city("ibiza")->desc(); }},
  };
  for (const Case& c : cases) {
    load_language("de");
    const std::string german = c.text();
    EXPECT_EQ(german, t(c.key));
    load_language("en");
    EXPECT_EQ(c.text(), t(c.key));
    // Without this, a key with the same text in both languages would pass both comparisons above
    // and prove nothing about the switch.
    EXPECT_NE(c.text(), german) << c.key;
  }
  load_language("de");
}

TEST_F(TablesTest, StageThresholds) {
  struct Case {
    int64_t fans;
    double rep;
    int stage;
  } cases[] = {
      // The reputation as shown decides: 19.4 shows 19, 19.5 shows 20.
      {0, 0, 0},     {499, 100, 0}, {500, 19.4, 0},  {500, 19.5, 1}, {500, 20, 1},     {3000, 39.4, 1},
      {3000, 40, 2}, {8000, 65, 3}, {49999, 100, 3}, {50000, 85, 4}, {1000000, 84, 3},
  };
  // Fans and reputation must both reach a stage: 499 fans with reputation 100 stay at 0, and
  // 1000000 fans with 84 stop at 3, though 50000 with 85 give 4.
  for (const auto& c : cases) {
    Player p("T", "#FFFFFF");
    p.fans_local = c.fans;
    p.reputation = c.rep;
    EXPECT_EQ(p.get_stage_data().id, c.stage) << c.fans << " / " << c.rep;
  }
}

TEST_F(TablesTest, GeneratedTitlesEndInBlankAndThreeDigits) {
  const std::regex pattern(".+ [0-9]{3}$");
  std::set<std::string> bases(TRACK_TITLES().begin(), TRACK_TITLES().end());
  // Titles are drawn at random, so many draws are needed to meet rare endings; ASSERT stops at the
  // first bad one.
  for (int i = 0; i < 3000; ++i) {
    std::string title = generate_track_title();
    ASSERT_TRUE(std::regex_match(title, pattern)) << title;
    // Cutting four characters removes the blank and the three digits; the rest must be a title
    // from the table, blanks of its own included.
    ASSERT_TRUE(bases.count(title.substr(0, title.size() - 4))) << title;
    ASSERT_NE(title.substr(title.size() - 3), "000");
  }
}

TEST_F(TablesTest, WeekPlanJsonAcceptsTheRivalsNetworkKey) {
  // The key "network" fills networking, and a value that is no number counts as 0 hours instead of
  // failing.
  WeekPlan p = week_plan_from_json(Json{{"djing", 20}, {"network", 12}, {"rest", "x"}});
  EXPECT_EQ(p.djing, 20);
  EXPECT_EQ(p.networking, 12);
  EXPECT_EQ(p.rest, 0);
  EXPECT_EQ(week_plan_from_json(week_plan_to_json(DEFAULT_WEEK_PLAN())), DEFAULT_WEEK_PLAN());
}

TEST_F(TablesTest, LocPicksLanguageVariantThenPlainField) {
  struct Case {
    const char* lang;
    Json entry;
    const char* key;
    const char* want;
  } cases[] = {
      {"en", Json{{"name", "Plain"}, {"name_de", "Deutsch"}}, "name", "Plain"},
      {"de", Json{{"name", "Plain"}, {"name_de", "Deutsch"}}, "name", "Deutsch"},
      {"en", Json{{"name", "Plain"}, {"name_en", "English"}}, "name", "English"},
      {"en", Json{{"desc_en", "Text"}}, "desc", "Text"},
      {"en", Json{{"name_de", "Deutsch"}}, "name", ""},
      {"de", Json{{"name", 5}}, "name", ""},
      {"de", Json::array(), "name", ""},
  };
  // The variant for the language on show wins, then the plain field, then an empty string. Another
  // language's variant is no substitute: "name_de" alone gives nothing in English.
  for (const auto& c : cases) {
    load_language(c.lang);
    EXPECT_EQ(_loc(c.entry, c.key), c.want) << c.entry.dump();
  }
}

TEST_F(TablesTest, KeyedNamesKeepTheLanguageOfTheirFirstUse) {
  const std::string monitors = find_row(EQUIPMENT_CATALOG(), "monitors")->name;
  const std::string living_room = find_row(VENUES(), "living_room")->name;
  // Switches to whichever language is not on show, so the names copied above are compared after a
  // real change. Unlike loc_name, the name field must not follow it.
  load_language(get_current_language() == "en" ? "de" : "en");
  EXPECT_EQ(find_row(EQUIPMENT_CATALOG(), "monitors")->name, monitors);
  EXPECT_EQ(find_row(VENUES(), "living_room")->name, living_room);
}
