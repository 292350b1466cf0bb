// Core helpers: generator, numbers, UTF-8, JSON files, language lookup, user data, version.
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <cmath>
#include <fstream>

#include "base/json_io.h"
#include "base/lang.h"
#include "base/paths.h"
#include "base/rng.h"
#include "base/text.h"
#include "base/version.h"
#include "test_support.h"

using namespace mv;

class BaseTest : public mvtest::CoreTest {};

TEST_F(BaseTest, RandintIncludesBothEndsAndAcceptsReversedBounds) {
  bool seen_lo = false, seen_hi = false;
  for (int i = 0; i < 2000; ++i) {
    int64_t v = rng().randint(5, 1);
    ASSERT_GE(v, 1);
    ASSERT_LE(v, 5);
    seen_lo |= v == 1;
    seen_hi |= v == 5;
  }
  EXPECT_TRUE(seen_lo && seen_hi);
  for (int i = 0; i < 100; ++i) {
    double u = rng().uniform(3.0, 2.0);
    EXPECT_GE(u, 2.0);
    EXPECT_LE(u, 3.0);
  }
}

TEST_F(BaseTest, SeededGeneratorRepeats) {
  rng().seed(7);
  std::vector<int64_t> a, b;
  for (int i = 0; i < 10; ++i) a.push_back(rng().randint(0, 1000));
  rng().seed(7);
  for (int i = 0; i < 10; ++i) b.push_back(rng().randint(0, 1000));
  EXPECT_EQ(a, b);
  std::vector<int> v{1, 2, 3, 4, 5};
  auto s = rng().sample(v, 3);
  EXPECT_EQ(s.size(), 3u);
  EXPECT_EQ(rng().sample(v, 10).size(), 5u);
  EXPECT_EQ(rng().weighted_index({0, 0, 1}), 2u);
}

TEST_F(BaseTest, NumberSemantics) {
  struct Case {
    double x;
    int n;
    double want;
  } cases[] = {{2.5, 0, 2.0}, {3.5, 0, 4.0}, {-2.5, 0, -2.0}, {0.125, 2, 0.12}, {0.375, 2, 0.38}, {2.675, 2, 2.67},
               {1.005, 2, 1.0}, {12.3456, 1, 12.3}};
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(round_half_even(c.x, c.n), c.want) << c.x << " " << c.n;
  EXPECT_EQ(whole(-2.7), -2);
  EXPECT_EQ(whole(2.7), 2);
  EXPECT_EQ(percent(0.29), 29);
  EXPECT_EQ(percent(0.57), 57);
  EXPECT_EQ(float_repr(12.0), "12.0");
  EXPECT_EQ(float_repr(0.1), "0.1");
}

TEST_F(BaseTest, Utf8CutsByCharacters) {
  std::string s = "Grüße aus Köln";
  EXPECT_EQ(utf8_length(s), 14u);
  EXPECT_EQ(utf8_left(s, 3), "Grü");
  EXPECT_EQ(utf8_mid(s, 10, 2), "Kö");
  EXPECT_EQ(to_lower("ÄBC"), "äbc");
  EXPECT_EQ(title_case("deep house"), "Deep House");
  EXPECT_EQ(md5_hex("abc"), "900150983cd24fb0d6963f7d28e17f72");
}

TEST_F(BaseTest, JsonReadsAreTolerantAndWritesAtomic) {
  std::string p = userdata() + "/x.json";
  EXPECT_TRUE(read_json_file(p, Json::array()).is_array());
  write_text(p, "{broken");
  EXPECT_EQ(read_json_file(p, Json(5)), Json(5));
  Json j = Json::object();
  j["zeta"] = "Grüße";
  j["alpha"] = 1;
  ASSERT_TRUE(write_json_file(p, j));
  std::string text;
  ASSERT_TRUE(read_file(p, text));
  EXPECT_LT(text.find("zeta"), text.find("alpha"));  // key order kept
  EXPECT_NE(text.find("Grüße"), std::string::npos);  // non-ASCII as is
  EXPECT_NE(text.find("\n  \"alpha\""), std::string::npos);
  JsonWriteOptions esc;
  esc.ensure_ascii = true;
  ASSERT_TRUE(write_json_file(p, j, esc));
  ASSERT_TRUE(read_file(p, text));
  EXPECT_NE(text.find("\\u00fc"), std::string::npos);
  EXPECT_EQ(read_json_file(p)["zeta"], "Grüße");
  // Wrong types give defaults.
  Json row = Json::parse(R"({"a":"abc","b":2.9,"c":true,"d":[1]})");
  EXPECT_EQ(jdouble(row, "a", 7), 7);
  EXPECT_EQ(jint(row, "b"), 2);
  EXPECT_EQ(jbool(row, "b", true), true);
  EXPECT_TRUE(jarr(row, "c").empty());
  EXPECT_EQ(jarr(row, "d").size(), 1u);
  // A folder in the way makes the write fail and report it.
  std::string err;
  EXPECT_FALSE(write_json_file(userdata(), j, {}, &err));
  EXPECT_FALSE(err.empty());
}

