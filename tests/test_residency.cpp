// Mixtapes and residencies: the grading of a mixtape, the chance of an
// application, the clubs on offer in a four-week cycle, the application states the
// core actions move, the weekly residency fee and what a save keeps.
#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/paths.h"
#include "base/rng.h"
#include "data/player.h"
#include "systems/career/achievements.h"
#include "systems/career/residency/residency.h"
#include "systems/career/residency/residency_actions.h"
#include "systems/game_state.h"
#include "systems/gigs/sets.h"
#include "systems/save/save_files.h"
#include "systems/week/finance_preview.h"
#include "systems/week/turn.h"
#include "systems/week/weekly_step.h"
#include "test_support.h"

namespace {

using mv::Json;
using mv::LibraryEntry;

// The id comes from i alone, so records built with the same i in separate calls share an id. The
// ownership check in MixtapesAreSavedGradedAndSent relies on this.
LibraryEntry tape_record(int i, const std::string& style, std::optional<double> bpm, double hype,
                         std::optional<double> energy = std::nullopt) {
  LibraryEntry e;
  e.id = "t" + std::to_string(i);
  e.title = "Tape Track " + std::to_string(i);
  e.artist = "Artist";
  e.style = style;
  e.bpm = bpm;
  e.hype = hype;
  e.energy = energy;
  return e;
}

// The records differ only in id and title, so a test can change one property, such as tempo, style
// or length, and read its effect on a single part of the grade.
std::vector<LibraryEntry> tape(size_t n, const std::string& style = "Techno", std::optional<double> bpm = 130,
                               double hype = 0.8) {
  std::vector<LibraryEntry> out;
  for (size_t i = 0; i < n; ++i) out.push_back(tape_record(static_cast<int>(i), style, bpm, hype, 0.6));
  return out;
}

// Sorted so that a comparison does not depend on the order in which clubs are offered. Expected
// lists therefore have to be written in alphabetical order.
std::vector<std::string> ids_of(const std::vector<mv::ResidentClub>& clubs) {
  std::vector<std::string> ids;
  for (const auto& c : clubs) ids.push_back(c.club_id);
  std::sort(ids.begin(), ids.end());
  return ids;
}

// Every test starts in week 10 with reputation 0. The weeks expected below count from there: an
// answer in 12 to 14, a probe set in 11, a contract since 10.
class ResidencyTest : public mvtest::OnePlayerTest {
 protected:
  void SetUp() override {
    OnePlayerTest::SetUp();
    gs.phase = "playing";
    gs.current_week = 10;
    p->reputation = 0;
  }
  void TearDown() override { mv::set_week_hook_probe({}); }

