// The styles page's rules: both file forms, adding, cell edits and saving into the
// file and the tempo table.
#include <gtest/gtest.h>

#include "base/json_io.h"
#include "base/paths.h"
#include "data/styles.h"
#include "data/tables.h"
#include "systems/editor/editor_styles.h"
#include "test_support.h"

using namespace mv;

// Saving enters ranges into the process-wide tempo table, which lives as long as the
// program: the styles saved here have names no other test uses.
class EditorStylesTest : public mvtest::CoreTest {
 protected:
  Json file() const { return read_json_file(userdata_path("custom_styles.json")); }
};

TEST_F(EditorStylesTest, OlderFormReadsAsRowsAndSavesAsMaps) {
  write_text(userdata_path("custom_styles.json"), R"(["Acidcore", "Hardgroove", 7, {"name": "Dub", "x": 1}])");
  StyleRows read = read_style_rows();
  EXPECT_FALSE(read.unreadable);
  ASSERT_EQ(read.rows.size(), 3u);
  EXPECT_EQ(style_name(read.rows[0]), "Acidcore");
  EXPECT_EQ(style_lo(read.rows[1]), 125);
  EXPECT_EQ(style_hi(read.rows[1]), 145);
  // A map keeps its own keys; a missing range shows the default.
  EXPECT_EQ(style_lo(read.rows[2]), 125);
  ASSERT_TRUE(save_style_rows(read.rows));
  const Json saved = file();
  EXPECT_EQ(saved[0], (Json{{"name", "Acidcore"}, {"bpm_lo", 125}, {"bpm_hi", 145}}));
  EXPECT_EQ(saved[2], (Json{{"name", "Dub"}, {"x", 1}}));
}

TEST_F(EditorStylesTest, MissingAndUnreadableFilesGiveNoRows) {
  EXPECT_TRUE(read_style_rows().rows.empty());
  EXPECT_FALSE(read_style_rows().unreadable);
  for (const char* text : {R"({"name": "Goa"})", "[broken"}) {
    SCOPED_TRACE(text);
    write_text(userdata_path("custom_styles.json"), text);
    const StyleRows read = read_style_rows();
    EXPECT_TRUE(read.rows.empty());
    EXPECT_TRUE(read.unreadable);
  }
  // Saving over the unreadable file keeps it aside first.
  std::vector<Json> rows;
  ASSERT_EQ(add_style(rows, "Neo Goa", 140, 150, "", {}), AddStyle::Added);
  ASSERT_TRUE(save_style_rows(rows));
  std::string kept;
  EXPECT_TRUE(read_file(userdata_path("custom_styles.json.broken"), kept));
  EXPECT_EQ(kept, "[broken");
}

TEST_F(EditorStylesTest, AddTrimsOrdersAndRefusesTakenNames) {
  const std::vector<std::string>& builtin = GENRES();
  ASSERT_NE(std::find(builtin.begin(), builtin.end(), "Techno"), builtin.end());
  std::vector<Json> rows;
  EXPECT_EQ(add_style(rows, "  Goa ", 150, 140, " goa trance, , psy goa ", builtin), AddStyle::Added);
  EXPECT_EQ(rows.back(),
            (Json{{"name", "Goa"}, {"bpm_lo", 140}, {"bpm_hi", 150}, {"aliases", "goa trance, , psy goa"}}));
  struct Case {
    const char* name;
    AddStyle result;
  };
  const Case cases[] = {
      {"techno", AddStyle::Added},  // case counts
      {"Techno", AddStyle::Taken},  // a built-in style
      {"Goa", AddStyle::Taken},     // a custom row
      {" Goa ", AddStyle::Taken},   //
      {"goa", AddStyle::Added},     //
      {"   ", AddStyle::EmptyName},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(add_style(rows, c.name, 125, 145, "", builtin), c.result);
  }
  EXPECT_EQ(rows.size(), 3u);
}

