// World cities and clubs, and the user's clubs laid over them.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <array>
#include <set>

#include "base/json_io.h"
#include "base/paths.h"
#include "data/world.h"
#include "test_support.h"

using namespace mv;

// The clubs of every city together.
static size_t clubs_in(const ClubMap& map) {
  // Counting rows as well as cities matters because a merge could drop or double a club while the
  // number of cities stays 36.
  size_t n = 0;
  for (const auto& [city, list] : map) n += list.size();
  return n;
}

class WorldTest : public mvtest::CoreTest {
 protected:
  // The text goes to disk unparsed, so a test can hand over broken JSON too. Call it before
  // get_world_clubs(), which reads this file when it builds its map.
  void put_clubs(const std::string& text) { write_text(userdata_path("custom_clubs.json"), text); }
};

TEST_F(WorldTest, TableFacts) {
  const auto& cities = WORLD_CITIES();
  // An assert, since front() on an empty table would be undefined.
  ASSERT_EQ(cities.size(), 36u);
  EXPECT_EQ(cities.front().id, "berlin");
  EXPECT_EQ(cities.front().travel_cost, 0);
  // A set drops duplicates, so 36 entries from 36 rows prove that no two cities share an id.
  std::set<std::string> city_ids;
  for (const auto& c : cities) {
    city_ids.insert(c.id);
    if (c.id != "berlin") {
      EXPECT_GE(c.travel_cost, 35) << c.id;
    }
    EXPECT_FALSE(c.desc().empty()) << c.id;
    // A text that still holds the key prefix fails here, so a raw lookup key cannot pass for a
    // description.
    EXPECT_EQ(c.desc().find("city_desc_"), std::string::npos) << c.id;
  }
  EXPECT_EQ(city_ids.size(), 36u);

  const auto& clubs = WORLD_CLUBS();
  EXPECT_EQ(clubs.size(), 36u);
  EXPECT_EQ(clubs_in(clubs), 84u);
  std::set<std::string> club_ids;
  // These point into the built-in table, which stays in place for the whole test, so no rows are
  // copied.
  const ClubRow *largest = nullptr, *smallest = nullptr;
  for (const auto& [city, list] : clubs) {
    EXPECT_TRUE(city_ids.count(city)) << city;
    EXPECT_FALSE(list.empty()) << city;
    for (const auto& c : list) {
      club_ids.insert(c.id);
      EXPECT_FALSE(c.desc.empty()) << c.id;
      // Capacity is optional in ClubRow but is dereferenced unchecked here, so each built-in club
      // has to carry one. The strict comparison keeps the first of two equally large clubs.
      if (!largest || *c.capacity > *largest->capacity) largest = &c;
      if (!smallest || *c.capacity < *smallest->capacity) smallest = &c;
    }
  }
  // 84 rows with 84 different ids: ids are unique across cities and not just within one, which is
  // what lets city_of() answer from a club id alone.
  EXPECT_EQ(club_ids.size(), 84u);
  EXPECT_EQ(largest->id, "mdlbeast_ryd");
  EXPECT_EQ(smallest->id, "harry_klein");
  EXPECT_EQ(clubs.city_of("movement_fest"), "detroit");
  // The id and the shown name differ on purpose in this check: lookups go by id.
  EXPECT_EQ(clubs.find_club("berlin", "berghain")->name, "Bergwerk");
}

TEST_F(WorldTest, CitiesOpenByStage) {
  struct Case {
    int stage;
    size_t open;
  } cases[] = {{0, 5}, {1, 10}, {2, 18}, {3, 31}, {4, 36}};
  // The counts are cumulative. Stage 3 opens 31 cities and stage 4 all 36, so exactly five need
  // stage 4, and those are the five named below. A city added to the table changes the counts from
  // its own stage upward.
  for (const auto& c : cases) {
    size_t open = std::count_if(WORLD_CITIES().begin(), WORLD_CITIES().end(),
                                [&](const CityRow& city) { return city.stage_min <= c.stage; });
    EXPECT_EQ(open, c.open) << c.stage;
  }
  for (const char* id : {"lagos", "riad", "bogota", "shanghai", "sydney"}) EXPECT_EQ(find_city(id)->stage_min, 4);
  EXPECT_EQ(find_city("atlantis"), nullptr);
}

