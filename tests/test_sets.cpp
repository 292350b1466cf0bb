// DJ sets: the score of a set against a venue's sound, its effect on a gig's crowd,
// the one booking key every caller uses, the set planner's actions and the sets
// kept by a save.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/lang.h"
#include "data/booking_offer.h"
#include "data/player.h"
#include "data/set_records.h"
#include "systems/game_state.h"
#include "systems/gigs/set_actions.h"
#include "systems/gigs/sets.h"
#include "systems/save/save_files.h"
#include "test_support.h"

namespace {

using mv::Json;
using mv::LibraryEntry;

// The defaults keep tests short: records sharing key 8A are in perfect harmony, and hype 0.6 sits
// below 1 so that its part of the score shows. A bpm of std::nullopt stands for a record whose
// tempo is unknown, not for tempo 0.
LibraryEntry record(const std::string& id, const std::string& style, std::optional<double> bpm, double hype = 0.6,
                    const std::string& key = "8A") {
  LibraryEntry e;
  e.id = id;
  e.title = "Track " + id;
  e.artist = "Artist";
  e.style = style;
  e.key = key;
  e.bpm = bpm;
  e.hype = hype;
  return e;
}

// Ids run from r0 to r(n-1) on each call, so two calls yield the same ids. The planner test relies
// on this: records(5) made anew still count as part of a library filled by records(6).
std::vector<LibraryEntry> records(size_t n, const std::string& style, std::optional<double> bpm) {
  std::vector<LibraryEntry> out;
  for (size_t i = 0; i < n; ++i) out.push_back(record("r" + std::to_string(i), style, bpm));
  return out;
}

// Compares whole texts, so a caller must build the expected warning through mv::t with the same
// numbers the scoring puts in. Other warnings may stand beside it.
bool has_warning(const mv::SetScore& s, const std::string& text) {
  for (const auto& w : s.warnings)
    if (w == text) return true;
  return false;
}

class SetsTest : public mvtest::OnePlayerTest {
 protected:
  void SetUp() override {
    OnePlayerTest::SetUp();
    gs.phase = "playing";
  }