  // Appends to the history and never clears it, so repeated calls add up. Only the venue and the
  // result are given.
  void gigs_at(const std::string& venue, int n) {
    for (int i = 0; i < n; ++i)
      p->gig_history.push_back(Json{{"venue_id", venue}, {"result", "OK"}}.get<mv::GigHistoryEntry>());
  }
  // Returns null when the player has no application to the club. The pointer leads into a copy
  // that the next call replaces, so read it before calling again. Writing through it would not
  // reach the player, which is what set_status is for.
  const mv::ResidentApplication* application(const std::string& club) {
    // Static, so the copied list outlives the call and the returned pointer stays valid until the
    // next one.
    static std::vector<mv::ResidentApplication> apps;
    apps = mv::get_resident_applications(*p);
    for (const auto& a : apps)
      if (a.club_id == club) return &a;
    return nullptr;
  }
  // Writes the status straight into the player's record, standing in for the weekly step that
  // would otherwise move it. Without an application to the club it changes nothing.
  void set_status(const std::string& club, const std::string& status) {
    for (mv::ResidentApplication& a : p->resident_applications)
      if (a.club_id == club) a.status = status;
  }
};

// ---------------------------------------------------------------- grading

TEST_F(ResidencyTest, GradesTheExampleMixtapeS) {
  // The energies sum to 4.66, so the mean over eight tracks is 0.5825. The result is expected to
  // carry it as 0.58, rounded to two places.
  const double energies[] = {0.5, 0.5, 0.52, 0.52, 0.52, 0.7, 0.7, 0.7};
  std::vector<LibraryEntry> list;
  for (int i = 0; i < 8; ++i) list.push_back(tape_record(i, "Techno", 130, 0.8, energies[i]));
  const mv::MixtapeResult r = mv::calc_mixtape_quality(list, "kiezkeller");
  EXPECT_EQ(r.score, 95);  // 94.6
  EXPECT_EQ(r.grade, "S");
  // Compared as an ordered list, so the order of the parts and their exact labels belong to the
  // expectation, not just the values.
  const std::vector<std::pair<std::string, int>> parts = {{"BPM-Kohärenz", 100}, {"Genre-Match", 100},
                                                          {"Energie-Kurve", 75}, {"Club-BPM-Match", 100},
                                                          {"Seltenheit", 96},    {"Länge", 100}};
  EXPECT_EQ(r.details, parts);
  EXPECT_DOUBLE_EQ(r.avg_bpm, 130.0);
  EXPECT_DOUBLE_EQ(r.avg_energy, 0.58);
  EXPECT_EQ(r.dominant_style, "Techno");
  EXPECT_FALSE(r.error);
}

TEST_F(ResidencyTest, GradingEdges) {
  // Three tracks are one too few. The result is then a zero score and an F with an error text and
  // no parts at all, whereas four tracks are already graded.
  const mv::MixtapeResult short_tape = mv::calc_mixtape_quality(tape(3), "kiezkeller");
  EXPECT_EQ(short_tape.score, 0);
  EXPECT_EQ(short_tape.grade, "F");
  EXPECT_TRUE(short_tape.details.empty());
  EXPECT_EQ(short_tape.error, std::optional<std::string>("Zu wenige Tracks"));

  // Length pays in steps and not without limit: 4 tracks give 40, 6 give 70, the 8 of the example
  // above give 100, and 16 drop back to 85.
  EXPECT_EQ(mv::calc_mixtape_quality(tape(4), "kiezkeller").detail("Länge"), 40);
  EXPECT_EQ(mv::calc_mixtape_quality(tape(6), "kiezkeller").detail("Länge"), 70);
  EXPECT_EQ(mv::calc_mixtape_quality(tape(16), "kiezkeller").detail("Länge"), 85);

  // Without a profile of its own a club expects Techno at 120-150.
  const mv::MixtapeResult unknown = mv::calc_mixtape_quality(tape(8, "Techno", 145), "nowhere");
  EXPECT_EQ(unknown.detail("Genre-Match"), 100);
  EXPECT_EQ(unknown.detail("Club-BPM-Match"), 100);
  // The same 145 BPM tape that fits the default range of 120-150 scores nothing here, because this
  // club has a narrower range of its own. The example tape at 130 scored 100 for it.
  EXPECT_EQ(mv::calc_mixtape_quality(tape(8, "Techno", 145), "kiezkeller").detail("Club-BPM-Match"), 0);

  // Styles are compared whole: "Minimal Techno" is not "Minimal".
  EXPECT_EQ(mv::calc_mixtape_quality(tape(8, "Minimal Techno"), "kiezkeller").detail("Genre-Match"), 0);
}

TEST_F(ResidencyTest, ATrackWithoutTempoGetsOneEstimate) {
  const std::vector<LibraryEntry> list = tape(8, "Techno", std::nullopt);
  mv::rng().seed(7);
  // Takes the first number the generator yields after seed 7. Seeding again afterwards puts it
  // back at the same start, so the last check can tell whether grading moved it.
  const uint64_t next_before = [] {
    mv::rng().seed(7);
    return mv::rng().engine()();
  }();
  mv::rng().seed(7);
  const mv::MixtapeResult first = mv::calc_mixtape_quality(list, "tresor");
  // The missing tempo is estimated, yet grading the same list again must give the same score,
  // parts and average. An estimate drawn afresh on each call would fail here.
  for (int i = 0; i < 5; ++i) {
    const mv::MixtapeResult again = mv::calc_mixtape_quality(list, "tresor");
    EXPECT_EQ(again.score, first.score);
    EXPECT_EQ(again.details, first.details);
    EXPECT_DOUBLE_EQ(again.avg_bpm, first.avg_bpm);
  }
  EXPECT_GE(first.avg_bpm, 135.0);  // Techno is estimated within 135-145
  EXPECT_LE(first.avg_bpm, 145.0);
  EXPECT_EQ(mv::rng().engine()(), next_before);  // grading draws nothing from the game's generator
}

// ---------------------------------------------------------------- chances

TEST_F(ResidencyTest, ChanceOfAnApplication) {
  // The cases below enter gigs at "kiezkeller" and standing in "berlin", so the first built-in
  // club has to be that one. Reordering the list would break the expected numbers.
  mv::ResidentClub kiez = mv::RESIDENT_CLUBS()[0];
  mv::MixtapeResult m;
  struct Case {
    const char* what;
    int score;
    double reputation;
    int gigs;
    double city_rep;
    int chance;
  };
  // Seven gigs at the club lift the first case from 38 to 53, which is 15 points. The last two
  // rows hold the ends: 5 with nothing at all, and 95 rather than 100 with everything at its top.
  const std::vector<Case> cases = {
      {"mixtape 80, reputation 50", 80, 50, 0, 0, 38},
      {"and seven gigs at the club", 80, 50, 7, 0, 53},
      {"nothing at all", 0, 0, 0, 0, 5},
      {"everything at its top", 100, 100, 10, 100, 95},
  };
  for (const Case& c : cases) {
    // Each case needs an empty history because gigs_at only appends. Otherwise the seven gigs of
    // the second case would still count in the third.
    p->gig_history.clear();
    gigs_at("kiezkeller", c.gigs);
    p->reputation = c.reputation;
    // A fresh object for each case, so that add starts from nothing and not from the standing of
    // the case before.
    p->city_rep = mv::CityReputation{};
    p->city_rep->add("berlin", c.city_rep);
    m.score = c.score;
    EXPECT_EQ(mv::calc_resident_chance(*p, kiez, m), c.chance) << c.what;
  }
}

TEST_F(ResidencyTest, BuiltInClubsCountTheirOwnCitysReputation) {
  const auto& clubs = mv::RESIDENT_CLUBS();
  const auto club = [&](const std::string& id) {
    // Looks the club up by id and returns a copy. The id must be one of the built-in clubs, as
    // there is no result for an unknown one.
    return *std::find_if(clubs.begin(), clubs.end(), [&](const auto& c) { return c.club_id == id; });
  };
  EXPECT_EQ(club("rote_sonne").city, "muenchen");
  EXPECT_EQ(club("hafenklang").city, "hamburg");
  EXPECT_EQ(club("club_bahnhof").city, "koeln");
  mv::MixtapeResult none;
  p->city_rep = mv::CityReputation{};
  p->city_rep->add("berlin", 100);
  EXPECT_EQ(mv::calc_resident_chance(*p, club("rote_sonne"), none), 5);  // Berlin's standing does not help in Munich
  p->city_rep->add("muenchen", 100);
  // Full standing in the club's own city is worth 25 points, from 5 to 30. Berlin's 100 is still
  // on record here and adds nothing on top.
  EXPECT_EQ(mv::calc_resident_chance(*p, club("rote_sonne"), none), 30);
  EXPECT_EQ(mv::calc_resident_chance(*p, club("kiezkeller"), none), 30);
}

// ---------------------------------------------------------------- clubs on offer

TEST_F(ResidencyTest, ANewPlayerIsOfferedTheTwoOpenClubs) {
  // A check reads the cycle's choice without keeping it, and reads what is kept then.
  const auto read = mv::available_resident_clubs(*p);
  // -1 means that no choice is kept for the cycle. The plain read above must leave it so, while
  // the get_ call below is the one that keeps its choice.
  EXPECT_EQ(p->rt.resident_club_cycle, -1);
  const auto offered = mv::get_available_resident_clubs(*p);
  // This compares the sorted ids and stops the test if they differ, so the loop by index below
  // stays within both lists. That loop also needs both calls to return the clubs in the same
  // order.
  ASSERT_EQ(ids_of(read), ids_of(offered));
  for (size_t i = 0; i < read.size(); ++i) EXPECT_EQ(read[i].urgent, offered[i].urgent) << read[i].club_id;
  EXPECT_EQ(ids_of(offered), (std::vector<std::string>{"kiezkeller", "rote_sonne"}));
  for (const auto& c : offered) {
    // Whether a club is urgent depends on the draw, so the fee is checked only when it is. For
    // kiezkeller the usual 40 to 100 becomes 50 to 120, a quarter more at the base and a fifth
    // more at the top.
    if (!c.urgent) continue;
    EXPECT_EQ(c.urgent_text, "URGENT");
    if (c.club_id == "kiezkeller") {
      EXPECT_DOUBLE_EQ(c.base_fee, 50);
      EXPECT_DOUBLE_EQ(c.max_fee, 120);
    }
  }
  // The same choice on every call within the cycle.
  const auto again = mv::get_available_resident_clubs(*p);
  ASSERT_EQ(again.size(), offered.size());
  for (size_t i = 0; i < again.size(); ++i) {
    EXPECT_EQ(again[i].club_id, offered[i].club_id);
    EXPECT_EQ(again[i].urgent, offered[i].urgent);
  }
}

TEST_F(ResidencyTest, ApplyingHidesTheClubUntilTheNextCycle) {
  ASSERT_TRUE(mv::apply_for_residency(gs, *p, "kiezkeller").ok);
  EXPECT_EQ(ids_of(mv::get_available_resident_clubs(*p)), std::vector<std::string>{"rote_sonne"});
  // The two refusals have different causes: this club already has an application, while the one
  // further down was never in the cycle's choice.
  EXPECT_EQ(mv::can_apply_for_residency(gs, *p, "kiezkeller").key, "resident_msg_already_applied");
  EXPECT_FALSE(mv::apply_for_residency(gs, *p, "kiezkeller").ok);
  EXPECT_FALSE(mv::apply_for_residency(gs, *p, "berghain").ok);  // not on offer

  // A new cycle draws again (reputation 5 now also opens two more clubs).
  p->reputation = 5;
  EXPECT_EQ(mv::get_available_resident_clubs(*p).size(), 1u);  // still this cycle's choice
  // Four played weeks complete a cycle. The refresh only drops the kept choice, back to -1, and
  // the next get_ call draws the new one.
  p->weeks_played += 4;
  mv::refresh_resident_club_cycle(*p);
  EXPECT_EQ(p->rt.resident_club_cycle, -1);
  const auto fresh = mv::get_available_resident_clubs(*p);
  EXPECT_EQ(fresh.size(), 2u);
  // The application to kiezkeller is still on record, so the new cycle is not expected to offer
  // the club again.
  for (const auto& c : fresh) EXPECT_NE(c.club_id, "kiezkeller");
}

TEST_F(ResidencyTest, UserClubsAreShownFirst) {
  write_text(mv::userdata_path("custom_clubs.json"),
             R"([{"city_id": "berlin", "id": "keller_a", "name": "Keller A", "min_rep": 0, "_custom": true},
                 {"city_id": "leipzig", "id": "keller_b", "name_de": "Keller B", "min_rep": 0, "_custom": true}])");
  const auto offered = mv::get_available_resident_clubs(*p);
  // The two user clubs take both places of the choice, so neither of the built-in starter clubs is
  // left in it.
  EXPECT_EQ(ids_of(offered), (std::vector<std::string>{"keller_a", "keller_b"}));
  const auto all = mv::get_all_resident_clubs();
  ASSERT_EQ(all.size(), mv::RESIDENT_CLUBS().size() + 2);
  // User clubs follow the built-in ones in the full list, in the order of the file, so the last
  // entry is keller_b.
  const mv::ResidentClub& b = all.back();
  // This entry has only a name_de, which then serves as the club's name. The fees and the style
  // below are the defaults for what the file leaves out.
  EXPECT_EQ(b.club_name, "Keller B");
  EXPECT_EQ(b.city, "leipzig");
  EXPECT_DOUBLE_EQ(b.base_fee, 100);
  EXPECT_DOUBLE_EQ(b.max_fee, 150);
  EXPECT_EQ(b.styles, std::vector<std::string>{"Techno"});
  EXPECT_TRUE(b.custom);
}

