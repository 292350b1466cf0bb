// Core helpers: generator, numbers, UTF-8, JSON files, language lookup, user data, version.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cmath>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "base/json_io.h"
#include "base/lang.h"
#include "base/paths.h"
#include "base/rng.h"
#include "base/text.h"
#include "base/version.h"
#include "test_support.h"

using namespace mv;

// Pins down the exact results of the core helpers: random draws, rounding and saturating
// arithmetic, UTF-8 cuts, placeholder texts, bounded JSON reading, atomic writing, language
// lookup, seeding of user data and the changelog. Most checks are tables of input and expected
// output; the file tests work in the fixture's home() and userdata() folders. The random
// generator, the current language, the program folder override and the once-per-run seeding flag
// are shared by the whole process. A test that sets the override clears it again, and one that
// switches the language ends on German.
class BaseTest : public mvtest::CoreTest {};

TEST_F(BaseTest, RandintIncludesBothEndsAndAcceptsReversedBounds) {
  bool seen_lo = false, seen_hi = false;
  for (int i = 0; i < 2000; ++i) {
    // The bounds are reversed on purpose and must be put in order. With five possible values, 2000
    // draws practically cannot miss either end.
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
  // The same seed must give the same sequence. The range of 1001 values makes ten equal draws by
  // chance practically impossible.
  rng().seed(7);
  std::vector<int64_t> a, b;
  for (int i = 0; i < 10; ++i) a.push_back(rng().randint(0, 1000));
  rng().seed(7);
  for (int i = 0; i < 10; ++i) b.push_back(rng().randint(0, 1000));
  EXPECT_EQ(a, b);
  std::vector<int> v{1, 2, 3, 4, 5};
  auto s = rng().sample(v, 3);
  EXPECT_EQ(s.size(), 3u);
  // Asking for more than the list holds returns the whole list instead of failing.
  EXPECT_EQ(rng().sample(v, 10).size(), 5u);
  // Entries of weight 0 cannot be drawn, so the answer is certain without a fixed seed.
  EXPECT_EQ(rng().weighted_index({0, 0, 1}), 2u);
}

TEST_F(BaseTest, NumberSemantics) {
  // Real ties go to the even digit: 2.5 gives 2 and 3.5 gives 4, and 0.125 and 0.375, both exact
  // in binary, give 0.12 and 0.38. 2.675 and 1.005 only look like ties: as doubles they lie just
  // below, so they round down.
  struct Case {
    double x;
    int n;
    double want;
  } cases[] = {{2.5, 0, 2.0},    {3.5, 0, 4.0},    {-2.5, 0, -2.0}, {0.125, 2, 0.12},
               {0.375, 2, 0.38}, {2.675, 2, 2.67}, {1.005, 2, 1.0}, {12.3456, 1, 12.3}};
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(round_half_even(c.x, c.n), c.want) << c.x << " " << c.n;
  // Cuts toward zero, so -2.7 becomes -2 and not -3.
  EXPECT_EQ(whole(-2.7), -2);
  EXPECT_EQ(whole(2.7), 2);
  // As doubles, 0.29 * 100 is 28.999999999999996 and 0.57 * 100 falls just short of 57, so simply
  // cutting off the fraction would give 28 and 56.
  EXPECT_EQ(percent(0.29), 29);
  EXPECT_EQ(percent(0.57), 57);
  // A whole double keeps its ".0", which tells it apart from an integer in texts.
  EXPECT_EQ(float_repr(12.0), "12.0");
  EXPECT_EQ(float_repr(0.1), "0.1");
}

TEST_F(BaseTest, Utf8CutsByCharacters) {
  std::string s = "Grüße aus Köln";
  // The text has 14 characters but 17 bytes, as ü, ß and ö take two each. Counting or cutting by
  // bytes would give other results or split a letter.
  EXPECT_EQ(utf8_length(s), 14u);
  EXPECT_EQ(utf8_left(s, 3), "Grü");
  // A cut that shows itself: whole characters, "…" in the last place, no space before it.
  const std::pair<size_t, const char*> elided[] = {
      {14, "Grüße aus Köln"}, {20, "Grüße aus Köln"}, {13, "Grüße aus Kö…"}, {7, "Grüße…"}, {1, "…"}, {0, ""}};
  // The ellipsis counts toward the limit. For 7, six characters would stay, "Grüße " with its
  // space; the space is dropped and "Grüße…" comes out shorter than allowed. For 0 there is no
  // room even for the ellipsis.
  for (const auto& [n, shown] : elided) EXPECT_EQ(utf8_elide(s, n), shown) << n;
  EXPECT_EQ(utf8_mid(s, 10, 2), "Kö");
  EXPECT_EQ(to_lower("ÄBC"), "äbc");
  EXPECT_EQ(to_lower("Deep HOUSE [90s] Zürich"), "deep house [90s] zürich");
  EXPECT_EQ(to_lower("Acid @ ZERO-9"), "acid @ zero-9");
  // lowers_to answers what comparing to_lower's text would, ASCII or not.
  struct Case {
    const char* text;
    const char* lowered;
    bool same;
  };
  // The second text is taken as already lowered: "Acid" against "Acid" is false although both are
  // equal. Lengths must match, and an umlaut never equals its plain letter.
  for (const Case& c :
       {Case{"Acid @ ZERO-9", "acid @ zero-9", true}, Case{"Acid", "acid ", false}, Case{"Acid", "Acid", false},
        Case{"ÄBC Zürich", "äbc zürich", true}, Case{"ÄBC", "abc", false}, Case{"", "", true}})
    EXPECT_EQ(lowers_to(c.text, c.lowered), c.same) << c.text << " / " << c.lowered;
  EXPECT_EQ(title_case("deep house"), "Deep House");
  // A well-known MD5 test value, so this checks against the standard and not against the code's
  // own output.
  EXPECT_EQ(md5_hex("abc"), "900150983cd24fb0d6963f7d28e17f72");
}

TEST_F(BaseTest, JsonReadsAreTolerantAndWritesAtomic) {
  std::string p = userdata() + "/x.json";
  // Nothing has been written yet: a missing file gives the caller's fallback, just as the broken
  // one below does.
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
  // By default each member stands on its own line, indented by two spaces.
  EXPECT_NE(text.find("\n  \"alpha\""), std::string::npos);
  JsonWriteOptions esc;
  // With this option ü is written as an escape, but reading the file back must give the same text.
  esc.ensure_ascii = true;
  ASSERT_TRUE(write_json_file(p, j, esc));
  ASSERT_TRUE(read_file(p, text));
  EXPECT_NE(text.find("\\u00fc"), std::string::npos);
  EXPECT_EQ(read_json_file(p)["zeta"], "Grüße");
  // Wrong types give defaults.
  Json row = Json::parse(R"({"a":"abc","b":2.9,"c":true,"d":[1]})");
  // A text is not turned into a number, so the fallback 7 comes back, while 2.9 is cut to 2 for a
  // whole number.
  EXPECT_EQ(jdouble(row, "a", 7), 7);
  EXPECT_EQ(jint(row, "b"), 2);
  EXPECT_EQ(jbool(row, "b", true), true);
  EXPECT_TRUE(jarr(row, "c").empty());
  EXPECT_EQ(jarr(row, "d").size(), 1u);
  // A folder in the way makes the write fail and report it.
  std::string err;
  // The target path is the folder itself, so no file can take its place.
  EXPECT_FALSE(write_json_file(userdata(), j, {}, &err));
  EXPECT_FALSE(err.empty());
}

// The game's files are laid out exactly as the JSON library lays them out, whatever
// they hold: escapes, every kind of number, broken UTF-8, empty and nested values.
TEST_F(BaseTest, FilesAreLaidOutAsTheJsonLibraryLaysThemOut) {
  // Valid texts stand beside byte sequences that are not UTF-8: cut off, overlong, surrogates, out
  // of range. The NUL is added as a string of length 1, because a literal would end at it.
  const std::vector<std::string> texts = {
      "",
      "plain",
      "Grüße aus Köln – 🎵",
      "quote \" backslash \\ slash /",
      "\b\f\n\r\t",
      std::string("\x01\x1f\x7f nul:") + std::string(1, '\0'),
      "\xc3\x28 broken",
      "cut off \xe2\x82",
      "overlong \xc0\xaf \xe0\x80\xaf",
      "surrogate \xed\xa0\x80",
      "beyond \xf4\x90\x80\x80 \xf5\x80",
      "lone continuation \x80 end",
      "four bytes \xf0\x9f\x8e\xb5 and \xf0\x8f\xbf\xbf",
  };
  Json doc = Json::object();
  Json list = Json::array();
  for (const std::string& t : texts) list.push_back(t);
  doc["texts"] = list;
  Json keyed = Json::object();
  // Each text is used as a key too, since keys need the same escaping as values. The added "k"
  // gives even the empty text a key that is not empty.
  for (const std::string& t : texts) keyed[t + "k"] = t;
  doc["keyed"] = keyed;
  // Covers negative zero, the smallest double, both 64-bit ends and a product that needs all its
  // digits. NaN and infinity have no JSON form; the library writes them as null.
  doc["numbers"] = Json::array({0, -0.0, 0.0, 1.0, -1, 0.1, 1e-7, 123456789012345.0, 1e16, 1e300, 5e-324,
                                std::numeric_limits<int64_t>::min(), std::numeric_limits<uint64_t>::max(), 0.29 * 100,
                                std::nan(""), std::numeric_limits<double>::infinity()});
  doc["empty"] = Json::array({Json::object(), Json::array(), nullptr, true, false, Json::array({Json::array()})});
  doc["deep"] = Json::parse(R"({"a": [{"b": {"c": [1, [2, {}], {"d": []}]}}]})");
  // Indent 0 still breaks lines in the library's layout, so it is a case of its own. Single values
  // and empty containers are also tried at the top level.
  for (const Json& value : {doc, Json("only a text"), Json(2.5), Json::array(), Json::object()})
    for (int indent : {0, 2, 4}) {
      JsonWriteOptions opt;
      opt.indent = indent;
      // With the replace handler the library puts a replacement character in place of broken UTF-8
      // instead of throwing, so dump_json has to cut invalid sequences at the same points.
      EXPECT_EQ(dump_json(value, opt), value.dump(indent, ' ', false, Json::error_handler_t::replace))
          << "indent " << indent;
    }
}

TEST_F(BaseTest, PlaceholdersAreFilledInOnePass) {
  // Arguments that the text does not use are ignored.
  EXPECT_EQ(format_placeholders("Woche {week}", {{"week", 5}, {"year", 2}}), "Woche 5");
  // One missing name leaves the whole text as it was, including {a}, which could have been filled.
  EXPECT_EQ(format_placeholders("{a} {b}", {{"a", 1}}), "{a} {b}");
  EXPECT_EQ(format_placeholders("{a", {{"a", 1}}), "{a");
  // Doubled braces stand for single ones. The inserted value "{a}" is not searched again; a second
  // pass would also replace the {n} that comes from the name in the next check.
  EXPECT_EQ(format_placeholders("{{x}} {a}", {{"a", "{a}"}}), "{x} {a}");
  EXPECT_EQ(format_placeholders("{name} hat {n}", {{"name", "{n}"}, {"n", 3}}), "{n} hat 3");
  EXPECT_EQ(format_placeholders("{v}", {{"v", 2.5}}), "2.5");
}

// "{n|one|other}" picks the noun for a count; the count is written by "{n}" alone.
TEST_F(BaseTest, CountsPickTheirNounsForm) {
  // The count may be a number or text that is already formatted. -1 and "+1" take the first form;
  // "1K" and the floating 1.0 take the second. Anything but exactly two forms is not a choice, and
  // the text stays unchanged.
  const struct {
    const char* text;
    TVal n;
    const char* want;
  } cases[] = {
      {"{n} {n|Woche|Wochen}", 1, "1 Woche"},
      {"{n} {n|Woche|Wochen}", 0, "0 Wochen"},
      {"{n} {n|Woche|Wochen}", 2, "2 Wochen"},
      {"{n} {n|Woche|Wochen}", 11, "11 Wochen"},
      {"{n} {n|Woche|Wochen}", -1, "-1 Woche"},
      {"{n} {n|fan|fans}", "+1", "+1 fan"},
      {"{n} {n|fan|fans}", "1K", "1K fans"},
      {"{n} {n|fan|fans}", 1.0, "1.0 fans"},
      {"{n}× {n|track|tracks} {n|is|are} in", 1, "1× track is in"},
      {"{m} {n|a|b}", 1, "{m} {n|a|b}"},  // a text that cannot be filled stays as it is
      {"{n|a|b|c}", 1, "{n|a|b|c}"},
      {"{n|a}", 1, "{n|a}"},
  };
  for (const auto& c : cases) EXPECT_EQ(format_placeholders(c.text, {{"n", c.n}}), c.want) << c.text << " " << c.n.s;
}

TEST_F(BaseTest, LanguageChoiceFallsBackToGerman) {
  // An unsupported code, and below a list where an object is expected, both lead to German.
  write_text(userdata() + "/language.json", R"({"language": "fr"})");
  EXPECT_EQ(load_language(), "de");
  write_text(userdata() + "/language.json", R"(["en"])");
  EXPECT_EQ(load_language(), "de");
  // Saving both switches the running language and writes the file, which is why both are read
  // back.
  save_language("en");
  EXPECT_EQ(get_current_language(), "en");
  EXPECT_EQ(_load_pref(), "en");
  std::string text;
  ASSERT_TRUE(read_file(userdata() + "/language.json", text));
  EXPECT_EQ(text, R"({"language": "en"})");
  // An unknown key is returned as the text, so a missing entry shows its name.
  EXPECT_EQ(t("no_such_key_anywhere"), "no_such_key_anywhere");
  // A code containing a path must not load anything from outside the language folder.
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
  // The target holds "en" and the bundle "de", so overwriting an existing file would show.
  write_text(target + "/language.json", R"({"language": "en"})");
  set_program_dir_override(bundle);
  // Seeding runs once per process, so the flag has to be cleared before each call that is meant to
  // copy.
  reset_seed_flag_for_tests();
  seed_defaults(target);
  set_program_dir_override("");
  std::string text;
  ASSERT_TRUE(read_file(target + "/language.json", text));
  EXPECT_EQ(text, R"({"language": "en"})");
  EXPECT_TRUE(QFileInfo::exists(QString::fromStdString(target + "/custom_clubs.json")));
  // Removing the copied file shows whether the next call does any work: if it did, the file would
  // be back.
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
  // The number limits version sections, not lines. Five is more than the three present, so all 8
  // lines come back, with trailing spaces removed.
  auto all = read_changes(p, 5);
  EXPECT_EQ(all.size(), 8u);
  EXPECT_EQ(all[3], "- c");
  // With one section the title, the empty line, "## 3" and its entry remain; reading stops before
  // "## 2".
  auto one = read_changes(p, 1);
  ASSERT_EQ(one.size(), 4u);
  EXPECT_EQ(one.back(), "- c");
  EXPECT_TRUE(read_changes(home() + "/none.md", 5).empty());
  // The version is written out here, so changing it means changing this line too.
  EXPECT_EQ(get_version_full(), "v6.7.42 (2026-06-26)");
}

// The version page reads the changelog of the game's language, falls back to the
// English one, and shows its lines without Markdown marks.
TEST_F(BaseTest, ChangelogInTheGameLanguageWithoutMarks) {
  const std::string bundle = home() + "/bundle";
  QDir().mkpath(QString::fromStdString(bundle));
  write_text(bundle + "/CHANGELOG.md", "# Changes\n## 2\n- `make` runs\n");
  write_text(bundle + "/CHANGELOG.de.md", "# Änderungen\n## 2\n- `make` läuft\n");
  set_program_dir_override(bundle);
  const std::pair<const char*, const char*> files[] = {
      {"de", "/CHANGELOG.de.md"}, {"en", "/CHANGELOG.md"}, {"fr", "/CHANGELOG.md"}, {"../x", "/CHANGELOG.md"}};
  // A code without a changelog of its own, such as "fr" or the path-like "../x", gets the English
  // file.
  for (const auto& [code, file] : files) EXPECT_EQ(changelog_path(code), bundle + file) << code;
  // No code is passed to get_latest_changes: it follows the language loaded last.
  load_language("de");
  EXPECT_EQ(get_latest_changes(5).front(), "# Änderungen");
  load_language("en");
  EXPECT_EQ(get_latest_changes(5).front(), "# Changes");
  load_language("de");
  set_program_dir_override("");

  const std::pair<const char*, const char*> lines[] = {
      {"# Morvane – Changelog", "Morvane – Changelog"},
      {"## 6.7.42 (2026-06-26)", "6.7.42 (2026-06-26)"},
      {"- Test groups (`ctest -L core`), **new**", "• Test groups (ctest -L core), new"},
      {"  plain text  ", "plain text"},
      {"###", ""},
      {"", ""},
  };
  // Heading marks, backticks and double asterisks disappear, and a leading "- " becomes a bullet.
  // A line made only of marks ends up empty.
  for (const auto& [raw, shown] : lines) EXPECT_EQ(plain_change_line(raw), shown) << raw;
}

// ---------------------------------------------------------------- outside files

namespace {

// Depth 3 gives "[[[]]]": valid JSON whose only feature is its depth.
std::string nested(int depth) {
  return std::string(static_cast<size_t>(depth), '[') + std::string(static_cast<size_t>(depth), ']');
}

// An object of n members "k0".."k{n-1}", each holding a small list.
std::string wide_object(int n) {
  std::string s = "{";
  // Each value is a list with a comma of its own. Counting every comma as a new member would reach
  // the limit too early and reject the object with exactly 1000 members.
  for (int i = 0; i < n; ++i) s += (i ? ",\"k" : "\"k") + std::to_string(i) + "\":[1,2]";
  return s + "}";
}

// An object of n texts, as a language file holds them.
std::string wide_texts(int n) {
  std::string s = "{";
  for (int i = 0; i < n; ++i) s += (i ? ",\"k" : "\"k") + std::to_string(i) + "\":\"Text\"";
  return s + "}";
}

// A length of 3 gives "[0,0,0]" and 0 gives an empty list.
std::string wide_list(int n) {
  std::string s = "[";
  for (int i = 0; i < n; ++i) s += i ? ",0" : "0";
  return s + "]";
}

// Looks at the link itself and not at what it points to, so a dangling link counts as well.
bool is_link(const std::string& path) { return QFileInfo(QString::fromStdString(path)).isSymLink(); }

}  // namespace

TEST_F(BaseTest, OutsideJsonIsBoundedBeforeItIsParsed) {
  // Tight limits of one's own, so that the size and list bounds can be reached with short texts.
  JsonLimits small;
  small.max_bytes = 4096;
  small.max_array_items = 50;
  // An empty limits entry means the defaults: 256 levels and 1000 members per object. The rows
  // come in pairs, one exactly at a bound and one just past it, to catch a bound that is off by
  // one.
  struct Case {
    const char* name;
    std::string text;
    JsonLimits limits;
    JsonFileState want;
  } cases[] = {
      {"depth at the limit", nested(256), {}, JsonFileState::ok},
      {"one level deeper", nested(257), {}, JsonFileState::unreadable},
      {"a million levels", nested(1000000), {}, JsonFileState::unreadable},
      {"object at the limit", wide_object(1000), {}, JsonFileState::ok},
      {"one member more", wide_object(1001), {}, JsonFileState::unreadable},
      {"200,000 keys", wide_object(200000), {}, JsonFileState::unreadable},
      {"a long list is fine", wide_list(100000), {}, JsonFileState::ok},
      {"list beyond a per-file limit", wide_list(51), small, JsonFileState::unreadable},
      {"list at a per-file limit", wide_list(50), small, JsonFileState::ok},
      {"file larger than allowed", "\"" + std::string(5000, 'x') + "\"", small, JsonFileState::unreadable},
      // Brackets and commas inside texts are text, not structure.
      {"brackets in a text",
       "[\"" + std::string(300, '[') + "\\\"" + std::string(2000, ',') + "\"]",
       {},
       JsonFileState::ok},
      {"broken json within the limits", "{\"a\": [1, 2", {}, JsonFileState::unreadable},
  };
  const std::string p = userdata() + "/outside.json";
  // In the row with brackets inside a text, 300 brackets exceed the depth limit and 2000 commas
  // the member limit if they are counted. The escaped quote between them catches a scan that takes
  // it for the end of the text.
  for (const auto& c : cases) {
    write_text(p, c.text);
    testing::internal::CaptureStdout();
    JsonFileRead r = read_json_file_checked(p, c.limits, Json("fallback"));
    const std::string console = testing::internal::GetCapturedStdout();
    EXPECT_EQ(r.state, c.want) << c.name << ": " << r.error;
    if (c.want == JsonFileState::ok) {
      EXPECT_NE(r.value, Json("fallback")) << c.name;
      // The same text goes through the reader for strings too, so files and strings must come to
      // the same verdict.
      EXPECT_NE(parse_json_bounded(c.text, c.limits, Json("fallback")), Json("fallback")) << c.name;
    } else {
      EXPECT_EQ(r.value, Json("fallback")) << c.name;
      EXPECT_FALSE(r.error.empty()) << c.name;
      EXPECT_EQ(parse_json_bounded(c.text, c.limits, Json("fallback")), Json("fallback")) << c.name;
    }
    // A file beyond the bounds is named on the console; a merely broken one is not.
    const bool beyond = c.want == JsonFileState::unreadable && std::string(c.name) != "broken json within the limits";
    EXPECT_EQ(console.find("[Json] " + p + ": ") != std::string::npos, beyond) << c.name << ": " << console;
    if (beyond) {
      EXPECT_NE(console.find("— ignored"), std::string::npos) << c.name;
    }
  }
  // The plain readers carry the default bounds.
  write_text(p, nested(100000));
  EXPECT_EQ(read_json_file(p, Json(7)), Json(7));
  EXPECT_EQ(parse_json(nested(100000), Json(7)), Json(7));
  write_text(p, wide_object(1001));
  std::string err;
  EXPECT_EQ(read_json_file(p, Json(7), &err), Json(7));
  // The error names the limit that was passed, so whoever reads it knows what to change.
  EXPECT_NE(err.find("1000"), std::string::npos) << err;
  // Missing and not-a-file are told apart from a broken file.
  EXPECT_EQ(read_json_file_checked(userdata() + "/none.json").state, JsonFileState::missing);
  // A folder exists but cannot be read as a file, so it is unreadable. The dangling link below
  // leads nowhere and counts as missing.
  EXPECT_EQ(read_json_file_checked(userdata()).state, JsonFileState::unreadable);
  ASSERT_EQ(::symlink((home() + "/nowhere.json").c_str(), (userdata() + "/dangling.json").c_str()), 0);
  EXPECT_EQ(read_json_file_checked(userdata() + "/dangling.json").state, JsonFileState::missing);
}

TEST_F(BaseTest, LanguageFilesHaveRoomForTheirKeysButStayBounded) {
  const std::string program = home() + "/program";
  // The English file has one entry. If a failed German file were filled up from it, the count
  // would be 1 instead of 0.
  write_text(program + "/assets/lang/en.json", R"({"only_en": "English"})");
  set_program_dir_override(program);
  struct Case {
    const char* name;
    std::string text;
    size_t keys;
  } cases[] = {
      {"more keys than any other file may hold", wide_texts(5000), 5000},
      {"nested a million levels", "{\"a\": " + nested(1000000) + "}", 0},
      {"more keys than a language file may hold", wide_texts(static_cast<int>(LANGUAGE_FILE_MAX_KEYS) + 1), 0},
  };
  // 5000 keys exceed the usual 1000 but fit the larger bound for language files. One key past that
  // bound rejects the whole file; no part of it is loaded.
  for (const auto& c : cases) {
    write_text(program + "/assets/lang/de.json", c.text);
    testing::internal::CaptureStdout();
    const auto entries = _load_file("de");
    const std::string console = testing::internal::GetCapturedStdout();
    EXPECT_EQ(entries.size(), c.keys) << c.name;
    if (c.keys == 0)
      EXPECT_NE(console.find("[LANG] Fehler beim Laden von de.json"), std::string::npos) << c.name;
    else
      EXPECT_EQ(console, "") << c.name;
  }
  set_program_dir_override("");
  load_language("de");
}

TEST_F(BaseTest, UnreadableFilesAreKeptAsideNeverOverwritten) {
  const std::string p = userdata() + "/list.json";
  // Nothing there: nothing to keep, the write may go ahead.
  EXPECT_TRUE(keep_broken_aside(p));
  // True means that the caller may write now, either because nothing is in the way or because the
  // old file has been moved.
  EXPECT_TRUE(keep_aside_if_unreadable(p));
  // Each broken version gets the next free name; none is replaced.
  const char* versions[] = {"{broken 1", "{broken 2", "{broken 3"};
  // The first name has no number and counting starts at 1, so the fourth broken file below becomes
  // .broken.3.
  const char* names[] = {".broken", ".broken.1", ".broken.2"};
  for (int i = 0; i < 3; ++i) {
    write_text(p, versions[i]);
    testing::internal::CaptureStdout();
    // The last argument decides whether parsed content is of use to the caller, here only a list.
    // These three versions already fail in parsing.
    ASSERT_TRUE(keep_aside_if_unreadable(p, {}, [](const Json& j) { return j.is_array(); }));
    const std::string console = testing::internal::GetCapturedStdout();
    // The file is moved, not copied, so its old name is free for the write that follows.
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(p)));
    EXPECT_NE(console.find("[Json] " + p + " could not be read — kept as " + p + names[i]), std::string::npos)
        << console;
  }
  for (int i = 0; i < 3; ++i) {
    std::string text;
    ASSERT_TRUE(read_file(p + names[i], text));
    EXPECT_EQ(text, versions[i]);
  }
  // Usable files stay; a file the caller cannot use (a map for a list) goes aside too.
  write_text(p, "[1]");
  EXPECT_TRUE(keep_aside_if_unreadable(p, {}, [](const Json& j) { return j.is_array(); }));
  EXPECT_TRUE(QFileInfo::exists(QString::fromStdString(p)));
  // Valid JSON, but the check for a list refuses it. Writing a list over it would lose its content
  // just the same.
  write_text(p, "{\"a\": 1}");
  std::string moved;
  testing::internal::CaptureStdout();
  EXPECT_TRUE(keep_aside_if_unreadable(p, {}, [](const Json& j) { return j.is_array(); }));
  testing::internal::GetCapturedStdout();
  EXPECT_TRUE(QFileInfo::exists(QString::fromStdString(p + ".broken.3")));
  // A folder in the file's place is left alone and the write is refused.
  const std::string folder = userdata() + "/folder.json";
  QDir().mkpath(QString::fromStdString(folder));
  testing::internal::CaptureStdout();
  // False tells the caller not to write, as the folder has not been moved out of the way.
  EXPECT_FALSE(keep_broken_aside(folder));
  testing::internal::GetCapturedStdout();
  EXPECT_TRUE(QFileInfo(QString::fromStdString(folder)).isDir());
}

