// User content laid over the built-in tables.
#include <gtest/gtest.h>

#include "base/json_io.h"
#include "base/paths.h"
#include "data/styles.h"
#include "data/user_content.h"
#include "systems/catalog.h"
#include "test_support.h"

using namespace mv;

class UserContentTest : public mvtest::CoreTest {
 protected:
  void put(const std::string& file, const std::string& text) { write_text(userdata_path(file), text); }
};

TEST_F(UserContentTest, GearRowsReplaceInPlaceOrAppend) {
  put("custom_equipment.json", R"([
    {"id": "ctrl_cheap", "name": "MEIN CONTROLLER", "cat": "dj", "price": 150, "quality": 0.9},
    42, "text", null,
    {"id": "laser", "name": "LASER", "cat": "prod", "price": "450", "quality": "abc"},
    {"id": "laser", "name": "LASER 2", "cat": "prod"}
  ])");
  auto cat = get_equipment_catalog();
  ASSERT_EQ(cat.size(), EQUIPMENT_CATALOG().size() + 2);
  EXPECT_EQ(cat[0].id, "ctrl_cheap");
  EXPECT_DOUBLE_EQ(cat[0].quality, 0.9);
  EXPECT_EQ(cat[0].name, "MEIN CONTROLLER");
  EXPECT_EQ(cat[EQUIPMENT_CATALOG().size() - 1].id, "studio_full");
  // New ids go after the built-in rows; numeric texts count, other texts give 0.
  const auto& laser = cat[EQUIPMENT_CATALOG().size()];
  EXPECT_EQ(laser.id, "laser");
  EXPECT_DOUBLE_EQ(laser.price, 450);
  EXPECT_DOUBLE_EQ(laser.quality, 0);
  EXPECT_EQ(cat.back().name, "LASER 2");  // only built-in ids replace
  // The built-in table itself is untouched.
  EXPECT_DOUBLE_EQ(EQUIPMENT_CATALOG()[0].quality, 0.4);
}

TEST_F(UserContentTest, BrokenOrForeignFilesGiveTheBuiltInTables) {
  for (const char* text : {"[{\"id\": \"x\"", "{\"id\": \"x\"}", "\"list\"", ""}) {
    put("custom_software.json", text);
    put("custom_events.json", text);
    EXPECT_EQ(get_software_catalog().size(), SOFTWARE_CATALOG().size()) << text;
    EXPECT_EQ(get_random_events().size(), 18u) << text;
  }
  put("custom_events.json", "[]");
  EXPECT_EQ(get_random_events().size(), 18u);
  EXPECT_EQ(get_distributor_catalog().size(), 3u);  // no file at all
}

TEST_F(UserContentTest, ChangesAreSeenAtTheNextAccess) {
  put("custom_software.json", R"([{"id": "daw_x", "name": "DAW X", "prod_quality": 0.5}])");
  EXPECT_EQ(get_software_catalog().back().id, "daw_x");
  put("custom_software.json", R"([{"id": "daw_y", "name": "DAW Y", "prod_quality": 0.5}])");
  EXPECT_EQ(get_software_catalog().back().id, "daw_y");
}

TEST_F(UserContentTest, EventRowsAreParsedFieldByField) {
  put("custom_events.json", R"([
    {"id": "lotto", "text": "Lotto!", "type": "good", "prob": "0.5", "money": "abc", "fans": "12", "reputation": 2.7},
    {"id": "equip_broken", "text_key": "ev_equip_broken", "type": "bad", "prob": 0.1}
  ])");
  auto events = get_random_events();
  ASSERT_EQ(events.size(), 19u);
  EXPECT_EQ(events[0].id, "equip_broken");
  EXPECT_DOUBLE_EQ(events[0].prob, 0.1);
  EXPECT_TRUE(events[0].builtin_like());
  const auto& lotto = events.back();
  EXPECT_FALSE(lotto.builtin_like());
  EXPECT_DOUBLE_EQ(lotto.prob, 0.5);
  EXPECT_EQ(lotto.money, 0);
  EXPECT_EQ(lotto.fans, 12);
  EXPECT_EQ(lotto.reputation, 2);
}