TEST_F(ResidencyTest, AnUrgentBergwerkPaysMore) {
  // Stage, reputation, gigs and Berlin standing are set high enough for berghain to be among the
  // clubs that can be drawn.
  p->stage = 3;
  p->reputation = 80;
  gigs_at("somewhere", 25);
  p->city_rep = mv::CityReputation{};
  p->city_rep->add("berlin", 50);
  bool seen = false;
  for (int i = 0; i < 400 && !seen; ++i) {
    // The choice holds within a cycle, so a repeated call would return the same clubs. Changing
    // the name and dropping the kept choice gives each round a new draw.
    p->name = "DJ " + std::to_string(i);
    p->rt.resident_club_cycle = -1;
    for (const auto& c : mv::get_available_resident_clubs(*p))
      if (c.club_id == "berghain" && c.urgent) {
        EXPECT_DOUBLE_EQ(c.base_fee, 750);
        EXPECT_DOUBLE_EQ(c.max_fee, 2400);
        seen = true;
      }
  }
  // Without this the test would pass even if no round ever drew an urgent berghain and neither fee
  // was checked.
  EXPECT_TRUE(seen);
}

TEST_F(ResidencyTest, TopClubsNeedStandingInTheirCity) {
  p->stage = 3;
  p->reputation = 80;
  gigs_at("somewhere", 25);
  p->city_rep = mv::CityReputation{};
  // The player matches the one in the test above except for the city: even 90 points in Hamburg
  // must not bring a club of prestige 4 or more into the choice.
  p->city_rep->add("hamburg", 90);  // not Berlin
  p->weeks_played = 0;
  for (const auto& c : mv::get_available_resident_clubs(*p)) EXPECT_LT(c.prestige, 4) << c.club_id;
}