TEST_F(BaseTest, AtomicWritesReplaceLinksAndNeverWriteThroughThem) {
  const std::string outside = home() + "/outside";
  const std::string folder = userdata() + "/cfg";
  QDir().mkpath(QString::fromStdString(outside));
  QDir().mkpath(QString::fromStdString(folder));
  write_text(outside + "/victim.json", "OLD");
  // The relative link is resolved from the cfg folder. It reaches the victim only as long as
  // userdata() lies beside a folder named "home".
  struct Case {
    const char* name;
    std::string link_target;  // what the link at the target path points to
  } cases[] = {
      {"link to a file outside the folder", outside + "/victim.json"},
      {"dangling link", outside + "/created.json"},
      {"relative link", "../../home/outside/victim.json"},
  };
  int n = 0;
  for (const auto& c : cases) {
    const std::string path = folder + "/file" + std::to_string(n++) + ".json";
    ASSERT_EQ(::symlink(c.link_target.c_str(), path.c_str()), 0) << c.name;
    std::string err;
    // The write succeeds in all three cases by replacing the link with a regular file of the same
    // name.
    ASSERT_TRUE(write_json_file(path, Json{{"new", true}}, {}, &err)) << c.name << ": " << err;
    EXPECT_FALSE(is_link(path)) << c.name;
    EXPECT_TRUE(QFileInfo(QString::fromStdString(path)).isFile()) << c.name;
    EXPECT_EQ(read_json_file(path), (Json{{"new", true}})) << c.name;
    std::string text;
    ASSERT_TRUE(read_file(outside + "/victim.json", text));
    // Writing through the first or third link would change this text; writing through the dangling
    // one would create the file checked next.
    EXPECT_EQ(text, "OLD") << c.name;
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(outside + "/created.json"))) << c.name;
  }
  // No temporary file is left behind, in the folder or outside.
  for (const auto& dir : {folder, outside}) {
    // Hidden and System are included so that leftovers with a leading dot and broken links are
    // listed too.
    const QStringList left = QDir(QString::fromStdString(dir)).entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& f : left) EXPECT_FALSE(f.endsWith(".morvane-tmp")) << f.toStdString();
  }
  // Only victim.json may be there.
  EXPECT_EQ(QDir(QString::fromStdString(outside)).entryList(QDir::Files | QDir::Hidden).size(), 1);
  // A replaced regular file keeps its permissions.
  const std::string own = folder + "/own.json";
  write_text(own, "{}");
  // Readable by the owner alone. The write puts a new file in place, and without copying the old
  // permissions the content could become readable to others.
  ASSERT_TRUE(QFile::setPermissions(QString::fromStdString(own), QFile::ReadOwner | QFile::WriteOwner));
  ASSERT_TRUE(write_json_file(own, Json::array()));
  // The mask keeps only the read bits for group and others; both must be unset.
  EXPECT_EQ(QFile::permissions(QString::fromStdString(own)) & (QFile::ReadGroup | QFile::ReadOther),
            QFile::Permissions());
}

