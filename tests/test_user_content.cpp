// User content laid over the built-in tables.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QFile>
#include <ctime>
#include <thread>

#include "base/file_cache.h"
#include "base/json_io.h"
#include "base/paths.h"
#include "data/styles.h"
#include "data/user_content.h"
#include "data/world.h"
#include "systems/music/catalog.h"
#include "test_support.h"

using namespace mv;

// Writes user files into the user data folder and checks what the catalog getters make of them.
// Rows from a file replace or extend the built-in tables, unusable files leave those tables as
// they are, and numbers are held within the range of their field. Further tests cover when a
// changed file is read again, how a pin holds one version of it, and how saving treats a file that
// could not be read. The usual path is put, then a getter, with no reload call between them.
class UserContentTest : public mvtest::CoreTest {
 protected:
  // A second call with the same name replaces the earlier content, which the tests on changed
  // files build on.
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
  // Of the six entries, 42, the text and null are passed over, ctrl_cheap replaces a built-in row,
  // and the two lasers are appended: the built-in count plus 2.
  ASSERT_EQ(cat.size(), EQUIPMENT_CATALOG().size() + 2);
  EXPECT_EQ(cat[0].id, "ctrl_cheap");
  EXPECT_DOUBLE_EQ(cat[0].quality, 0.9);
  EXPECT_EQ(cat[0].name, "MEIN CONTROLLER");
  // The last built-in row keeps its index, so the appended rows start exactly at the built-in
  // count.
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
  // A cut-off list, a map, a bare string and an empty file: none of them is a list of rows, so
  // both getters must fall back to the built-in tables.
  for (const char* text : {"[{\"id\": \"x\"", "{\"id\": \"x\"}", "\"list\"", ""}) {
    put("custom_software.json", text);
    put("custom_events.json", text);
    EXPECT_EQ(get_software_catalog().size(), SOFTWARE_CATALOG().size()) << text;
    EXPECT_EQ(get_random_events().size(), 18u) << text;
  }
  // An empty list is valid but adds nothing, so the count stays at the 18 built-in events.
  put("custom_events.json", "[]");
  EXPECT_EQ(get_random_events().size(), 18u);
  EXPECT_EQ(get_distributor_catalog().size(), 3u);  // no file at all
}

TEST_F(UserContentTest, ChangesAreSeenAtTheNextAccess) {
  put("custom_software.json", R"([{"id": "daw_x", "name": "DAW X", "prod_quality": 0.5}])");
  EXPECT_EQ(get_software_catalog().back().id, "daw_x");
  // Both texts have the same length, so the file size alone cannot give the change away.
  put("custom_software.json", R"([{"id": "daw_y", "name": "DAW Y", "prod_quality": 0.5}])");
  EXPECT_EQ(get_software_catalog().back().id, "daw_y");
}