// ---------------------------------------------------------------- the application's road

TEST_F(ResidencyTest, MixtapesAreSavedGradedAndSent) {
  p->music_library = tape(8);
  // The three tracks are owned, since tape(3) repeats the ids t0 to t2 of the library, so only the
  // length can refuse this one.
  EXPECT_FALSE(mv::save_mixtape(gs, *p, "Short", tape(3)).ok);
  std::vector<LibraryEntry> foreign = tape(4);
  // The other three ids, t1 to t3, are in the library. One unknown id is enough to refuse the
  // whole mixtape.
  foreign[0].id = "not_mine";
  EXPECT_EQ(mv::can_save_mixtape(gs, *p, foreign).key, "mixtape_msg_not_owned");
  EXPECT_FALSE(mv::save_mixtape(gs, *p, "Foreign", foreign).ok);

  // A name of blanks counts as no name, and the mixtape gets the default one with its number, here
  // 1.
  const mv::ActionResult saved = mv::save_mixtape(gs, *p, "  ", p->music_library, "kiezkeller");
  ASSERT_TRUE(saved.ok);
  const auto tapes = p->mixtapes;
  ASSERT_EQ(tapes.size(), 1u);
  EXPECT_EQ(tapes[0].name, mv::t("mixtape_default_name", {{"n", 1}}));
  EXPECT_EQ(tapes[0].week, 10);
  EXPECT_EQ(tapes[0].tracklist.size(), 8u);
  EXPECT_EQ(tapes[0].quality.score, mv::calc_mixtape_quality(p->music_library, "kiezkeller").score);

  // Sending it without an open application makes a pending one for a club on offer.
  EXPECT_FALSE(mv::send_mixtape(gs, *p, "kiezkeller", 5).ok);
  // The last argument is the index in the player's mixtapes. With one saved, 0 is valid and the 5
  // tried before is refused.
  ASSERT_TRUE(mv::send_mixtape(gs, *p, "kiezkeller", 0).ok);
  const mv::ResidentApplication* a = application("kiezkeller");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->status, "pending");
  EXPECT_EQ(a->week_sent, 10);
  ASSERT_TRUE(a->response_week);
  // The answer is due two to four weeks after sending, so 12 to 14 for a mixtape sent in week 10.
  EXPECT_GE(*a->response_week, 12);
  EXPECT_LE(*a->response_week, 14);
  ASSERT_TRUE(a->mixtape);
  EXPECT_EQ(a->mixtape->quality.grade, tapes[0].quality.grade);
  EXPECT_EQ(a->club_data.club_name, "Kiezkeller Berlin");
  EXPECT_FALSE(mv::send_mixtape(gs, *p, "kiezkeller", 0).ok);  // already pending

  // An open application from the residency page is filled, not doubled.
  ASSERT_TRUE(mv::apply_for_residency(gs, *p, "rote_sonne").ok);
  // Applying alone leaves the application open and without a mixtape. Sending one is what moves it
  // to pending.
  EXPECT_EQ(application("rote_sonne")->status, "open");
  EXPECT_FALSE(application("rote_sonne")->mixtape);
  ASSERT_TRUE(mv::send_mixtape(gs, *p, "rote_sonne", 0).ok);
  EXPECT_EQ(mv::get_resident_applications(*p).size(), 2u);
  EXPECT_EQ(application("rote_sonne")->status, "pending");

  EXPECT_TRUE(mv::delete_mixtape(gs, *p, 0).ok);
  // The list is empty after the deletion, so index 0 no longer names a mixtape.
  EXPECT_EQ(mv::can_delete_mixtape(gs, *p, 0).key, "mixtape_msg_missing");
  EXPECT_FALSE(mv::delete_mixtape(gs, *p, 0).ok);
  EXPECT_TRUE(application("rote_sonne")->mixtape);  // the sent copy stays with the application
}

