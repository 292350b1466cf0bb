// The gig mini-game's rules: tap consistency and tempo, the verdicts, the bonuses
// with and without a set, the bounds a gig takes the bonus within, the tapping
// round's limits and the excerpt draw.
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "base/rng.h"
#include "base/text.h"
#include "data/booking_offer.h"
#include "data/player.h"
#include "systems/gigs/gig_minigame.h"
#include "systems/gigs/set_actions.h"
#include "systems/gigs/set_planner.h"
#include "systems/gigs/sets.h"
#include "test_support.h"

namespace {

class GigMinigameTest : public mvtest::CoreTest {};

std::vector<double> even_taps(size_t n, double every) {
  std::vector<double> t;
  for (size_t i = 0; i < n; ++i) t.push_back(1.0 + every * static_cast<double>(i));
  return t;
}

TEST_F(GigMinigameTest, ConsistencyOfTapSeries) {
  struct Case {
    std::vector<double> taps;
    double expected;
  };
  const Case cases[] = {
      {{}, 0.0},
      {{3.0}, 0.0},
      {even_taps(16, 0.5), 1.0},
      // intervals 0.5, 0.5, 1.0: mean 0.667, mean deviation 0.222
      {{0.0, 0.5, 1.0, 2.0}, 1.0 - (2.0 / 9.0) / (2.0 / 3.0 * 0.5 + 0.001)},
      // a deviation of half the mean interval or more gives nothing
      {{0.0, 0.1, 1.1, 1.2, 2.2}, 0.0},
  };
  for (const Case& c : cases) EXPECT_NEAR(mv::tap_consistency(c.taps), c.expected, 1e-9);
  EXPECT_NEAR(mv::tap_consistency({0.0, 0.5, 1.0, 2.0}), 0.34, 0.005);
  // Two taps at the same moment: no interval to speak of, never a number that is not one.
  EXPECT_GE(mv::tap_consistency({1.0, 1.0, 1.0}), 0.0);
}

TEST_F(GigMinigameTest, TempoAndVerdicts) {
  EXPECT_FALSE(mv::tap_tempo({1.0}).has_value());
  EXPECT_FALSE(mv::tap_tempo({1.0, 1.0}).has_value());
  EXPECT_NEAR(*mv::tap_tempo(even_taps(5, 0.5)), 120.0, 1e-9);
  // The tempo line shows the tempo rounded: a hair over half a second is 120, not 119.
  EXPECT_EQ(mv::tempo_text(mv::tap_tempo(even_taps(5, 0.5000001))), "120");
  EXPECT_EQ(mv::tempo_text(mv::tap_tempo(even_taps(5, 0.5006))), "120");  // 119.86
  EXPECT_EQ(mv::tempo_text(mv::tap_tempo({1.0})), "?");

  struct Case {
    double c;
    const char* verdict;
    mv::Tone verdict_tone;
    mv::Tone timing;
  };
  const Case cases[] = {
      {1.0, "gig_mini_perfect", mv::Tone::Green, mv::Tone::Green},
      {0.85, "gig_mini_perfect", mv::Tone::Green, mv::Tone::Green},
      {0.8, "gig_mini_good", mv::Tone::Cyan, mv::Tone::Green},
      {0.75, "gig_mini_good", mv::Tone::Cyan, mv::Tone::Yellow},
      {0.7, "gig_mini_good", mv::Tone::Cyan, mv::Tone::Yellow},
      {0.5, "gig_mini_ok", mv::Tone::Yellow, mv::Tone::Red},
      {0.34, "gig_mini_miss", mv::Tone::Red, mv::Tone::Red},
  };
  for (const Case& c : cases) {
    EXPECT_STREQ(mv::tap_verdict(c.c).key, c.verdict) << c.c;
    EXPECT_EQ(mv::tap_verdict(c.c).tone, c.verdict_tone) << c.c;
    EXPECT_EQ(mv::timing_tone(c.c), c.timing) << c.c;
  }
}

TEST_F(GigMinigameTest, BonusesAndTheirBounds) {
  struct Case {
    std::vector<double> scores;
    double tapping;
  };
  const Case cases[] = {{{}, 0.01},         {{1.0, 1.0, 1.0}, 0.10}, {{0.85, 0.85, 0.85}, 0.10},
                        {{0.7, 0.7}, 0.07}, {{0.6, 0.4}, 0.04},      {{0.34}, 0.01}};
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(mv::tapping_bonus(c.scores), c.tapping);

  // Sixteen even taps on every excerpt after the hype approach.
  EXPECT_NEAR(mv::minigame_result(mv::approach_bonus(mv::CrowdApproach::Hype), 0.10), 0.22, 1e-12);
  // Escape before the first excerpt was finished: no score, the lowest tapping bonus.
  EXPECT_NEAR(mv::minigame_result(mv::approach_bonus(mv::CrowdApproach::Slow), mv::tapping_bonus({})), 0.09, 1e-12);
  EXPECT_DOUBLE_EQ(mv::minigame_result(0.3, 0.1), 0.25);
  EXPECT_DOUBLE_EQ(mv::minigame_result(-1.0, 0.0), 0.0);

  // Without a set.
  EXPECT_NEAR(mv::minigame_result_without_set(mv::approach_bonus(mv::CrowdApproach::Hype)), -0.03, 1e-12);
  EXPECT_NEAR(mv::minigame_result_without_set(mv::approach_bonus(mv::CrowdApproach::Slow)), -0.07, 1e-12);
  EXPECT_NEAR(mv::minigame_result_without_set(0.0), -0.15, 1e-12);  // Escape on the approach
  EXPECT_NEAR(mv::approach_bonus(mv::CrowdApproach::Vibe), 0.10, 1e-12);

  // The crowd the approach names: the room's capacity, a bar's hundred without one.
  mv::BookingOffer offer;
  for (const auto& [capacity, named] : {std::pair<int64_t, int64_t>{450, 450}, {0, 100}, {-5, 100}}) {
    offer.capacity = capacity;
    EXPECT_EQ(mv::approach_crowd_size(offer), named) << capacity;
  }
}

TEST_F(GigMinigameTest, AGigTakesItsCrowdBonusWithinTheBoundsAndNoneThatIsNoNumber) {
  struct Case {
    double bonus, taken;
  };
  const double inf = std::numeric_limits<double>::infinity();
  const Case cases[] = {
      {-0.4, -0.15}, {-0.15, -0.15}, {0.0, 0.0},
      {0.12, 0.12},  {0.25, 0.25},   {0.9, 0.25},
      {inf, 0.0},    {-inf, 0.0},    {std::numeric_limits<double>::quiet_NaN(), 0.0},
  };
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(mv::crowd_bonus_within_bounds(c.bonus), c.taken) << c.bonus;
}

TEST_F(GigMinigameTest, ARoundEndsByHandFromTheFourthTapAndByItselfAtTheSixteenth) {
  mv::TapRound r;
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(r.tap(i * 0.5), mv::TapOutcome::Counted);
    EXPECT_FALSE(r.can_finish());
  }
  EXPECT_EQ(r.tap(1.5), mv::TapOutcome::Counted);
  EXPECT_TRUE(r.can_finish());

