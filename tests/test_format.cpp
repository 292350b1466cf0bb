// The one format module: percentages, tempos and ages as every page writes them.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <iterator>
#include <limits>
#include <string>

#include "base/format.h"
#include "base/lang.h"
#include "data/tables.h"
#include "test_support.h"

using namespace mv;

// Several tests here compare with German texts before they load any language, so they rely on
// German being in force when a test starts. A test that loads English puts German back at its end.
class FormatTest : public mvtest::CoreTest {};

// The part after the point is cut toward zero, after allowing for products that land just below a
// whole number. The negative case checks the other side: -0.07 x 100 is a hair beyond -7 in
// binary, so rounding down would show -8%. Shares above one are not capped, and a NaN reads as 0%.
TEST_F(FormatTest, PercentIsTheWholePartSafeAgainstBinaryFractions) {
  const std::pair<double, const char*> cases[] = {
      {0.29, "29%"},   // 0.29 x 100 is 28.999... in binary
      {0.57, "57%"},   // 56.999...
      {0.296, "29%"},  // the whole part, not rounded up
      {0.0, "0%"},    {1.0, "100%"}, {1.5, "150%"}, {-0.07, "-7%"}, {std::nan(""), "0%"},
  };
  for (const auto& [share, shown] : cases) EXPECT_EQ(fmt_percent(share), shown) << share;
}

TEST_F(FormatTest, NearestPercentIsRoundedNotCut) {
  // The two halves show the tie rule from both sides: 12.5 goes down to 12 and 13.5 goes up to 14.
  // -0.003 rounds to nothing and must not keep its minus sign as "-0%".
  const std::pair<double, const char*> cases[] = {
      {0.296, "30%"}, {0.756, "76%"}, {0.29, "29%"},  {0.125, "12%"},  // a half goes to the even one
      {0.135, "14%"}, {0.004, "0%"},  {-0.003, "0%"}, {1.0, "100%"},  {std::nan(""), "0%"},
  };
  for (const auto& [share, shown] : cases) EXPECT_EQ(fmt_percent_nearest(share), shown) << share;
}

// A missing tempo, an infinite one and a NaN share the same "?", so a page can pass on whatever it
// has without checking first.
TEST_F(FormatTest, TempoIsRoundedNotCut) {
  const std::pair<std::optional<double>, const char*> cases[] = {
      {127.6, "128"},      {124.4, "124"},
      {128.0, "128"},      {124.5, "124"},
      {125.5, "126"},  // a half goes to the even neighbour
      {std::nullopt, "?"}, {std::numeric_limits<double>::infinity(), "?"},
      {std::nan(""), "?"},
  };
  // The failure message needs a number even for the missing tempo; -1 stands for it there and does
  // not reach the formatter.
  for (const auto& [bpm, shown] : cases) EXPECT_EQ(fmt_tempo(bpm), shown) << bpm.value_or(-1);
}

TEST_F(FormatTest, AgeInYearsAndWeeksFollowsTheLanguage) {
  struct Case {
    int weeks;
    const char* de;
    const char* en;
  };
  // 60 weeks are 52 + 8, hence one year and eight weeks. The year part is left out below 52 weeks,
  // but the week part stays even at zero, as in "1J 0W". Negative ages count as zero.
  const Case cases[] = {
      {60, "1J 8W", "1Y 8W"}, {52, "1J 0W", "1Y 0W"}, {5, "5W", "5W"},
      {0, "0W", "0W"},        {-3, "0W", "0W"},       {2 * 52 + 51, "2J 51W", "2Y 51W"},
  };
  for (const Case& c : cases) EXPECT_EQ(fmt_age_weeks(c.weeks), c.de) << c.weeks;
  load_language("en");
  for (const Case& c : cases) EXPECT_EQ(fmt_age_weeks(c.weeks), c.en) << c.weeks;
  // The loaded language stays in force for every later call, and the check below expects the
  // German year letter.
  load_language("de");
  // The module counts a year as the calendar does.
  EXPECT_EQ(fmt_age_weeks(WEEKS_PER_YEAR), "1J 0W");
}

