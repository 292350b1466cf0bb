// The dashboard's figures that follow a rule: the studio level, the scene chosen
// from the career and the files present, the way to the next stage, virality and
// wear.
#include <QDir>
#include <QFile>
#include <string>

#include "data/player.h"
#include "data/tables.h"
#include "systems/dashboard.h"
#include "test_support.h"

namespace {

class DashboardTest : public mvtest::CoreTest {
 protected:
  mv::Player p{"ANNA", "#FA4C29"};
  std::string assets() const { return home() + "/assets"; }
  void touch(const std::string& name) { write_text(assets() + "/" + name, "x"); }
  // The id of a DJ gear of a catalog quality in the range.
  static std::string dj_gear(double lo, double hi) {
    for (const auto& row : mv::EQUIPMENT_CATALOG())
      if (row.cat == "dj" && row.quality >= lo && row.quality < hi) return row.id;
    return {};
  }
};

TEST_F(DashboardTest, StudioLevelFromGearProductionAndSoftware) {
  const std::string mid = dj_gear(0.6, 0.85), top = dj_gear(0.85, 2.0), low = dj_gear(0.0, 0.6);
  ASSERT_FALSE(mid.empty());
  ASSERT_FALSE(top.empty());
  ASSERT_FALSE(low.empty());
  struct Case {
    std::string dj;
    bool technics;
    bool prod;
    std::string software;
    int level;
  };
  const Case cases[] = {
      {low, false, false, "pirated_daw", 0},
      {mid, false, true, "pirated_daw", 2},  // mid controller + one piece of production gear
      {top, false, false, "", 2},
      {low, true, false, "", 2},  // the turntable counts as owned DJ gear
      {"no_such_gear", false, false, "Ableton_LIVE", 1},
      {top, false, true, "daw_pro", 4},
      {top, true, true, "ProLive", 4},  // at most 4
  };
  for (const Case& c : cases) {
    p.dj_equipment = c.dj;
    p.has_technics = c.technics;
    p.prod_equipment = c.prod ? std::vector<std::string>{"monitors"} : std::vector<std::string>{};
    p.software = c.software.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.software};
    EXPECT_EQ(mv::studio_level(p), c.level) << c.dj << " " << c.software;
  }
}

TEST_F(DashboardTest, SceneFollowsBookingsAndTheFilesPresent) {
  using K = mv::DashboardScene::Kind;
  p.stage = 2;
  // No gig booked: the studio, painted until its picture exists.
  EXPECT_EQ(mv::choose_dashboard_scene(p, assets()).kind, K::StudioPainted);
  touch("studio_0.png");
  mv::DashboardScene s = mv::choose_dashboard_scene(p, assets());
  EXPECT_EQ(s.kind, K::StudioPicture);
  EXPECT_EQ(s.path, assets() + "/studio_0.png");

  // A gig three weeks ahead already brings the club of the stage.
  mv::BookingOffer o;
  o.accepted = true;
  o.week = 40;
  p.booking_offers.push_back(o);
  s = mv::choose_dashboard_scene(p, assets());
  EXPECT_EQ(s.kind, K::VenuePainted);
  EXPECT_EQ(s.index, 2);
  touch("venue_2.png");
  EXPECT_EQ(mv::choose_dashboard_scene(p, assets()).kind, K::VenuePicture);
  touch("venue_2.mp4");
  s = mv::choose_dashboard_scene(p, assets());
  EXPECT_EQ(s.kind, K::VenueVideo);
  EXPECT_EQ(s.path, assets() + "/venue_2.mp4");
  // A folder of that name is not a video.
  p.stage = 3;
  QDir().mkpath(QString::fromStdString(assets() + "/venue_3.mp4"));
  EXPECT_EQ(mv::choose_dashboard_scene(p, assets()).kind, K::VenuePainted);
  p.stage = 9;  // out of range: the last club
  EXPECT_EQ(mv::choose_dashboard_scene(p, assets()).index, 4);
}

TEST_F(DashboardTest, ProgressTowardsTheNextStage) {
  const auto& st = mv::STAGES();
  p.stage = 1;
  p.fans_local = st[2].min_fans + 10;  // beyond the fans needed
  p.fans_social = p.fans_streaming = p.fans_festival = 0;
  p.reputation = st[2].min_rep - 3.5;
  mv::StageProgress sp = mv::stage_progress(p);
  EXPECT_FALSE(sp.last);
  EXPECT_DOUBLE_EQ(sp.fans.progress, 1.0);
  EXPECT_TRUE(sp.fans.ready());
  EXPECT_DOUBLE_EQ(sp.rep.missing, 3.5);
  EXPECT_FALSE(sp.both_ready());
  p.reputation = st[2].min_rep;
  EXPECT_TRUE(mv::stage_progress(p).both_ready());
  p.fans_local = 0;  // below the current stage's minimum: clamped to 0
  EXPECT_DOUBLE_EQ(mv::stage_progress(p).fans.progress, 0.0);

  p.stage = static_cast<int>(st.size()) - 1;
  sp = mv::stage_progress(p);
  EXPECT_TRUE(sp.last);
  EXPECT_FALSE(sp.both_ready());
}

TEST_F(DashboardTest, ViralityFromTheBestReleasedTrackAndWearAboveAThreshold) {
  EXPECT_FALSE(mv::virality_chance(p).has_value());
  p.tracks.push_back(std::make_unique<mv::Track>("A", "Techno", 0.9, "ANNA", 1));  // unreleased: ignored
  p.tracks.push_back(std::make_unique<mv::Track>("B", "Techno", 0.5, "ANNA", 1));
  p.tracks.back()->released = true;
  p.skill_social = 40;
  ASSERT_TRUE(mv::virality_chance(p).has_value());
  EXPECT_NEAR(*mv::virality_chance(p), 0.5 * 0.08 + 0.04 + 0.02, 1e-12);

  EXPECT_DOUBLE_EQ(mv::dj_gear_wear(p), 0.0);
  p.equipment_wear[p.dj_equipment] = 0.05;
  EXPECT_FALSE(mv::shows_gear_wear(mv::dj_gear_wear(p)));  // exactly 0.05 shows nothing
  p.equipment_wear[p.dj_equipment] = 0.71;
  EXPECT_TRUE(mv::shows_gear_wear(mv::dj_gear_wear(p)));
}

}  // namespace
