// The whole way to a residency through the real week, without a window: a player
// puts a mixtape together, applies to a club on offer and sends the mixtape with
// the application; the weekly step answers with an invitation, the probe set is
// booked and played at the end of the next week, the step judges it, the fee is
// negotiated and the contract signed, and the contract pays in every following week
// until it is ended. Each step checks what the player's records, money, fans and
// reputation show afterwards.
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "base/format.h"
#include "base/lang.h"
#include "base/rng.h"
#include "data/player.h"
#include "systems/career/residency/negotiation.h"
#include "systems/career/residency/residency.h"
#include "systems/career/residency/residency_actions.h"
#include "systems/game_state.h"
#include "systems/gigs/sets.h"
#include "systems/week/turn.h"
#include "systems/week/weekly_step.h"
#include "test_support.h"

namespace {

using mv::LibraryEntry;

constexpr const char* CLUB = "kiezkeller";
constexpr int FIRST_WEEK = 10;
// A draw in which the club says yes: the chance is high, not certain.
constexpr uint64_t ROAD_SEED = 1;

class ResidencyRoadTest : public mvtest::OnePlayerTest {
 protected:
  void SetUp() override {
    OnePlayerTest::SetUp();
    mv::rng().seed(ROAD_SEED);
    gs.phase = "playing";
    gs.current_week = FIRST_WEEK;
    p->reputation = 0;    // a new player: the two starter clubs are on offer
    p->skill_djing = 70;  // but a capable DJ
    p->money = 5000;
    p->current_city = "berlin";
    p->city_rep = mv::CityReputation{};
    p->city_rep->add("berlin", 60);
    // Earlier ordinary gigs at the club count for the chance, not as its probe gig.
    for (int week = 1; week <= 6; ++week) {
      mv::GigHistoryEntry g;
      g.venue_id = CLUB;
      g.venue_name = "Kiezkeller Berlin";
      g.result = "OK";
      g.crowd_score = 0.6;
      g.week = week;
      p->gig_history.push_back(g);
    }
    // Twelve techno records at a steady club tempo, the energy rising through the mix.
    for (int i = 0; i < 12; ++i) {
      LibraryEntry e;
      e.id = "road" + std::to_string(i);
      e.title = "Road Record " + std::to_string(i);
      e.artist = "Road Artist";
      e.style = "Techno";
      e.bpm = 128 + i % 3;
      e.energy = 0.5 + 0.025 * i;
      e.hype = 0.8;
      p->music_library.push_back(e);
    }
  }
  void TearDown() override { mv::set_week_hook_probe({}); }