TEST_F(ResidencyTest, ProbeNegotiationAndContract) {
  ASSERT_TRUE(mv::apply_for_residency(gs, *p, "rote_sonne").ok);
  EXPECT_EQ(mv::can_book_probe_set(gs, *p, "rote_sonne").key, "resident_msg_no_invitation");  // not invited yet
  EXPECT_FALSE(mv::book_probe_set(gs, *p, "rote_sonne").ok);
  // The club's answers are set by hand here and at "negotiating", while the player's own moves go
  // through the real actions. The road is open, probeset, invited, negotiating, accepted, and an
  // action called out of turn is refused.
  set_status("rote_sonne", "probeset");
  // One point below the top, so the strain of booking has to stop at 100 and not run past it.
  p->burnout_risk = 99;
  ASSERT_TRUE(mv::book_probe_set(gs, *p, "rote_sonne").ok);
  EXPECT_EQ(application("rote_sonne")->status, "invited");
  EXPECT_EQ(application("rote_sonne")->invite_week, 10);
  EXPECT_EQ(p->burnout_risk, 100);
  ASSERT_EQ(p->booking_offers.size(), 1u);
  const mv::BookingOffer& probe = p->booking_offers[0];
  EXPECT_TRUE(probe.accepted);
  EXPECT_TRUE(probe.is_probeset);
  // The probe set is booked for the week after the current one, already accepted and without a
  // fee.
  EXPECT_EQ(probe.week, 11);
  EXPECT_EQ(probe.ttl, 2);
  EXPECT_EQ(probe.fee, 0);
  EXPECT_EQ(probe.venue_id, "rote_sonne");
  EXPECT_EQ(probe.venue_name, "Rote Sonne München (Probe-Gig)");
  EXPECT_EQ(probe.city_id, "muenchen");
  // The offer carries the club id of its application, which ties the gig to the application it
  // decides.
  ASSERT_TRUE(probe.app_ref);
  EXPECT_EQ(probe.app_ref->club_id, "rote_sonne");

  EXPECT_EQ(mv::can_conclude_residency(gs, *p, "rote_sonne", 90).key, "resident_msg_no_negotiation");
  EXPECT_FALSE(mv::conclude_residency(gs, *p, "rote_sonne", 90).ok);
  set_status("rote_sonne", "negotiating");
  EXPECT_EQ(mv::can_conclude_residency(gs, *p, "rote_sonne", -5).key, "resident_msg_bad_fee");
  EXPECT_FALSE(mv::conclude_residency(gs, *p, "rote_sonne", -5).ok);
  // Puts a kept choice in place, so the -1 checked below can only come from signing the contract.
  p->rt.resident_club_cycle = 0;
  const mv::ActionResult won = mv::conclude_residency(gs, *p, "rote_sonne", 95.7);
  ASSERT_TRUE(won.ok);
  EXPECT_EQ(application("rote_sonne")->status, "accepted");
  const auto contracts = mv::get_resident_contracts(*p);
  ASSERT_EQ(contracts.size(), 1u);
  // The fraction is cut off, not rounded: 95.7 becomes 95, where rounding would give 96.
  EXPECT_DOUBLE_EQ(contracts[0].fee, 95);
  EXPECT_EQ(contracts[0].since_week, 10);
  EXPECT_EQ(contracts[0].club_name, "Rote Sonne München");
  EXPECT_TRUE(p->rt.resident_won_this_week);
  EXPECT_EQ(p->rt.resident_club_cycle, -1);
  EXPECT_EQ(mv::can_conclude_residency(gs, *p, "rote_sonne", 95).key, "resident_msg_already_resident");  // once

  // The achievement reads the contracts.
  bool first_resident = false;
  for (const auto& ach : mv::check_achievements(*p, gs)) first_resident |= ach.id == "first_resident";
  EXPECT_TRUE(first_resident);

  // The set for a residency is stored under "resident_" and the club id. Quitting must remove it
  // along with the contract, or it would still be found under that key.
  mv::save_set_for_booking(*p, "resident_rote_sonne", tape(5));
  EXPECT_TRUE(mv::quit_residency(gs, *p, "rote_sonne").ok);
  EXPECT_TRUE(mv::get_resident_contracts(*p).empty());
  EXPECT_TRUE(mv::get_set_for_booking(*p, std::string("resident_rote_sonne")).empty());
  EXPECT_EQ(mv::can_quit_residency(gs, *p, "rote_sonne").key, "resident_msg_no_contract");
  EXPECT_FALSE(mv::quit_residency(gs, *p, "rote_sonne").ok);

  // A contract kept without a name ends too, named by its club.
  p->resident_contracts.push_back(
      mv::Json{{"club_id", "kiezkeller"}, {"club_name", ""}, {"fee", 50}}.get<mv::ResidentContract>());
  // The contract is found by its club id, so an empty name does not prevent quitting. The message
  // falls back to the id for the same reason.
  const mv::ActionResult quit = mv::quit_residency(gs, *p, "kiezkeller");
  EXPECT_TRUE(quit.ok);
  EXPECT_EQ(quit.text(), mv::t("resident_msg_quit", {{"club", "kiezkeller"}}));
  EXPECT_TRUE(mv::get_resident_contracts(*p).empty());
}

