// Achievements: thresholds, once-only unlocking, table order and the rows that
// read career systems.
#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "data/player.h"
#include "systems/career/achievements.h"
#include "systems/game_state.h"
#include "test_support.h"

using namespace mv;

namespace {

std::vector<std::string> ids(const std::vector<Achievement>& rows) {
  std::vector<std::string> out;
  for (const auto& r : rows) out.push_back(r.id);
  return out;
}

// The check records what it reports, so asking for one id also unlocks each other row the player
// meets at that moment. A second call for the same id therefore gives false, which the threshold
// test relies on.
bool newly_met(Player& p, GameState& gs, const std::string& id) {
  for (const auto& r : check_achievements(p, gs))
    if (r.id == id) return true;
  return false;
}

void add_track(Player& p, int64_t streams, bool released = true) {
  p.tracks.push_back(std::make_unique<Track>("T", "Techno", 0.5, p.name, 1));
  p.tracks.back()->streams = streams;
  p.tracks.back()->released = released;
}

}  // namespace

class AchievementsTest : public mvtest::CoreTest {
 protected:
  GameState gs;
};

TEST_F(AchievementsTest, EachRowHasItsOwnIdAndTranslatedTexts) {
  auto all = get_achievements();
  ASSERT_FALSE(all.empty());
  std::set<std::string> unique;
  for (const auto& a : all) {
    unique.insert(a.id);
    EXPECT_FALSE(a.name.empty());
    // A description that still begins with "ach" is taken for a text key that came back without a
    // translation.
    EXPECT_NE(a.desc.rfind("ach", 0), 0u) << a.id << " description not translated";
  }
  EXPECT_EQ(unique.size(), all.size());  // each id once
  EXPECT_EQ(all.front().id, "first_gig");
  EXPECT_EQ(all.front().name, "FIRST GIG");
  // The fixed positions 11 and 37 pin the table's order: a row inserted before them shifts these
  // checks and they must be moved along.
  EXPECT_EQ(all[11].desc, "1M streams reached");
  EXPECT_EQ(all[37].id, "hardcore_5k");
  EXPECT_EQ(all[37].icon, "\xE2\x9D\xA4\xEF\xB8\x8F\xE2\x80\x8D\xF0\x9F\x94\xA5");  // heart, VS16, ZWJ, fire
  EXPECT_EQ(all.back().icon, "\xE2\x9C\x88\xEF\xB8\x8F");
}