  // Offers are accepted unless a test changes that. The residency mark is written into extra only
  // when wanted, so an ordinary offer has no is_resident entry at all rather than a false one.
  static mv::BookingOffer offer(const std::string& id, const std::string& venue, bool resident = false) {
    mv::BookingOffer o;
    o.id = id;
    o.venue_id = venue;
    o.venue_name = "Venue";
    o.accepted = true;
    if (resident) o.extra["is_resident"] = true;
    return o;
  }
};

TEST_F(SetsTest, ScoresASetAgainstTheVenueSound) {
  struct Case {
    const char* what;
    std::vector<LibraryEntry> set;
    std::string venue;
    double score;
    const char* label;
  };
  // The expected scores fix the weights: genre 0.4, tempo 0.25, hype 0.2, harmony 0.1, coherence
  // 0.05. Five fitting records give 0.8 + 0.2 * 0.6 = 0.92. Without tempo, half of 0.25 and half
  // of 0.05 are lost, which leaves 0.77. Below five records the sum does not apply: four fitting
  // ones get 0.15.
  const std::vector<Case> cases = {
      {"no records", {}, "tresor", 0.0, "set_lbl_kein_set"},
      {"four records", records(4, "Techno", 135), "tresor", 0.15, "set_lbl_zu_wenig"},
      // genre, tempo, coherence and harmony all 1.0, hype 0.6
      {"five fitting records", records(5, "Techno", 135), "tresor", 0.92, "set_lbl_perfekt"},
      {"any style at a venue without a profile", records(5, "Techno", 135), "some_bar", 0.92, "set_lbl_perfekt"},
      // "techno" lies within "dark techno"; tempo fit 1 - 14.5 / 20
      {"too slow for the Bergwerk", records(5, "Techno", 128), "berghain", 0.739, "set_lbl_stark"},
      // tempo fit and coherence 0.5 each
      {"records without tempo", records(5, "Techno", std::nullopt), "tresor", 0.77, "set_lbl_stark"},
      // "deep tech" and "deep house" share their first word
      {"first words match", records(5, "Deep Tech", 125), "kater_blau", 0.92, "set_lbl_perfekt"},
      {"bracketed style names match", records(5, "Techno (Peak Time)", 135), "Tresor", 0.92, "set_lbl_perfekt"},
      // no style of the venue: 0.25 + 0.12 + 0.05 + 0.1
      {"wrong style", records(5, "Reggae", 135), "tresor", 0.52, "set_lbl_schwach"},
  };
  for (const Case& c : cases) {
    const mv::SetScore s = mv::calc_set_score(c.set, c.venue);
    // The comparison allows only a few units in the last place, so the score itself has to be
    // rounded to three decimals. The Bergwerk case shows it: tempo fit 0.275 gives 0.4 + 0.06875 +
    // 0.05 + 0.1 + 0.12 = 0.73875, expected as 0.739.
    EXPECT_DOUBLE_EQ(s.score, c.score) << c.what;
    EXPECT_EQ(s.label_key, c.label) << c.what;
    EXPECT_EQ(s.label, mv::t(c.label)) << c.what;
  }
}

TEST_F(SetsTest, WarnsAboutWhatDoesNotFit) {
  // The whole list is compared here, so an empty or short set must yield this one warning and
  // nothing about tempo or style besides.
  EXPECT_EQ(mv::calc_set_score({}, "tresor").warnings, std::vector<std::string>{mv::t("set_warn_no_tracks")});
  EXPECT_EQ(mv::calc_set_score(records(4, "Techno", 135), "tresor").warnings,
            std::vector<std::string>{mv::t("set_warn_min_tracks", {{"n", 4}})});

  // The limits named in the texts come from the venue's profile, not from the set: 128 lies under
  // the lower bound 135, and 170 further down lies over tresor's upper bound 148.
  const mv::SetScore slow = mv::calc_set_score(records(5, "Techno", 128), "berghain");
  EXPECT_TRUE(has_warning(slow, mv::t("set_warn_bpm_low", {{"bpm", 128}, {"lo", 135}})));
  const mv::SetScore fast = mv::calc_set_score(records(5, "Techno", 170), "tresor");
  EXPECT_TRUE(has_warning(fast, mv::t("set_warn_bpm_high", {{"bpm", 170}, {"hi", 148}})));
  const mv::SetScore unknown = mv::calc_set_score(records(5, "Techno", std::nullopt), "tresor");
  EXPECT_TRUE(has_warning(unknown, mv::t("set_warn_bpm_unknown")));
  // The n in the text counts the records outside the venue's styles, here all five.
  const mv::SetScore wrong = mv::calc_set_score(records(5, "Reggae", 135), "tresor");
  EXPECT_TRUE(has_warning(wrong, mv::t("set_warn_genre", {{"n", 5}})));
}

// A coherent key flow is praise, not a warning: the planner shows it in green, and a
// weak set's feedback never quotes it as the reason.
TEST_F(SetsTest, ACoherentKeyFlowIsPraiseNotAWarning) {
  struct Case {
    const char* what;
    std::vector<LibraryEntry> set;
    bool praised;
  };
  std::vector<LibraryEntry> clashing = records(5, "Reggae", 135);
  // Alternating the keys makes each neighbouring pair a clash: 9A, 3B, 9A, 3B, 9A. Two blocks of
  // equal keys would leave coherent steps in between.
  for (size_t i = 0; i < clashing.size(); ++i) clashing[i].key = i % 2 ? "3B" : "9A";
  const std::vector<Case> cases = {
      {"one key, fitting", records(5, "Techno", 135), true},
      {"one key, wrong style", records(5, "Reggae", 135), true},
      {"keys that clash", clashing, false},
  };
  // The percentage goes in as text, already formatted, unlike the numbers in the warnings above.
  const std::string coherent = mv::t("set_harmony_coherent", {{"pct", "100"}});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const mv::SetScore s = mv::calc_set_score(c.set, "tresor");
    EXPECT_FALSE(has_warning(s, coherent));
    // Catches praise by its tick mark whatever the wording or percentage, where the check before
    // it knows just one exact text.
    for (const std::string& w : s.warnings) EXPECT_EQ(w.find("✓"), std::string::npos) << w;
    // Praise is worked out from the records alone, without a venue. That is why five reggae
    // records in one key earn it at tresor too.
    EXPECT_EQ(mv::set_praise(c.set), c.praised ? std::vector<std::string>{coherent} : std::vector<std::string>{});
  }
}

