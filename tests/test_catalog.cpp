/*
 * Checks how a music catalog travels between its JSON file, the records in memory and the queries
 * for tracks and genres. The tests put a file at CATALOG_PATH(), either as raw JSON or text or
 * through save_catalog, and then compare what load_catalog, catalog_info and the queries make of
 * it. Loaded catalogs are cached across calls, so the cache is cleared before each test and one
 * test covers files that change behind it. Much of the rest is about what survives: unknown keys
 * do, run-time fields do not, numbers are held to their ranges, and an unreadable file is set
 * aside before it is replaced.
 */
#include <QDate>
#include <QDir>
#include <QFile>
#include <cmath>
#include <functional>
#include <limits>
#include <set>

#include "base/json_io.h"
#include "base/paths.h"
#include "data/library_entry.h"
#include "data/library_entry_saved.h"
#include "systems/music/catalog.h"
#include "test_support.h"

namespace {

using mv::Json;
using mvtest::CoreTest;

class CatalogTest : public CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    // The cache belongs to the process and not to the fixture, so a catalog from an earlier test
    // could otherwise answer for this one.
    mv::forget_catalog_cache();
  }
  // Genre and bpm are the same for each entry, so the tests tell entries apart by title, artist
  // and style.
  static Json entry(const std::string& title, const std::string& artist, const std::string& style) {
    return Json{{"title", title}, {"artist", artist}, {"style", style}, {"genre", "Electronic"}, {"bpm", 130.0}};
  }
  // Writes the file without going through save_catalog, as an outside program would. The ASSERT
  // only leaves this helper when it fails; the calling test goes on.
  static void write_catalog_json(const Json& j) { ASSERT_TRUE(mv::write_json_file(mv::CATALOG_PATH(), j)); }
  // Keeps the order and any duplicates, so tests can compare file order directly.
  static std::vector<std::string> titles(const std::vector<mv::LibraryEntry>& v) {
    std::vector<std::string> out;
    for (const auto& e : v) out.push_back(e.title);
    return out;
  }
};

TEST_F(CatalogTest, EntryKeepsUnknownKeysAndDropsRunTimeKeys) {
  Json in = Json::parse(R"({"zz_first": 1, "title": "Nacht", "label": "", "bpm": 128,
      "year": 2019, "hype": null, "have": 3.0, "_file_path": "/tmp/x.mp3", "_local_cover": "img",
      "_track_ref": 7, "custom": {"a": [1, 2]}, "country": "DE"})");
  // The input mixes known keys, a number where year takes a text, a null, run-time keys and
  // unknown ones, so a single read shows how each kind is treated.
  mv::LibraryEntry e = mv::library_entry_from_json(in);
  EXPECT_EQ(e.title, "Nacht");
  EXPECT_EQ(e.year, "");  // wrong type gives the default ...
  EXPECT_FALSE(e.hype.has_value());
  // 3.0 is a whole number, so it is accepted for an integer field.
  EXPECT_EQ(e.have, 3);
  EXPECT_TRUE(e._file_path.empty());  // run-time keys never come from a file
  // The label is empty in the file but still counts as present. That difference is what lets the
  // map be written back with the same keys.
  EXPECT_TRUE(e.has_key("label"));
  EXPECT_FALSE(e.has_key("artist"));

  Json out = mv::library_entry_to_json(e);
  EXPECT_EQ(out["label"], "");           // present but empty stays present
  EXPECT_FALSE(out.contains("artist"));  // absent stays absent
  EXPECT_EQ(out["year"], 2019);          // ... but the value itself is passed on unchanged
  EXPECT_TRUE(out["hype"].is_null());
  EXPECT_EQ(out["custom"], in["custom"]);
  EXPECT_EQ(out["zz_first"], 1);
  EXPECT_EQ(out["country"], "DE");
  for (const char* k : {"_file_path", "_local_cover", "_track_ref"}) EXPECT_FALSE(out.contains(k)) << k;
  // Known keys first in record order, then the unknown ones in their order.
  std::vector<std::string> keys;
  // year and hype are known names, but their values did not fit. They were kept with the unknown
  // keys and so come between zz_first and custom, in the order of the input.
  for (auto it = out.begin(); it != out.end(); ++it) keys.push_back(it.key());
  EXPECT_EQ(keys, (std::vector<std::string>{"title", "label", "bpm", "have", "country", "zz_first", "year", "hype",
                                            "custom"}));
}

