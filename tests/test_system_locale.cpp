// The readers and the scan's name filter give the same results under every system
// locale: Qt puts the C library's locale from the environment in force, and a German
// or French system expects a decimal comma, a Turkish one folds 'I' and 'i' to its own
// dotless and dotted letters. The locales come from tools/install.sh; a machine
// without one skips its case.
#include <gtest/gtest.h>

#include <clocale>
#include <string>

#include "base/ascii_case.h"
#include "base/json_io.h"
#include "base/paths.h"
#include "base/text.h"
#include "data/skill_table.h"
#include "data/user_content.h"
#include "systems/career/skill_tree_view.h"
#include "systems/editor/editor_fields.h"
#include "systems/editor/theme_rules.h"
#include "systems/music/catalog.h"
#include "systems/music/scanner.h"
#include "test_support.h"

namespace {

// Puts a system locale in force for the test's length, as Qt does at start.
class SystemLocale : public mvtest::CoreTest, public ::testing::WithParamInterface<const char*> {
 protected:
  void SetUp() override {
    mvtest::CoreTest::SetUp();
    before_ = std::setlocale(LC_ALL, nullptr);
    if (!std::setlocale(LC_ALL, GetParam())) GTEST_SKIP() << GetParam() << " is not installed (tools/install.sh)";
  }
  void TearDown() override { std::setlocale(LC_ALL, before_.c_str()); }

 private:
  std::string before_;
};

TEST_P(SystemLocale, NumbersWrittenAsTextReadTheSame) {
  const struct {
    const char* text;
    double want;
  } cases[] = {{"1499.5", 1499.5}, {"0.75", 0.75}, {" 12", 12}, {"+3.25", 3.25},
               {"-2.5", -2.5},     {"1e3", 1000},  {"1,5", -1}, {"12abc", -1}};
  for (const auto& c : cases) EXPECT_EQ(mv::to_number(mv::Json(c.text), -1), c.want) << c.text;

  const mv::NumberRange range = mv::number_range("float", 0.0, 100000.0, 2, 7.0);
  EXPECT_EQ(mv::number_start(mv::Json{{"price", "1499.5"}}, "price", range), 1499.5);

  // A gear row of the player's own with its figures as text is in the shop as written.
  write_text(mv::userdata_path("custom_equipment.json"),
             R"([{"id": "own_deck", "name": "OWN DECK", "cat": "dj", "price": "1499.5", "quality": "0.75"}])");
  const auto gear = mv::get_equipment_catalog();
  ASSERT_FALSE(gear.empty());
  EXPECT_EQ(gear.back().id, "own_deck");
  EXPECT_EQ(gear.back().price, 1499.5);
  EXPECT_EQ(gear.back().quality, 0.75);
}

TEST_P(SystemLocale, CaseIsFoldedTheSame) {
  EXPECT_EQ(mv::ascii_lower("UPPER.AIFF"), "upper.aiff");
  EXPECT_EQ(mv::ascii_upper_char('i'), 'I');
  EXPECT_EQ(mv::ascii_lower("İSTANBUL ıi"), "İstanbul ıi");  // other letters stay as they are
  for (const char* name : {"UPPER.AIFF", "quiet.Aif", "LOUD.WAV", "x.FLAC"})
    EXPECT_TRUE(mv::is_audio_file_name(name)) << name;

  // The scan counts every audio file, whatever the case of its name.
  const std::string music = home() + "/Music";
  write_text(music + "/UPPER.AIFF", "not really audio");
  write_text(music + "/lower.wav", "not really audio");
  write_text(music + "/notes.TXT", "no audio");
  EXPECT_EQ(mv::scan_directory(music).total_files, 2);

  mv::SkillRow row;
  row.effect = {{"all_income_mult", mv::SkillEffect::Kind::Fraction, 0.1}};
  const auto lines = mv::skill_effect_lines(row);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].text.find("All Income Mult"), std::string::npos) << lines[0].text;

  EXPECT_EQ(mv::theme_color("#a1b2ef"), "#A1B2EF");
}

INSTANTIATE_TEST_SUITE_P(Locales, SystemLocale, ::testing::Values("C", "de_DE.UTF-8", "fr_FR.UTF-8", "tr_TR.UTF-8"),
                         [](const auto& info) {
                           std::string name = info.param;
                           for (char& c : name)
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           return name;
                         });

}  // namespace
