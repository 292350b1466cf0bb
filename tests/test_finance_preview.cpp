// The end-of-week preview: which lines it gathers and sums, and that building
// it changes nothing of the game.
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "base/rng.h"
#include "base/text.h"
#include "data/player.h"
#include "systems/career/label/label_actions.h"
#include "systems/common/finance.h"
#include "systems/common/week_context.h"
#include "systems/economy/loan_actions.h"
#include "systems/economy/loans.h"
#include "systems/game_state.h"
#include "systems/gigs/bookings.h"
#include "systems/save/save_files.h"
#include "systems/week/balance.h"
#include "systems/week/finance_preview.h"
#include "systems/week/week_finance.h"
#include "systems/world/travel.h"
#include "test_support.h"

namespace {

// Each test sets up the one player's week, calls preview() and checks the lines and sums it
// returns. The player starts from 1000 euros, so an expected balance can be read off directly:
// loans of 145 must leave 855.
class FinancePreviewTest : public mvtest::OnePlayerTest {
 protected:
  void SetUp() override {
    OnePlayerTest::SetUp();
    gs.phase = "playing";
    p->money = 1000.0;
  }

  // Rebuilds the preview from gs and p on each call, so a test has to finish its setup first and
  // ask again after changing anything.
  mv::FinancePreview preview() const { return mv::build_finance_preview(gs, *p); }

  // Gives the first line of that category, or null when there is none. The pointer reaches into
  // the caller's vector, so the FinancePreview it came from must outlive it.
  static const mv::PreviewLine* find(const std::vector<mv::PreviewLine>& lines, mv::TxCategory category) {
    for (const auto& l : lines)
      if (l.category == category) return &l;
    return nullptr;
  }

  static mv::BookingOffer offer(const std::string& id, int week, bool accepted, int64_t fee) {
    mv::BookingOffer o;
    o.id = id;
    o.venue_id = "club_" + id;  // a club the venue table does not know: shown by its name
    o.venue_name = "VENUE " + id;
    o.week = week;
    o.accepted = accepted;
    o.fee = fee;
    return o;
  }