TEST_F(SetsTest, VenueProfilesComeFromTheTableOrTheClubsOwnSound) {
  const mv::VenueProfile ohm = mv::get_venue_profile("ohm");
  EXPECT_EQ(ohm.styles, (std::vector<std::string>{"Techno", "Minimal Techno", "Detroit Techno"}));
  EXPECT_EQ(ohm.bpm_lo, 125);
  EXPECT_EQ(ohm.bpm_hi, 140);
  EXPECT_EQ(mv::get_venue_profile("About-Blank").bpm_lo, 128);  // normalised id
  // An empty id yields the open profile: no styles, which the scoring takes as any style fitting,
  // and a wide tempo range from 100 to 180.
  const mv::VenueProfile any = mv::get_venue_profile("");
  EXPECT_TRUE(any.styles.empty());
  EXPECT_EQ(any.bpm_lo, 100);
  EXPECT_EQ(any.bpm_hi, 180);
  // Styles and tempo handed in by the caller win over the table's row for the same id: the lower
  // bound becomes 130 where the table says 125.
  const mv::VenueProfile own = mv::get_venue_profile("ohm", {"Acid"}, {130, 140});
  EXPECT_EQ(own.styles, std::vector<std::string>{"Acid"});
  EXPECT_EQ(own.bpm_lo, 130);
}

TEST_F(SetsTest, ThePlayedSetShapesTheCrowd) {
  struct Case {
    const char* what;
    size_t tracks;
    std::string venue;
    double crowd;
    std::string feedback;
  };
  const std::vector<Case> cases = {
      {"no set", 0, "tresor", 0.225, mv::t("set_fb_none")},
      {"too few records", 4, "tresor", 0.325, mv::t("set_fb_too_few", {{"n", 4}})},
      {"a perfect set", 5, "tresor", 0.739,
       mv::t("set_fb_perfect", {{"venue", "Venue"}, {"label", mv::t("set_lbl_perfekt")}})},
  };
  for (const Case& c : cases) {
    // Each round stores under the same key and so replaces the set of the round before. Storing
    // zero records leaves the booking without a set.
    mv::save_set_for_booking(*p, "b1", records(c.tracks, "Techno", 135));
    // The set is found through the offer's id, which has to equal the key used for storing. The
    // base crowd 0.5 falls to 0.225 without a set and rises to 0.739 with a perfect one.
    const auto [crowd, feedback] = mv::apply_set_to_gig(*p, offer("b1", c.venue), 0.5, mv::VenueRow{});
    EXPECT_NEAR(crowd, c.crowd, 1e-9) << c.what;
    EXPECT_EQ(feedback, c.feedback) << c.what;
  }
  // A low base crowd never falls below the floor without a set.
  mv::save_set_for_booking(*p, "b1", {});
  EXPECT_DOUBLE_EQ(mv::apply_set_to_gig(*p, offer("b1", "tresor"), 0.05, mv::VenueRow{}).first, 0.05);
}

TEST_F(SetsTest, AResidencyNightPlaysTheResidencySet) {
  mv::save_set_for_booking(*p, "resident_ohm", records(5, "Techno", 135));
  const auto [crowd, feedback] = mv::apply_set_to_gig(*p, offer("anything", "ohm", true), 0.5, mv::VenueRow{});
  // Without a set the crowd would drop from 0.5 to 0.225, so a rise proves that the set under
  // resident_ohm was found although the offer's id is "anything".
  EXPECT_GT(crowd, 0.5);
  EXPECT_EQ(mv::booking_key(offer("anything", "ohm", true)), "resident_ohm");
}

