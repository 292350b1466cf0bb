// Colours, scale factor and the theme file.
#include <QColor>
#include <QFile>
#include <QImage>
#include <QPushButton>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>

#include "app/shell/topbar.h"
#include "base/json_io.h"
#include "data/player.h"
#include "source_dir.h"
#include "systems/editor/theme_rules.h"
#include "ui_shell/styles.h"
#include "ui_support.h"

namespace {

using mvtest::UiTest;

// The contrast ratio of two colours (1..21) by their relative luminance.
double contrast_ratio(const QString& a, const QString& b) {
  // Each channel is turned from its sRGB value into linear light before weighting. The weights add
  // up to 1, so white has luminance 1 and black 0.
  const auto luminance = [](const QColor& c) {
    const auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
  };
  const double la = luminance(QColor(a)), lb = luminance(QColor(b));
  // Taking the larger over the smaller makes the order of the arguments irrelevant. The 0.05 keeps
  // the divisor above zero: white on black is 1.05 / 0.05 = 21.
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}
// What a body text needs against its ground.
constexpr double kBodyTextContrast = 4.5;

// The base text size of the global style sheet's rule for every widget.
int base_size(const QString& qss) {
  // The pattern is anchored, so the rule has to open the sheet. Without a match the result is -1,
  // which equals no expected size and fails the comparison.
  static const QRegularExpression re(R"(^\* \{ font-family: "[^"]*", monospace; font-size: (\d+)px;)");
  auto m = re.match(qss);
  return m.hasMatch() ? m.captured(1).toInt() : -1;
}

class StylesTest : public UiTest {
 protected:
  // Only writes the file; colours, font and factor change when `load_theme()` is called
  // afterwards.
  void write_theme(const std::string& text) { write_text(mv::theme_path(), text); }
};

TEST_F(StylesTest, ScSizesFollowTheFactorAndNeverDropBelowOne) {
  struct Case {
    double factor;
    double value;
    int expected;
  };
  // Products are cut off, not rounded: 1.2 x 13 = 15.6 gives 15 and 1.4 x 9 = 12.6 gives 12.
  // Results below one are raised to 1, as with 1.0 x 0 and 0.8 x 1.
  const Case cases[] = {{1.2, 13, 15}, {1.2, 11, 13}, {1.2, 10, 12}, {1.0, 0, 1},
                        {0.8, 1, 1},   {1.4, 9, 12},  {1.1, 13, 14}, {1.0, 13, 13}};
  for (const Case& c : cases) {
    mv::set_scale(c.factor);
    EXPECT_EQ(mv::sc(c.value), c.expected) << c.factor << " x " << c.value;
  }
  // Factors outside 0.8 to 2.0 are held to the nearer limit. The last check relies on the 0.8 left
  // by the second call and shows that `scf` multiplies by the same factor as `sc`.
  mv::set_scale(5.0);
  EXPECT_DOUBLE_EQ(mv::scale_factor(), 2.0);
  mv::set_scale(0.1);
  EXPECT_DOUBLE_EQ(mv::scale_factor(), 0.8);
  EXPECT_DOUBLE_EQ(mv::scf(10), 8.0);
}

TEST_F(StylesTest, ScreenFactorLeavesTheGlobalBaseSizeAlone) {
  mv::load_theme();
  // Has to follow `load_theme()`, which sets the factor from the theme's font size and would
  // overwrite the 1.2.
  mv::set_scale(1.2);
  EXPECT_EQ(base_size(mv::global_qss()), 13);
  EXPECT_EQ(mv::sc(13), 15);
}

TEST_F(StylesTest, ThemeFontSizeSetsFactorAndBaseSize) {
  struct Case {
    const char* file;
    double factor;
    int base;
  };
  // The factor is the font size over 13, held to its limits, and the base size is 13 times that
  // factor, cut off. Size 10 gives 0.769, raised to 0.8, and 13 x 0.8 = 10.4 becomes 10.
  const Case cases[] = {
      {R"({"font_size": 15})", 15.0 / 13.0, 14},  // 13 * (15/13) falls just below 15
      {R"({"font_size": 10})", 0.8, 10},          // 0.769... clamped
      {R"({"font_size": 30})", 18.0 / 13.0, 18},  // held to the page's largest size
      {R"({"font_size": 19.5})", 18.0 / 13.0, 18}, {R"({"font_size": 17.5})", 17.5 / 13.0, 17},  // a fraction is kept
      {R"({"font_size": "big"})", 1.0, 13},                                                      // not a number
      {R"({"font_size": -400})", 0.8, 10},         {R"({"font_size": 1e300})", 18.0 / 13.0, 18}, {R"({})", 1.0, 13},
  };
  for (const Case& c : cases) {
    write_theme(c.file);
    const mv::Json applied = mv::load_theme();
    EXPECT_NEAR(mv::scale_factor(), c.factor, 1e-12) << c.file;
    EXPECT_EQ(base_size(mv::global_qss()), c.base) << c.file;
    // Read as a number even for the file that says "big", so the returned theme must carry the
    // size in use and not the raw entry.
    const double size = applied["font_size"].get<double>();
    EXPECT_GE(size, mv::kThemeFontSizeMin);
    EXPECT_LE(size, mv::kThemeFontSizeMax);
  }
}

TEST_F(StylesTest, ThemeFileWithOneColourChangesOnlyThatColour) {
  write_theme(R"({"ORANGE": "#123456", "note": "kept"})");
  const mv::Json applied = mv::load_theme();
  const mv::Palette& c = mv::theme_colors();
  const mv::Palette& b = mv::builtin_palette();
  EXPECT_EQ(c.ORANGE, "#123456");
  // Comparing by name over the whole list also covers colours added to the palette later.
  for (const QString& name : mv::palette_names()) {
    if (name != "ORANGE") {
      EXPECT_EQ(c.value(name), b.value(name)) << name.toStdString();
    }
  }
  // ORANGE2 is a colour of its own and is not derived from ORANGE, so it keeps its built-in value.
  EXPECT_EQ(c.ORANGE2, "#96321A");
  EXPECT_EQ(mv::font_family(), "Courier New");
  EXPECT_EQ(applied["note"], "kept");
  EXPECT_TRUE(mv::global_qss().contains("#123456"));
  EXPECT_EQ(mv::get_current_theme()["ORANGE"], "#123456");
}

TEST_F(StylesTest, ThemedColoursReachTheWindowsOwnWidgets) {
  // The debt colour of the top bar and the footer's save message follow the theme.
  write_theme(R"({"RED": "#AB1234", "GREEN": "#12AB34"})");
  // As the program starts with this theme.
  mv::load_theme();
  // Must come after `load_theme()`: the screen palette is a copy taken at this moment, and a later
  // load would no longer reach it.
  mv::freeze_screen_palette();
  qApp->setStyleSheet(mv::app_style_sheet());
  mv::TopBar bar;
  mv::Player p("Mira", "#00DCC8");
  // A negative balance puts the money label into its debt colour, which is the themed RED.
  p.money = -5;
  bar.update_player(&p, nullptr);
  EXPECT_EQ(text_color(bar.money_lbl), QColor("#AB1234"));
  // The shades of the bars and dialogs are no theme keys and keep their values.
  EXPECT_EQ(mv::theme_colors().NAV_BG, mv::builtin_palette().NAV_BG);
}

TEST(StyleHelpers, ColourWithOpacityForStyleSheets) {
  // The hex pairs become decimal channels, FA = 250, 4C = 76, 29 = 41, and the opacity is on a
  // scale of 0 to 255. Values beyond either end are clamped, 300 to 255 and -1 to 0.
  EXPECT_EQ(mv::with_alpha("#FA4C29", 30), "rgba(250,76,41,30)");
  EXPECT_EQ(mv::with_alpha("#10101E", 300), "rgba(16,16,30,255)");
  EXPECT_EQ(mv::with_alpha("#000000", -1), "rgba(0,0,0,0)");
}

// Body texts and hints use GRAY3 or lighter: it reads at 4.5:1 or more on every dark
// ground, which GRAY2 (the old menu buttons) and GRAY (the old hints) did not.
TEST(StyleHelpers, BodyTextGrayReadsOnEveryDarkGround) {
  // These two check the helper itself at both ends of its range before its results are used to
  // judge the palette.
  EXPECT_NEAR(contrast_ratio("#FFFFFF", "#000000"), 21.0, 1e-9);
  EXPECT_NEAR(contrast_ratio("#777777", "#777777"), 1.0, 1e-9);
  const mv::Palette& c = mv::builtin_palette();
  for (const QString& ground : {c.BG, c.BG2, c.PANEL, c.PANEL2}) {
    EXPECT_GE(contrast_ratio(c.GRAY3, ground), kBodyTextContrast) << ground.toStdString();
    EXPECT_GE(contrast_ratio(c.WHITE, ground), kBodyTextContrast) << ground.toStdString();
    // The upper bound on GRAY2 records why it is unfit for body text; lightening it past 4.5 on
    // one of these grounds fails the test.
    EXPECT_LT(contrast_ratio(c.GRAY2, ground), kBodyTextContrast) << ground.toStdString();
  }
}

TEST_F(StylesTest, BadValuesFallBackAndNeverReachTheStyleSheet) {
  // Colours fail by being a name, too short, followed by more text, not hex digits or not a
  // string; fonts by characters that could end the quoted name or the rule, by being empty or by
  // type. The last two files are no theme object at all. The third literal needs the `x` delimiter
  // because its text contains a bracket followed by a quote, which would end a plain raw string.
  const char* bad_files[] = {
      R"({"ORANGE": "red", "font_family": "Arial; color: red"})",
      R"({"ORANGE": "#12345", "font_family": "Foo { x }"})",
      R"x({"ORANGE": "#FA4C29; background: url(/etc/passwd)", "font_family": "\"Quoted\""})x",
      R"({"ORANGE": 5, "font_family": "Two\nLines"})",
      R"({"ORANGE": "#GGGGGG", "font_family": ""})",
      R"({"ORANGE": null, "font_family": 7})",
      "this is not json",
      R"(["#123456"])",
  };
  for (const char* file : bad_files) {
    write_theme(file);
    mv::load_theme();
    EXPECT_EQ(mv::theme_colors().ORANGE, "#FA4C29") << file;
    EXPECT_EQ(mv::font_family(), "Courier New") << file;
    const QString qss = mv::global_qss();
    // The fragments come from the bad files, so finding one means that a refused value was still
    // pasted into the sheet.
    EXPECT_FALSE(qss.contains("passwd") || qss.contains("color: red") || qss.contains("Quoted") || qss.contains("Foo"))
        << file;
  }
}

TEST_F(StylesTest, PlainFamilyNamesAreTaken) {
  write_theme(R"({"font_family": "DejaVu Sans Mono"})");
  mv::load_theme();
  EXPECT_EQ(mv::font_family(), "DejaVu Sans Mono");
  // The name has spaces, so the sheet must quote it; `monospace` follows as the fallback if the
  // font is not installed.
  EXPECT_TRUE(mv::global_qss().contains("\"DejaVu Sans Mono\", monospace"));
}

// Plain buttons keep the built-in ground whatever the theme says; the primary button is
// edged in the theme's orange and stands out: larger than a plain button with the same
// text, which it shows whole.
TEST_F(StylesTest, ButtonDefaultsKeepBuiltInColoursButFollowThemeForPrimary) {
  write_theme(R"({"PANEL2": "#222222", "ORANGE": "#00FF00"})");
  mv::load_theme();
  QPushButton plain("WOCHE BEENDEN"), primary("WOCHE BEENDEN");
  // The style strings are made after the load, since the primary one takes its orange from the
  // theme in force.
  plain.setStyleSheet(mv::btn_style());
  primary.setStyleSheet(mv::primary_btn_style());
  for (QPushButton* b : {&plain, &primary}) {
    // The buttons are never shown, so the style sheet has to be applied by hand before
    // `sizeHint()` is asked; otherwise the hint could miss the padding and font it sets.
    b->ensurePolished();
    b->resize(b->sizeHint());
  }
  const QImage plain_look = plain.grab().toImage(), primary_look = primary.grab().toImage();
  // Two pixels down is inside the edge and above the text, so this samples the ground; row 0 of
  // the primary button below samples the edge itself.
  EXPECT_EQ(plain_look.pixelColor(plain.width() / 2, 2), QColor("#18182A"));
  EXPECT_EQ(primary_look.pixelColor(primary.width() / 2, 0), QColor("#00FF00"));
  EXPECT_GT(primary.width(), plain.width());
  EXPECT_GT(primary.height(), plain.height());
  EXPECT_GT(primary.width(), primary.fontMetrics().horizontalAdvance(primary.text()));
}

TEST_F(StylesTest, SaveEscapesNonAsciiAndResetRestoresDefaults) {
  mv::Json theme = mv::theme_defaults();
  theme["font_family"] = "Çourier";
  theme["font_size"] = 17;
  ASSERT_TRUE(mv::save_theme(theme));
  std::string text;
  ASSERT_TRUE(mv::read_file(mv::theme_path(), text));
  // Looks for the escape sequence as literal characters in the file, a backslash followed by
  // `u00c7`. The load below must turn it back into the same name.
  EXPECT_NE(text.find("\\u00c7ourier"), std::string::npos);
  mv::load_theme();
  EXPECT_EQ(mv::font_family(), "Çourier");
  EXPECT_NEAR(mv::scale_factor(), 17.0 / 13.0, 1e-12);

  // Resetting deletes the file and also takes effect at once: the checks below see the default
  // theme and a factor of 1.0 without another `load_theme()`.
  ASSERT_TRUE(mv::reset_theme());
  EXPECT_FALSE(QFile::exists(QString::fromStdString(mv::theme_path())));
  EXPECT_EQ(mv::get_current_theme(), mv::theme_defaults());
  EXPECT_DOUBLE_EQ(mv::scale_factor(), 1.0);
}

TEST_F(StylesTest, ScreenPaletteStaysAsAtStartUp) {
  mv::load_theme();
  mv::freeze_screen_palette();
  write_theme(R"({"CYAN": "#010203"})");
  mv::load_theme();
  // `theme_colors()` follows each load, while `colors()` keeps the frozen copy that the widgets on
  // screen use.
  EXPECT_EQ(mv::theme_colors().CYAN, "#010203");
  EXPECT_EQ(mv::colors().CYAN, "#00DCC8");
}

}  // namespace

namespace {

// Compares the complete objects, so a default changed, added or removed on one side only fails
// here. It reads from the source tree and needs no fixture.
TEST(ShippedTheme, DefaultUserDataThemeMatchesTheBuiltInTheme) {
  const mv::Json shipped = mv::read_json_file(std::string(MORVANE_SOURCE_DIR) + "/userdata/ui_theme.json");
  EXPECT_EQ(shipped, mv::theme_defaults());
}

}  // namespace