  mv::TapRound full;
  for (int i = 0; i < 15; ++i) EXPECT_EQ(full.tap(i * 0.5), mv::TapOutcome::Counted);
  EXPECT_EQ(full.tap(7.5), mv::TapOutcome::Ended);
  EXPECT_TRUE(full.finished());
  EXPECT_EQ(full.tap(8.0), mv::TapOutcome::Ignored);
  EXPECT_EQ(full.times().size(), 16u);
  EXPECT_FALSE(full.finish());  // ended once only
  EXPECT_DOUBLE_EQ(full.consistency(), 1.0);

  EXPECT_TRUE(r.finish());
  EXPECT_FALSE(r.finish());
  EXPECT_EQ(r.tap(2.0), mv::TapOutcome::Ignored);
}

TEST_F(GigMinigameTest, ExcerptDraws) {
  mv::rng().seed(5);
  EXPECT_EQ(mv::draw_excerpts({}), (std::vector<std::string>{"", "", ""}));
  EXPECT_EQ(mv::draw_excerpts({"a.mp3"}), (std::vector<std::string>{"a.mp3", "a.mp3", "a.mp3"}));
  for (int round = 0; round < 20; ++round) {
    const auto two = mv::draw_excerpts({"a", "b"});
    ASSERT_EQ(two.size(), 3u);
    for (const auto& f : two) EXPECT_TRUE(f == "a" || f == "b");
    const auto many = mv::draw_excerpts({"a", "b", "c", "d", "e"});
    EXPECT_EQ(std::set<std::string>(many.begin(), many.end()).size(), 3u);  // three different ones
  }
}