  // Everything a save keeps, the week's money log and the generator's next
  // draw.
  struct Fingerprint {
    // The defaulted == compares all three members, so a change in any one of them makes two
    // fingerprints differ.
    mv::Json doc;
    size_t week_transactions = 0;
    uint64_t next_draw = 0;
    bool operator==(const Fingerprint&) const = default;
  };
  // Takes a snapshot without disturbing what it measures, so that two of them around a call show
  // whether the call left a trace.
  Fingerprint fingerprint() const {
    Fingerprint f;
    f.doc = mv::build_save_document(gs, nullptr, "probe");
    // The time of saving says nothing about the game and could differ between two snapshots, which
    // would make equal states look unequal.
    f.doc.erase("save_date");
    f.doc.erase("timestamp");
    f.week_transactions = p->rt.week_transactions.size();
    // Drawing from the real engine would advance it and change the following snapshot. A copy
    // yields the same next number and leaves the game's sequence where it was.
    std::mt19937_64 copy = mv::rng().engine();
    f.next_draw = copy();
    return f;
  }
};

TEST_F(FinancePreviewTest, BuildingItChangesNothingAndGivesTheSameLinesAgain) {
  // Week 8 is a month end as well, so the subscriptions set up below take part in the preview.
  gs.current_week = 8;
  p->booking_offers = {offer("a", 8, true, 300)};
  p->software.push_back("beatport_str");
  p->distributor = "distrokid";
  p->merch_unlocked = true;
  p->merch_income_weekly = 40;
  auto track = std::make_unique<mv::Track>("HIT", "Techno", 0.8, "ANNA", 1);
  track->released = true;
  p->tracks.push_back(std::move(track));
  p->weeks_played = 7;  // the coming step is the player's eighth
  mv::RemixOffer finished;
  finished.artist = "NOVA";
  finished.track_name = "LIGHT";
  finished.quality = 80;
  finished.week_completed = 6;
  finished.streaming_active = true;
  finished.streaming_pct = 20;
  finished.streams_earned = 1234;
  p->completed_remixes = {finished};
  // The loan and the logged movement fill two more sources the preview reads, so the comparison
  // does not run on an almost empty player.
  ASSERT_TRUE(mv::apply_for_loan(gs, *p, "klein").ok);
  mv::log_transaction(*p, -12.5, mv::TxCategory::Music, "record");

  const Fingerprint before = fingerprint();
  const mv::FinancePreview first = preview();
  const mv::FinancePreview second = preview();
  EXPECT_EQ(fingerprint(), before);
  ASSERT_EQ(first.income.size(), second.income.size());
  ASSERT_EQ(first.costs.size(), second.costs.size());
  EXPECT_DOUBLE_EQ(first.expected_money, second.expected_money);
  const mv::PreviewLine* remix = nullptr;
  // rfind with position 0 looks at the start of the text alone, so this asks whether the
  // description begins with "Remix:".
  for (const auto& l : first.income)
    if (l.description.rfind("Remix:", 0) == 0) remix = &l;
  ASSERT_NE(remix, nullptr);
  // The mean weekly draw at an age of 2 weeks: int(0.8 * 0.95 * 1750) streams
  // at 0.004 euros and a 20 % share.
  EXPECT_DOUBLE_EQ(remix->amount, mv::round_half_even(1330 * 0.004 * 0.2, 2));
}

// An accepted offer counts once its week has come: in week 5 that takes in weeks 5 and 3, and also
// week 0, an offer without a week. Week 6 is too late and the unaccepted one stays out.
TEST_F(FinancePreviewTest, OnlyDueAcceptedOffersAreListedWithTheirOfferFee) {
  gs.current_week = 5;
  p->booking_offers = {offer("due", 5, true, 300), offer("past", 3, true, 120), offer("later", 6, true, 999),
                       offer("open", 5, false, 500), offer("noweek", 0, true, 80)};
  const mv::FinancePreview f = preview();
  std::vector<std::string> gigs;
  for (const auto& l : f.income)
    if (l.category == mv::TxCategory::Gig) gigs.push_back(l.description);
  EXPECT_EQ(gigs, (std::vector<std::string>{"Gig: VENUE due", "Gig: VENUE past", "Gig: VENUE noweek"}));
  // 300 + 120 + 80. The 999 and the 500 of the two offers left out would show here at once.
  EXPECT_DOUBLE_EQ(f.total_income, 500);
}

// Money already moved is shown under booked with its own total, apart from the balance still to
// come.
TEST_F(FinancePreviewTest, LoggedMovementsAreListedButNotCountedTwice) {
  mv::log_transaction(*p, 250, mv::TxCategory::Gig, "gig already logged");
  mv::log_transaction(*p, 0, mv::TxCategory::Music, "nothing");
  mv::log_transaction(*p, -40, mv::TxCategory::Music, "A record with a rather long description that goes on");
  mv::log_transaction(*p, 60, mv::TxCategory::Library, "sold a record");
  p->money = 1000;  // the movements above are already in this

  const mv::FinancePreview f = preview();
  for (const auto& l : f.booked) EXPECT_NE(l.category, mv::TxCategory::Gig) << l.description;
  // Four movements were logged: the gig and the one of zero are dropped, the record bought and the
  // record sold remain in the order they were logged.
  ASSERT_EQ(f.booked.size(), 2u);
  EXPECT_EQ(f.booked[0].description, "A record with a rather long d…");  // a cut name shows it goes on
  EXPECT_EQ(mv::utf8_length(f.booked[0].description), mv::PREVIEW_DESCRIPTION_MAX);
  EXPECT_TRUE(f.booked[0].booked);
  EXPECT_EQ(f.booked[1].category, mv::TxCategory::Library);
  // -40 + 60. The 250 of the gig is not part of it.
  EXPECT_DOUBLE_EQ(f.booked_total, 20);
  EXPECT_TRUE(f.costs.empty());
  EXPECT_DOUBLE_EQ(f.balance, 0);
  // Adding booked_total again would give 1020, although the 1000 already holds it.
  EXPECT_DOUBLE_EQ(f.expected_money, 1000);
}

// Umlauts take two bytes each in UTF-8, so a cut counted in bytes would come too early and could
// split a letter in half.
TEST_F(FinancePreviewTest, DescriptionsAreCutByCharactersNotBytes) {
  mv::log_transaction(*p, -5, mv::TxCategory::Music, "Ärger über Öl und Überstunden, äußerst übel");
  const mv::FinancePreview f = preview();
  ASSERT_EQ(f.booked.size(), 1u);
  EXPECT_EQ(f.booked[0].description, "Ärger über Öl und Überstunden…");  // whole characters, then "…"
}

// Rent and subscriptions fall due in weeks divisible by four. Weeks 52 and 53 lie on either side
// of the year's end: 52 still pays the first year's 500, and 56, the first month end of the second
// year, pays it raised once.
TEST_F(FinancePreviewTest, MonthEndCostsOnlyInEveryFourthWeek) {
  p->software.push_back("beatport_str");
  p->distributor = "distrokid";
  p->monthly_costs = 500;
  struct Case {
    int week;
    bool month_end;
    double rent;
  };
  const Case cases[] = {{3, false, 0},
                        {4, true, 500},
                        {52, true, 500},
                        {53, false, 0},
                        {56, true, 500 * (1 + mv::BALANCE().rent_increase_yearly)}};
  for (const Case& c : cases) {
    gs.current_week = c.week;
    const mv::FinancePreview f = preview();
    const mv::PreviewLine* rent = find(f.costs, mv::TxCategory::Rent);
    EXPECT_EQ(rent != nullptr, c.month_end) << c.week;
    if (rent) {
      EXPECT_DOUBLE_EQ(rent->amount, -c.rent) << c.week;
    }
    int subscriptions = 0;
    for (const auto& l : f.costs)
      if (l.category == mv::TxCategory::Subscription) ++subscriptions;
    // One line for the software and one for the distributor.
    EXPECT_EQ(subscriptions, c.month_end ? 2 : 0) << c.week;
    if (c.month_end) {
      // The distributor's fee closes the list of costs.
      EXPECT_EQ(f.costs.back().description, "SwiftDist Abo") << c.week;
    }
  }
}

// A distributor taken in a month's last week paid that month on subscribing: the
// preview foretells no fee for it, as the month end charges none; one taken earlier is
// foretold and charged alike.
TEST_F(FinancePreviewTest, TheDistributorIsForetoldAsTheMonthEndChargesIt) {
  // Without rent, the month end's charge can be compared with the subscription lines alone.
  p->monthly_costs = 0;
  for (const bool this_week : {true, false}) {
    SCOPED_TRACE(this_week);
    // Both passes share one player, so the log, the distributor and the money are put back;
    // otherwise the first pass's subscribing would reach into the second.
    p->rt.week_transactions.clear();
    p->distributor.reset();
    p->money = 1000;
    gs.current_week = 8;
    if (this_week)
      ASSERT_TRUE(mv::subscribe_distributor(gs, *p, "distrokid").ok);
    else
      p->distributor = "distrokid";
    const mv::FinancePreview f = preview();
    double foretold = 0;
    // Costs carry a negative amount, so the sign is turned to compare them with money paid out.
    for (const auto& l : f.costs)
      if (l.category == mv::TxCategory::Subscription) foretold += -l.amount;
    // Read after subscribing, so the fee paid at that moment stays out of the difference and what
    // remains is the month end's own charge.
    const double before = p->money;
    mv::WeekResult r;
    mv::WeekContext c(gs, *p, r);
    mv::charge_month_end(c);
    EXPECT_NEAR(foretold, this_week ? 0 : 19.99, 1e-9);
    EXPECT_NEAR(before - p->money, foretold, 1e-9);
  }
}

// All loans share one line. The instalment comes from weekly_payment, or from weekly in the older
// record, and never exceeds what is still owed: the third loan asks 50 but has 20 left, so it adds
// 20.
TEST_F(FinancePreviewTest, LoansTakeTheirInstalmentAndOlderRecordsNameItWeekly) {
  // Read as a save would hand them in: the middle one is an older record.
  p->loans = {mv::Json{{"id", "klein"}, {"name", "A"}, {"remaining", 500}, {"weekly_payment", 90}}.get<mv::LoanEntry>(),
              mv::Json{{"id", "mittel"}, {"name", "B"}, {"remaining", 800}, {"weekly", 35}}.get<mv::LoanEntry>(),
              mv::Json{{"id", "label"}, {"name", "C"}, {"remaining", 20}, {"weekly_payment", 50}}.get<mv::LoanEntry>()};
  const mv::FinancePreview f = preview();
  const mv::PreviewLine* loans = find(f.costs, mv::TxCategory::LoanRate);
  ASSERT_NE(loans, nullptr);
  EXPECT_DOUBLE_EQ(loans->amount, -(90 + 35 + 20));
  EXPECT_EQ(loans->description, "Kredit-Raten (3 Kredite)");
  EXPECT_FALSE(loans->booked);
  EXPECT_DOUBLE_EQ(f.expected_money, 1000 - 145);
}

// The home with a rent of 0 gives no line, nor does the journey arriving next week or the one
// already completed.
TEST_F(FinancePreviewTest, SecondHomesAndThisWeeksJourneysAreCosts) {
  gs.current_week = 10;
  p->second_homes = {mv::Json{{"city_id", "hamburg"}, {"weekly_rent", 120}}.get<mv::SecondHome>(),
                     mv::Json{{"city_id", "koeln"}, {"weekly_rent", 0}}.get<mv::SecondHome>()};
  for (const mv::Json& j : {
           mv::Json{{"destination", "london"}, {"arrive_week", 10}, {"total_cost", 175}, {"status", "planned"}},
           mv::Json{{"destination", "paris"}, {"arrive_week", 11}, {"total_cost", 90}, {"status", "planned"}},
           mv::Json{{"destination", "wien"}, {"arrive_week", 9}, {"total_cost", 90}, {"status", "completed"}},
       })
    p->travel_plan.push_back(j.get<mv::TravelPlan>());
  const mv::FinancePreview f = preview();
  std::vector<std::string> costs;
  for (const auto& l : f.costs) costs.push_back(l.description);
  // The journey arriving this week puts the week's stay in London: its hotel is due.
  EXPECT_EQ(costs, (std::vector<std::string>{"Hotel LONDON", "Zweitwohnung HAMBURG", "Reise nach LONDON"}));
  // 295 is the 120 of the second home plus the 175 of the journey; the hotel's price is taken from
  // its own function, so a new price does not break the test.
  EXPECT_DOUBLE_EQ(f.total_costs, mv::hotel_price("london") + 295);
}

TEST_F(FinancePreviewTest, AWeekWithoutIncomeSumsToZero) {
  const mv::FinancePreview f = preview();
  EXPECT_TRUE(f.income.empty());
  EXPECT_DOUBLE_EQ(f.total_income, 0);
  EXPECT_DOUBLE_EQ(f.expected_money, f.money + f.balance);
}

}  // namespace