TEST_F(BaseTest, WholeNumbersAndCountsSaturate) {
  constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
  constexpr int64_t kMin = std::numeric_limits<int64_t>::min();
  // Converting a double outside the 64-bit range is undefined in C++, so whole has to check before
  // it converts. Values too large or too small stop at the nearest end, and NaN gives 0.
  struct WholeCase {
    double x;
    int64_t want;
  } wholes[] = {{1e308, kMax},
                {-1e308, kMin},
                {INFINITY, kMax},
                {-INFINITY, kMin},
                {NAN, 0},
                {9223372036854775808.0, kMax},                 // 2^63, one past the top
                {-9223372036854775808.0, kMin},                // -2^63 fits exactly
                {9223372036854774784.0, 9223372036854774784},  // the largest double below 2^63
                {-0.9, 0}};
  for (const auto& c : wholes) EXPECT_EQ(whole(c.x), c.want) << c.x;

  // Results stop at the ends instead of wrapping around. kMin * -1 would be 2^63, one more than
  // kMax, so it becomes kMax; -1 - kMin is exactly kMax and needs no correction. 4000000000
  // squared is 1.6e19, above the top of about 9.2e18.
  struct SumCase {
    int64_t a, b, sum, difference, product;
  } sums[] = {{kMax, 1, kMax, kMax - 1, kMax},
              {kMax, kMax, kMax, 0, kMax},
              {kMin, -1, kMin, kMin + 1, kMax},
              {kMin, 1, kMin + 1, kMin, kMin},
              {5, -7, -2, 12, -35},
              {-1, kMin, kMin, kMax, kMax},
              {4000000000, 4000000000, 8000000000, 0, kMax}};
  for (const auto& c : sums) {
    EXPECT_EQ(sat_add(c.a, c.b), c.sum) << c.a << " + " << c.b;
    EXPECT_EQ(sat_sub(c.a, c.b), c.difference) << c.a << " - " << c.b;
    EXPECT_EQ(sat_mul(c.a, c.b), c.product) << c.a << " * " << c.b;
  }
  // percent returns an int, so it stops at the narrower int limits.
  EXPECT_EQ(percent(1e300), std::numeric_limits<int>::max());
  EXPECT_EQ(percent(-1e300), std::numeric_limits<int>::min());
  EXPECT_EQ(percent(NAN), 0);
  // Whole-number fields of outside files stay defined too.
  const Json row = Json::parse(R"({"big": 18446744073709551615, "float": 1e300, "ok": 42})");
  // The number is 2^64 - 1 and does not fit. Unlike whole, which stops at the nearest end, jint
  // then returns the caller's fallback, and it does the same for 1e300.
  EXPECT_EQ(jint(row, "big", -1), -1);
  EXPECT_EQ(jint(row, "float", -1), -1);
  EXPECT_EQ(jint(row, "ok", -1), 42);
}
