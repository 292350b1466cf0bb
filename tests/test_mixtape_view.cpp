// The mixtape page's rules without a window: what the collection offers, how the
// draft grows, what the analysis and the chance show, default names, the burnout of
// saving, the delete warning and sending a mixtape with an application.
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/lang.h"
#include "data/player.h"
#include "systems/career/residency/mixtape_view.h"
#include "systems/career/residency/residency.h"
#include "systems/career/residency/residency_actions.h"
#include "systems/game_state.h"
#include "test_support.h"

namespace {

using mv::LibraryEntry;

// The id goes into title and artist too, so records with different ids differ in all three. An
// empty optional for bpm stands for a record without a tempo. Hype is the same middle value for
// every record, so a test that needs a stronger draft has to raise it itself.
LibraryEntry record(const std::string& id, const std::string& style, std::optional<double> bpm,
                    std::optional<double> energy = 0.6) {
  LibraryEntry e;
  e.id = id;
  e.title = "Title " + id;
  e.artist = "Artist " + id;
  e.style = style;
  e.bpm = bpm;
  e.energy = energy;
  e.hype = 0.5;
  return e;
}

// Ids run from r0 upwards, so records(4) and records(5) share their first four. Every record is
// Techno at 128, which makes the average tempo 128 for any n above zero.
std::vector<LibraryEntry> records(size_t n) {
  std::vector<LibraryEntry> out;
  for (size_t i = 0; i < n; ++i) out.push_back(record("r" + std::to_string(i), "Techno", 128));
  return out;
}

class MixtapeViewTest : public mvtest::OnePlayerTest {
 protected:
  void SetUp() override {
    OnePlayerTest::SetUp();
    gs.phase = "playing";
    gs.current_week = 10;
    // With no reputation the chance for a residency can sit at its floor; a test that wants a high
    // chance raises the standing itself.
    p->reputation = 0;
    p->music_library = records(8);
  }
  // Throws when the player has no application to the club, so the test fails with the club's name
  // in the message. Tests call it afresh after each action instead of keeping the reference.
  const mv::ResidentApplication& application(const std::string& club) {
    for (const auto& a : mv::get_resident_applications(*p))
      if (a.club_id == club) return a;
    throw std::runtime_error("no application to " + club);
  }
  // Writes the status straight into the applications, past the game's own actions, so a test can
  // reach an answer without playing the weeks up to it.
  void set_status_all(const std::string& status) {
    for (auto& a : p->resident_applications) a.status = status;
  }
};

TEST_F(MixtapeViewTest, TheCollectionFiltersByExactStyleAndSortsByTempo) {
  const std::vector<LibraryEntry> lib = {record("a", "House", 124), record("b", "", 140),
                                         record("c", "Techno", std::nullopt), record("d", "Techno", 130),
                                         record("e", "Tech House", 126)};
  // The empty style is left out and Techno, held by two records, is listed once. "Tech House"
  // sorts before "Techno" because a space comes before the letter n.
  EXPECT_EQ(mv::mixtape_styles(lib), (std::vector<std::string>{"House", "Tech House", "Techno"}));

  struct Case {
    const char* style;
    std::vector<LibraryEntry> draft;
    // Positions in lib, not in the filtered list: by tempo c (none), a 124, e 126, d 130 and b 140
    // give 2, 0, 4, 3, 1. A draft that hides d and a leaves 2, 4, 1, with the numbers unchanged.
    std::vector<size_t> shown;
  };
  const Case cases[] = {
      {"", {}, {2, 0, 4, 3, 1}},          // every record, a missing tempo first
      {"House", {}, {0}},                 // "Tech House" is not "House"
      {"Techno", {}, {2, 3}},             // the record without a style is not Techno here
      {"", {lib[3], lib[0]}, {2, 4, 1}},  // records in the draft are left out
      {"Minimal", {}, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(mv::mixtape_collection(lib, c.draft, c.style), c.shown) << c.style;
}

TEST_F(MixtapeViewTest, TheDraftTakesTwentyRecordsEachOnce) {
  std::vector<LibraryEntry> draft;
  const std::vector<LibraryEntry> many = records(21);
  for (size_t i = 0; i < 20; ++i) EXPECT_EQ(mv::add_to_mixtape(draft, many[i]), mv::DraftEdit::Added) << i;
  EXPECT_EQ(mv::add_to_mixtape(draft, many[20]), mv::DraftEdit::Full);
  EXPECT_EQ(draft.size(), mv::MIXTAPE_DRAFT_MAX);
  // Back to 19 records, so there is room again and the repeated r0 can only be refused for being
  // in the draft already.
  draft.pop_back();
  EXPECT_EQ(mv::add_to_mixtape(draft, many[0]), mv::DraftEdit::AlreadyIn);
  EXPECT_EQ(draft.size(), 19u);
}

TEST_F(MixtapeViewTest, AShortDraftGradesFButStillHasAChance) {
  const std::vector<LibraryEntry> three = records(3);
  const mv::MixtapeAnalysis a = mv::mixtape_analysis(three, "kiezkeller");
  EXPECT_EQ(a.score, 0);
  EXPECT_EQ(a.grade, "F");
  EXPECT_EQ(a.tone, mv::Tone::Red);
  EXPECT_FALSE(a.details);

  const mv::ResidentClub club = mv::RESIDENT_CLUBS()[0];
  const auto chance = mv::mixtape_chance(*p, &club, three);
  ASSERT_TRUE(chance);
  // A draft too short to grade counts like a default MixtapeResult, so page and rule must agree on
  // the number.
  EXPECT_EQ(chance->pct, mv::calc_resident_chance(*p, club, mv::MixtapeResult{}));
  EXPECT_EQ(chance->pct, 5);  // no standing and a score of 0: the floor
  EXPECT_EQ(chance->tone, mv::Tone::Red);
  // Without a club or without any record there is no chance to show, which differs from a chance
  // at the floor.
  EXPECT_FALSE(mv::mixtape_chance(*p, nullptr, three));
  EXPECT_FALSE(mv::mixtape_chance(*p, &club, {}));

  // A graded draft shows its averages; a club with the best standing is capped at 95.
  const mv::MixtapeAnalysis full = mv::mixtape_analysis(records(8), "");
  ASSERT_TRUE(full.details);
  EXPECT_NE(full.details->find("128"), std::string::npos);
  p->reputation = 100;
  // The city standing is optional, so it is created before Berlin's points can be added.
  p->city_rep.emplace().add("berlin", 100);
  // Gigs at this very club count towards its chance, so each entry carries the club's own id and
  // nothing else.
  for (int i = 0; i < 10; ++i)
    p->gig_history.push_back(mv::Json{{"venue_id", club.club_id}}.get<mv::GigHistoryEntry>());
  std::vector<LibraryEntry> rare = records(8);
  for (LibraryEntry& e : rare) e.hype = 1.0;
  const auto best = mv::mixtape_chance(*p, &club, rare);
  ASSERT_TRUE(best);
  EXPECT_EQ(best->pct, 95);
  EXPECT_EQ(best->tone, mv::Tone::Green);
}

TEST_F(MixtapeViewTest, GradeAndEnergyTones) {
  // S has no single tone and yields an empty optional, while a grade outside the scale falls back
  // to white.
  const std::pair<const char*, std::optional<mv::Tone>> grades[] = {
      {"S", std::nullopt},     {"A", mv::Tone::Green}, {"B", mv::Tone::Cyan},  {"C", mv::Tone::Yellow},
      {"D", mv::Tone::Orange}, {"F", mv::Tone::Red},   {"?", mv::Tone::White},
  };
  for (const auto& [grade, tone] : grades) EXPECT_EQ(mv::mixtape_grade_tone(grade), tone) << grade;

  struct Energy {
    std::optional<double> energy;
    const char* bar;
    mv::Tone tone;
  };
  // The tone limits are exclusive: 0.4 is still grey and 0.7 still yellow. The bar has five cells
  // and is cut, not rounded: 0.71 x 5 = 3.55 fills three. A missing energy looks like an empty
  // bar.
  const Energy energies[] = {
      {std::nullopt, "░░░░░", mv::Tone::Gray3}, {0.4, "▓▓░░░", mv::Tone::Gray3},  {0.41, "▓▓░░░", mv::Tone::Yellow},
      {0.7, "▓▓▓░░", mv::Tone::Yellow},         {0.71, "▓▓▓░░", mv::Tone::Green}, {1.0, "▓▓▓▓▓", mv::Tone::Green},
  };
  for (const Energy& e : energies) {
    EXPECT_EQ(mv::mixtape_energy_bar(e.energy), e.bar);
    EXPECT_EQ(mv::mixtape_energy_tone(e.energy), e.tone);
  }
}

TEST_F(MixtapeViewTest, TheClubLineNamesTheTempoRangeAndTwoStyles) {
  EXPECT_EQ(mv::mixtape_club_line("kiezkeller"),
            mv::t("mixtape_club_line", {{"min", 118}, {"max", 138}, {"styles", "Techno, House"}}));
  // A club without a profile of its own: the default sound.
  EXPECT_EQ(mv::mixtape_club_line("nowhere"),
            mv::t("mixtape_club_line", {{"min", 120}, {"max", 150}, {"styles", "Techno"}}));
}

TEST_F(MixtapeViewTest, SavingAddsBurnoutAndDefaultNamesStayUnique) {
  p->burnout_risk = 97;
  ASSERT_TRUE(mv::save_mixtape(gs, *p, "", records(4)).ok);
  // Each save adds 2: 97 becomes 99, and the next one stops at 100 instead of 101.
  EXPECT_EQ(p->burnout_risk, 99);
  ASSERT_TRUE(mv::save_mixtape(gs, *p, "", records(5)).ok);
  EXPECT_EQ(p->burnout_risk, 100);
  EXPECT_FALSE(mv::save_mixtape(gs, *p, "", records(3)).ok);  // refused: nothing changes
  EXPECT_EQ(p->mixtapes.size(), 2u);

  const auto name = [](int n) { return mv::t("mixtape_default_name", {{"n", n}}); };
  // Pins the German text once, so the comparisons below cannot pass on a missing translation that
  // reads the same for every number.
  EXPECT_EQ(name(1), "Mixtape #1");
  // A name of spaces only counts as no name, and a burnout already at 100 does not block saving.
  ASSERT_TRUE(mv::save_mixtape(gs, *p, "   ", records(6)).ok);
  EXPECT_EQ(p->mixtapes.back().name, name(3));  // two kept: the third

  // After a delete the count points at a name still kept; the next free one is taken.
  ASSERT_TRUE(mv::delete_mixtape(gs, *p, 0).ok);
  // Numbers 2 and 3 are kept, so the count suggests 2 + 1 = 3, which is taken, and the name moves
  // on to 4.
  ASSERT_TRUE(mv::save_mixtape(gs, *p, "", records(4)).ok);
  EXPECT_EQ(p->mixtapes.back().name, name(4));
  std::vector<std::string> ids;
  for (const auto& m : p->mixtapes) ids.push_back(m.id);
  // A set drops duplicates, so equal sizes mean that no kept mixtape shares an id, even after the
  // delete.
  EXPECT_EQ(std::set<std::string>(ids.begin(), ids.end()).size(), ids.size());
}

TEST_F(MixtapeViewTest, TheDeleteWarningFollowsTheMixtapeNotItsName) {
  ASSERT_TRUE(mv::save_mixtape(gs, *p, "Same", records(4)).ok);
  ASSERT_TRUE(mv::save_mixtape(gs, *p, "Same", records(5)).ok);
  ASSERT_TRUE(mv::apply_for_residency(gs, *p, "kiezkeller").ok);
  // Sending needs an application to the club, so applying comes first. The index picks the second
  // of two mixtapes with equal names; only the id tells them apart.
  ASSERT_TRUE(mv::send_mixtape(gs, *p, "kiezkeller", 1).ok);
  EXPECT_FALSE(mv::mixtape_in_active_application(*p, 0));
  EXPECT_TRUE(mv::mixtape_in_active_application(*p, 1));

  // Deleting it leaves the application its copy, which the club still answers.
  ASSERT_TRUE(mv::delete_mixtape(gs, *p, 1).ok);
  ASSERT_TRUE(application("kiezkeller").mixtape);
  EXPECT_EQ(application("kiezkeller").status, "pending");

  // A mixtape of an older save has no id: it goes by its name.
  for (auto& m : p->mixtapes) m.id.clear();
  // Every application here has had a mixtape sent, so the optional can be dereferenced.
  for (auto& a : p->resident_applications) a.mixtape->id.clear();
  // This is the mixtape that was never sent and gave false above. With both ids empty the shared
  // name "Same" decides, so it now matches the sent copy.
  EXPECT_TRUE(mv::mixtape_in_active_application(*p, 0));
  // Once the club has rejected the application it is no longer active, and the warning goes away.
  set_status_all("rejected");
  EXPECT_FALSE(mv::mixtape_in_active_application(*p, 0));
}

TEST_F(MixtapeViewTest, AMixtapeGoesOnlyToAnApplicationStillOpen) {
  ASSERT_TRUE(mv::save_mixtape(gs, *p, "First", records(4)).ok);
  ASSERT_TRUE(mv::save_mixtape(gs, *p, "Second", records(5)).ok);
  ASSERT_TRUE(mv::apply_for_residency(gs, *p, "kiezkeller").ok);

  mv::MixtapePageView v = mv::mixtape_page_view(gs, *p);
  // An application without a mixtape is listed as open; sending one moves it to the sent list, as
  // the second view below shows.
  ASSERT_EQ(v.open.size(), 1u);
  EXPECT_EQ(v.open[0].club_id, "kiezkeller");
  EXPECT_TRUE(v.sent.empty());
  ASSERT_EQ(v.saved.size(), 2u);
  EXPECT_EQ(v.saved[1].info, mv::t("mixtape_card_info", {{"n", 5}, {"bpm", "128"}}));

  ASSERT_TRUE(mv::send_mixtape(gs, *p, "kiezkeller", 0).ok);
  // Copied as a number before the second send, so the check below can tell whether the refused
  // send moved the club's answer.
  const int answer = *application("kiezkeller").response_week;
  // A card built before the send still offers the application: the second send is refused.
  const mv::ActionResult again = mv::send_mixtape(gs, *p, "kiezkeller", 1);
  EXPECT_FALSE(again.ok);
  EXPECT_EQ(again.key, "resident_msg_already_applied");
  EXPECT_EQ(application("kiezkeller").mixtape->name, "First");
  EXPECT_EQ(*application("kiezkeller").response_week, answer);

  v = mv::mixtape_page_view(gs, *p);
  EXPECT_TRUE(v.open.empty());
  ASSERT_EQ(v.sent.size(), 1u);
  EXPECT_EQ(v.sent[0].status.text, mv::t("mix_status_pending"));
  EXPECT_EQ(v.sent[0].status.tone, mv::Tone::Yellow);
}

TEST_F(MixtapeViewTest, StatusLooks) {
  const std::pair<const char*, mv::Tone> rows[] = {
      {"pending", mv::Tone::Yellow}, {"invited", mv::Tone::Cyan},    {"accepted", mv::Tone::Green},
      {"rejected", mv::Tone::Red},   {"probeset", mv::Tone::Orange}, {"negotiating", mv::Tone::Gray3},
  };
  for (const auto& [status, tone] : rows) {
    EXPECT_EQ(mv::application_status_look(status).tone, tone) << status;
    EXPECT_EQ(mv::application_status_look(status).text, mv::t(std::string("mix_status_") + status));
  }
  // An unknown status shows its raw word in grey. Negotiating is grey as well, but has a
  // translated text.
  EXPECT_EQ(mv::application_status_look("odd").text, "odd");
  EXPECT_EQ(mv::application_status_look("odd").tone, mv::Tone::Gray3);
}

}  // namespace