// A user file is read once per change, not at every lookup: while its stamp
// (modification time, size, inode) stays, the rows read before are handed out,
// even when the bytes were swapped behind the game's back; a new stamp is read.
TEST_F(UserContentTest, AnUnchangedFileIsNotReadAgain) {
  const std::string path = userdata_path("custom_software.json");
  auto set_mtime = [&](time_t when) {
    // Access and modification time both get the whole second with no nanoseconds, so two calls
    // with the same value leave the same time on the file.
    const timespec times[2] = {{when, 0}, {when, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
  };
  const time_t hour_ago = ::time(nullptr) - 3600;
  put("custom_software.json", R"([{"id": "daw_x", "name": "DAW X", "prod_quality": 0.5}])");
  set_mtime(hour_ago);
  EXPECT_EQ(get_software_catalog().back().id, "daw_x");
  // The same size, written in place, the old time put back: the stamp is the same.
  put("custom_software.json", R"([{"id": "daw_y", "name": "DAW Y", "prod_quality": 0.5}])");
  set_mtime(hour_ago);
  for (int lookup = 0; lookup < 3; ++lookup) EXPECT_EQ(get_software_catalog().back().id, "daw_x");
  // One minute more changes the stamp although size and bytes stay as they are, and that alone
  // must bring up daw_y.
  set_mtime(hour_ago + 60);
  EXPECT_EQ(get_software_catalog().back().id, "daw_y");
}

// A weekly step holds a pin: inside it every user file is looked at once, so the
// step sees one version of each file (nested pins count as the outer one); another
// thread still sees a change, and the first lookup after the pin reads the file.
TEST_F(UserContentTest, APinKeepsOneVersionOfEachFileUntilItEnds) {
  put("custom_software.json", R"([{"id": "daw_x", "name": "DAW X", "prod_quality": 0.5}])");
  put("custom_clubs.json", "[]");
  {
    // The pin lasts as long as the block: the object starts it here and its destructor ends it at
    // the closing brace, before the last two lookups.
    FilePin pin;
    EXPECT_EQ(get_software_catalog().back().id, "daw_x");
    // Counted before the files are rewritten, so the later comparison is against the version this
    // pin saw first.
    const size_t clubs = shared_world_clubs()->clubs("berlin").size();
    // The longer id changes the file size as well, so the stamp differs for certain and only the
    // pin can keep daw_x on show.
    put("custom_software.json", R"([{"id": "daw_long_name", "name": "DAW", "prod_quality": 0.5}])");
    put("custom_clubs.json", R"([{"city_id": "berlin", "id": "new_club", "name": "Neu"}])");
    {
      FilePin inner;
      EXPECT_EQ(get_software_catalog().back().id, "daw_x");
    }
    // The inner pin has ended by now; its end must not release the outer one.
    EXPECT_EQ(get_software_catalog().back().id, "daw_x");
    EXPECT_EQ(shared_world_clubs()->clubs("berlin").size(), clubs);
    std::string other_thread;
    // The join comes before the result is read, and the outer pin is still held by the main thread
    // while the lookup runs.
    std::thread([&] { other_thread = get_software_catalog().back().id; }).join();
    EXPECT_EQ(other_thread, "daw_long_name");
  }
  EXPECT_EQ(get_software_catalog().back().id, "daw_long_name");
  EXPECT_EQ(shared_world_clubs()->clubs("berlin").back().id, "new_club");
}

TEST_F(UserContentTest, EventRowsAreParsedFieldByField) {
  put("custom_events.json", R"([
    {"id": "lotto", "text": "Lotto!", "type": "good", "prob": "0.5", "money": "abc", "fans": "12", "reputation": 2.7},
    {"id": "equip_broken", "text_key": "ev_equip_broken", "type": "bad", "prob": 0.1}
  ])");
  auto events = get_random_events();
  // equip_broken replaces the built-in event at index 0, so only lotto adds to the 18, and it
  // comes last.
  ASSERT_EQ(events.size(), 19u);
  EXPECT_EQ(events[0].id, "equip_broken");
  EXPECT_DOUBLE_EQ(events[0].prob, 0.1);
  EXPECT_TRUE(events[0].builtin_like());
  const auto& lotto = events.back();
  EXPECT_FALSE(lotto.builtin_like());
  EXPECT_DOUBLE_EQ(lotto.prob, 0.5);
  // Text that is no number gives 0, numeric text is converted ("12" to 12), and a fraction in a
  // whole-number field is cut, 2.7 to 2.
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
  // The three new rows are keller from the venues file and deep_club and kiez from the clubs file.
  // The second warehouse is dropped because a venue already has that id.
  ASSERT_EQ(venues.size(), VENUES().size() + 3);
  EXPECT_EQ(venues[VENUES().size()].id, "keller");
  EXPECT_EQ(std::count_if(venues.begin(), venues.end(), [](const VenueRow& v) { return v.id == "warehouse"; }), 1);
  const VenueRow* deep = find_row(venues, "deep_club");
  ASSERT_NE(deep, nullptr);
  EXPECT_EQ(deep->city, "atlantis");
  // When a record has both, club_name goes before name.
  EXPECT_EQ(deep->name, "DEEP");
  // The record gives neither capacity nor risk, so the defaults 100 and 0.05 show here.
  EXPECT_EQ(deep->capacity, 100);
  EXPECT_DOUBLE_EQ(deep->base_fee, 300);
  EXPECT_DOUBLE_EQ(deep->risk, 0.05);
  const VenueRow* kiez = find_row(venues, "kiez");
  ASSERT_NE(kiez, nullptr);
  EXPECT_EQ(kiez->name, "Kiez DE");  // German is active
  // This record has only fee_base, which is accepted in place of base_fee.
  EXPECT_DOUBLE_EQ(kiez->base_fee, 120);
  EXPECT_EQ(find_row(venues, "plain"), nullptr);  // not marked as a user club
}

TEST_F(UserContentTest, CustomStylesEnterTheTempoTable) {
  put("custom_styles.json",
      R"(["Goa", " ", {"name": " Lo-Fi ", "bpm_lo": 70, "bpm_hi": 90, "aliases": "lofi, chillhop,,"},
    {"name": "Schranz"}, 7])");
  auto genres = get_all_genres();
  EXPECT_TRUE(std::is_sorted(genres.begin(), genres.end()));
  // Goa, Lo-Fi and Schranz count; the blank text and the number 7 are skipped, and the spaces
  // around Lo-Fi are trimmed.
  EXPECT_EQ(genres.size(), GENRES().size() + 3);
  for (const char* s : {"Goa", "Lo-Fi", "Schranz"}) EXPECT_NE(std::find(genres.begin(), genres.end(), s), genres.end());
  // The alias text is split at its commas, trimmed and freed of empty parts, and each alias must
  // find the same range as the name.
  for (const char* s : {"Lo-Fi", "lofi", "chillhop"}) {
    auto r = style_bpm(s);
    ASSERT_TRUE(r) << s;
    EXPECT_EQ(*r, (std::pair<double, double>{70, 90}));
  }
  // A record without a range gets 125 to 145, while a plain text entry such as Goa gets no range
  // at all.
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
  // One bad record takes the valid Goa and Dub Wave out of the genre list too.
  EXPECT_EQ(genres, GENRES());
  // Dub Wave stands before the bad record, and its range is still found although the genre list
  // leaves it out.
  EXPECT_TRUE(style_bpm("Dub Wave"));
  // The flag starts as the opposite of the expected value, so the check proves that the call wrote
  // it.
  bool ok = true;
  EXPECT_TRUE(load_custom_styles(&ok).empty());
  EXPECT_FALSE(ok);
}

