// The theme page's rules: what a typed colour, a font family and a size become before
// they reach a style sheet, the collected theme and the exchange file.
#include <gtest/gtest.h>

#include <QDate>
#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include "base/json_io.h"
#include "base/lang.h"
#include "systems/editor/theme_rules.h"
#include "test_support.h"

namespace {

// A small stand-in for the game's default theme.
mv::Json defaults() {
  mv::Json d = mv::Json::object();
  // Every colour starts with the same value, so a colour filled from the defaults is easy to
  // recognise; the next line then replaces ORANGE.
  for (const std::string& key : mv::theme_color_keys()) d[key] = "#101010";
  // Lower case on purpose: the import test expects "#FA4C29", which shows that defaults are
  // normalised as well.
  d["ORANGE"] = "#fa4c29";
  d["font_family"] = "Courier New";
  d["font_size"] = 13;
  return d;
}

class ThemeRulesTest : public mvtest::CoreTest {};

TEST_F(ThemeRulesTest, SixteenColourKeysInThreeGroupsWithTextsInBothLanguages) {
  const auto& groups = mv::theme_groups();
  // ASSERT, because the lines below index three groups.
  ASSERT_EQ(groups.size(), 3u);
  EXPECT_EQ(groups[0].colors.size(), 5u);
  EXPECT_EQ(groups[1].colors.size(), 7u);
  EXPECT_EQ(groups[2].colors.size(), 4u);
  // The flat list follows the groups, 5 + 7 + 4 = 16 keys, and the comparison fixes their order
  // too.
  EXPECT_EQ(mv::theme_color_keys(),
            (std::vector<std::string>{"BG", "BG2", "PANEL", "PANEL2", "BORDER", "ORANGE", "CYAN", "YELLOW", "GREEN",
                                      "RED", "PURPLE", "PINK", "WHITE", "GRAY", "GRAY2", "GRAY3"}));
  for (const char* lang : {"de", "en"}) {
    mv::load_language(lang);
    for (const auto& g : groups) {
      EXPECT_NE(mv::t(g.title_key), g.title_key) << lang;
      for (const auto& c : g.colors) {
        EXPECT_NE(mv::t(c.name_key), c.name_key) << lang;
        // The description has no field of its own: its key is the name's key with "_desc" added.
        // Getting the key back as text would mean there is no translation.
        EXPECT_NE(mv::t(std::string(c.name_key) + "_desc"), std::string(c.name_key) + "_desc") << lang;
      }
    }
  }
}

TEST_F(ThemeRulesTest, TypedColoursBecomeHashAndSixUpperCaseDigitsOrNothing) {
  // Outer blanks are dropped and a missing hash is added, but the whole text must then be six hex
  // digits. Five digits, a colour name or anything after the digits gives nullopt, not a partial
  // colour.
  const std::pair<const char*, std::optional<std::string>> cases[] = {
      {"fa4c29", "#FA4C29"},     {" #fa4c29 ", "#FA4C29"}, {"#FA4C2", std::nullopt},
      {"#GGGGGG", std::nullopt}, {"red", std::nullopt},    {"#FA4C29; x", std::nullopt},
      {"", std::nullopt},        {"#", std::nullopt},      {"00dcc8", "#00DCC8"}};
  for (const auto& [text, want] : cases) EXPECT_EQ(mv::theme_color(text), want) << "'" << text << "'";
}

TEST_F(ThemeRulesTest, OnlyPlainFontFamiliesReachAStyleSheet) {
  // Letters beyond ASCII are allowed, but quotes, braces and semicolons could end the value inside
  // a style sheet. A leading blank, an empty name and 65 letters are refused as well.
  const std::pair<std::string, bool> cases[] = {{"Courier New", true}, {"Fira_Code-Retina.2 & Co", true},
                                                {"Noto Sans Ä", true}, {"Arial'; color: red", false},
                                                {"a{b}", false},       {"", false},
                                                {" Arial", false},     {std::string(65, 'a'), false}};
  for (const auto& [family, ok] : cases) {
    EXPECT_EQ(mv::is_safe_font_family(family), ok) << family;
    // A refused family is replaced as a whole, never trimmed into a usable one.
    EXPECT_EQ(mv::theme_family(family), ok ? family : "Courier New");
  }
}

TEST_F(ThemeRulesTest, SizesHeldToTenToEighteenAndTheirScale) {
  // Numbers are rounded and held to the range: 13.6 gives 14, 24 gives 18. Whatever is no number
  // gives 13. NaN needs its own check, as it compares false with both limits and would slip
  // through a clamp.
  const std::pair<mv::Json, int> sizes[] = {{24, 18},
                                            {9, 10},
                                            {13, 13},
                                            {13.6, 14},
                                            {"big", 13},
                                            {mv::Json(), 13},
                                            {std::numeric_limits<double>::quiet_NaN(), 13}};
  for (const auto& [value, want] : sizes) EXPECT_EQ(mv::theme_font_size(value), want) << value.dump();
  // The stored theme file keeps to the same range (a hand-edited 26 no longer
  // doubles the interface), only its fractions stay.
  const std::pair<mv::Json, double> stored[] = {
      {26, 18.0},   {18.5, 18.0},       {17.5, 17.5},
      {9.9, 10.0},  {-400, 10.0},       {1e300, 18.0},
      {"26", 13.0}, {mv::Json(), 13.0}, {std::numeric_limits<double>::infinity(), 13.0}};
  // 1e300 is finite and so held to 18, while infinity counts as no size and gives 13. The string
  // "26" is not read as a number.
  for (const auto& [value, want] : stored) EXPECT_DOUBLE_EQ(mv::theme_file_font_size(value), want) << value.dump();
}

TEST_F(ThemeRulesTest, CollectedThemeLeavesOutWhatIsNoColour) {
  const mv::Json theme =
      mv::collect_theme({{"ORANGE", "fa4c29"}, {"CYAN", "#FA4C2"}, {"BG", "#06060e"}}, "Arial'; x", 24);
  // CYAN has only five digits, so its key is missing altogether; no default is put in here, that
  // is left to the import. The font entries are always written, here as the fallback family and 24
  // held to 18.
  EXPECT_EQ(theme.dump(), R"({"BG":"#06060E","ORANGE":"#FA4C29","font_family":"Courier New","font_size":18})");
}

TEST_F(ThemeRulesTest, ExchangeFileStartsWithMetaAndReadsBackTheSame) {
  std::map<std::string, std::string> fields;
  // All keys must be filled: the import puts defaults into gaps, so a missing colour would make
  // the theme read back differ from the one exported.
  for (const std::string& key : mv::theme_color_keys()) fields[key] = "#123456";
  fields["PINK"] = "ff00aa";
  const mv::Json theme = mv::collect_theme(fields, "DejaVu Sans", 15);
  const mv::Json file = mv::theme_export_file(theme, "club_night", QDate(2026, 12, 16));
  ASSERT_EQ(file.begin().key(), "_meta");
  EXPECT_EQ(file["_meta"].dump(),
            R"({"name":"club_night","version":"3.3.0","created":"2026-12-16","game":"MORVANEDYN DJ Simulator"})");
  // Goes through text and back, so the comparison also covers writing and parsing. The values must
  // equal the theme, which means "_meta" is not carried into them.
  const mv::ThemeImport back = mv::read_theme_import(mv::parse_json(mv::dump_json(file)), defaults());
  ASSERT_TRUE(back.ok);
  EXPECT_EQ(back.values, theme);
}

TEST_F(ThemeRulesTest, ImportFillsGapsWithDefaultsAndRefusesFilesWithoutThemeKeys) {
  // One known theme key is enough for a file to be accepted; its size is held to the range like a
  // typed one.
  const mv::ThemeImport only_size = mv::read_theme_import(mv::Json{{"font_size", 24}}, defaults());
  ASSERT_TRUE(only_size.ok);
  EXPECT_EQ(only_size.values["font_size"], 18);
  EXPECT_EQ(only_size.values["ORANGE"], "#FA4C29");
  EXPECT_EQ(only_size.values["font_family"], "Courier New");

  // A colour in the file that is none gives the default; a key without default white.
  mv::Json d = defaults();
  d.erase("PINK");
  // Unusable values do not refuse the file: BG takes its default "#101010", and PINK, erased from
  // the defaults, ends up white.
  const mv::ThemeImport gaps = mv::read_theme_import(mv::Json{{"BG", "url(x)"}, {"font_family", "x;y"}}, d);
  ASSERT_TRUE(gaps.ok);
  EXPECT_EQ(gaps.values["BG"], "#101010");
  EXPECT_EQ(gaps.values["PINK"], "#FFFFFF");
  EXPECT_EQ(gaps.values["font_family"], "Courier New");

  // Keys are case-sensitive: "bg" is not "BG", and "_meta" does not count, so this file holds no
  // theme key.
  const mv::ThemeImport foreign = mv::read_theme_import(mv::Json{{"_meta", {{"name", "x"}}}, {"bg", "#000000"}}, d);
  EXPECT_FALSE(foreign.ok);
  EXPECT_EQ(foreign.error_title, "Ungültiges Theme");
  EXPECT_FALSE(mv::read_theme_import(mv::Json::array(), d).ok);
}

TEST_F(ThemeRulesTest, ExportPathGetsItsEnding) {
  // The ending is compared without regard to case, so "MINE.JSON" does not get a second one.
  EXPECT_EQ(mv::theme_export_path("/tmp/mine"), "/tmp/mine.json");
  EXPECT_EQ(mv::theme_export_path("/tmp/mine.json"), "/tmp/mine.json");
  EXPECT_EQ(mv::theme_export_path("/tmp/MINE.JSON"), "/tmp/MINE.JSON");
}

}  // namespace