// A hand-edited catalog is read with every number held to what a record can be;
// what is absent stays absent, and a sane value is taken as it stands.
// A record read back as its saved map gives it, with one key left out: the direct
// copy agrees with writing the map and reading it again, whatever the record holds.
TEST_F(CatalogTest, ReadBackAgreesWithTheSavedMap) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // Each case fills a blank entry through a function, so it can set odd values and run-time fields
  // that no JSON text could carry.
  std::vector<std::pair<const char*, std::function<void(mv::LibraryEntry&)>>> cases = {
      {"empty", [](mv::LibraryEntry&) {}},
      {"texts, kept empty label, cover",
       [](mv::LibraryEntry& e) {
         e.title = "Nacht";
         // Marks the label as present though its text is empty, so it has to appear in the map.
         e.keep_key("label");
         e.cover_b64 = "abc";
         e.keep_key("thumb");
       }},
      {"numbers, odd ones dropped",
       [nan](mv::LibraryEntry& e) {
         e.bpm = 128.5;
         // Negative zero is kept apart from zero only by its sign bit, which is why that is
         // compared separately below.
         e.hype = -0.0;
         // JSON has no form for NaN or infinity, so the copy has to drop them just as the way
         // through the map does.
         e.price = nan;
         e.energy = std::numeric_limits<double>::infinity();
         e.have = 3;
         e.week_bought = 0;
         e.country = "";
       }},
      {"run-time fields",
       [](mv::LibraryEntry& e) {
         e._file_path = "/m/a.mp3";
         e._has_local_cover = true;
         e.id = "0000abcd";
       }},
      {"unknown and mistyped keys",
       [](mv::LibraryEntry& e) {
         e.extra["zz"] = Json{{"a", 1}};
         e.extra["bpm"] = "fast";
         // The key left out may also sit among the extra ones when its value was mistyped; it has
         // to go from there as well.
         e.extra["cover_b64"] = 5;
       }},
  };
  for (const auto& [name, fill] : cases) {
    SCOPED_TRACE(name);
    mv::LibraryEntry e;
    fill(e);
    // The slow way serves as the reference: write the map, erase the key, read it again.
    Json map = mv::library_entry_to_json(e);
    map.erase("cover_b64");
    const mv::LibraryEntry want = mv::library_entry_from_json(map);
    // The direct copy under test, with the same key left out.
    const mv::LibraryEntry got = mv::library_entry_read_back(e, "cover_b64");
    // Comparing the dumped text also catches a different key order.
    EXPECT_EQ(mv::library_entry_to_json(got).dump(), mv::library_entry_to_json(want).dump());
    EXPECT_EQ(got.kept_text_keys, want.kept_text_keys);
    EXPECT_EQ(got.extra, want.extra);
    // -0.0 == 0.0 is true, so only the sign bit shows a lost minus. An absent hype counts as 1.0
    // on both sides.
    EXPECT_EQ(std::signbit(got.hype.value_or(1.0)), std::signbit(want.hype.value_or(1.0)));
    // Run-time fields are not written to the map, so the comparison of the dumps could not show
    // that one had been copied.
    EXPECT_TRUE(got._file_path.empty());
    EXPECT_FALSE(got._has_local_cover);
  }
}