TEST_F(UserContentTest, SaveCustomWritesIndentedUtf8) {
  ASSERT_TRUE(save_custom("custom_styles.json", Json::array({"Größenwahn"})));
  std::string text;
  ASSERT_TRUE(read_file(userdata_path("custom_styles.json"), text));
  EXPECT_EQ(text.find("\\u"), std::string::npos);
  // The line break and two spaces show the indent, and the umlaut and sharp s must stand there as
  // themselves.
  EXPECT_NE(text.find("\n  \"Größenwahn\""), std::string::npos);
  EXPECT_EQ(load_custom("custom_styles.json"), Json::array({"Größenwahn"}));
  EXPECT_EQ(load_custom("missing.json"), Json::array());
}

TEST_F(UserContentTest, NestedOrHugeFilesGiveTheBuiltInEvents) {
  // Builds that many opening brackets and as many closing ones: depth 3 gives [[[]]].
  auto nested = [](int depth) {
    return std::string(static_cast<size_t>(depth), '[') + std::string(static_cast<size_t>(depth), ']');
  };
  auto wide_row = [](int members) {
    std::string s = "{\"id\": \"wide\", \"text\": \"Wide\"";
    for (int i = 0; i < members; ++i) s += ",\"k" + std::to_string(i) + "\": 1";
    return s + "}";
  };
  struct Case {
    const char* name;
    std::string text;
    size_t events;
  } cases[] = {
      // Read within the bounds: the row counts, its stray nested value is passed over.
      {"nested within the bounds", "[{\"id\": \"deep\", \"text\": \"Tief\", \"x\": " + nested(200) + "}]", 19},
      {"nested a million levels", "[{\"id\": \"deep\", \"text\": \"Tief\", \"x\": " + nested(1000000) + "}]", 18},
      {"a row of 200,000 members", "[" + wide_row(200000) + "]", 18},
      {"a row of 900 members", "[" + wide_row(900) + "]", 19},
  };
  for (const auto& c : cases) {
    put("custom_events.json", c.text);
    // The output is caught and dropped to keep messages out of the test log. GoogleTest allows one
    // capture at a time, so each needs its matching Get before the next case.
    testing::internal::CaptureStdout();
    EXPECT_EQ(get_random_events().size(), c.events) << c.name;
    testing::internal::GetCapturedStdout();
  }
}

