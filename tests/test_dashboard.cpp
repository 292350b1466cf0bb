// The dashboard's figures that follow a rule: the studio level, the scene chosen
// from the career and the files present, the way to the next stage, virality and
// wear.
#include <QDir>
#include <QFile>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/text.h"
#include "data/player.h"
#include "data/tables.h"
#include "systems/career/dashboard.h"
#include "systems/game_state.h"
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

TEST_F(DashboardTest, AVideoOver50MbDrawsAWarningThatNamesNoMissingTool) {
  EXPECT_FALSE(mv::venue_video_warning("venue_2.mp4", 50 * 1048576LL));  // exactly 50 MB
  EXPECT_FALSE(mv::venue_video_warning("venue_2.mp4", 0));
  const auto line = mv::venue_video_warning("venue_2.mp4", 60 * 1048576LL + 1);
  ASSERT_TRUE(line);
  EXPECT_EQ(line->rfind("[VIDEO] Warnung: venue_2.mp4 ist 60MB", 0), 0u) << *line;
  // The game ships no conversion script, so the line names none.
  EXPECT_EQ(line->find(".sh"), std::string::npos) << *line;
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

TEST_F(DashboardTest, FanSharesOfTheSegmentsAndTheRivalsListed) {
  p.set_fans_hardcore(100);
  p.set_fans_regular(300);
  p.set_fans_casual(600);
  const mv::FanSegmentShares s = mv::fan_segment_shares(p);
  EXPECT_DOUBLE_EQ(s.hardcore, 0.1);
  EXPECT_DOUBLE_EQ(s.regular, 0.3);
  EXPECT_DOUBLE_EQ(s.casual, 0.6);
  p.set_fans_hardcore(0);
  p.set_fans_regular(0);
  p.set_fans_casual(0);
  const mv::FanSegmentShares none = mv::fan_segment_shares(p);  // no fans: no share, no division by zero
  EXPECT_DOUBLE_EQ(none.hardcore + none.regular + none.casual, 0.0);

  // The first three computer players in player order; the human is never listed.
  mv::GameState gs;
  gs.players.push_back(std::make_unique<mv::Player>("R1", "#111111", false));
  gs.players.push_back(std::make_unique<mv::Player>("ANNA", "#FA4C29", true));
  for (const char* name : {"R2", "R3", "R4"})
    gs.players.push_back(std::make_unique<mv::Player>(name, "#222222", false));
  std::vector<std::string> listed;
  for (const mv::Player* r : mv::shown_rivals(gs)) listed.push_back(r->name);
  EXPECT_EQ(listed, (std::vector<std::string>{"R1", "R2", "R3"}));
}

// A rival's name in the list: whole when it fits, else cut with an ellipsis, never
// inside a character and without a space before the ellipsis.
// Segments and fans near the end of the int64 range (a player played on far beyond
// any career): the shares still add up to one and the counts shown to the fans shown.
TEST_F(DashboardTest, FanSegmentsNearTheEndOfTheInt64RangeAddUpAsAnyOthers) {
  constexpr int64_t MAX = INT64_MAX;
  struct Case {
    int64_t fans_social, hardcore, regular, casual;
  };
  const std::vector<Case> cases = {
      {MAX, MAX, MAX, MAX}, {MAX, MAX, MAX, 0}, {MAX, 0, MAX, MAX}, {MAX, 1, 1, 0}, {int64_t{1} << 62, MAX, 1, MAX},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.fans_social) + ": " + std::to_string(c.hardcore) + " / " + std::to_string(c.regular) +
                 " / " + std::to_string(c.casual));
    p.fans_social = c.fans_social;
    p.set_fans_hardcore(static_cast<double>(c.hardcore));
    p.set_fans_regular(static_cast<double>(c.regular));
    p.set_fans_casual(static_cast<double>(c.casual));
    const mv::FanSegmentShares s = mv::fan_segment_shares(p);
    for (double share : {s.hardcore, s.regular, s.casual}) {
      EXPECT_GE(share, 0.0);
      EXPECT_LE(share, 1.0);
    }
    EXPECT_NEAR(s.hardcore + s.regular + s.casual, 1.0, 1e-9);
    const int64_t total = p.total_fans();
    const mv::FanSegments shown = mv::shown_fan_segments(p);
    for (int64_t n : {shown.hardcore, shown.regular, shown.casual}) {
      EXPECT_GE(n, 0);
      EXPECT_LE(n, total);
    }
    // Taken off the total one by one, so the check itself never passes the range.
    EXPECT_EQ(total - shown.hardcore - shown.regular, shown.casual);
  }
}

TEST_F(DashboardTest, RivalNamesAreShownWholeOrCutWithAnEllipsis) {
  const struct {
    std::string name, shown;
  } cases[] = {
      {"", ""},
      {"KAI", "KAI"},
      {"DJ FOURTEEN XY", "DJ FOURTEEN XY"},  // exactly the limit
      {"DJ MAXIMILIAN VON DER WEIDE", "DJ MAXIMILIAN…"},
      {"DJ MAXIMILIANO ZZ", "DJ MAXIMILIAN…"},
      {"DJ ABCDEFGHI KLM", "DJ ABCDEFGHI…"},  // the space before the cut goes
      {"ÄÖÜÄÖÜÄÖÜÄÖÜÄÖÜ", "ÄÖÜÄÖÜÄÖÜÄÖÜÄ…"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(mv::rival_list_name(c.name), c.shown) << c.name;
    EXPECT_LE(mv::utf8_length(mv::rival_list_name(c.name)), mv::DASHBOARD_RIVAL_NAME_CHARS) << c.name;
  }
}

}  // namespace