TEST_F(EditorStylesTest, CellEditsTakeWholeTemposOnly) {
  Json row{{"name", "Goa"}, {"bpm_lo", 140}, {"bpm_hi", 150}};
  struct Case {
    StyleColumn col;
    const char* text;
    bool taken;
  };
  const Case cases[] = {
      {StyleColumn::Lo, "132", true},  {StyleColumn::Hi, " 160 ", true},        {StyleColumn::Lo, "nan", false},
      {StyleColumn::Lo, "inf", false}, {StyleColumn::Hi, "-inf", false},        {StyleColumn::Lo, "abc", false},
      {StyleColumn::Lo, "", false},    {StyleColumn::Hi, "12.5", false},        {StyleColumn::Hi, "0", false},
      {StyleColumn::Hi, "1e3", false}, {StyleColumn::Hi, "99999999999", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(set_style_cell(row, c.col, c.text), c.taken);
  }
  EXPECT_EQ(style_lo(row), 132);
  EXPECT_EQ(style_hi(row), 160);
  EXPECT_TRUE(set_style_cell(row, StyleColumn::Name, "  Goa 2 "));
  EXPECT_TRUE(set_style_cell(row, StyleColumn::Aliases, " a, b "));
  EXPECT_EQ(style_name(row), "Goa 2");
  EXPECT_EQ(style_alias_text(row), "a, b");
}

TEST_F(EditorStylesTest, SaveEntersNamesAndAliasesIntoTheTempoTableAtOnce) {
  std::vector<Json> rows;
  add_style(rows, "Neo Goa", 150, 140, "neo goa trance, , psy neo ", GENRES());
  add_style(rows, "Rawstep", 130, 135, "", GENRES());
  // A reversed range typed into a cell is stored in order on save.
  ASSERT_TRUE(set_style_cell(rows[1], StyleColumn::Lo, "170"));
  ASSERT_TRUE(save_style_rows(rows));
  using Range = std::optional<std::pair<double, double>>;
  EXPECT_EQ(style_bpm("Neo Goa"), Range(std::make_pair(140.0, 150.0)));
  EXPECT_EQ(style_bpm("neo goa trance"), Range(std::make_pair(140.0, 150.0)));
  EXPECT_EQ(style_bpm("psy neo"), Range(std::make_pair(140.0, 150.0)));
  EXPECT_FALSE(style_bpm(""));
  EXPECT_EQ(style_bpm("Rawstep"), Range(std::make_pair(135.0, 170.0)));
  EXPECT_EQ(file()[1]["bpm_lo"], 135);
  EXPECT_EQ(style_lo(rows[1]), 135);
  // A deleted style keeps its entry until the program ends.
  rows.erase(rows.begin());
  ASSERT_TRUE(save_style_rows(rows));
  EXPECT_EQ(style_bpm("Neo Goa"), Range(std::make_pair(140.0, 150.0)));
}

TEST_F(EditorStylesTest, RowWithoutRangeEndsTheTableUpdateButIsWritten) {
  std::vector<Json> rows{Json{{"name", "Early"}, {"bpm_lo", 100}, {"bpm_hi", 110}}, Json{{"name", "NoRange"}},
                         Json{{"name", "Late"}, {"bpm_lo", 90}, {"bpm_hi", 95}}};
  ASSERT_TRUE(save_style_rows(rows));
  EXPECT_TRUE(style_bpm("Early"));
  EXPECT_FALSE(style_bpm("NoRange"));
  EXPECT_FALSE(style_bpm("Late"));
  EXPECT_EQ(file().size(), 3u);
}

TEST_F(EditorStylesTest, FailedWriteLeavesTheTempoTableAlone) {
  // A user-data folder below a plain file cannot be made.
  write_text(home() + "/plain", "x");
  set_userdata_dir_override(home() + "/plain/userdata");
  std::vector<Json> rows;
  add_style(rows, "Unwritten", 100, 101, "", {});
  EXPECT_FALSE(save_style_rows(rows));
  EXPECT_FALSE(style_bpm("Unwritten"));
}

TEST_F(EditorStylesTest, AnAliasOfABuiltInStyleChangesItsCard) {
  const auto techno = style_bpm("Techno");
  ASSERT_TRUE(techno);
  std::vector<Json> rows;
  add_style(rows, "Peaktime", 150, 155, "Techno", GENRES());
  ASSERT_TRUE(save_style_rows(rows));
  for (const BuiltinStyleCard& c : builtin_style_cards()) {
    if (c.name == "Techno") {
      EXPECT_EQ(std::make_pair(c.lo, c.hi), std::make_pair(150, 155));
    }
  }
  // The tempo table lives as long as the program: give Techno its own range back.
  set_style_bpm("Techno", techno->first, techno->second);
}