TEST_F(UserContentTest, UserNumbersStayInTheirFieldsRanges) {
  // Row a holds numbers beyond their ranges, which go to the nearest bound. Row b holds texts
  // without a finite value, which give 0: "inf" as a price becomes 0, not 999999. Row c must pass
  // through unchanged.
  put("custom_software.json", R"([
    {"id": "a", "monthly": -1e308, "onetime": 1e308, "prod_quality": 7, "dj_quality": -7, "crash_risk": 2},
    {"id": "b", "monthly": "nan", "onetime": "inf", "prod_quality": "-inf", "dj_quality": "1e400", "crash_risk": -1},
    {"id": "c", "monthly": 9.99, "onetime": 99, "prod_quality": -0.3, "dj_quality": 0.15, "crash_risk": 0.15}
  ])");
  put("custom_equipment.json",
      R"([{"id": "e", "price": 1e308, "quality": 5}, {"id": "f", "price": -3, "quality": -1}])");
  // 1e19 is beyond the largest 64-bit signed integer, about 9.22e18, so the limit has to apply
  // before the value becomes a whole number.
  put("custom_events.json", R"([
    {"id": "rich", "text": "x", "prob": 7, "money": 1e308, "fans": -1e308, "reputation": 1e19},
    {"id": "fine", "text": "y", "prob": 0.5, "money": -500, "fans": 99999, "reputation": -5}
  ])");
  put("custom_distributors.json",
      R"([{"id": "d", "monthly": -1e308, "royalty": 5, "hype_bonus": -2, "playlist_chance": 9, "min_stage": 99}])");
  put("custom_venues.json", R"([{"id": "v", "capacity": 1e308, "min_stage": -5, "min_rep": 1e9, "base_fee": 1e308,
    "risk": 3}])");
  put("custom_clubs.json", R"([{"city_id": "berlin", "id": "big", "name": "Big", "capacity": "1e308",
    "min_rep": -1, "min_stage": 1e300, "base_fee": 1e308, "_custom": true}])");

  struct Case {
    const char* name;
    double got, want;
  };
  const auto sw = get_software_catalog();
  const auto eq = get_equipment_catalog();
  const auto ev = get_random_events();
  const auto di = get_distributor_catalog();
  const auto ve = get_venues();
  // User rows follow the built-in ones, so s0 and e0 index the first user row; for events that
  // index is 18 and for distributors 3.
  const size_t s0 = SOFTWARE_CATALOG().size(), e0 = EQUIPMENT_CATALOG().size();
  ASSERT_EQ(sw.size(), s0 + 3);
  ASSERT_EQ(eq.size(), e0 + 2);
  ASSERT_EQ(ev.size(), 20u);
  ASSERT_EQ(di.size(), 4u);
  const VenueRow* v = find_row(ve, "v");
  const VenueRow* club = find_row(ve, "big");
  ASSERT_TRUE(v && club);
  const Case cases[] = {
      {"software monthly -1e308", sw[s0].monthly, 0},
      {"software onetime 1e308", sw[s0].onetime, 999999},
      {"software prod bonus 7", sw[s0].prod_quality, 1},
      {"software dj bonus -7", sw[s0].dj_quality, -1},
      {"software crash risk 2", sw[s0].crash_risk.value_or(-9), 1},
      {"software monthly \"nan\"", sw[s0 + 1].monthly, 0},
      {"software onetime \"inf\"", sw[s0 + 1].onetime, 0},
      {"software prod bonus \"-inf\"", sw[s0 + 1].prod_quality, 0},
      {"software dj bonus \"1e400\"", sw[s0 + 1].dj_quality, 0},
      {"software crash risk -1", sw[s0 + 1].crash_risk.value_or(-9), 0},
      {"software as the editor writes it", sw[s0 + 2].prod_quality + sw[s0 + 2].monthly, -0.3 + 9.99},
      {"gear price 1e308", eq[e0].price, 999999},
      {"gear quality 5", eq[e0].quality, 1},
      {"gear price -3", eq[e0 + 1].price, 0},
      {"gear quality -1", eq[e0 + 1].quality, 0},
      {"event chance 7", ev[18].prob, 1},
      {"event money 1e308", static_cast<double>(ev[18].money), 99999},
      {"event fans -1e308", static_cast<double>(ev[18].fans), -99999},
      {"event reputation 1e19", static_cast<double>(ev[18].reputation), 99999},
      {"event money -500", static_cast<double>(ev[19].money), -500},
      {"event fans 99999", static_cast<double>(ev[19].fans), 99999},
      {"distributor monthly -1e308", di[3].monthly, 0},
      {"distributor royalty 5", di[3].royalty, 1},
      {"distributor hype -2", di[3].hype_bonus, 0},
      {"distributor playlist chance 9", di[3].playlist_chance, 1},
      {"distributor stage 99", static_cast<double>(di[3].min_stage), 4},
      {"venue capacity 1e308", static_cast<double>(v->capacity), 99999},
      {"venue stage -5", static_cast<double>(v->min_stage), 0},
      {"venue reputation 1e9", v->min_rep, 100},
      {"venue fee 1e308", v->base_fee, 999999},
      {"venue risk 3", v->risk, 1},
      {"club capacity \"1e308\"", static_cast<double>(club->capacity), 99999},
      {"club reputation -1", club->min_rep, 0},
      {"club stage 1e300", static_cast<double>(club->min_stage), 4},
      {"club fee 1e308", club->base_fee, 999999},
  };
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(c.got, c.want) << c.name;

  // A tempo range far out of any music is pulled in, not a reason to drop every style.
  put("custom_styles.json", R"([{"name": "Zeitlupe", "bpm_lo": -1e12, "bpm_hi": 1e12}])");
  bool ok = false;
  const auto styles = load_custom_styles(&ok);
  EXPECT_TRUE(ok);
  ASSERT_EQ(styles.size(), 1u);
  // Each end is limited on its own, -1e12 to 1 and 1e12 to 999.
  EXPECT_EQ(styles[0].bpm_lo, 1);
  EXPECT_EQ(styles[0].bpm_hi, 999);
}