TEST_F(CatalogTest, EntryNumbersAreHeldToTheirRanges) {
  // One key with the value in the file and the value the record should give back.
  struct Case {
    const char* key;
    Json value;
    Json read_as;  // null: absent
  };
  // Most rows lie outside a range and must land on its nearest end, such as a hype of -3 on 0.0.
  // The price of 12.5 and the bpm of 128 lie inside and must pass unchanged. A long year is cut to
  // 16 characters and not refused.
  const Case cases[] = {
      {"price", -1e12, 0.0},
      {"price", 1e300, 999999.0},
      {"price", 12.5, 12.5},
      {"hype", 1e12, 1.0},
      {"hype", -3, 0.0},
      {"energy", 7, 1.0},
      {"quality", -0.5, 0.0},
      {"bpm", 1e9, 999.0},
      {"bpm", -120, 0.0},
      {"bpm", 128, 128.0},
      {"have", -5, 0},
      {"want", 1e18, 1000000000},
      {"week_bought", -7, 0},
      {"year", "2019", "2019"},
      {"year", std::string(40, '9'), std::string(16, '9')},
      {"price", "cheap", nullptr},
  };
  // All cases share one catalog, so entry i belongs to case i. The loop below relies on that
  // order.
  Json entries = Json::array();
  for (const Case& c : cases) {
    Json e = entry("T", "A", "Techno");
    // Replaces the value from entry() where the key is already there, as with bpm, and adds it
    // otherwise.
    e[c.key] = c.value;
    entries.push_back(e);
  }
  write_catalog_json(Json{{"source", "catalog_editor"}, {"entries", entries}});
  auto cat = mv::load_catalog();
  ASSERT_TRUE(cat);
  // Has to stop the test on failure, as the loop indexes the entries by case number.
  ASSERT_EQ(cat->entries.size(), std::size(cases));
  for (size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    const Json out = mv::library_entry_to_json(cat->entries[i]);
    SCOPED_TRACE(std::string(c.key) + " = " + c.value.dump());
    if (c.read_as.is_null()) {
      // Asks the record and not the written map: a mistyped value may still be passed on in the
      // map although the record holds nothing for it.
      EXPECT_FALSE(cat->entries[i].has_key(c.key));
    } else {
      ASSERT_TRUE(out.contains(c.key));
      EXPECT_EQ(out[c.key], c.read_as);
    }
  }
}

TEST_F(CatalogTest, BareListReadsAsCatalog) {
  // The file is a plain array without the map around it. What that map would have told is filled
  // in: "?" for date and folder, "local_scan" for the source, and the number of entries as the
  // total.
  write_catalog_json(Json::array({entry("A", "X", "Techno"), entry("B", "Y", "House"), entry("C", "Z", "Ambient")}));
  auto info = mv::catalog_info();
  ASSERT_TRUE(info.has_value());
  EXPECT_EQ(info->total, 3);
  EXPECT_EQ(info->scanned_at, "?");
  EXPECT_EQ(info->scan_dir, "?");
  EXPECT_EQ(info->bpm_tags, 0);
  auto cat = mv::load_catalog();
  ASSERT_TRUE(cat);
  EXPECT_EQ(cat->source, "local_scan");
  EXPECT_EQ(cat->entries.size(), 3u);
}

TEST_F(CatalogTest, MissingOrUnreadableCatalogReadsAsNone) {
  EXPECT_FALSE(mv::catalog_exists());
  EXPECT_FALSE(mv::load_catalog());
  EXPECT_FALSE(mv::catalog_info());
  // Without a catalog the queries give empty lists, so callers need no check of their own.
  EXPECT_TRUE(mv::get_catalog_tracks().empty());
  EXPECT_TRUE(mv::get_catalog_genres().empty());

  // The first text is not JSON at all; the other two are valid JSON but neither a map nor a list.
  for (const char* text : {"{broken", "42", "\"text\""}) {
    write_text(mv::CATALOG_PATH(), text);
    // catalog_exists only says that a file is there, not that it can be read. The two must not be
    // used in place of each other.
    EXPECT_TRUE(mv::catalog_exists()) << text;
    EXPECT_FALSE(mv::load_catalog()) << text;
    EXPECT_FALSE(mv::catalog_info()) << text;
  }
}