TEST_F(AchievementsTest, ThresholdsAreMetExactlyAtTheirValue) {
  struct Case {
    const char* id;
    std::function<void(Player&)> below, at;
  };
  // Each case holds a state just short of the row and one that just meets it. Most numeric rows
  // are met at the round value itself, such as 500 fans against 499. no_debt is the exception:
  // 5000 earned is still too little and 5000.01 is enough, so its bound is strict.
  const std::vector<Case> cases = {
      {"fans_500", [](Player& p) { p.fans_local = 499; }, [](Player& p) { p.fans_local = 500; }},
      {"rich_10k", [](Player& p) { p.total_earned = 9999.99; }, [](Player& p) { p.total_earned = 10000; }},
      {"gigs_50", [](Player& p) { p.gigs_played = 49; }, [](Player& p) { p.gigs_played = 50; }},
      {"rep_90", [](Player& p) { p.reputation = 89.9; }, [](Player& p) { p.reputation = 90; }},
      {"no_debt", [](Player& p) { p.total_earned = 5000; }, [](Player& p) { p.total_earned = 5000.01; }},
      {"cult_following", [](Player& p) { p.set_fans_hardcore(499); }, [](Player& p) { p.set_fans_hardcore(500); }},
      {"library_50", [](Player& p) { p.music_library.resize(49); }, [](Player& p) { p.music_library.resize(50); }},
      {"streams_10k", [](Player& p) { add_track(p, 9999); }, [](Player& p) { add_track(p, 10000); }},
      {"all_merch",
       [](Player& p) {
         p.merch_items = {"a", "b", "c", "d", "e"};
       },
       [](Player& p) { p.merch_items = {"a", "b", "c", "d", "e", "f"}; }},
      {"main_stage", [](Player& p) { p.best_venue = "club_big"; }, [](Player& p) { p.best_venue = "festival_main"; }},
      {"harmonic_mix", [](Player& p) { p.skill_tree_unlocked = {"beatmatching"}; },
       [](Player& p) {
         p.skill_tree_unlocked = {"beatmatching", "harmonic_mix"};
       }},
      {"first_remix", [](Player& p) { p.completed_remixes.clear(); },
       [](Player& p) { p.completed_remixes = {RemixOffer{}}; }},
      {"first_resident", [](Player& p) { p.resident_contracts.clear(); },
       [](Player& p) {
         p.resident_contracts = {Json{{"fee", 200}}.get<mv::ResidentContract>()};
       }},
      {"distributor", [](Player& p) { p.distributor = ""; }, [](Player& p) { p.distributor = "indie"; }},
      {"burnout_survived", [](Player&) {}, [](Player& p) { p.burnout_survived = true; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    // Two separate players are used because unlocked ids stay with a player; the state set up by
    // the first half must not leak into the second.
    Player below("B", "#FA4C29");
    c.below(below);
    EXPECT_FALSE(newly_met(below, gs, c.id));
    Player at("A", "#FA4C29");
    c.at(at);
    EXPECT_TRUE(newly_met(at, gs, c.id));
    EXPECT_FALSE(newly_met(at, gs, c.id));  // once only
    EXPECT_TRUE(at.achievements->count(c.id));
  }
}

TEST_F(AchievementsTest, StreamsAndAbroad) {
  Player p("DJ", "#FA4C29");
  // The stream rows look at a single track and not at the sum. These two make 1.2 million
  // together, yet the best one has 600,000, which meets 10k and 100k but not 1m.
  add_track(p, 600000);
  add_track(p, 600000, false);
  auto got = ids(check_achievements(p, gs));
  EXPECT_NE(std::find(got.begin(), got.end(), "streams_100k"), got.end());
  EXPECT_NE(std::find(got.begin(), got.end(), "streams_10k"), got.end());
  EXPECT_EQ(std::find(got.begin(), got.end(), "streams_1m"), got.end());
  // This is the unreleased track, so one track at 1,000,000 streams is enough whether or not it is
  // released.
  p.tracks[1]->streams = 1000000;
  EXPECT_TRUE(newly_met(p, gs, "streams_1m"));

  Player home("H", "#FA4C29");
  home.city_rep.emplace();
  home.city_rep->add("berlin", 40);
  // A city that is listed with a reputation of 0 does not count as abroad; the single point added
  // below is what tips the row.
  home.city_rep->reps["paris"] = 0;
  EXPECT_FALSE(newly_met(home, gs, "abroad"));
  home.city_rep->add("paris", 1);
  EXPECT_TRUE(newly_met(home, gs, "abroad"));

  Player moved("M", "#FA4C29");  // a player whose home is elsewhere counts Berlin as abroad
  moved.home_city = "paris";
  moved.city_rep.emplace();
  // Reputation in the home city alone must not count, however high: 30 in Paris gives nothing
  // here, while 3 in Berlin does.
  moved.city_rep->add("paris", 30);
  EXPECT_FALSE(newly_met(moved, gs, "abroad"));
  moved.city_rep->add("berlin", 3);
  EXPECT_TRUE(newly_met(moved, gs, "abroad"));
}

TEST_F(AchievementsTest, NewRowsComeTogetherInTableOrderAndStay) {
  Player p("DJ", "#FA4C29");
  p.achievements = std::set<std::string>{"retired_id"};  // unknown ids are kept and ignored
  p.gigs_played = 12;
  p.fans_local = 10000;  // 500 hardcore fans
  p.total_earned = 6000;
  gs.current_week = 53;  // year 2
  auto rows = check_achievements(p, gs);
  // 12 gigs meet first_gig and gigs_10, and 10,000 fans meet fans_500 and fans_5k. 6,000 earned
  // meets rich_1k and no_debt but not rich_10k. The 500 hardcore fans that follow from the fan
  // count meet cult_following exactly. The list is in table order, not grouped by cause.
  EXPECT_EQ(ids(rows), (std::vector<std::string>{"first_gig", "fans_500", "fans_5k", "rich_1k", "gigs_10", "no_debt",
                                                 "survive_1y", "cult_following"}));
  EXPECT_EQ(rows[1].icon, "👥");
  EXPECT_FALSE(rows[1].name.empty());
  EXPECT_TRUE(p.achievements->count("retired_id"));

  p.fans_local = 0;  // lost fans do not take an achievement back
  // Nothing is new, as the rows met above are already recorded, and a row is not removed when its
  // condition no longer holds.
  EXPECT_TRUE(check_achievements(p, gs).empty());
  EXPECT_TRUE(p.achievements->count("fans_5k"));
}