TEST_F(WorldTest, UserClubsMergeWithinTheirCity) {
  // One row per merge case: the same id in the same city, an entry that is no object, the same id
  // in another city, a missing city, an empty city, and a city the world table does not have.
  put_clubs(R"([
    {"city_id": "berlin", "id": "berghain", "name": "Mein Bunker", "capacity": 900, "_custom": true},
    "not a club",
    {"city_id": "hamburg", "id": "berghain", "name": "Hamburger Bunker", "_custom": true},
    {"id": "homeless", "name": "No city"},
    {"city_id": "", "id": "empty_city"},
    {"city_id": "atlantis", "id": "deep", "club_name": "DEEP", "fee_base": 100, "max_fee": 150,
     "styles": ["Techno"], "bpm_range": [125, 145], "wifi": "yes", "_custom": true}
  ])");
  ClubMap m = get_world_clubs();
  const auto& berlin = m.clubs("berlin");
  // The size is unchanged because the user's row takes the place of the built-in one with the same
  // city and id, here at index 0, instead of being appended.
  ASSERT_EQ(berlin.size(), WORLD_CLUBS().clubs("berlin").size());
  EXPECT_EQ(berlin[0].id, "berghain");
  EXPECT_EQ(berlin[0].name, "Mein Bunker");
  EXPECT_EQ(berlin[0].capacity, 900);
  EXPECT_TRUE(berlin[0].custom);
  // The same id in another city is a different club, so Hamburg grows by one and the new row goes
  // to the end.
  EXPECT_EQ(m.clubs("hamburg").size(), WORLD_CLUBS().clubs("hamburg").size() + 1);
  EXPECT_EQ(m.clubs("hamburg").back().name, "Hamburger Bunker");
  ASSERT_TRUE(m.contains("atlantis"));
  // 36 built-in cities plus atlantis. The rows without a usable city open no entry of their own.
  EXPECT_EQ(m.size(), 37u);
  const ClubRow* deep = m.find_club("atlantis", "deep");
  ASSERT_NE(deep, nullptr);
  // The row has no "name", so the shown name comes from "club_name".
  EXPECT_EQ(deep->display_name(), "DEEP");
  EXPECT_EQ(deep->fee_or(), 100);
  EXPECT_EQ(deep->bpm_range, (std::array<int, 2>{125, 145}));
  // Keys the club row has no field for are kept in extra. The equality also shows that known keys
  // such as city_id and _custom do not end up there.
  EXPECT_EQ(deep->extra, (Json{{"wifi", "yes"}}));
  EXPECT_EQ(m.find_club("homeless"), nullptr);
  EXPECT_EQ(m.find_club("empty_city"), nullptr);

  // The returned map is the caller's own.
  m["berlin"][1].name = "Changed";
  // Both the table and a fresh call are checked, because a change could leak through shared rows
  // or through a kept result.
  EXPECT_EQ(WORLD_CLUBS().clubs("berlin")[1].name, "Reaktor");
  EXPECT_EQ(get_world_clubs().clubs("berlin")[1].name, "Reaktor");
}

TEST_F(WorldTest, BrokenFilesGiveTheBuiltInClubs) {
  // An array cut off in the middle, valid JSON that is an object, and valid JSON that is a bare
  // number: anything but a readable array counts as no user clubs.
  for (const char* text : {"[{\"city_id\": \"berlin\"", "{\"city_id\": \"berlin\", \"id\": \"x\"}", "17"}) {
    put_clubs(text);
    ClubMap m = get_world_clubs();
    EXPECT_EQ(m.size(), 36u) << text;
    EXPECT_EQ(clubs_in(m), 84u) << text;
  }
}