TEST_F(CatalogTest, SaveWritesDateAfterEntriesWithoutRunTimeKeys) {
  mv::MusicCatalog result;
  result.source = "local_scan";
  result.scan_dir = "/musik/Tür";
  // Total and found differ on purpose, so that the total reported by catalog_info below shows
  // which of the two it uses.
  result.total_files = 2;
  result.total_found = 1;
  result.bpm_from_tag = 1;
  result.bpm_estimated = 0;
  result.skipped = 1;
  mv::LibraryEntry e = mv::library_entry_from_json(entry("Nächte in Köln", "Ünal", "Techno"));
  e._file_path = "/musik/Tür/a.mp3";
  e._has_local_cover = true;
  // Marks the core keys as present, so the empty catno is written as "" and not left out.
  e.keep_core_keys();
  result.entries.push_back(e);

  std::string error;
  ASSERT_TRUE(mv::save_catalog(result, &error)) << error;
  // The run-time paths are cleared in the caller's own object, so a caller who still needs them
  // has to take them before saving.
  EXPECT_TRUE(result.entries[0]._file_path.empty());  // the result itself is changed

  std::string text;
  ASSERT_TRUE(mv::read_file(mv::CATALOG_PATH(), text));
  EXPECT_NE(text.find("Nächte in Köln"), std::string::npos);  // non-ASCII as is
  EXPECT_EQ(text.find("\\u00"), std::string::npos);
  EXPECT_EQ(text.find("_file_path"), std::string::npos);
  EXPECT_EQ(text.find("_local_cover"), std::string::npos);
  EXPECT_NE(text.find("\n  \"source\""), std::string::npos);  // indented by 2

  Json j = Json::parse(text);
  std::vector<std::string> keys;
  for (auto it = j.begin(); it != j.end(); ++it) keys.push_back(it.key());
  EXPECT_EQ(keys, (std::vector<std::string>{"source", "scan_dir", "total_files", "total_found", "bpm_from_tag",
                                            "bpm_estimated", "skipped", "entries", "scanned_at"}));
  EXPECT_EQ(j["scanned_at"], QDate::currentDate().toString("yyyy-MM-dd").toStdString());
  EXPECT_EQ(j["entries"][0]["catno"], "");  // the core keys of the record are all there

  auto info = mv::catalog_info();
  ASSERT_TRUE(info);
  // The total is total_found, 1, and not total_files, 2.
  EXPECT_EQ(info->total, 1);
  EXPECT_EQ(info->scan_dir, "/musik/Tür");
}

TEST_F(CatalogTest, FailedSaveIsReported) {
  // A folder of that name blocks the file for any user, so the failure does not hang on access
  // rights.
  QDir().mkpath(QString::fromStdString(mv::CATALOG_PATH()));  // a folder stands where the file goes
  mv::MusicCatalog result;
  std::string error;
  EXPECT_FALSE(mv::save_catalog(result, &error));
  EXPECT_FALSE(error.empty());
}

TEST_F(CatalogTest, UnknownCatalogKeysRoundTrip) {
  Json in = Json::parse(R"({"source": "catalog_editor", "owner_note": "mine", "entries": [
      {"title": "T", "artist": "A", "mystery": [1, {"x": 2}]}], "scanned_at": "2024-01-02",
      "edited_at": "2024-02-03", "total_found": "many"})");
  // total_found holds a text where a number belongs. It has to come back out unchanged although it
  // cannot be used.
  write_catalog_json(in);
  auto cat = mv::load_catalog();
  ASSERT_TRUE(cat);
  Json out = mv::catalog_to_json(*cat);
  EXPECT_EQ(out["owner_note"], "mine");
  EXPECT_EQ(out["total_found"], "many");
  EXPECT_EQ(out["entries"][0]["mystery"], in["entries"][0]["mystery"]);
  EXPECT_EQ(out["edited_at"], "2024-02-03");
  EXPECT_EQ(mv::catalog_info()->total, 1);  // total_found unusable: the number of entries
}

