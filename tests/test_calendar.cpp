// Calendar: annual events, booking bonus by week, month mapping, summaries and the
// saved form.
#include <gtest/gtest.h>

#include "base/lang.h"
#include "systems/gigs/calendar.h"
#include "test_support.h"

using namespace mv;

class CalendarTest : public mvtest::CoreTest {};

TEST_F(CalendarTest, NewCalendarHoldsTheAnnualEventsInTheCurrentLanguage) {
  GameCalendar cal(3);
  ASSERT_EQ(cal.entries.size(), 11u);
  EXPECT_EQ(cal.entries.front().week, 1);
  EXPECT_EQ(cal.entries.front().type, "special");
  EXPECT_EQ(cal.entries.front().title, t("annual_name_silvester"));
  EXPECT_EQ(cal.entries.front().color, "#A050DC");
  EXPECT_EQ(cal.entries.back().week, 51);
  EXPECT_EQ(cal.game_year, 3);
}

TEST_F(CalendarTest, BookingBonusByWeek) {
  GameCalendar cal;
  struct Case {
    int week;
    double bonus;
  };
  for (const Case c : {Case{20, 1.5},     // the festival of week 20 and festival season
                       Case{28, 1.8},     // two festivals within two weeks and season
                       Case{52, 1.0},     // the special event of week 51 adds nothing
                       Case{13, 1.35},    // network event in festival season
                       Case{7, 1.3},      // festival of week 8, before the season
                       Case{38, 1.4}}) {  // industry event of week 40 and festival season
    EXPECT_NEAR(cal.get_booking_bonus(c.week), c.bonus, 1e-9) << "week " << c.week;
  }
  for (int i = 0; i < 10; ++i) cal.entries.emplace_back(30, "festival", "X");
  EXPECT_DOUBLE_EQ(cal.get_booking_bonus(30), 2.5);
}

TEST_F(CalendarTest, EveryWeekBelongsToAMonth) {
  struct Case {
    int week;
    int month;
    const char* label;
  };
  for (const Case c : {Case{1, 1, "JAN W01"}, Case{5, 2, "FEB W05"}, Case{9, 3, "MÄR W09"}, Case{48, 12, "DEZ W48"},
                       Case{45, 12, "DEZ W45"}, Case{49, 12, "DEZ W49"}, Case{52, 12, "DEZ W52"}}) {
    EXPECT_EQ(month_of_week(c.week), c.month) << c.week;
    EXPECT_EQ(GameCalendar::week_to_date_str(c.week, 7), c.label);
  }
  EXPECT_EQ(month_week_range(12), std::make_pair(45, 52));
  EXPECT_FALSE(GameCalendar::is_festival_season(8));
  EXPECT_TRUE(GameCalendar::is_festival_season(9));
  EXPECT_TRUE(GameCalendar::is_festival_season(40));
  EXPECT_FALSE(GameCalendar::is_festival_season(41));

  // Weeks 49-52 are shown in December, so the annual event of week 51 is counted.
  GameCalendar cal;
  cal.add_gig(50, "Club", 300, "DJ");
  auto december = cal.get_month_entries(12);
  ASSERT_EQ(december.size(), 3u);  // winter rave (48), year's end (51), the gig (50)
  EXPECT_EQ(december[1].week, 51);
  auto summary = cal.summary_by_month();
  ASSERT_EQ(summary.size(), 12u);
  int counted = 0;
  for (const auto& row : summary) counted += row.entries;
  EXPECT_EQ(counted, static_cast<int>(cal.entries.size()));
  EXPECT_EQ(summary[11].name, "DEZEMBER");
  EXPECT_EQ(summary[11].gigs, 1);
  EXPECT_DOUBLE_EQ(summary[11].income, 300);
  EXPECT_TRUE(cal.get_month_entries(13).empty());
}

TEST_F(CalendarTest, AddedEntriesAndSummary) {
  GameCalendar cal;
  cal.add_release(10, "Night Drive");
  cal.add_gig(11, "Tresor", 450, "DJ");
  cal.add_studio(11, 6);
  cal.add_studio(12, 4, "Acid Rain");
  cal.add_booking_deadline(2, "Bar", 80);

  const auto& release = cal.entries[11];
  EXPECT_EQ(release.type, "gig");
  EXPECT_EQ(release.color, "#A050DC");
  EXPECT_EQ(release.title, "♪ RELEASE: Night Drive");
  EXPECT_EQ(cal.entries[12].desc, "DJ | +450€");
  EXPECT_EQ(cal.entries[12].color, "#3CDC64");
  EXPECT_EQ(cal.entries[13].title, "STUDIO (6H)");
  EXPECT_EQ(cal.entries[13].desc, "6H Produktion");
  EXPECT_EQ(cal.entries[14].title, "STUDIO: Acid Rain");
  EXPECT_EQ(cal.entries[15].desc, "Angebot läuft ab | 80€");

  auto march = cal.summary_by_month()[2];  // weeks 9-12: the release counts as a gig without income
  EXPECT_EQ(march.entries, 4);
  EXPECT_EQ(march.gigs, 2);
  EXPECT_DOUBLE_EQ(march.income, 450);
  EXPECT_TRUE(march.is_festival_season);

  auto upcoming = cal.get_upcoming(11, 3);
  ASSERT_EQ(upcoming.size(), 3u);
  EXPECT_EQ(upcoming[0].title, "GIG: Tresor");  // equal weeks keep list order
  EXPECT_EQ(upcoming[1].type, "studio");
  EXPECT_EQ(upcoming[2].week, 12);

  auto near = cal.get_annual_events_near(10);  // scene events of weeks 6-14 only
  ASSERT_EQ(near.size(), 2u);
  EXPECT_EQ(near[0].week, 8);
  EXPECT_EQ(near[1].week, 13);
}

TEST_F(CalendarTest, SavedFormRoundTripsWithoutAddingAnnualEvents) {
  GameCalendar cal;
  cal.add_gig(7, "Club Ü", 200, "Jörg");
  Json saved = cal.entries_to_json();
  GameCalendar loaded = GameCalendar::from_saved(saved);
  ASSERT_EQ(loaded.entries.size(), cal.entries.size());
  EXPECT_EQ(loaded.entries_to_json(), saved);

  EXPECT_TRUE(GameCalendar::from_saved(Json::array()).entries.empty());
  auto odd = GameCalendar::from_saved(Json::array({42, Json{{"week", "x"}, {"type", "gig"}}}));
  ASSERT_EQ(odd.entries.size(), 1u);
  EXPECT_EQ(odd.entries[0].week, 0);
  EXPECT_EQ(odd.entries[0].color, "#3CDC64");
}