TEST_F(SetsTest, OneBookingKeyForNumbersAndTexts) {
  // Ids may arrive as whole numbers, floating-point numbers or texts. A whole value loses its
  // decimals, so 17, 17.0 and "17" meet in one key, while 2.5 keeps its fraction and null becomes
  // an empty key.
  EXPECT_EQ(mv::booking_key(Json(17)), "17");
  EXPECT_EQ(mv::booking_key(Json(17.0)), "17");
  EXPECT_EQ(mv::booking_key(Json("17")), "17");
  EXPECT_EQ(mv::booking_key(Json(2.5)), "2.5");
  EXPECT_EQ(mv::booking_key(Json()), "");
  mv::BookingOffer no_id = offer("", "tresor");
  // An offer without an id falls back to its venue's id, and to "unknown" when that is empty too,
  // so an offer's key is not empty in either case.
  EXPECT_EQ(mv::booking_key(no_id), "tresor");
  EXPECT_EQ(mv::booking_key(offer("", "")), "unknown");

  mv::save_set_for_booking(*p, mv::booking_key(Json(17)), records(5, "Techno", 135));
  EXPECT_EQ(mv::get_set_for_booking(*p, Json("17")).size(), 5u);
  EXPECT_EQ(mv::get_set_for_booking(*p, Json(17)).size(), 5u);
}

TEST_F(SetsTest, CleanupKeepsActiveAndResidencySets) {
  for (const char* key : {"17", "18", "resident_kiezkeller"})
    mv::save_set_for_booking(*p, key, records(5, "Techno", 130));
  // The list holds the keys still in use. The residency set is not in it and survives by its kind
  // of key; 18 is neither listed nor a residency and goes.
  mv::cleanup_old_sets(*p, {mv::booking_key(Json(17))});
  EXPECT_EQ(mv::get_set_for_booking(*p, std::string("17")).size(), 5u);
  EXPECT_EQ(mv::get_set_for_booking(*p, std::string("resident_kiezkeller")).size(), 5u);
  EXPECT_TRUE(mv::get_set_for_booking(*p, std::string("18")).empty());

  // After the gig: the gig's set is used up, the residency set stays.
  mv::drop_played_set(*p, offer("17", "tresor"));
  // This offer's key is resident_kiezkeller, so the call does reach the stored set and must leave
  // it for the next residency night.
  mv::drop_played_set(*p, offer("x", "kiezkeller", true));
  EXPECT_TRUE(mv::get_set_for_booking(*p, std::string("17")).empty());
  EXPECT_FALSE(mv::get_set_for_booking(*p, std::string("resident_kiezkeller")).empty());
}

TEST_F(SetsTest, ThePlannerStoresSetsOnlyForItsBookingsAndRecords) {
  p->music_library = records(6, "Techno", 135);
  p->booking_offers.push_back(offer("club_w3_1", "tresor"));
  mv::BookingOffer open = offer("club_w3_2", "tresor");
  // An offer not yet accepted counts as no booking: storing and clearing are both refused with the
  // same key as for a missing one.
  open.accepted = false;
  p->booking_offers.push_back(open);

  EXPECT_EQ(mv::can_store_booking_set(gs, *p, "club_w3_2", p->music_library).key, "set_msg_no_booking");
  EXPECT_EQ(mv::can_clear_booking_set(gs, *p, "club_w3_2").key, "set_msg_no_booking");
  EXPECT_FALSE(mv::store_booking_set(gs, *p, "club_w3_2", p->music_library).ok);
  EXPECT_FALSE(mv::store_booking_set(gs, *p, "resident_ohm", p->music_library).ok);  // no contract there
  std::vector<LibraryEntry> foreign = records(5, "Techno", 135);
  // The first five records share their ids with the library; this single stranger is enough to
  // refuse the whole set.
  foreign.push_back(record("elsewhere", "Techno", 135));
  EXPECT_EQ(mv::can_store_booking_set(gs, *p, "club_w3_1", foreign).key, "set_msg_not_owned");
  const mv::ActionResult not_owned = mv::store_booking_set(gs, *p, "club_w3_1", foreign);
  EXPECT_FALSE(not_owned.ok);
  EXPECT_EQ(not_owned.key, "set_msg_not_owned");

  const mv::ActionResult ok = mv::store_booking_set(gs, *p, "club_w3_1", p->music_library);
  EXPECT_TRUE(ok.ok);
  EXPECT_TRUE(mv::any(ok.changed, mv::Changed::Career));
  EXPECT_EQ(mv::get_set_for_booking(*p, std::string("club_w3_1")).size(), 6u);
  EXPECT_TRUE(mv::clear_booking_set(gs, *p, "club_w3_1").ok);
  EXPECT_TRUE(mv::get_set_for_booking(*p, std::string("club_w3_1")).empty());

  // The contract with club_id "ohm" opens the key resident_ohm, which was refused above with the
  // same records.
  p->resident_contracts = Json::array({{{"club_id", "ohm"}, {"club_name", "OHM Berlin"}, {"fee", 200}}})
                              .get<std::vector<mv::ResidentContract>>();
  EXPECT_TRUE(mv::store_booking_set(gs, *p, "resident_ohm", p->music_library).ok);
}