TEST_F(CatalogTest, TrackQueries) {
  Json list = Json::array();
  // Ten tracks over five styles give each style twice, i and i + 5. Track 3 is the one by "Kölsch
  // Crew", and its style is "Deep House".
  const char* styles[] = {"Dark Techno", "Techno (Peak Time)", "House", "Deep House", "Ambient"};
  for (int i = 0; i < 10; ++i)
    list.push_back(entry("Track " + std::to_string(i), i == 3 ? "Kölsch Crew" : "Artist", styles[i % 5]));
  write_catalog_json(Json{{"source", "local_scan"}, {"entries", list}});

  // More matches than asked: a sample of distinct entries.
  auto five = mv::get_catalog_tracks(5);
  ASSERT_EQ(five.size(), 5u);
  const auto picked = titles(five);
  EXPECT_EQ(std::set<std::string>(picked.begin(), picked.end()).size(), 5u);

  // No more matches than asked: all of them in file order.
  EXPECT_EQ(titles(mv::get_catalog_tracks(5, "", "techno")),
            (std::vector<std::string>{"Track 0", "Track 1", "Track 5", "Track 6"}));
  // The search finds the artist although the case differs, and that includes the Ö, so folding
  // ASCII letters alone would not do. The next line shows that the same search text also looks at
  // the style.
  EXPECT_EQ(titles(mv::get_catalog_tracks(50, "KÖLSCH")), (std::vector<std::string>{"Track 3"}));
  EXPECT_EQ(titles(mv::get_catalog_tracks(50, "deep house")), (std::vector<std::string>{"Track 3", "Track 8"}));
  // "Alle Styles" is the choice for no filter and must not be looked up as a style; an empty text
  // does the same.
  EXPECT_EQ(mv::get_catalog_tracks(50, "", "Alle Styles").size(), 10u);
  EXPECT_EQ(mv::get_catalog_tracks(50, "", "").size(), 10u);
  // Zero asks for nothing; it does not mean no limit.
  EXPECT_TRUE(mv::get_catalog_tracks(0).empty());

  // Results are copies: changing one leaves the catalog untouched.
  auto copies = mv::get_catalog_tracks(50);
  copies[0].title = "changed";
  copies[0]._has_local_cover = true;
  EXPECT_EQ(mv::get_catalog_tracks(50)[0].title, "Track 0");
  for (const auto& e : mv::get_catalog_tracks(50)) EXPECT_FALSE(e._has_local_cover);

  // Each style occurs twice in the file but once in the list, and the list is sorted, not in file
  // order.
  EXPECT_EQ(mv::get_catalog_genres(),
            (std::vector<std::string>{"Ambient", "Dark Techno", "Deep House", "House", "Techno (Peak Time)"}));
}

