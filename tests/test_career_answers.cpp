// Answers to label demos and residency applications, and the judgement of probe
// gigs that hands a passed one to the fee negotiation.
#include <memory>
#include <string>
#include <vector>

#include "base/lang.h"
#include "base/rng.h"
#include "base/text.h"
#include "data/label_records.h"
#include "data/player.h"
#include "systems/career/label/label_contract.h"
#include "systems/career/residency/residency.h"
#include "systems/career/residency/residency_actions.h"
#include "systems/common/week_records.h"
#include "systems/game_state.h"
#include "systems/gigs/bookings.h"
#include "systems/week/career_answers.h"
#include "systems/week/weekly_step.h"
#include "test_support.h"

namespace {

using mv::Json;

// Fixture with one player and one clock. The tests change p and gs, call the weekly functions
// directly and read back the records on the player, the events in r and the news feed in gs.
class AnswersTest : public mvtest::CoreTest {
 protected:
  // Owns the player that p points to, so p is good for as long as that element stays in
  // gs.players.
  mv::GameState gs;
  mv::Player* p = nullptr;
  mv::WeekResult r;

  void SetUp() override {
    CoreTest::SetUp();
    // The vector holds unique_ptr, so adding players later may move the pointers but not the
    // player itself, and p stays valid.
    gs.players.push_back(std::make_unique<mv::Player>("ANNA", "#FA4C29", true));
    p = gs.players[0].get();
    // Week 20 is also the default response_week of demo(), so a demo built without a week is due
    // at once.
    gs.current_week = 20;
    gs.phase = "playing";
  }
  // Builds a pending demo. Without a chance the key is left out altogether, not written as null,
  // so that the default chance of the answering code applies.
  static Json demo(const std::string& label_id, std::optional<double> chance, int response_week = 20) {
    Json d{{"label_id", label_id},
           {"label_name", "Some Label"},
           {"track_title", "Night Drive"},
           {"status", "pending"},
           {"response_week", response_week}};
    if (chance) d["chance"] = *chance;
    return d;
  }
  // An application at `club` in the given state, invited in `invite_week`.
  static mv::ResidentApplication application(const std::string& club, const std::string& status,
                                             std::optional<int> invite_week) {
    mv::ResidentApplication a;
    // The row is copied out of RESIDENT_CLUBS(), so the id must be one from that table; without a
    // match club_data and the name taken from it keep their defaults.
    for (const auto& c : mv::RESIDENT_CLUBS())
      if (c.club_id == club) a.club_data = c;
    a.club_id = club;
    a.club_name = a.club_data.club_name;
    a.status = status;
    a.invite_week = invite_week;
    return a;
  }
  void set_applications(const std::vector<mv::ResidentApplication>& apps) { p->resident_applications = apps; }
  mv::ResidentApplication app(size_t i) const { return p->resident_applications[i]; }
  // Gigs are appended, so the last call in a test is the newest entry. The week matters as much as
  // the result, because gigs are weighed against the week of the invitation.
  void played(const std::string& venue_id, const std::string& venue_name, const std::string& result, double crowd,
              int week) {
    mv::GigHistoryEntry g;
    g.venue_id = venue_id;
    g.venue_name = venue_name;
    g.result = result;
    g.crowd_score = crowd;
    g.week = week;
    p->gig_history.push_back(g);
  }
  // Moves the clock and judges with a fresh result, so the events seen belong to that one week.
  // Applications and gig history live on in the player, which lets a test step through several
  // weeks.
  mv::WeekResult evaluate(int week) {
    gs.current_week = week;
    mv::WeekResult out;
    mv::evaluate_probe_gigs(gs, *p, out);
    return out;
  }
};

// ---------------------------------------------------------------- label demos

TEST_F(AnswersTest, DemoForAnUnknownLabelIsRejectedSilently) {
  // With a chance of 1.0 the draw cannot be what rejects this demo; only the unknown label id can.
  p->label_demos = mvtest::records_from<mv::LabelDemo>(Json::array({demo("no_such_label", 1.0)}));
  mv::answer_label_demos(gs, *p, r);
  EXPECT_EQ(Json(p->label_demos[0])["status"], "rejected");
  EXPECT_FALSE(Json(p->label_demos[0]).contains("rejection_reason"));
  EXPECT_TRUE(r.events.empty());
  EXPECT_TRUE(gs.news_feed.empty());
}

TEST_F(AnswersTest, OfferCarriesTheCutTheContractWillUse) {
  // A chance of 1.0 makes the offer certain, so no seed has to be picked.
  p->label_demos = mvtest::records_from<mv::LabelDemo>(Json::array({demo("indie_mid", 1.0)}));
  mv::answer_label_demos(gs, *p, r);
  // Binding the temporary to a const reference keeps it alive to the end of the test; it is a
  // snapshot taken after the answer.
  const Json& d = Json(p->label_demos[0]);
  ASSERT_EQ(d["status"], "offer");
  const mv::LabelRow* row = mv::find_label("indie_mid");
  ASSERT_NE(row, nullptr);
  // The advance is checked against the bounds of the label's own row, so the test holds whatever
  // amount was settled on between them.
  EXPECT_GE(d["advance"].get<int64_t>(), row->advance_min);
  EXPECT_LE(d["advance"].get<int64_t>(), row->advance_max);
  EXPECT_DOUBLE_EQ(d["royalty_cut"].get<double>(), 0.7);
  // The page signs with 1 - player_royalty: the same 0.7.
  EXPECT_NEAR(1.0 - d["player_royalty"].get<double>(), d["royalty_cut"].get<double>(), 1e-9);
  ASSERT_EQ(r.events.size(), 1u);
  EXPECT_EQ(r.events[0].type, "good");
  ASSERT_EQ(gs.news_feed.size(), 1u);
  EXPECT_EQ(gs.news_feed[0].text_key, "news_label_offer");
}

TEST_F(AnswersTest, RejectionKeepsTheWholeReasonInTheRecordAndTheNote) {
  // The reasons are resolved through t(), so the record is compared with the translated texts and
  // not with their keys.
  const std::vector<std::string> reasons = {mv::t("rejection_quality"), mv::t("rejection_sound"),
                                            mv::t("rejection_reach"), mv::t("rejection_interesting")};
  // A chance of 0.0 always rejects, so the seeds can only vary which of the four reasons is given;
  // any of them is accepted.
  for (uint64_t seed = 1; seed <= 20; ++seed) {
    mv::rng().seed(seed);
    p->label_demos = mvtest::records_from<mv::LabelDemo>(Json::array({demo("indie_small", 0.0)}));
    // Starts every seed with an empty result, so the single event counted below comes from this
    // answer.
    r = {};
    mv::answer_label_demos(gs, *p, r);
    const Json& d = Json(p->label_demos[0]);
    ASSERT_EQ(d["status"], "rejected");
    const std::string reason = d["rejection_reason"];
    EXPECT_NE(std::find(reasons.begin(), reasons.end(), reason), reasons.end()) << reason;
    ASSERT_EQ(r.events.size(), 1u);
    EXPECT_EQ(r.events[0].type, "bad");
    // Cut, "… reicht uns noch nicht." would read as its opposite: the note says it all.
    EXPECT_EQ(r.events[0].text, mv::t("news_label_rejected", {{"label", "Some Label"}, {"reason", reason}}));
    EXPECT_NE(r.events[0].text.find(reason), std::string::npos);
  }
}

TEST_F(AnswersTest, DemosAreAnsweredOnlyOnceTheirWeekHasCome) {
  // A demo without response_week has no due date and is expected to stay pending, not to count as
  // due since week 0.
  Json no_week = demo("indie_small", 1.0);
  no_week.erase("response_week");
  // Measured against week 20: 21 is still to come, the second has no week, and 19 is overdue and
  // gets its answer late.
  p->label_demos = mvtest::records_from<mv::LabelDemo>(
      Json::array({demo("indie_small", 1.0, 21), no_week, demo("indie_small", 1.0, 19)}));
  mv::answer_label_demos(gs, *p, r);
  EXPECT_EQ(Json(p->label_demos[0])["status"], "pending");
  EXPECT_EQ(Json(p->label_demos[1])["status"], "pending");
  EXPECT_EQ(Json(p->label_demos[2])["status"], "offer");
}

TEST_F(AnswersTest, DefaultChanceGivesAnOfferAboutOneTimeInThree) {
  int offers = 0;
  // Two demos per round give 6000 answers. At a chance of 0.3 the share has a standard deviation
  // of about 0.006, so the tolerance of 0.03 is some five times that and chance alone hardly
  // breaks the test.
  const int n = 3000;
  for (int i = 0; i < n; ++i) {
    p->label_demos = mvtest::records_from<mv::LabelDemo>(
        Json::array({demo("indie_small", std::nullopt), demo("indie_small", std::nullopt)}));
    r = {};
    mv::answer_label_demos(gs, *p, r);
    // Adds 1 for each offer, as the comparison converts to 0 or 1.
    for (const mv::LabelDemo& d : p->label_demos) offers += d.status == "offer";
  }
  EXPECT_NEAR(offers / (2.0 * n), 0.3, 0.03);
}

// ---------------------------------------------------------------- residency answers

TEST_F(AnswersTest, InvitationBringsAProbeOfferInTheClubsCity) {
  // The club lies in Hamburg, so a player in Berlin has to travel for the probe gig.
  p->current_city = "berlin";
  p->reputation = 100;
  int invited = 0;
  // The answer depends on the seed, so both outcomes are accepted and checked in their own branch.
  // The count after the loop makes sure that the invitation branch ran at all.
  for (uint64_t seed = 1; seed <= 40; ++seed) {
    mv::rng().seed(seed);
    mv::ResidentApplication a = application("hafenklang", "pending", std::nullopt);
    a.response_week = 20;
    set_applications({a});
    // Offers pile up on the player. Left over from an earlier seed, they would upset both the
    // check for none and the check for exactly one.
    p->booking_offers.clear();
    r = {};
    mv::answer_resident_applications(gs, *p, r);
    ASSERT_EQ(r.events.size(), 1u);
    const mv::ResidentApplication after = app(0);
    if (after.status == "rejected") {
      EXPECT_TRUE(p->booking_offers.empty());
      EXPECT_EQ(r.events[0].text, mv::t("ev_resident_rejected", {{"club", a.club_name}}));
      continue;
    }
    ++invited;
    EXPECT_EQ(after.status, "probeset");
    // The invitation is stamped with the current week. Probe gigs and the time limit are later
    // counted from it.
    EXPECT_EQ(after.invite_week, 20);
    ASSERT_EQ(p->booking_offers.size(), 1u);
    const mv::BookingOffer& o = p->booking_offers[0];
    EXPECT_TRUE(o.is_probe_gig);
    EXPECT_EQ(o.probe_for, "hafenklang");
    EXPECT_EQ(o.venue_id, "hafenklang");
    EXPECT_EQ(o.city_id, "hamburg");
    EXPECT_EQ(o.city_name, "Hamburg");
    EXPECT_TRUE(o.needs_travel);
    EXPECT_FALSE(o.accepted);
    EXPECT_EQ(o.fee, 48);  // 80 x 0.6
    EXPECT_EQ(o.capacity, 150);
    EXPECT_EQ(o.ttl, 3);
    // The offer is for the week after the answer: 20 + 1.
    EXPECT_EQ(o.week, 21);
  }
  EXPECT_GT(invited, 0);

  // At home the same probe gig needs no journey.
  p->current_city = "hamburg";
  // Calls make_probe_offer directly, without an answer to wait for; club and player are now both
  // in Hamburg.
  mv::ResidentApplication a = application("hafenklang", "pending", std::nullopt);
  EXPECT_FALSE(mv::make_probe_offer(gs, *p, a).needs_travel);
}

TEST_F(AnswersTest, SecondChanceOnlyWithTheDemoSkill) {
  p->reputation = 0;
  // Both passes run the same 600 seeds, and the unlocked skill is what the test sets differently
  // between them.
  for (bool skilled : {false, true}) {
    p->skill_tree_unlocked = skilled ? std::vector<std::string>{"sound_design"} : std::vector<std::string>{};
    int second = 0;
    for (uint64_t seed = 1; seed <= 600; ++seed) {
      mv::rng().seed(seed);
      mv::ResidentApplication a = application("berghain", "pending", std::nullopt);
      // Week 18 is already past in week 20; an overdue application is answered all the same.
      a.response_week = 18;
      set_applications({a});
      p->booking_offers.clear();
      r = {};
      mv::answer_resident_applications(gs, *p, r);
      ASSERT_EQ(r.events.size(), 1u);  // one answer, never two
      // The status cannot tell the two apart, as a plain invitation also ends in "probeset". The
      // event text does, and so does the missing booking offer.
      if (r.events[0].text == mv::t("resident_second_chance", {{"club", a.club_name}})) {
        ++second;
        EXPECT_EQ(app(0).status, "probeset");
        EXPECT_TRUE(p->booking_offers.empty());  // the residency page books this one
      }
    }
    if (skilled)
      EXPECT_GT(second, 0);
    else
      EXPECT_EQ(second, 0);
  }
}

TEST_F(AnswersTest, PageBookedProbeGigNeedsTheJourneyToo) {
  p->current_city = "berlin";
  // The state an invitation leaves behind: "probeset" with its week. book_probe_set is what adds
  // the offer here.
  set_applications({application("rote_sonne", "probeset", 20)});
  ASSERT_TRUE(mv::book_probe_set(gs, *p, "rote_sonne").ok);
  // Has to be an ASSERT, since back() on an empty vector is undefined.
  ASSERT_FALSE(p->booking_offers.empty());
  EXPECT_EQ(p->booking_offers.back().city_id, "muenchen");
  EXPECT_TRUE(p->booking_offers.back().needs_travel);
}

// ---------------------------------------------------------------- probe gigs

TEST_F(AnswersTest, InvitationWithoutAProbeGigLapsesInTheFourthWeek) {
  set_applications({application("kiezkeller", "probeset", 20)});
  // Invited in week 20, the application survives weeks 21 to 23. In week 24 the difference is 24 -
  // 20 = 4 and it lapses.
  for (int week = 21; week <= 23; ++week) {
    EXPECT_TRUE(evaluate(week).events.empty()) << week;
    EXPECT_EQ(app(0).status, "probeset") << week;
  }
  const mv::WeekResult out = evaluate(24);
  EXPECT_EQ(app(0).status, "rejected");
  ASSERT_EQ(out.events.size(), 1u);
  // The note is the usual rejection with the reason appended, so both texts must match in full.
  EXPECT_EQ(out.events[0].text,
            mv::t("ev_resident_rejected", {{"club", "Kiezkeller Berlin"}}) + mv::t("ev_resident_no_probe_gig"));
  EXPECT_FALSE(out.resident_success);
}

TEST_F(AnswersTest, ProbeGigRatingDecides) {
  // One played probe gig and its verdict. start_offer is the fee the negotiation opens with; it is
  // not looked at when the gig fails.
  struct Case {
    const char* result;
    double crowd;
    bool passes;
    int64_t start_offer;
  };
  // The two BAD rows differ in the crowd alone: 0.3 fails, while 0.46 passes and opens at the
  // plain base fee of 40.
  const Case cases[] = {
      {"GREAT", 0.8, true, 48},  // 40 x 1.2
      {"OK", 0.5, true, 40},      {"BAD", 0.3, false, 0},
      {"NO_SHOW", 0.0, false, 0}, {"BAD", 0.46, true, 40},  // a crowd of 0.45 and more passes whatever the rating
      {"", 0.2, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.result) + " " + std::to_string(c.crowd));
    p->gig_history.clear();
    // Reset for each case, because a pass adds 1 to the reputation and the check below expects
    // exactly 30 + 1.
    p->reputation = 30;
    set_applications({application("kiezkeller", "invited", 20)});
    played("kiezkeller", "Kiezkeller Berlin (Probe-Gig)", c.result, c.crowd, 21);
    const mv::WeekResult out = evaluate(21);
    ASSERT_EQ(out.events.size(), 1u);
    if (!c.passes) {
      EXPECT_EQ(app(0).status, "rejected");
      EXPECT_FALSE(out.resident_success);
      EXPECT_EQ(out.events[0].type, "bad");
      continue;
    }
    EXPECT_EQ(app(0).status, "negotiating");
    EXPECT_EQ(p->reputation, 31);
    ASSERT_TRUE(out.resident_success);
    const Json& s = *out.resident_success;
    EXPECT_EQ(s["probe_passed"], true);
    EXPECT_EQ(s["club_name"], "Kiezkeller Berlin");
    const Json& club = s["club_data"];
    EXPECT_EQ(club["club_id"], "kiezkeller");
    EXPECT_EQ(club["start_offer"], c.start_offer);
    EXPECT_EQ(club["base_fee"], 40);
    EXPECT_EQ(club["max_fee"], 100);
    EXPECT_EQ(club["personality"], "generous");
    // The application handed on with the club already shows its new status.
    EXPECT_EQ(club["ap_ref"]["status"], "negotiating");
  }
}