TEST_F(BaseTest, PlaceholdersAreFilledInOnePass) {
  EXPECT_EQ(format_placeholders("Woche {week}", {{"week", 5}, {"year", 2}}), "Woche 5");
  EXPECT_EQ(format_placeholders("{a} {b}", {{"a", 1}}), "{a} {b}");
  EXPECT_EQ(format_placeholders("{a", {{"a", 1}}), "{a");
  EXPECT_EQ(format_placeholders("{{x}} {a}", {{"a", "{a}"}}), "{x} {a}");
  EXPECT_EQ(format_placeholders("{name} hat {n}", {{"name", "{n}"}, {"n", 3}}), "{n} hat 3");
  EXPECT_EQ(format_placeholders("{v}", {{"v", 2.5}}), "2.5");
}

TEST_F(BaseTest, LanguageChoiceFallsBackToGerman) {
  write_text(userdata() + "/language.json", R"({"language": "fr"})");
  EXPECT_EQ(load_language(), "de");
  write_text(userdata() + "/language.json", R"(["en"])");
  EXPECT_EQ(load_language(), "de");
  save_language("en");
  EXPECT_EQ(get_current_language(), "en");
  EXPECT_EQ(_load_pref(), "en");
  std::string text;
  ASSERT_TRUE(read_file(userdata() + "/language.json", text));
  EXPECT_EQ(text, R"({"language": "en"})");
  EXPECT_EQ(t("no_such_key_anywhere"), "no_such_key_anywhere");
  EXPECT_TRUE(_load_file("../de").empty());
  load_language("de");
}

TEST_F(BaseTest, UserdataPathAndSeeding) {
  EXPECT_EQ(userdata_path(), userdata());
  EXPECT_EQ(userdata_path("a.json"), userdata() + "/a.json");
  // Seeding copies what is missing and keeps what exists, once per run.
  std::string bundle = home() + "/bundle";
  write_text(bundle + "/userdata/language.json", R"({"language": "de"})");
  write_text(bundle + "/userdata/custom_clubs.json", "[]");
  std::string target = home() + "/.morvane_userdata";
  write_text(target + "/language.json", R"({"language": "en"})");
  set_program_dir_override(bundle);
  reset_seed_flag_for_tests();
  seed_defaults(target);
  set_program_dir_override("");
  std::string text;
  ASSERT_TRUE(read_file(target + "/language.json", text));
  EXPECT_EQ(text, R"({"language": "en"})");
  EXPECT_TRUE(QFileInfo::exists(QString::fromStdString(target + "/custom_clubs.json")));
  QFile::remove(QString::fromStdString(target + "/custom_clubs.json"));
  seed_defaults(target);  // once per run: nothing happens now
  EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(target + "/custom_clubs.json")));
  set_program_dir_override(bundle);
  reset_seed_flag_for_tests();  // the next start brings it back
  seed_defaults(target);
  set_program_dir_override("");
  EXPECT_TRUE(QFileInfo::exists(QString::fromStdString(target + "/custom_clubs.json")));
}

TEST_F(BaseTest, ChangelogEntries) {
  std::string p = home() + "/CHANGELOG.md";
  write_text(p, "# Changes\n\n## 3\n- c  \n## 2\n- b\n## 1\n- a\n");
  auto all = read_changes(p, 5);
  EXPECT_EQ(all.size(), 8u);
  EXPECT_EQ(all[3], "- c");
  auto one = read_changes(p, 1);
  ASSERT_EQ(one.size(), 4u);
  EXPECT_EQ(one.back(), "- c");
  EXPECT_TRUE(read_changes(home() + "/none.md", 5).empty());
  EXPECT_EQ(get_version_full(), "v6.7.42 (2026-06-26)");
}