TEST_F(FormatTest, ShopPricesReadAsTheLanguageWritesThem) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    // A plain function pointer lets the monthly and the one-off formatter share one table, since
    // both take a price in euros.
    std::string (*fmt)(double);
    double euros;
    const char* de;
    const char* en;
  };
  // The languages differ in the decimal mark and in the side the euro sign stands on. Two decimals
  // are always written, so 4.5 becomes 4,50, and a NaN price reads as zero.
  const Case cases[] = {
      {&fmt_price_monthly, 9.99, "9,99€/Mo", "€9.99/mo"}, {&fmt_price_monthly, 4.5, "4,50€/Mo", "€4.50/mo"},
      {&fmt_price_once, 99, "99,00€", "€99.00"},          {&fmt_price_once, 12.5, "12,50€", "€12.50"},
      {&fmt_price_once, nan, "0,00€", "€0.00"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.fmt(c.euros), c.de) << c.euros;
  EXPECT_EQ(fmt_price_free(), "GRATIS");
  load_language("en");
  for (const Case& c : cases) EXPECT_EQ(c.fmt(c.euros), c.en) << c.euros;
  EXPECT_EQ(fmt_price_free(), "FREE");
  load_language("de");
}

TEST_F(FormatTest, CountsGroupDigitsAsTheLanguageWrites) {
  // Seven digits need two separators, so this also catches grouping that stops after the first
  // three digits.
  EXPECT_EQ(fmt_count(1234567), "1.234.567");
  load_language("en");
  EXPECT_EQ(fmt_count(1234567), "1,234,567");
  load_language("de");
}

TEST_F(FormatTest, MoneyChangesDecimalsShortCountsAndPluralsFollowTheLanguage) {
  struct Case {
    // The text is made by a call and not stored, because it has to be formed after the loop has
    // loaded the language. Ready strings would keep the language that was active when the table
    // was built.
    std::function<std::string()> make;
    const char* de;
    const char* en;
  };
  // The minus in the money rows is the long sign −, not the ASCII hyphen that fmt_percent writes,
  // so expected texts must use the same character. Fan counts are cut, which keeps 1999 at 1K,
  // while fmt_decimal rounds 1234.56 to 1234.6. Reputation stops at 100 and a negative skill at 0.
  const Case cases[] = {
      {[] { return fmt_money(780); }, "780,00€", "€780.00"},
      {[] { return fmt_money(-0.004); }, "0,00€", "€0.00"},  // rounded to nothing: no minus
      // A debt reads as the change that made it: one minus sign before the whole amount.
      {[] { return fmt_money(-9.99); }, "−9,99€", "−€9.99"},
      {[] { return fmt_money(-1500); }, "−1.500,00€", "−€1,500.00"},
      {[] { return fmt_money_change(780); }, "+780,00€", "+€780.00"},
      {[] { return fmt_money_change(-349); }, "−349,00€", "−€349.00"},
      {[] { return fmt_money_change(-0.001); }, "0,00€", "€0.00"},
      {[] { return fmt_money_change(1234.5); }, "+1.234,50€", "+€1,234.50"},
      {[] { return fmt_decimal(12.0, 1); }, "12,0", "12.0"},
      {[] { return fmt_decimal(1234.56, 1); }, "1.234,6", "1,234.6"},
      {[] { return fmt_decimal(-0.04, 1); }, "0,0", "0.0"},
      {[] { return fmt_fans(2500000); }, "2,5M", "2.5M"},
      {[] { return fmt_fans(1999); }, "1K", "1K"},
      {[] { return fmt_plural("booking_spots_free_n", 1); }, "1 Slot frei", "1 slot free"},
      {[] { return fmt_plural("booking_spots_free_n", 3); }, "3 Slots frei", "3 slots free"},
      {[] { return fmt_plural("set_warn_min_tracks", 1); }, "Nur 1 Track – mindestens 5 für ein Set",
       "Only 1 track – a set needs at least 5"},
      {[] { return fmt_plural("set_warn_min_tracks", 2); }, "Nur 2 Tracks – mindestens 5 für ein Set",
       "Only 2 tracks – a set needs at least 5"},
      {[] { return fmt_reputation(4.7); }, "5", "5"},
      {[] { return fmt_reputation(4.5); }, "4", "4"},  // a half goes to the even one
      {[] { return fmt_reputation(130); }, "100", "100"},
      // A skill reads the same on every page: the nearest whole number.
      {[] { return fmt_skill(22.6); }, "23", "23"},
      {[] { return fmt_skill(22.4); }, "22", "22"},
      {[] { return fmt_skill(22.5); }, "22", "22"},  // a half goes to the even one
      {[] { return fmt_skill(-3); }, "0", "0"},
  };
  for (const char* lang : {"de", "en"}) {
    load_language(lang);
    const bool de = std::string(lang) == "de";
    // The rows have no printable input, so the index goes into the failure message to tell which
    // one broke.
    for (size_t i = 0; i < std::size(cases); ++i)
      EXPECT_EQ(cases[i].make(), de ? cases[i].de : cases[i].en) << lang << " case " << i;
  }
  load_language("de");
}