// ---------------------------------------------------------------- the weekly fee

TEST_F(ResidencyTest, ARunningResidencyPaysEveryWeekAndThePreviewSaysSo) {
  p->resident_contracts = Json::array({{{"club_id", "kiezkeller"}, {"club_name", "Kiezkeller Berlin"}, {"fee", 80}},
                                       {{"club_id", "ohm"}, {"club_name", "OHM Berlin"}, {"fee", 170}}})
                              .get<std::vector<mv::ResidentContract>>();
  // Sums all lines of the category, so the check holds whether the preview shows one line for each
  // contract or a single total: 80 + 170 = 250.
  double previewed = 0.0;
  for (const auto& line : mv::build_finance_preview(gs, *p).income)
    if (line.category == mv::TxCategory::Resident) previewed += line.amount;
  EXPECT_DOUBLE_EQ(previewed, 250);

  // Two weeks in a row, to show that the fee is paid again and not just once.
  for (int week = 0; week < 2; ++week) {
    const double earned_before = p->total_earned;
    const mv::WeekResult r = mv::process_week_end(gs, mv::week_input(gs))["ANNA"];
    EXPECT_DOUBLE_EQ(r.finance.resident_income, 250);
    // At least, not exactly, because the total may include other income of the week.
    EXPECT_GE(p->total_earned - earned_before, 250);
    ASSERT_FALSE(p->finance_history.empty());
    EXPECT_DOUBLE_EQ(p->finance_history.back().resident, 250);  // logged as "Resident"
  }
}