TEST_F(GigMinigameTest, TheSetCheckReadsTheBookingsOwnSet) {
  mv::Player p("ANNA", "#FA4C29", true);
  mv::BookingOffer o;
  o.id = "g1";
  o.venue_id = "tresor";
  EXPECT_FALSE(mv::gig_has_set(p, o));
  mv::LibraryEntry e;
  e.id = "r1";
  e.title = "One";
  mv::save_set_for_booking(p, "tresor", {e});
  EXPECT_FALSE(mv::gig_has_set(p, o));  // the venue's key is not this booking's
  mv::save_set_for_booking(p, "g1", {e});
  EXPECT_TRUE(mv::gig_has_set(p, o));
  // Entries that are not records are dropped.
  p.booking_sets->push_back({"g2", mv::set_tracks_from_json(mv::Json::array({1, "x", nullptr}))});
  o.id = "g2";
  EXPECT_FALSE(mv::gig_has_set(p, o));
  o.id.clear();
  o.venue_id.clear();
  EXPECT_EQ(mv::minigame_booking_id(o), "unknown");
}

TEST_F(GigMinigameTest, TheSetCheckFindsTheSetThePlannerStoredForEveryKindOfBooking) {
  mv::Player p("ANNA", "#FA4C29", true);
  auto accepted = [](const std::string& id, const std::string& venue) {
    mv::BookingOffer o;
    o.id = id;
    o.venue_id = venue;
    o.accepted = true;
    return o;
  };
  mv::BookingOffer night = accepted("r7", "kiezkeller");
  night.extra = mv::Json{{"is_resident", true}};
  p.booking_offers = {accepted("g1", "tresor"), night, accepted("", "")};
  p.resident_contracts = mv::Json::array({{{"club_id", "kiezkeller"}, {"club_name", "Kiezkeller"}, {"fee", 80}}})
                             .get<std::vector<mv::ResidentContract>>();
  const std::vector<mv::PlannerBooking> bookings = mv::planner_bookings(p);
  ASSERT_EQ(bookings.size(), 4u);
  mv::LibraryEntry e;
  e.id = "r1";
  e.title = "One";
  p.music_library.push_back(e);
  mv::GameState gs;
  for (size_t i = 0; i < p.booking_offers.size(); ++i) {
    const mv::BookingOffer& o = p.booking_offers[i];
    SCOPED_TRACE("booking " + bookings[i].id);
    p.booking_sets.emplace();
    ASSERT_TRUE(mv::store_booking_set(gs, p, bookings[i].id, {e}).ok);
    EXPECT_TRUE(mv::gig_has_set(p, o));
    EXPECT_EQ(mv::get_set_for_booking(p, mv::booking_key(o)).size(), 1u);  // what the gig plays
  }
  // The residency's own entry in the planner is the same set as its nights.
  EXPECT_EQ(bookings[3].id, mv::booking_key(night));
}

TEST_F(GigMinigameTest, AnExcerptIsNamedByItsTitleNeverByABareFileName) {
  mv::Player p("DJ", "#FA4C29");
  mv::LibraryEntry rec;
  rec.title = "Puls Nebel";
  rec.artist = "Kollektiv";
  rec._file_path = "/music/13_Puls_Nebel.mp3";
  p.music_library.push_back(rec);
  struct Case {
    const char* path;
    const char* tag_title;
    const char* shown;
  };
  mv::LibraryEntry loaded;  // a record of a loaded game: no file known
  loaded.title = "Track 14";
  p.music_library.push_back(loaded);
  for (const Case& c : {Case{"/music/13_Puls_Nebel.mp3", "", "Kollektiv – Puls Nebel"},
                        Case{"/music/13_Puls_Nebel.mp3", "Tag Title", "Kollektiv – Puls Nebel"},
                        Case{"/elsewhere/13_Puls_Nebel.mp3", "", "Kollektiv – Puls Nebel"},
                        Case{"/other/x.mp3", "Tag Title", "Tag Title"}, Case{"/other/track_14.mp3", "", "Track 14"},
                        Case{"/other/07 - Nachtzug.flac", "", "Nachtzug"}, Case{"/other/2024.mp3", "", "2024"}})
    EXPECT_EQ(mv::excerpt_name(p, c.path, c.tag_title), c.shown) << c.path;
}

}  // namespace