  const mv::ResidentApplication& application() const {
    const auto& list = p->resident_applications;
    const auto it =
        std::find_if(list.begin(), list.end(), [](const mv::ResidentApplication& a) { return a.club_id == CLUB; });
    EXPECT_NE(it, list.end());
    return *it;
  }
  static bool has_note(const mv::WeekResult& r, const std::string& text) {
    return std::any_of(r.events.begin(), r.events.end(), [&](const auto& e) { return e.text == text; });
  }
  int64_t gig_fans() const { return p->fans_local + p->fans_social + p->fans_festival; }
  // The Resident transactions logged in the week just played.
  double resident_paid_since(size_t from) const {
    double sum = 0;
    const auto& all = p->rt.all_transactions;
    for (size_t i = from; i < all.size(); ++i)
      if (all[i].category == mv::TxCategory::Resident) sum += all[i].amount;
    return sum;
  }
  // One end of week as the turn flow runs it, the gig mini-game played well.
  mv::WeekEnd play_week() {
    return mv::end_week(gs, [](const mv::BookingOffer&) { return 0.25; });
  }
};

TEST_F(ResidencyRoadTest, FromTheMixtapeToAPayingContract) {
  // ---- the mixtape, graded for the club it is meant for
  const std::vector<mv::ResidentClub> offered = mv::get_available_resident_clubs(*p);
  const auto club = std::find_if(offered.begin(), offered.end(), [](const auto& c) { return c.key() == CLUB; });
  ASSERT_NE(club, offered.end());
  EXPECT_EQ(mv::can_apply_for_residency(gs, *p, "berghain").key, "resident_msg_not_offered");

  const int burnout = p->burnout_risk;
  const double money = p->money;
  ASSERT_TRUE(mv::save_mixtape(gs, *p, "Road Tape", p->music_library, CLUB).ok);
  ASSERT_EQ(p->mixtapes.size(), 1u);
  const mv::MixtapeResult graded = mv::calc_mixtape_quality(p->music_library, CLUB);
  EXPECT_EQ(p->mixtapes[0].quality.score, graded.score);
  EXPECT_EQ(p->mixtapes[0].quality.grade, graded.grade);
  EXPECT_EQ(p->burnout_risk, burnout + 2);
  EXPECT_EQ(p->money, money);  // putting a mixtape together costs time, not money

  // ---- the application, then the mixtape sent with it
  ASSERT_TRUE(mv::apply_for_residency(gs, *p, CLUB).ok);
  EXPECT_EQ(application().status, "open");
  EXPECT_EQ(mv::can_apply_for_residency(gs, *p, CLUB).key, "resident_msg_already_applied");
  ASSERT_TRUE(mv::send_mixtape(gs, *p, CLUB, 0).ok);
  ASSERT_EQ(p->resident_applications.size(), 1u);  // the open application is filled, not doubled
  EXPECT_EQ(application().status, "pending");
  EXPECT_EQ(application().week_sent, FIRST_WEEK);
  ASSERT_TRUE(application().response_week);
  const int answer_week = *application().response_week;
  EXPECT_GE(answer_week, FIRST_WEEK + 2);
  EXPECT_LE(answer_week, FIRST_WEEK + 4);
  ASSERT_TRUE(application().mixtape);
  EXPECT_EQ(application().mixtape->name, "Road Tape");
  EXPECT_GE(mv::calc_resident_chance(*p, *club, graded), 60);

  // ---- the club answers in the step of its answer week, not before
  const std::string invited = mv::t("ev_resident_invited", {{"club", "Kiezkeller Berlin"}});
  while (gs.current_week < answer_week) {
    SCOPED_TRACE(gs.current_week);
    const mv::WeekEnd week = play_week();
    EXPECT_EQ(application().status, "pending");
    EXPECT_FALSE(has_note(*week.results.find("ANNA"), invited));
  }
  const mv::WeekEnd answered = play_week();
  ASSERT_EQ(application().status, "probeset") << "the seeded draw invites";
  EXPECT_TRUE(has_note(*answered.results.find("ANNA"), invited));
  EXPECT_EQ(application().invite_week, answer_week);
  EXPECT_EQ(gs.current_week, answer_week + 1);
  // The answer brings a paid probe offer of its own, to take up on the booking page.
  const auto paid = std::find_if(p->booking_offers.begin(), p->booking_offers.end(),
                                 [](const mv::BookingOffer& o) { return o.is_probe_gig; });
  ASSERT_NE(paid, p->booking_offers.end());
  EXPECT_EQ(paid->venue_id, CLUB);
  EXPECT_EQ(paid->fee, 24);  // 60 % of the club's base fee of 40
  EXPECT_FALSE(paid->accepted);

  // ---- the residency page books the probe set for the next week
  ASSERT_TRUE(mv::book_probe_set(gs, *p, CLUB).ok);
  EXPECT_EQ(application().status, "invited");
  EXPECT_EQ(application().invite_week, answer_week + 1);
  const auto probe = std::find_if(p->booking_offers.begin(), p->booking_offers.end(),
                                  [](const mv::BookingOffer& o) { return o.is_probeset; });
  ASSERT_NE(probe, p->booking_offers.end());
  const int probe_week = probe->week;
  EXPECT_EQ(probe_week, answer_week + 2);
  EXPECT_TRUE(probe->accepted);
  EXPECT_FALSE(probe->needs_travel);
  // The player prepares the probe gig's set from the mixtape's records.
  mv::save_set_for_booking(*p, mv::booking_key(*probe), p->mixtapes[0].tracklist);

  // A week passes before the probe gig is due.
  const mv::WeekEnd waiting = play_week();
  EXPECT_TRUE(waiting.gigs.played.empty());
  EXPECT_EQ(application().status, "invited");
  ASSERT_EQ(gs.current_week, probe_week);

  // ---- the probe gig is played at the end of its week and judged by the same step
  const double money_before_gig = p->money;
  const int64_t fans_before_gig = gig_fans();
  double money_after_gig = 0, reputation_before_judging = 0, reputation_after_judging = 0;
  int64_t fans_after_gig = 0;
  mv::set_week_hook_probe([&](const char* hook, mv::Player& who) {
    if (&who != p) return;
    const std::string name = hook;
    if (name == "remember_week_start_stage") {  // the gigs are played, the step begins
      money_after_gig = who.money;
      fans_after_gig = gig_fans();
    }
    if (name == "probe_gigs") reputation_before_judging = who.reputation;
    if (name == "skill_effects") reputation_after_judging = who.reputation;
  });
  const mv::WeekEnd probed = play_week();
  mv::set_week_hook_probe({});
  ASSERT_EQ(probed.gigs.played.size(), 1u);
  const mv::GigResult& gig = probed.gigs.played[0];
  EXPECT_EQ(gig.venue_id, CLUB);
  EXPECT_EQ(gig.fee, 0);  // a probe set is played for nothing
  EXPECT_EQ(money_after_gig, money_before_gig);
  EXPECT_GT(gig.fans_gain, 0);
  EXPECT_EQ(fans_after_gig - fans_before_gig, gig.fans_gain);
  ASSERT_FALSE(p->gig_history.empty());
  EXPECT_EQ(p->gig_history.back().venue_id, CLUB);
  EXPECT_EQ(p->gig_history.back().week, probe_week);

  const mv::WeekResult* judged = probed.results.find("ANNA");
  ASSERT_NE(judged, nullptr);
  ASSERT_EQ(application().status, "negotiating") << gig.result << " " << gig.crowd_score;
  EXPECT_TRUE(has_note(*judged, mv::t("ev_resident_probegig_pass", {{"club", "Kiezkeller Berlin"}})));
  EXPECT_EQ(application().probe_result, gig.result);
  EXPECT_DOUBLE_EQ(reputation_after_judging, std::min(100.0, reputation_before_judging + 1));
  ASSERT_TRUE(judged->resident_success);

  // ---- the negotiation dialog bargains over the fee and signs
  const mv::NegotiationTerms terms = mv::negotiation_terms((*judged->resident_success)["club_data"]);
  EXPECT_EQ(terms.club_id, CLUB);
  EXPECT_EQ(terms.base_fee, 40);
  EXPECT_EQ(terms.max_fee, 100);
  mv::Negotiation talk(terms);
  ASSERT_TRUE(talk.use_argument(mv::Argument::GigHistory));
  const mv::Negotiation::Answer deal = talk.counter(talk.offer() + 5);
  ASSERT_EQ(deal.kind, mv::CounterAnswer::Agreed);
  const double reputation_before_signing = p->reputation;
  ASSERT_TRUE(mv::conclude_residency(gs, *p, terms.club_id, deal.amount).ok);
  EXPECT_EQ(application().status, "accepted");
  EXPECT_DOUBLE_EQ(p->reputation, std::min(100.0, reputation_before_signing + 2));
  ASSERT_EQ(p->resident_contracts.size(), 1u);
  const mv::ResidentContract contract = p->resident_contracts[0];
  EXPECT_EQ(contract.club_id, CLUB);
  EXPECT_DOUBLE_EQ(contract.fee, deal.amount);
  EXPECT_EQ(contract.since_week, probe_week + 1);
  // The club is taken: no second application while the contract runs.
  EXPECT_FALSE(mv::can_apply_for_residency(gs, *p, CLUB).ok);

  // ---- every following week the residency is played and pays its fee
  for (int week = 0; week < 2; ++week) {
    SCOPED_TRACE(week);
    const size_t logged = p->rt.all_transactions.size();
    const double earned = p->total_earned;
    const mv::WeekEnd paid_week = play_week();
    const mv::WeekResult& r = *paid_week.results.find("ANNA");
    EXPECT_DOUBLE_EQ(r.finance.resident_income, contract.fee);
    EXPECT_DOUBLE_EQ(resident_paid_since(logged), contract.fee);
    EXPECT_GE(p->total_earned - earned, contract.fee);
    ASSERT_FALSE(p->finance_history.empty());
    EXPECT_DOUBLE_EQ(p->finance_history.back().resident, contract.fee);
    EXPECT_TRUE(has_note(
        r, mv::t("ev_resident_fee", {{"club", "Kiezkeller Berlin"}, {"amount", mv::fmt_money(contract.fee)}})));
  }

  // ---- ended on the residency page, it pays no more
  ASSERT_TRUE(mv::quit_residency(gs, *p, CLUB).ok);
  const size_t logged = p->rt.all_transactions.size();
  const mv::WeekEnd after = play_week();
  EXPECT_DOUBLE_EQ(after.results.find("ANNA")->finance.resident_income, 0);
  EXPECT_DOUBLE_EQ(resident_paid_since(logged), 0);
}

}  // namespace