TEST_F(WorldTest, SavedClubsReadBackWithTheirCity) {
  CustomClub c = custom_club_from_json(Json{{"city_id", "koeln"},
                                            {"id", "dom_keller"},
                                            {"name", "Domkeller"},
                                            {"name_en", "Cathedral Cellar"},
                                            {"capacity", "250"},
                                            {"min_rep", "viel"},
                                            {"base_fee", 180},
                                            {"fee_base", 180},
                                            {"personality", "tough"},
                                            {"_custom", true},
                                            {"note", "Fußbodenheizung"}});
  // A number written as text is read as a number, while "viel" is none and leaves min_rep unset.
  EXPECT_EQ(c.capacity, 250);
  EXPECT_FALSE(c.min_rep);
  ASSERT_TRUE(save_custom_clubs({c}));

  std::string text;
  ASSERT_TRUE(read_file(userdata_path("custom_clubs.json"), text));
  EXPECT_NE(text.find("Fußbodenheizung"), std::string::npos);
  Json rows = parse_json(text);
  ASSERT_TRUE(rows.is_array());
  EXPECT_EQ(rows[0]["city_id"], "koeln");
  EXPECT_EQ(rows[0]["_custom"], true);

  // The map needs a name of its own: back points into it and would dangle if the map were a
  // temporary.
  const ClubMap merged = get_world_clubs();
  const ClubRow* back = merged.find_club("koeln", "dom_keller");
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->name_en, "Cathedral Cellar");
  EXPECT_EQ(back->personality, "tough");
  EXPECT_EQ(back->extra, (Json{{"note", "Fußbodenheizung"}}));
}

TEST_F(WorldTest, SaveReportsFailure) {
  // A folder in the file's place cannot be replaced by the new file.
  QDir().mkpath(QString::fromStdString(userdata_path("custom_clubs.json") + "/x"));
  // Even an empty list has to be written, so the false result comes from the failed write and not
  // from having nothing to save.
  EXPECT_FALSE(save_custom_clubs({}));
}

TEST_F(WorldTest, UserClubNumbersStayInTheirRanges) {
  const ClubRow c = club_from_json(Json::parse(R"({"id": "x", "capacity": 1e308, "min_rep": 1e308,
      "min_stage": -1e308, "fee_base": -5, "base_fee": "1e308", "max_fee": 1e308, "prestige": 1e18,
      "risk": -0.5, "bpm_range": [-1e308, 1e308]})"));
  // Limits must apply before the conversion to int, as 1e308 does not fit one. Numbers given as
  // text, like base_fee, are limited the same way, and max_fee may reach one and a half times the
  // fee limit, 1499998.5.
  EXPECT_EQ(c.capacity, 99999);
  EXPECT_EQ(c.min_rep, 100.0);
  EXPECT_EQ(c.min_stage, 0);
  EXPECT_EQ(c.fee_base, 0.0);
  EXPECT_EQ(c.base_fee, 999999.0);
  EXPECT_EQ(c.max_fee, 1.5 * 999999);
  EXPECT_EQ(c.prestige, 5);
  EXPECT_EQ(c.risk, 0.0);
  ASSERT_TRUE(c.bpm_range);
  // Each end is limited to 1..999 by itself, so the pair stays in order.
  EXPECT_EQ(*c.bpm_range, (std::array<int, 2>{1, 999}));
  // Texts that are no finite number count as missing.
  const ClubRow d = club_from_json(Json::parse(R"({"id": "y", "capacity": "inf", "base_fee": "nan"})"));
  EXPECT_FALSE(d.capacity);
  EXPECT_FALSE(d.base_fee);
}

TEST_F(WorldTest, SavingKeepsAnUnreadableClubListAside) {
  const std::string broken = R"([{"city_id": "berlin", "id": "mine", "name": "Meins")";
  put_clubs(broken);
  CustomClub c;
  c.city_id = "koeln";
  c.id = "neu";
  c.custom = true;
  // Capturing has to start before the save, which prints the message checked below.
  testing::internal::CaptureStdout();
  ASSERT_TRUE(save_custom_clubs({c}));
  const std::string console = testing::internal::GetCapturedStdout();
  std::string kept;
  ASSERT_TRUE(read_file(userdata_path("custom_clubs.json.broken"), kept));
  EXPECT_EQ(kept, broken);
  EXPECT_NE(console.find("[Json] " + userdata_path("custom_clubs.json") + " could not be read"), std::string::npos);
  EXPECT_NE(get_world_clubs().find_club("koeln", "neu"), nullptr);
  // A readable list is simply replaced.
  ASSERT_TRUE(save_custom_clubs({}));
  // The file now holds the list saved above, which is readable, so this save sets no second copy
  // aside.
  EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(userdata_path("custom_clubs.json.broken.1"))));
}
