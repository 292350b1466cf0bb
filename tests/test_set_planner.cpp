// The set planner's rules: the bookings a set can be prepared for, the style match
// against a venue's sound, the library's candidates (search, filter, order) and the
// limits of a set.
#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/booking_offer.h"
#include "data/player.h"
#include "systems/game_state.h"
#include "systems/gigs/set_planner.h"
#include "test_support.h"

namespace {

using mv::LibraryEntry;

LibraryEntry rec(const std::string& id, const std::string& title, const std::string& style, double hype,
                 const std::string& genre = "") {
  LibraryEntry e;
  e.id = id;
  e.title = title;
  e.artist = "Artist " + id;
  e.style = style;
  e.genre = genre;
  e.hype = hype;
  e.bpm = 130;
  return e;
}

class SetPlannerTest : public mvtest::CoreTest {
 protected:
  mv::Player p{"ANNA", "#FA4C29", true};
  std::vector<std::string> titles(const std::vector<size_t>& at) const {
    std::vector<std::string> out;
    for (size_t i : at) out.push_back(p.music_library[i].title);
    return out;
  }
};

TEST_F(SetPlannerTest, BookingsAreTheAcceptedGigsThenTheResidencies) {
  auto gig = [](const std::string& id, const std::string& venue, bool accepted, int week) {
    mv::BookingOffer o;
    o.id = id;
    o.venue_id = venue;
    o.venue_name = venue.empty() ? "" : "Club " + venue;
    o.accepted = accepted;
    o.week = week;
    return o;
  };
  p.booking_offers = {gig("a1", "tresor", true, 12), gig("a2", "tresor", true, 13), gig("o1", "ohm", false, 12),
                      gig("", "", true, 0)};
  p.resident_contracts = mv::Json::array({{{"club_id", "kiezkeller"}, {"club_name", "Kiezkeller"}, {"fee", 80}}})
                             .get<std::vector<mv::ResidentContract>>();
  const auto b = mv::planner_bookings(p);
  ASSERT_EQ(b.size(), 4u);
  EXPECT_EQ(b[0].id, "a1");
  EXPECT_EQ(b[0].label, "GIG: Club tresor (W12)");
  EXPECT_EQ(b[1].id, "a2");  // two gigs at one venue keep separate sets
  EXPECT_EQ(b[2].label, "GIG: ? (W?)");
  EXPECT_EQ(b[2].venue_id, "_default");
  EXPECT_EQ(b[3].id, "resident_kiezkeller");
  EXPECT_EQ(b[3].label, "RESIDENT: Kiezkeller");
  EXPECT_EQ(b[3].venue_id, "kiezkeller");
}

TEST_F(SetPlannerTest, CardsRoundTempoAndHypeAsTheRestOfTheGameShowsThem) {
  struct Case {
    std::optional<double> bpm;
    std::optional<double> hype;
    const char* tempo;
    int hype_pct;
  };
  const Case cases[] = {
      {127.9, 0.29, "128", 29},  // 0.29 x 100 is 28.999...
      {128.0, 0.57, "128", 57},  // and 0.57 x 100 is 56.999...
      {126.5, 0.5, "126", 50},   // a half goes to the even tempo
      {127.5, 1.0, "128", 100}, {std::nullopt, std::nullopt, "?", 0}, {NAN, 0.0, "?", 0},
  };
  for (const Case& c : cases) {
    LibraryEntry e;
    e.bpm = c.bpm;
    e.hype = c.hype;
    const mv::RecordFigures f = mv::record_figures(e);
    EXPECT_EQ(f.tempo, c.tempo) << c.tempo;
    EXPECT_EQ(f.hype_pct, c.hype_pct) << c.tempo;
  }
}

// The expectation line names what a venue wants; a home venue takes any style.
TEST_F(SetPlannerTest, ExpectationLineAndWhatFits) {
  const mv::VenueProfile techno{{"Techno", "Detroit Techno", "Minimal", "Dub"}, 125, 140};
  const mv::VenueProfile home{{}, 100, 180};
  struct Case {
    const char* lang;
    const mv::VenueProfile* profile;
    const char* text;
  };
  const Case cases[] = {{"de", &techno, "Erwartet: Techno / Detroit Techno / Minimal  |  BPM: 125–140"},
                        {"de", &home, "Erwartet: jeder Stil  |  BPM: 100–180"},
                        {"en", &home, "Expected: any style  |  BPM: 100–180"}};
  for (const Case& c : cases) {
    mv::load_language(c.lang);
    EXPECT_EQ(mv::expectation_text(*c.profile), c.text) << c.lang;
  }
  mv::load_language("de");
  std::vector<LibraryEntry> library(3);
  library[0].style = "Acid Techno";
  library[1].style = "House";
  library[2].genre = "Minimal";
  EXPECT_EQ(mv::count_fitting(library, techno), 2u);
  EXPECT_EQ(mv::count_fitting(library, home), 3u);
}

TEST_F(SetPlannerTest, StyleMatch) {
  const mv::VenueProfile techno{{"Techno", "Detroit Techno"}, 125, 140};
  const mv::VenueProfile none{{}, 100, 180};
  struct Case {
    std::string style, genre;
    bool matches_techno;
  };
  const Case cases[] = {{"Acid Techno", "", true}, {"techno", "", true}, {"Tech", "", true},  // contained in one
                        {"House", "", false},      {"", "Techno", true}, {"", "", true},      // no style at all
                        {"", "Electronic", false}};
  for (const Case& c : cases) {
    LibraryEntry e;
    e.style = c.style;
    e.genre = c.genre;
    EXPECT_EQ(mv::matches_profile(e, techno), c.matches_techno) << c.style << "/" << c.genre;
    EXPECT_TRUE(mv::matches_profile(e, none));  // a home venue takes any style
  }
}

TEST_F(SetPlannerTest, CandidatesFollowSearchFilterAndOrder) {
  p.music_library = {rec("1", "Acid Rain", "House", 0.9), rec("2", "Night", "Acid Techno", 0.2),
                     rec("3", "Drive", "Techno", 0.5), rec("4", "Acid Days", "Deep House", 0.95),
                     rec("5", "Loop", "", 0.7, "techno")};
  const mv::VenueProfile techno{{"Techno"}, 125, 140};
  // Matching first (by hype), then the rest by hype.
  EXPECT_EQ(titles(mv::library_candidates(p, {}, "", "", techno)),
            (std::vector<std::string>{"Loop", "Drive", "Night", "Acid Days", "Acid Rain"}));
  EXPECT_EQ(titles(mv::library_candidates(p, {}, "acid", "", techno)),
            (std::vector<std::string>{"Night", "Acid Days", "Acid Rain"}));
  EXPECT_EQ(titles(mv::library_candidates(p, {}, "ACID", "Techno", techno)), (std::vector<std::string>{"Night"}));
  EXPECT_EQ(titles(mv::library_candidates(p, {}, "", "Techno", techno)),
            (std::vector<std::string>{"Loop", "Drive", "Night"}));  // the genre counts for the filter
  // Records in the set are not offered; a venue without sound keeps the hype order.
  const mv::VenueProfile open{{}, 100, 180};
  EXPECT_EQ(titles(mv::library_candidates(p, {rec("4", "Acid Days", "Deep House", 0.95)}, "", "", open)),
            (std::vector<std::string>{"Acid Rain", "Loop", "Drive", "Night"}));
  // Equal hype keeps the library's order.
  p.music_library = {rec("a", "A", "House", 0.5), rec("b", "B", "House", 0.5), rec("c", "C", "House", 0.5)};
  EXPECT_EQ(titles(mv::library_candidates(p, {}, "", "", open)), (std::vector<std::string>{"A", "B", "C"}));
}

TEST_F(SetPlannerTest, ASetHoldsTwelveDifferentRecords) {
  std::vector<LibraryEntry> set;
  for (int i = 0; i < 12; ++i)
    EXPECT_EQ(mv::add_to_set(set, rec(std::to_string(i), "T", "Techno", 0.5)), mv::SetEdit::Added);
  EXPECT_EQ(mv::add_to_set(set, rec("12", "T", "Techno", 0.5)), mv::SetEdit::Full);
  EXPECT_EQ(set.size(), 12u);
  EXPECT_EQ(mv::remove_from_set(set, 3), mv::SetEdit::Removed);  // record "3"
  EXPECT_EQ(mv::remove_from_set(set, set.size()), mv::SetEdit::NotIn);
  EXPECT_EQ(set.size(), 11u);
  EXPECT_EQ(mv::add_to_set(set, rec("3", "T", "Techno", 0.5)), mv::SetEdit::Added);  // it was the one taken out
  EXPECT_EQ(mv::remove_from_set(set, 11), mv::SetEdit::Removed);
  EXPECT_EQ(mv::add_to_set(set, rec("4", "T", "Techno", 0.5)), mv::SetEdit::AlreadyIn);
  // Records without id are told apart by title and artist.
  LibraryEntry own = rec("", "Mine", "Techno", 0.5);
  EXPECT_EQ(mv::add_to_set(set, own), mv::SetEdit::Added);
  own.artist = "Someone else";
  EXPECT_EQ(mv::add_to_set(set, own), mv::SetEdit::Full);
  EXPECT_FALSE(mv::same_record(rec("", "Mine", "Techno", 0.5), own));
}

TEST_F(SetPlannerTest, StyleFilterClicks) {
  // Every offered filter finds the records of its style in a library of them all.
  for (const std::string& style : mv::set_style_filters())
    p.music_library.push_back(rec(style, style + " Night", style, 0.5));
  const mv::VenueProfile open{{}, 100, 180};
  for (const std::string& style : mv::set_style_filters()) {
    const auto found = titles(mv::library_candidates(p, {}, "", style, open));
    EXPECT_NE(std::find(found.begin(), found.end(), style + " Night"), found.end()) << style;
  }
  EXPECT_EQ(mv::next_style_filter("", "Techno"), "Techno");
  EXPECT_EQ(mv::next_style_filter("Techno", "Techno"), "");  // twice removes it
  EXPECT_EQ(mv::next_style_filter("Techno", "House"), "House");
  EXPECT_EQ(mv::next_style_filter("House", ""), "");  // "all"
}

}  // namespace