TEST_F(UserContentTest, UserClubsBecomeVenuesUnlessTheIdIsTaken) {
  put("custom_venues.json", R"([{"id": "keller", "name": "KELLER", "capacity": 90}])");
  put("custom_clubs.json", R"([
    {"city_id": "atlantis", "id": "deep_club", "club_name": "DEEP", "name": "Deep", "base_fee": 300, "_custom": true},
    {"city_id": "berlin", "id": "warehouse", "name": "Doppelt", "_custom": true},
    {"city_id": "hamburg", "id": "kiez", "name": "Kiez", "name_de": "Kiez DE", "name_en": "Kiez EN",
     "fee_base": 120, "_custom": true},
    {"city_id": "hamburg", "id": "plain", "name": "Plain"}
  ])");
  auto venues = get_venues();
  ASSERT_EQ(venues.size(), VENUES().size() + 3);
  EXPECT_EQ(venues[VENUES().size()].id, "keller");
  EXPECT_EQ(std::count_if(venues.begin(), venues.end(), [](const VenueRow& v) { return v.id == "warehouse"; }), 1);
  const VenueRow* deep = find_row(venues, "deep_club");
  ASSERT_NE(deep, nullptr);
  EXPECT_EQ(deep->city, "atlantis");
  EXPECT_EQ(deep->name, "DEEP");
  EXPECT_EQ(deep->capacity, 100);
  EXPECT_DOUBLE_EQ(deep->base_fee, 300);
  EXPECT_DOUBLE_EQ(deep->risk, 0.05);
  const VenueRow* kiez = find_row(venues, "kiez");
  ASSERT_NE(kiez, nullptr);
  EXPECT_EQ(kiez->name, "Kiez DE");  // German is active
  EXPECT_DOUBLE_EQ(kiez->base_fee, 120);
  EXPECT_EQ(find_row(venues, "plain"), nullptr);  // not marked as a user club
}

TEST_F(UserContentTest, CustomStylesEnterTheTempoTable) {
  put("custom_styles.json", R"(["Goa", " ", {"name": " Lo-Fi ", "bpm_lo": 70, "bpm_hi": 90, "aliases": "lofi, chillhop,,"},
    {"name": "Schranz"}, 7])");
  auto genres = get_all_genres();
  EXPECT_TRUE(std::is_sorted(genres.begin(), genres.end()));
  EXPECT_EQ(genres.size(), GENRES().size() + 3);
  for (const char* s : {"Goa", "Lo-Fi", "Schranz"}) EXPECT_NE(std::find(genres.begin(), genres.end(), s), genres.end());
  for (const char* s : {"Lo-Fi", "lofi", "chillhop"}) {
    auto r = style_bpm(s);
    ASSERT_TRUE(r) << s;
    EXPECT_EQ(*r, (std::pair<double, double>{70, 90}));
  }
  EXPECT_EQ(*style_bpm("Schranz"), (std::pair<double, double>{125, 145}));
  EXPECT_FALSE(style_bpm("Goa"));

  bool ok = false;
  auto styles = load_custom_styles(&ok);
  EXPECT_TRUE(ok);
  ASSERT_EQ(styles.size(), 3u);
  EXPECT_FALSE(styles[0].has_range);
  EXPECT_EQ(styles[1].aliases, (std::vector<std::string>{"lofi", "chillhop"}));
}

TEST_F(UserContentTest, BrokenStyleRecordDropsAllUserStylesButKeepsEnteredRanges) {
  put("custom_styles.json", R"([{"name": "Dub Wave", "bpm_lo": 100, "bpm_hi": 110}, "Goa",
    {"name": "Bad", "bpm_lo": "fast"}])");
  auto genres = get_all_genres();
  EXPECT_EQ(genres, GENRES());
  EXPECT_TRUE(style_bpm("Dub Wave"));
  bool ok = true;
  EXPECT_TRUE(load_custom_styles(&ok).empty());
  EXPECT_FALSE(ok);
}

TEST_F(UserContentTest, SaveCustomWritesIndentedUtf8) {
  ASSERT_TRUE(_save_custom("custom_styles.json", Json::array({"Größenwahn"})));
  std::string text;
  ASSERT_TRUE(read_file(userdata_path("custom_styles.json"), text));
  EXPECT_EQ(text.find("\\u"), std::string::npos);
  EXPECT_NE(text.find("\n  \"Größenwahn\""), std::string::npos);
  EXPECT_EQ(_load_custom("custom_styles.json"), Json::array({"Größenwahn"}));
  EXPECT_EQ(_load_custom("missing.json"), Json::array());
}