TEST_F(UserContentTest, SavingNeverOverwritesAListThatCouldNotBeRead) {
  struct Case {
    const char* name;
    std::string text;
    bool kept_aside;
  } cases[] = {
      {"broken json", "[{\"id\": \"mine\", ", true},
      {"a map where a list belongs", "{\"id\": \"mine\"}", true},
      {"nested beyond the bounds", std::string(300, '[') + std::string(300, ']'), true},
      {"a readable list", "[{\"id\": \"mine\"}]", false},
  };
  const std::string path = userdata_path("custom_equipment.json");
  for (const auto& c : cases) {
    // Removes the copy left by the case before; otherwise the readable list, which comes last,
    // would find an old one and fail.
    QFile::remove(QString::fromStdString(path + ".broken"));
    put("custom_equipment.json", c.text);
    testing::internal::CaptureStdout();
    // Saving has to succeed in all four cases: an unreadable old list is put aside, not a reason
    // to refuse.
    ASSERT_TRUE(save_custom("custom_equipment.json", Json::array({Json{{"id", "new"}}}))) << c.name;
    const std::string console = testing::internal::GetCapturedStdout();
    EXPECT_EQ(load_custom("custom_equipment.json"), Json::array({Json{{"id", "new"}}})) << c.name;
    std::string kept;
    // read_file gives false when there is no copy, so one comparison covers both outcomes.
    EXPECT_EQ(read_file(path + ".broken", kept), c.kept_aside) << c.name;
    if (c.kept_aside) {
      EXPECT_EQ(kept, c.text) << c.name;
      EXPECT_NE(console.find("kept as " + path + ".broken"), std::string::npos) << c.name << ": " << console;
    }
  }
}