TEST_F(CatalogTest, GenresTakeStyleElseGenreStrippedAndSorted) {
  // " Techno " is stripped and falls together with "Techno". A missing or empty style gives way to
  // the genre, as for Électro and House. The text in the list, the number as a style and the empty
  // map add nothing.
  write_catalog_json(Json{{"entries", Json::parse(R"([{"style": " Techno "}, {"genre": "Électro"},
      {"style": "", "genre": "House"}, {"style": "Techno"}, "not a map", {"style": 5}, {}])")}});
  // Électro sorts after Techno, as its first letter lies beyond ASCII.
  EXPECT_EQ(mv::get_catalog_genres(), (std::vector<std::string>{"House", "Techno", "Électro"}));
}

TEST_F(CatalogTest, ChangedFileIsSeenAndOwnWritesToo) {
  write_catalog_json(Json{{"entries", Json::array({entry("Old", "A", "Techno")})}});
  // This query also fills the cache, so the next write has to be noticed against it.
  EXPECT_EQ(titles(mv::get_catalog_tracks()), std::vector<std::string>{"Old"});

  // Same size, written by someone else: still seen.
  write_catalog_json(Json{{"entries", Json::array({entry("New", "A", "Techno")})}});
  EXPECT_EQ(titles(mv::get_catalog_tracks()), std::vector<std::string>{"New"});

  mv::MusicCatalog c;
  c.entries.push_back(mv::library_entry_from_json(entry("Mine", "B", "House")));
  // Saving must also be seen by the next query, without the test clearing the cache.
  ASSERT_TRUE(mv::save_catalog(c));
  EXPECT_EQ(titles(mv::get_catalog_tracks()), std::vector<std::string>{"Mine"});

  // A reader holding the old catalog keeps it unchanged.
  auto held = mv::load_catalog();
  QFile::remove(QString::fromStdString(mv::CATALOG_PATH()));
  EXPECT_FALSE(mv::load_catalog());
  EXPECT_EQ(held->entries[0].title, "Mine");
}

}  // namespace

namespace {

TEST_F(CatalogTest, SavingKeepsAnUnreadableCatalogAside) {
  // kept_aside says whether the old text should be found again in the ".broken" file after saving.
  struct Case {
    const char* name;
    std::string text;
    bool kept_aside;
  } cases[] = {
      {"broken json", "{\"entries\": [{\"title\": \"Handarbeit\"}", true},
      {"no catalog shape", "42", true},
      {"nested beyond the bounds", "{\"entries\": [" + std::string(100000, '[') + "]}", true},
      {"a map of 5000 keys",
       [] {
         // The text is well-formed JSON; it is the number of keys in one map that makes the
         // catalog count as unreadable.
         std::string s = "{\"entries\": []";
         for (int i = 0; i < 5000; ++i) s += ",\"k" + std::to_string(i) + "\": 0";
         return s + "}";
       }(),
       true},
      {"a readable catalog", "{\"source\": \"catalog_editor\", \"entries\": []}", false},
  };
  const std::string path = mv::CATALOG_PATH();
  for (const auto& c : cases) {
    // Removes the copy left by the case before. Otherwise the readable catalog at the end would
    // find an old one and seem to have been set aside.
    QFile::remove(QString::fromStdString(path + ".broken"));
    write_text(path, c.text);
    mv::MusicCatalog fresh;
    fresh.source = "local_scan";
    fresh.entries.push_back(mv::library_entry_from_json(entry("Neu", "Jemand", "Techno")));
    std::string error;
    // Keeps anything printed while saving out of the test output. Each capture has to be ended
    // before the next begins, as googletest allows one at a time.
    testing::internal::CaptureStdout();
    ASSERT_TRUE(mv::save_catalog(fresh, &error)) << c.name << ": " << error;
    testing::internal::GetCapturedStdout();
    std::string kept;
    // read_file returns false when there is no copy, so its result stands for whether one was
    // made.
    EXPECT_EQ(mv::read_file(path + ".broken", kept), c.kept_aside) << c.name;
    if (c.kept_aside) {
      // The copy must hold the old text unchanged, so that work done by hand can be recovered from
      // it.
      EXPECT_EQ(kept, c.text) << c.name;
    }
    // Whatever stood there before, the new catalog is in place and readable, with its single
    // entry.
    auto cat = mv::load_catalog();
    ASSERT_TRUE(cat) << c.name;
    ASSERT_EQ(cat->entries.size(), 1u) << c.name;
    EXPECT_EQ(cat->entries[0].title, "Neu") << c.name;
  }
}

TEST_F(CatalogTest, LongCatalogsStayReadable) {
  // Lists are bounded by the file size alone: far more entries than any map may hold.
  Json list = Json::array();
  // 20000 entries are four times the 5000 keys that made a map unreadable above, so a bound meant
  // for maps would show if it were applied to lists.
  for (int i = 0; i < 20000; ++i) list.push_back(entry("T" + std::to_string(i), "A", "Techno"));
  write_catalog_json(Json{{"source", "local_scan"}, {"entries", std::move(list)}});
  auto cat = mv::load_catalog();
  ASSERT_TRUE(cat);
  EXPECT_EQ(cat->entries.size(), 20000u);
}

}  // namespace