TEST_F(SetsTest, SetsSurviveASave) {
  p->music_library = records(5, "Techno", 135);
  p->booking_offers.push_back(offer("club_w3_1", "tresor"));
  ASSERT_TRUE(mv::store_booking_set(gs, *p, "club_w3_1", p->music_library).ok);
  // Written directly, past the planner's checks, as this player has no residency contract. The set
  // must come through loading all the same.
  mv::save_set_for_booking(*p, "resident_ohm", records(5, "House", 124));

  mv::LoadedGame g = mv::load_game_document(mv::build_save_document(gs, nullptr, "sets"));
  // A reference into the loaded state, so g has to live as long as it is used.
  const mv::Player& loaded = *g.state->players[0];
  const auto gig = mv::get_set_for_booking(loaded, std::string("club_w3_1"));
  ASSERT_EQ(gig.size(), 5u);
  EXPECT_EQ(gig[2].id, "r2");
  EXPECT_EQ(gig[2].bpm, 135.0);
  EXPECT_EQ(mv::get_set_for_booking(loaded, std::string("resident_ohm")).size(), 5u);
  // The loaded set scores as before.
  EXPECT_DOUBLE_EQ(mv::calc_set_score(gig, "tresor").score, 0.92);
}

// Sets keep their order of first storing, through a save too; a set stored again keeps
// its place, an emptied one goes. What no set can hold (no list, no record) is left
// out on reading, and no set keeps a cover picture.
TEST_F(SetsTest, SetsKeepTheirOrderAndOnlyRecords) {
  std::vector<mv::LibraryEntry> two = records(2, "Techno", 130);
  // The cover goes on a record in all three sets, but zeta is replaced and mid emptied below, so
  // alpha is the one left to show that it was stripped.
  two[0].cover_b64 = "QUJD";
  mv::save_set_for_booking(*p, "zeta", two);
  mv::save_set_for_booking(*p, "alpha", two);
  mv::save_set_for_booking(*p, "mid", two);
  mv::save_set_for_booking(*p, "zeta", records(3, "House", 124));
  mv::save_set_for_booking(*p, "mid", {});
  ASSERT_TRUE(p->booking_sets);
  const Json written = mv::booking_sets_to_json(*p->booking_sets);
  std::vector<std::string> keys;
  for (const auto& [k, v] : written.items()) keys.push_back(k);
  // Sorting by name would put alpha first, so this order shows that sets follow their first
  // storing and that the written object keeps insertion order.
  EXPECT_EQ(keys, (std::vector<std::string>{"zeta", "alpha"}));
  EXPECT_EQ(written["zeta"].size(), 3u);
  EXPECT_FALSE(written["alpha"][0].contains("cover_b64"));
  EXPECT_TRUE(mv::get_set_for_booking(*p, std::string("alpha"))[0].cover_b64.empty());

  mv::LoadedGame g = mv::load_game_document(mv::build_save_document(gs, nullptr, "order"));
  ASSERT_TRUE(g.state->players[0]->booking_sets);
  EXPECT_EQ(mv::booking_sets_to_json(*g.state->players[0]->booking_sets), written);

  // Of the four entries under "a" only the object is a record. "b" is no list and is dropped
  // whole, while the empty list "c" is read as an empty set, though storing an empty set removes
  // it.
  const Json odd{{"a", Json::array({1, "x", nullptr, {{"id", "r9"}}})}, {"b", "no list"}, {"c", Json::array()}};
  const std::vector<mv::BookingSet> read = mv::booking_sets_from_json(odd);
  ASSERT_EQ(read.size(), 2u);
  EXPECT_EQ(read[0].key, "a");
  ASSERT_EQ(read[0].tracks.size(), 1u);
  EXPECT_EQ(read[0].tracks[0].id, "r9");
  EXPECT_EQ(read[1].key, "c");
  // Anything read from a list instead of an object of keys gives no sets.
  EXPECT_TRUE(mv::booking_sets_from_json(Json::array()).empty());
}

}  // namespace