// ---------------------------------------------------------------- saves

TEST_F(ResidencyTest, MixtapesApplicationsAndContractsSurviveASave) {
  p->music_library = tape(8);
  ASSERT_TRUE(mv::save_mixtape(gs, *p, "Bewerbung", p->music_library, "kiezkeller").ok);
  ASSERT_TRUE(mv::send_mixtape(gs, *p, "kiezkeller", 0).ok);
  // Written directly into the record, so the save is checked with a contract without going through
  // a negotiation first.
  p->resident_contracts =
      Json::array({{{"club_id", "ohm"}, {"club_name", "OHM Berlin"}, {"fee", 170}, {"since_week", 4}}})
          .get<std::vector<mv::ResidentContract>>();

  mv::LoadedGame g = mv::load_game_document(mv::build_save_document(gs, nullptr, "residency"));
  // A reference into the loaded game, so g has to stay alive as long as it is read.
  const mv::Player& loaded = *g.state->players[0];
  const auto apps = mv::get_resident_applications(loaded);
  ASSERT_EQ(apps.size(), 1u);
  ASSERT_TRUE(apps[0].mixtape);
  EXPECT_EQ(apps[0].mixtape->name, "Bewerbung");
  EXPECT_EQ(apps[0].mixtape->tracklist.size(), 8u);
  EXPECT_EQ(apps[0].mixtape->quality.score, p->mixtapes[0].quality.score);
  EXPECT_EQ(apps[0].status, "pending");
  // The answer week is not a fixed number but one of three possible weeks, so it is compared with
  // the original player's value.
  EXPECT_EQ(apps[0].response_week, mv::get_resident_applications(*p)[0].response_week);
  EXPECT_EQ(loaded.mixtapes.size(), 1u);
  const auto contracts = mv::get_resident_contracts(loaded);
  ASSERT_EQ(contracts.size(), 1u);
  EXPECT_DOUBLE_EQ(contracts[0].fee, 170);
  EXPECT_EQ(contracts[0].since_week, 4);
}

}  // namespace