TEST_F(AnswersTest, OldGigsAndOtherClubsDoNotCount) {
  set_applications({application("kiezkeller", "invited", 20)});
  // Week 19 lies before the invitation in week 20, so even a GREAT gig at the right club is
  // ignored.
  played("kiezkeller", "Kiezkeller Berlin", "GREAT", 0.9, 19);  // before the invitation
  played("ohm", "OHM Berlin", "GREAT", 0.9, 21);
  EXPECT_TRUE(evaluate(21).events.empty());
  // Without a gig that counts, the application is neither passed nor rejected; it waits.
  EXPECT_EQ(app(0).status, "invited");
  // The newest matching gig decides: a good one after a bad one passes.
  played("kiezkeller_probe", "Kiezkeller (Probe)", "BAD", 0.2, 21);
  // The name "?" matches nothing, so this gig has to be found by its venue id.
  played("kiezkeller", "?", "OK", 0.6, 22);
  EXPECT_TRUE(evaluate(22).resident_success);
}

TEST_F(AnswersTest, EveryPassedProbeReachesTheNegotiation) {
  set_applications({application("kiezkeller", "invited", 20), application("about_blank", "invited", 20)});
  played("kiezkeller", "Kiezkeller Berlin", "GREAT", 0.9, 21);
  played("about_blank", "About Blank Berlin", "OK", 0.6, 21);

  // Both gigs pass in the same week, but resident_success has room for one club. The first
  // application in the list is handed over and the other keeps its status.
  const mv::WeekResult first = evaluate(21);
  ASSERT_TRUE(first.resident_success);
  EXPECT_EQ((*first.resident_success)["club_data"]["club_id"], "kiezkeller");
  EXPECT_EQ(app(0).status, "negotiating");
  EXPECT_EQ(app(1).status, "invited");  // waits for next week's hand-over

  // The gig of week 21 still counts in week 22. In week 23 both applications are negotiating, and
  // neither is handed over again.
  const mv::WeekResult second = evaluate(22);
  ASSERT_TRUE(second.resident_success);
  EXPECT_EQ((*second.resident_success)["club_data"]["club_id"], "about_blank");
  EXPECT_EQ(app(1).status, "negotiating");
  EXPECT_FALSE(evaluate(23).resident_success);
}

TEST_F(AnswersTest, WeeklyStepAnswersThroughItsHooks) {
  // An unknown label is rejected without regard to chance, so the full weekly step needs no seed
  // here.
  p->label_demos = mvtest::records_from<mv::LabelDemo>(Json::array({demo("no_such_label", 1.0)}));
  set_applications({application("kiezkeller", "invited", 20)});
  played("kiezkeller", "Kiezkeller Berlin", "GREAT", 0.9, 20);
  mv::WeekResults results = mv::process_week_end(gs);
  // find() gives a pointer into results, which therefore has to outlive it.
  const mv::WeekResult* mine = results.find("ANNA");
  ASSERT_NE(mine, nullptr);
  EXPECT_TRUE(mine->resident_success);
  // This shows that the demo hook ran, as resident_success does for the probe gigs.
  EXPECT_EQ(Json(p->label_demos[0])["status"], "rejected");
}

}  // namespace