// A count shown with its noun reads right at one and above in both languages, the
// rival's week lines included.
TEST_F(FormatTest, CountsAgreeWithTheirNouns) {
  struct Case {
    const char* key;
    // The placeholder that carries the count. It has to match the one in the text: booking_expires
    // takes "week" where the other rows take "n".
    const char* name;
    int n;
    const char* de;
    const char* en;
  };
  const Case cases[] = {
      {"label_val_weeks", "n", 1, "1 Woche", "1 week"},
      {"label_val_weeks", "n", 2, "2 Wochen", "2 weeks"},
      {"booking_expires", "week", 1, "Läuft ab in 1 Woche", "Expires in 1 week"},
      {"week_rival_produced", "n", 1, "1 Track produziert", "produced 1 track"},
      {"ed_clubs_saved", "n", 1, "1 Club gespeichert.", "1 club saved."},
      {"ed_clubs_saved", "n", 3, "3 Clubs gespeichert.", "3 clubs saved."},
      {"rivals_track_bought", "n", 2, "2× Tracks gekauft", "2× tracks bought"},
      {"rivals_track_bought", "n", 1, "1× Track gekauft", "1× track bought"},
      {"set_warn_genre", "n", 1, "1 Track passt nicht zum Club-Sound", "1 track doesn't fit the club's sound"},
  };
  for (const char* lang : {"de", "en"}) {
    load_language(lang);
    const bool de = std::string(lang) == "de";
    for (const Case& c : cases)
      EXPECT_EQ(t(c.key, {{c.name, c.n}}), de ? c.de : c.en) << lang << " " << c.key << " " << c.n;
  }
  // Texts with more values: the contacts of the week and an answer due in weeks.
  load_language("de");
  // Two numbers are filled in here, but the noun follows the contacts: one contact gives "Kontakt"
  // although the bonus is 5.
  EXPECT_EQ(t("wsum_net_effect", {{"contacts", 1}, {"bonus", 5}}), "1 Kontakt aktiv · Booking-Bonus +5%");
  EXPECT_EQ(t("label_demo_submitted_free", {{"weeks", 2}}), "Demo eingereicht (kostenlos)! Antwort in ca. 2 Wochen.");
  load_language("en");
  EXPECT_EQ(t("label_demo_submitted_free", {{"weeks", 1}}), "Demo submitted (free)! Answer in about 1 week.");
  load_language("de");
}
