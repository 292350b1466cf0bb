// Year report: the year's sums from the weekly statistics and the year's releases.
#include <gtest/gtest.h>

#include "data/player.h"
#include "systems/career/year_report.h"
#include "systems/game_state.h"
#include "test_support.h"

using namespace mv;

// Each test fills the history and the player's tracks by hand. The report joins the two by the
// player's name and the year.
class YearReportTest : public mvtest::CoreTest {
 protected:
  GameState gs;

  void snapshot(int week, const std::string& name, int64_t fans, double earned, double money, double rep) {
    StatSnapshot s;
    s.week = week;
    // Weeks count from 1 with 52 to a year: week 52 gives 51 / 52 + 1 = 1, week 53 gives 2 and
    // week 105 gives 3. Year 2 is therefore weeks 53 to 104.
    s.year = (week - 1) / 52 + 1;
    PlayerStats ps;
    ps.fans = fans;
    ps.earned = earned;
    ps.money = money;
    ps.rep = rep;
    s.players.push_back({name, ps});
    // A second player with default values, so the figures have to be picked by name.
    s.players.push_back({"Rival", PlayerStats{}});
    gs.stat_history.push_back(s);
  }

  // Tracks are held by pointer, so the returned reference stays valid when more are added. Without
  // a release week the track counts as unreleased.
  static Track& add_track(Player& p, const std::string& title, int64_t streams, std::optional<int> release_week) {
    p.tracks.push_back(std::make_unique<Track>(title, "Techno", 0.5, p.name, 1));
    Track& t = *p.tracks.back();
    t.streams = streams;
    t.released = release_week.has_value();
    t.release_week = release_week;
    return t;
  }
};

TEST_F(YearReportTest, SumsFromTheFirstAndLastSnapshotOfTheYear) {
  Player p("DJ", "#FA4C29");
  p.gigs_played = 17;
  snapshot(50, "DJ", 10, 0, 0, 1);  // year 1: not part of year 2
  snapshot(53, "DJ", 100, 200, 500, 5.04);
  snapshot(80, "Other", 1, 1, 1, 1);  // snapshots without the player are skipped
  snapshot(103, "DJ", 450, 900, 1234.5, 12.36);
  snapshot(105, "DJ", 9999, 9999, 9999, 99);  // year 3

  add_track(p, "Old Hit", 5000, 20);  // released in year 1
  add_track(p, "Spring", 300, 60);    // year 2
  add_track(p, "Summer", 800, 80);    // year 2, most streams
  add_track(p, "Also 800", 800, 90);  // a tie keeps the first
  add_track(p, "Unreleased", 10000, std::nullopt);

  auto r = generate_year_report(p, gs, 2);
  ASSERT_TRUE(r);
  EXPECT_EQ(r->year, 2);
  EXPECT_EQ(r->player, "DJ");
  EXPECT_EQ(r->fan_start, 100);
  EXPECT_EQ(r->fan_end, 450);
  EXPECT_EQ(r->fan_gain, 350);
  // Earnings are a running total, so the year's share is 900 - 200. The money at the end is simply
  // the last balance.
  EXPECT_DOUBLE_EQ(r->money_earned, 700);
  EXPECT_DOUBLE_EQ(r->money_end, 1234.5);
  EXPECT_DOUBLE_EQ(r->rep_start, 5.0);
  EXPECT_DOUBLE_EQ(r->rep_end, 12.4);  // one decimal
  EXPECT_EQ(r->gigs_total, 17);
  // Weeks 60, 80 and 90 fall in year 2. The unreleased track is left out although it has the most
  // streams.
  EXPECT_EQ(r->tracks_year, 3);
  EXPECT_EQ(r->best_track, "Summer");
  EXPECT_EQ(r->best_streams, 800);
  // The total covers all tracks, whatever their year and released or not.
  EXPECT_EQ(r->total_streams, 5000 + 300 + 800 + 800 + 10000);
  EXPECT_EQ(r->stage_end, p.get_stage_data().name);
}

TEST_F(YearReportTest, YearWithoutReleaseOrWithoutSnapshots) {
  Player p("DJ", "#FA4C29");
  add_track(p, "Old", 400, 10);
  snapshot(60, "DJ", 50, 0, 0, 5);
  auto r = generate_year_report(p, gs, 2);
  ASSERT_TRUE(r);
  EXPECT_EQ(r->tracks_year, 0);
  EXPECT_EQ(r->best_track, "–");
  EXPECT_EQ(r->best_streams, 0);
  EXPECT_EQ(r->total_streams, 400);
  EXPECT_EQ(r->fan_gain, 0);  // one snapshot is first and last

  // The track from week 10 was released in year 1, but without a snapshot from that year there is
  // no report.
  EXPECT_FALSE(generate_year_report(p, gs, 1));
  EXPECT_FALSE(generate_year_report(p, gs, 3));
}
