#include <cmath>
#include <set>

#include "base/paths.h"
#include "base/text.h"
#include "data/styles.h"
#include "systems/editor/style_preview.h"
#include "test_support.h"

namespace {

using mvtest::CoreTest;

class StylesTest : public CoreTest {
 protected:
  void write_styles(const std::string& json) { write_text(mv::userdata_path("custom_styles.json"), json); }
};

struct GenreCase {
  const char* raw;
  const char* style;
};

TEST_F(StylesTest, NormalizeGenreWithoutCustomStyles) {
  const GenreCase cases[] = {
      {"Drum & Bass", "Drum & Bass"},  // " & " becomes " and ", which is a tag
      {"Melodic House & Techno", "Melodic Techno"},
      {"Deep Acid Techno", "Techno"},              // "techno" is the first tag contained
      {"Peak Time Techno", "Techno (Peak Time)"},  // an exact tag wins over containment
      {"  INDUSTRIAL ", "Industrial Techno"},
      {"17", "Techno"},  // numeric genre code
      {"", "Techno"},
      {"   ", "Techno"},
      {"Dub/Reggae", "Dub"},          // the part before "/"
      {"Shoegaze, Pop", "Shoegaze"},  // the part before ","
      {"x", "Techno"},                // title case shorter than 2 characters
      {"hip hop", "Hip Hop"},
      {"SYNTHWAVE", "Synthwave"},
  };
  for (const auto& c : cases) EXPECT_EQ(mv::normalize_genre(c.raw), c.style) << "tag '" << c.raw << "'";
}

TEST_F(StylesTest, NormalizeGenreWithCustomStylesAndAliases) {
  write_styles(R"(["Goa", {"name": " Lo-Fi ", "bpm_lo": 70, "bpm_hi": 90, "aliases": "lofi, chillhop,"},
                 42, {"name": ""}])");
  const GenreCase cases[] = {
      {"Goa", "Goa"},           {"Goa Music", "Goa"},  // the name without blanks also stands for "<name> music"
      {"Goa Trance", "Trance"},                        // the built-in tag "trance" is found first
      {"LOFI", "Lo-Fi"},        {" Chillhop ", "Lo-Fi"},
      {"lo-fi beats", "Lo-Fi"},  // a custom key contained in the tag
      {"17", "Techno"},         {"Shoegaze", "Shoegaze"},
  };
  for (const auto& c : cases) EXPECT_EQ(mv::normalize_genre(c.raw), c.style) << "tag '" << c.raw << "'";

  // A later row takes over an earlier row's key in place.
  write_styles(R"([{"name": "Lo-Fi", "aliases": "dusty"}, {"name": "Dusty Beats", "aliases": "dusty"}])");
  EXPECT_EQ(mv::normalize_genre("dusty"), "Dusty Beats");
}

TEST_F(StylesTest, BrokenCustomStyleFileMeansNoCustomStyles) {
  write_styles("[\"Goa\", ");
  EXPECT_TRUE(mv::custom_style_map().empty());
  EXPECT_EQ(mv::normalize_genre("Goa"), "Goa");  // the title-case rule, not a custom style
  EXPECT_EQ(mv::normalize_genre("goa music"), "Goa Music");
}

TEST_F(StylesTest, TablesAreComplete) {
  EXPECT_EQ(mv::GENRE_MAP().size(), 95u);
  const auto styles = mv::genre_map_styles();
  EXPECT_EQ(styles.size(), 36u);
  for (const auto& s : styles) EXPECT_TRUE(mv::style_bpm(s).has_value()) << s;
  EXPECT_EQ(mv::style_bpm("Industrial"), std::make_pair(140.0, 160.0));
  EXPECT_EQ(mv::style_bpm("Ambient"), std::make_pair(70.0, 110.0));
}

TEST_F(StylesTest, EstimatesStayInTheirRanges) {
  mv::set_style_bpm("Backwards Test Style", 140, 120);  // a user range entered the wrong way round
  for (int i = 0; i < 500; ++i) {
    double g = mv::estimate_bpm("Gabber");
    EXPECT_GE(g, 160.0);
    EXPECT_LE(g, 200.0);
    EXPECT_DOUBLE_EQ(g, mv::round_half_even(g, 1));
    double u = mv::estimate_bpm("No Such Style");
    EXPECT_GE(u, 128.0);
    EXPECT_LE(u, 145.0);
    double b = mv::estimate_bpm("Backwards Test Style");
    EXPECT_GE(b, 120.0);
    EXPECT_LE(b, 140.0);

    double a = mv::estimate_energy("Ambient", 90);
    EXPECT_GE(a, 0.20);
    EXPECT_LE(a, 0.30);
    EXPECT_DOUBLE_EQ(a, mv::round_half_even(a, 2));
    EXPECT_DOUBLE_EQ(mv::estimate_energy("Gabber", 200), 1.0);
    double t = mv::estimate_energy("Techno", 140);  // 0.78 + 0.08 +- 0.05
    EXPECT_GE(t, 0.81);
    EXPECT_LE(t, 0.91);
  }
}

// The feel a record without its own tempo or energy gets: a bought record and a
// record repaired at loading read the same table.
TEST(StyleFeel, RowsAndTheFallback) {
  struct Case {
    const char* style;
    double lo, hi, energy;
  };
  const Case cases[] = {{"Techno", 130, 150, 0.7},      {"House", 118, 128, 0.6},    {"Deep House", 118, 125, 0.4},
                        {"Industrial", 140, 160, 0.85}, {"Ambient", 125, 145, 0.65}, {"", 125, 145, 0.65}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.style);
    const mv::StyleFeel f = mv::style_feel(c.style);
    EXPECT_EQ(f.bpm_lo, c.lo);
    EXPECT_EQ(f.bpm_hi, c.hi);
    EXPECT_EQ(f.energy_base, c.energy);
  }
}

}  // namespace

TEST(StylesPreviewTest, NamesTheFirstThreeAndCountsTheRest) {
  struct Case {
    std::vector<std::string> chosen;
    std::string want;
  };
  const std::vector<Case> cases = {
      {{}, "(keine)"},
      {{"Techno"}, "Techno"},
      {{"A", "B", "C"}, "A, B, C"},
      {{"A", "B", "C", "D", "E"}, "A, B, C +2"},
  };
  for (const Case& c : cases) EXPECT_EQ(mv::styles_preview(c.chosen, "(keine)"), c.want);
}
