// The one format module: percentages, tempos and ages as every page writes them.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "base/format.h"
#include "base/lang.h"
#include "data/tables.h"
#include "test_support.h"

using namespace mv;

class FormatTest : public mvtest::CoreTest {};

TEST_F(FormatTest, PercentIsTheWholePartSafeAgainstBinaryFractions) {
  const std::pair<double, const char*> cases[] = {
      {0.29, "29%"},   // 0.29 x 100 is 28.999... in binary
      {0.57, "57%"},   // 56.999...
      {0.296, "29%"},  // the whole part, not rounded up
      {0.0, "0%"},    {1.0, "100%"}, {1.5, "150%"}, {-0.07, "-7%"}, {std::nan(""), "0%"},
  };
  for (const auto& [share, shown] : cases) EXPECT_EQ(fmt_percent(share), shown) << share;
}

TEST_F(FormatTest, TempoIsRoundedNotCut) {
  const std::pair<std::optional<double>, const char*> cases[] = {
      {127.6, "128"},      {124.4, "124"},
      {128.0, "128"},      {124.5, "124"},
      {125.5, "126"},  // a half goes to the even neighbour
      {std::nullopt, "?"}, {std::numeric_limits<double>::infinity(), "?"},
      {std::nan(""), "?"},
  };
  for (const auto& [bpm, shown] : cases) EXPECT_EQ(fmt_tempo(bpm), shown) << bpm.value_or(-1);
}

TEST_F(FormatTest, AgeInYearsAndWeeksFollowsTheLanguage) {
  struct Case {
    int weeks;
    const char* de;
    const char* en;
  };
  const Case cases[] = {
      {60, "1J 8W", "1Y 8W"}, {52, "1J 0W", "1Y 0W"}, {5, "5W", "5W"},
      {0, "0W", "0W"},        {-3, "0W", "0W"},       {2 * 52 + 51, "2J 51W", "2Y 51W"},
  };
  for (const Case& c : cases) EXPECT_EQ(fmt_age_weeks(c.weeks), c.de) << c.weeks;
  load_language("en");
  for (const Case& c : cases) EXPECT_EQ(fmt_age_weeks(c.weeks), c.en) << c.weeks;
  load_language("de");
  // The module counts a year as the calendar does.
  EXPECT_EQ(fmt_age_weeks(WEEKS_PER_YEAR), "1J 0W");
}

TEST_F(FormatTest, ShopPricesReadAsTheLanguageWritesThem) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    std::string (*fmt)(double);
    double euros;
    const char* de;
    const char* en;
  };
  const Case cases[] = {
      {&fmt_price_monthly, 9.99, "9.99€/Mo", "9.99€/mo"},
      {&fmt_price_monthly, 4.5, "4.50€/Mo", "4.50€/mo"},
      {&fmt_price_once, 99, "99€", "99€"},
      {&fmt_price_once, 12.5, "12.5€", "12.5€"},
      {&fmt_price_once, nan, "0€", "0€"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.fmt(c.euros), c.de) << c.euros;
  EXPECT_EQ(fmt_price_free(), "GRATIS");
  load_language("en");
  for (const Case& c : cases) EXPECT_EQ(c.fmt(c.euros), c.en) << c.euros;
  EXPECT_EQ(fmt_price_free(), "FREE");
  load_language("de");
}

TEST_F(FormatTest, CountsGroupDigitsAsTheLanguageWrites) {
  EXPECT_EQ(fmt_count(1234567), "1.234.567");
  load_language("en");
  EXPECT_EQ(fmt_count(1234567), "1,234,567");
  load_language("de");
}
