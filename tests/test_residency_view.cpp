// The residency page's rules without a window: the rotation hint, the clubs still
// locked, the operator line, the rows of contracts and applications, the club cards,
// and applying again to a club that once said no.
#include <string>

#include "base/format.h"
#include "base/lang.h"
#include "base/rng.h"
#include "data/player.h"
#include "systems/career/residency/residency.h"
#include "systems/career/residency/residency_actions.h"
#include "systems/career/residency/residency_view.h"
#include "systems/game_state.h"
#include "systems/week/career_answers.h"
#include "test_support.h"

namespace {

class ResidencyViewTest : public mvtest::OnePlayerTest {
 protected:
  void SetUp() override {
    OnePlayerTest::SetUp();
    gs.phase = "playing";
    gs.current_week = 10;
    p->reputation = 0;
    p->weeks_played = 5;
  }
};

TEST_F(ResidencyViewTest, TheRotationHintCountsToTheNextCycle) {
  // A new cycle starts when weeks_played reaches a multiple of four; in its first week
  // the next one is four weeks away.
  const std::pair<int, int> rows[] = {{5, 3}, {6, 2}, {7, 1}, {8, 4}, {0, 4}, {-3, 4}};
  for (const auto& [played, weeks] : rows) EXPECT_EQ(mv::resident_rotation_weeks(played), weeks) << played;
}

TEST_F(ResidencyViewTest, OnlyStageAndReputationLockAClub) {
  struct Case {
    int stage;
    double rep;
    int locked;
  };
  // Ten built-in clubs; two ask for nothing.
  const Case cases[] = {{0, 0, 8}, {0, 15, 5}, {1, 30, 3}, {3, 100, 0}};
  for (const Case& c : cases) {
    p->stage = c.stage;
    p->reputation = c.rep;
    EXPECT_EQ(mv::resident_locked_clubs(*p), c.locked) << c.stage << "/" << c.rep;
  }
  // An application or an urgent offer does not lock a club.
  p->stage = 0;
  p->reputation = 0;
  ASSERT_TRUE(mv::apply_for_residency(gs, *p, "kiezkeller").ok);
  EXPECT_EQ(mv::resident_page_view(gs, *p).locked, 8);
}

TEST_F(ResidencyViewTest, OperatorLines) {
  const std::pair<const char*, const char*> rows[] = {
      {"fair", "resident_personality_fair"},   {"generous", "resident_personality_generous"},
      {"tough", "resident_personality_tough"}, {"very_tough", "resident_personality_very_tough"},
      {"odd", "resident_personality_fair"},    {"", "resident_personality_fair"},
  };
  for (const auto& [personality, key] : rows) EXPECT_EQ(mv::resident_personality_text(personality), mv::t(key));

  const mv::ResidentPageView v = mv::resident_page_view(gs, *p);
  ASSERT_FALSE(v.clubs.empty());
  for (const mv::ResidentClubCard& c : v.clubs) {
    EXPECT_TRUE(c.can_apply.ok) << c.club_id;
    if (c.club_id == "kiezkeller") {  // no least reputation: "0"
      EXPECT_EQ(c.operator_line, mv::t("resident_operator_line",
                                       {{"personality", mv::t("resident_personality_generous")}, {"rep", "0"}}));
    }
  }
}

TEST_F(ResidencyViewTest, ClubCardsShowTheSoundAndAnUrgentOffer) {
  // The cycle's choice as the draw keeps it, with one club marked urgent.
  mv::ResidentClub urgent = mv::RESIDENT_CLUBS()[0];  // Kiezkeller: 40-100, 118-138 BPM, energy 0.4
  urgent.urgent = true;
  urgent.base_fee = 50;
  urgent.max_fee = 120;
  p->rt.resident_club_cache = {urgent, mv::RESIDENT_CLUBS()[1]};
  p->rt.resident_club_cycle = p->weeks_played / 4;

  const mv::ResidentPageView v = mv::resident_page_view(gs, *p);
  ASSERT_EQ(v.clubs.size(), 2u);
  const mv::ResidentClubCard& c = v.clubs[0];
  EXPECT_TRUE(c.urgent);
  EXPECT_FALSE(v.clubs[1].urgent);
  EXPECT_EQ(c.fee_range, mv::t("resident_fee_range", {{"min", mv::fmt_money(50)}, {"max", mv::fmt_money(120)}}));
  EXPECT_EQ(c.bpm_min, 118);
  EXPECT_EQ(c.bpm_max, 138);
  EXPECT_DOUBLE_EQ(c.bpm_share, (128 - 80) / 120.0);
  EXPECT_EQ(c.energy_pct, 40);
  EXPECT_EQ(c.energy_tone, mv::Tone::Gray3);
  EXPECT_EQ(c.styles, (std::vector<std::string>{"Techno", "House", "Minimal"}));
  // Rote Sonne wants 45 %: still GRAY3; the 50 % step is YELLOW.
  EXPECT_EQ(v.clubs[1].energy_pct, 45);
  EXPECT_EQ(v.clubs[1].energy_tone, mv::Tone::Gray3);
}

TEST_F(ResidencyViewTest, ContractAndApplicationRows) {
  p->resident_contracts.push_back(
      mv::Json{{"club_id", "ohm"}, {"club_name", ""}, {"fee", 250}, {"since_week", 4}}.get<mv::ResidentContract>());
  p->music_library.clear();
  for (int i = 0; i < 4; ++i) {
    mv::LibraryEntry e;
    e.id = "m" + std::to_string(i);
    e.title = "T" + std::to_string(i);
    e.style = "Techno";
    e.bpm = 128;
    p->music_library.push_back(e);
  }
  ASSERT_TRUE(mv::save_mixtape(gs, *p, "Late", p->music_library).ok);
  ASSERT_TRUE(mv::apply_for_residency(gs, *p, "kiezkeller").ok);
  ASSERT_TRUE(mv::apply_for_residency(gs, *p, "rote_sonne").ok);
  ASSERT_TRUE(mv::send_mixtape(gs, *p, "kiezkeller", 0).ok);
  p->resident_applications[0].status = "probeset";

  const mv::ResidentPageView v = mv::resident_page_view(gs, *p);
  ASSERT_EQ(v.contracts.size(), 1u);
  EXPECT_EQ(v.contracts[0].club_name, "?");
  EXPECT_EQ(v.contracts[0].fee, mv::fmt_money(250));
  EXPECT_EQ(v.contracts[0].since_week, 4);
  EXPECT_TRUE(v.contracts[0].can_quit.ok);
  // The open application is the mixtape page's business; the probe set is shown here.
  ASSERT_EQ(v.applications.size(), 1u);
  const mv::ResidentApplicationRow& a = v.applications[0];
  EXPECT_TRUE(a.probe_set);
  EXPECT_TRUE(a.can_book.ok);
  EXPECT_EQ(a.tone, mv::Tone::Orange);
  EXPECT_EQ(a.status_text, mv::t("mix_status_probeset"));
  EXPECT_EQ(a.mixtape, mv::t("resident_mixtape_grade", {{"name", "Late"}, {"grade", p->mixtapes[0].quality.grade}}));
  EXPECT_TRUE(v.clubs.empty());  // both clubs on offer applied to
}

TEST_F(ResidencyViewTest, AClubThatSaidNoTakesANewApplicationInALaterCycle) {
  // A club's no, read after the weekly step, closes the club to a new application for
  // the rest of the cycle in which the player reads it (with the reason on the button),
  // and only for that cycle: a later one takes the application again. The game's week
  // and the player's weeks played move on together.
  struct Case {
    int played;        // weeks played when the answer comes
    int still_closed;  // a week of the same cycle after the step counted the week
    int open_again;    // a week of the next cycle
  } cases[] = {{5, 7, 9}, {7, 11, 12}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.played);
    const auto at = [&](int played) {
      gs.current_week = 10 + (played - c.played);
      p->weeks_played = played;
      mv::refresh_resident_club_cycle(*p);
    };
    p->resident_applications.clear();
    at(c.played);
    ASSERT_TRUE(mv::apply_for_residency(gs, *p, "kiezkeller").ok);
    EXPECT_EQ(mv::can_apply_for_residency(gs, *p, "kiezkeller").key, "resident_msg_already_applied");
    // The club answers no (drawn until it does).
    for (uint64_t seed = 1; p->resident_applications[0].status != "rejected"; ++seed) {
      ASSERT_LT(seed, 200u);
      mv::rng().seed(seed);
      p->resident_applications[0].status = "pending";
      p->resident_applications[0].response_week = gs.current_week;
      mv::WeekResult r;
      mv::answer_resident_applications(gs, *p, r);
    }
    for (int played : {c.played + 1, c.still_closed}) {  // the step counts the week after the answers
      at(played);
      EXPECT_EQ(mv::can_apply_for_residency(gs, *p, "kiezkeller").key, "resident_msg_rejected_this_cycle") << played;
      EXPECT_EQ(mv::apply_for_residency(gs, *p, "kiezkeller").key, "resident_msg_rejected_this_cycle");
    }
    at(c.open_again);
    EXPECT_NE(mv::can_apply_for_residency(gs, *p, "kiezkeller").key, "resident_msg_rejected_this_cycle");
  }
  // Four weeks on from the first case the club is on offer and takes the application.
  p->resident_applications.clear();
  gs.current_week = 10;
  p->weeks_played = 5;
  mv::refresh_resident_club_cycle(*p);
  ASSERT_TRUE(mv::apply_for_residency(gs, *p, "kiezkeller").ok);
  mv::reject_resident_application(p->resident_applications[0], gs.current_week);
  gs.current_week += 4;
  p->weeks_played += 4;
  mv::refresh_resident_club_cycle(*p);
  const mv::ResidentPageView v = mv::resident_page_view(gs, *p);
  bool offered = false;
  for (const auto& club : v.clubs) offered |= club.club_id == "kiezkeller" && club.can_apply.ok;
  ASSERT_TRUE(offered);
  ASSERT_TRUE(mv::apply_for_residency(gs, *p, "kiezkeller").ok);
  EXPECT_EQ(p->resident_applications.size(), 2u);
  EXPECT_EQ(p->resident_applications[1].status, "open");
}

}  // namespace
