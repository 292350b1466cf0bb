// Each figure a player sees has one source in the core, and every view that shows it
// reads that source: fans and their segments, reputation and the requirements that
// name it, gear and track qualities with their estimates, the expected streaming
// income, money to the cent, and the names and categories of a purchase.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "base/figures.h"
#include "base/format.h"
#include "base/lang.h"
#include "base/rng.h"
#include "data/player.h"
#include "data/tables.h"
#include "data/user_content.h"
#include "systems/career/dashboard.h"
#include "systems/career/profile_view.h"
#include "systems/career/rivals_view.h"
#include "systems/career/standings.h"
#include "systems/common/finance.h"
#include "systems/economy/finance_view.h"
#include "systems/economy/loan_actions.h"
#include "systems/economy/shop_actions.h"
#include "systems/economy/track_income.h"
#include "systems/game_state.h"
#include "systems/music/studio.h"
#include "systems/music/studio_actions.h"
#include "systems/week/finance_preview.h"
#include "systems/week/week_finance.h"
#include "systems/week/week_summary.h"
#include "test_support.h"

using namespace mv;

namespace {

class FigureSources : public mvtest::CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    load_language("de");
    gs = std::make_unique<GameState>();
    gs->current_week = 30;
    auto human = std::make_unique<Player>("Testa", "#FA4C29", true);
    auto rival = std::make_unique<Player>("Rivo", "#00FFFF", false, std::string("grinder"));
    p = human.get();
    r = rival.get();
    gs->players.push_back(std::move(human));
    gs->players.push_back(std::move(rival));
  }
  std::unique_ptr<GameState> gs;
  Player* p = nullptr;
  Player* r = nullptr;
};

// Fan segments stored once and then left behind by the channels (streaming fans grow
// without touching them) still split the fans the card shows: the profile's segment
// total is the total, for small and for huge careers alike.
TEST_F(FigureSources, ProfileSegmentsSplitTheFansTheCardShows) {
  struct Case {
    int64_t local, streaming;
    double hardcore, regular, casual;
  };
  const Case cases[] = {
      {360, 0, 40, 200, 87},                        // segments at 327 beside 360 fans
      {50'000, 72'150'000, 16'000, 27'000, 6'000},  // the ten-year game: 49K beside 72.2M
      {0, 0, 10, 30, 0},                            // no fans at all
  };
  for (const Case& c : cases) {
    p->fans_local = c.local;
    p->fans_streaming = c.streaming;
    p->set_fans_hardcore(c.hardcore);
    p->set_fans_regular(c.regular);
    p->set_fans_casual(c.casual);
    const ProfileView v = profile_view(*gs, *p);
    int64_t sum = 0;
    for (const FanSegmentRow& s : v.segments) sum += s.count;
    EXPECT_EQ(sum, p->total_fans()) << c.local << "+" << c.streaming;
    EXPECT_EQ(v.segments_total, fmt_fans(p->total_fans())) << c.local << "+" << c.streaming;
    const FanSegments shown = shown_fan_segments(*p);
    EXPECT_EQ(v.segments[0].count, shown.hardcore);
    EXPECT_EQ(v.segments[2].count, shown.casual);
  }
}

// The reputation a page shows and the requirement it is held against use one rule:
// a reputation shown as 10 meets "reputation 10", on every page and in the action.
TEST_F(FigureSources, ReputationShownAndRequiredAgree) {
  struct Case {
    double reputation;
    const char* shown;
    bool meets_ten;
  };
  const Case cases[] = {
      {9.6, "10", true}, {9.5, "10", true}, {10.5, "10", true}, {9.4, "9", false}, {10.0, "10", true}};
  for (const Case& c : cases) {
    p->reputation = c.reputation;
    r->reputation = c.reputation;
    p->stage = 1;
    EXPECT_EQ(fmt_reputation(c.reputation), c.shown) << c.reputation;
    EXPECT_EQ(reputation_reaches(c.reputation, 10), c.meets_ten) << c.reputation;
    // The loan that asks for reputation 10: the page's gate and the action agree with
    // the figure shown.
    for (const LoanOfferView& o : loan_offers(*gs, *p)) {
      if (o.id != "mittel") continue;
      EXPECT_EQ(o.gate_failed, !c.meets_ten) << c.reputation;
    }
    EXPECT_EQ(can_apply_for_loan(*gs, *p, "mittel").ok, c.meets_ten) << c.reputation;
    // The profile, the score page and the rivals page write it alike.
    EXPECT_EQ(profile_view(*gs, *p).lines[1].values[0].second.s, c.shown) << c.reputation;
    for (const ScoreRow& row : score_ranking(*gs)) EXPECT_EQ(row.reputation, c.shown) << c.reputation;
    EXPECT_EQ(rival_cards(*gs, *p, nullptr).at(0).figures.at(2).value, c.shown) << c.reputation;
  }
}

// A rival's money reads the same on the rivals page and the score page, to the cent.
TEST_F(FigureSources, RivalMoneyToTheCentOnEveryPage) {
  r->money = 565.20;
  std::string on_score;
  for (const ScoreRow& row : score_ranking(*gs))
    if (row.player == r) on_score = row.money;
  EXPECT_EQ(rival_cards(*gs, *p, nullptr).at(0).figures.at(3).value, on_score);
  EXPECT_EQ(on_score, fmt_money(565.20));
}

// The shop's status strip names the DJ gear with the quality its row lists; the
// player's own DJ quality (gear and skill blended) stands apart from it.
TEST_F(FigureSources, ShopStatusNamesTheGearsOwnQuality) {
  const auto gear = get_equipment_catalog();
  for (const EquipmentRow& row : gear) {
    if (row.cat != "dj") continue;
    p->dj_equipment = row.id;
    p->skill_djing = 20;
    const ShopStatus s = shop_status(*gs, *p);
    EXPECT_EQ(fmt_percent(s.dj_gear_quality), fmt_percent(row.quality)) << row.id;
    EXPECT_DOUBLE_EQ(s.dj_quality, p->dj_quality()) << row.id;
  }
}

// The studio's estimate is the track's quality by the rule that makes it: after an
// incident, with the decisions taken, a finished track comes out at the estimate; the
// production page's range holds every session from a blank one to a perfect one.
TEST_F(FigureSources, StudioEstimateIsTheResultsRule) {
  p->skill_production = 64;
  p->money = 1000;
  p->week_plan.production = 20;
  struct Case {
    const char* style;
    double running;  // the running quality after the phases and an incident
    int sample, structure, master;
  };
  const Case cases[] = {{"standard", 0.52, 0, 0, 0}, {"commercial", 0.37, 1, 2, 0}, {"underground", 0.0, 2, 1, 1}};
  for (const Case& c : cases) {
    p->rt.prod_style = c.style;
    StudioSetup setup = studio_setup(*gs, *p);
    StudioDecisions d;
    d.sample = c.sample;
    d.structure = c.structure;
    d.master = c.master;
    const double expected = expected_track_quality(*p, setup, c.running, d);
    const double expected_hype = expected_track_hype(*gs, *p, setup, expected, d);
    const QualityRange range = session_quality_range(*gs, *p);
    p->prod_done_week.reset();
    const ProductionOutcome out = finish_production(*gs, *p, setup, c.running, d);
    ASSERT_TRUE(out.track) << c.style;
    EXPECT_NEAR(out.track->quality, expected, 1e-9) << c.style;
    EXPECT_NEAR(out.track->hype, expected_hype, 1e-9) << c.style;
    if (c.sample == 0 && c.structure == 0 && c.master == 0) {
      EXPECT_LE(range.low, out.track->quality + 1e-9) << c.style;
      EXPECT_GE(range.high, out.track->quality - 1e-9) << c.style;
    }
  }
  // At production skill 64 the page's estimate is no "0–1%".
  p->rt.prod_style = "standard";
  EXPECT_GT(session_quality_range(*gs, *p).high, 0.3);
}

// The fallback DAW has one name: the studio says what the shop lists.
TEST_F(FigureSources, FallbackDawHasTheShopsName) {
  p->software = {"pirated_daw"};
  const auto catalog = get_software_catalog();
  const SoftwareRow* row = find_row(catalog, std::string("pirated_daw"));
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(studio_daw(*p).name, loc_name(*row));
}

// The preview expects the streaming the week's step pays on average: over many weeks
// drawn from the same state, the mean income lands at the estimate, not at 50 x quality.
TEST_F(FigureSources, PreviewStreamingIsTheStepsExpectation) {
  const auto released_track = [&] {
    auto track = std::make_unique<Track>("Puls", "Techno", 0.6, p->name, 10);
    track->released = true;
    track->release_week = 10;
    track->hype = 0.3;
    return track;
  };
  p->tracks.push_back(released_track());
  const double expected = expected_track_income(*gs, *p);
  double sum = 0.0;
  constexpr int weeks = 4000;
  for (int i = 0; i < weeks; ++i) sum += released_track()->tick_week(gs->current_week);
  EXPECT_NEAR(sum / weeks, expected, 0.02);
  EXPECT_LT(expected, 50 * 0.6);
  bool listed = false;
  for (const PreviewLine& l : build_finance_preview(*gs, *p).income)
    if (l.description == t("preview_streaming_expected")) {
      listed = true;
      EXPECT_DOUBLE_EQ(l.amount, expected);
    }
  EXPECT_TRUE(listed);
}

// A program bought outright is "Software" in the week's summary, not a subscription.
TEST_F(FigureSources, SoftwarePurchaseIsNoSubscription) {
  log_transaction(*p, -199, TxCategory::Software, "Ableton");
  const std::vector<SummaryMoneyRow> rows = money_rows(p->rt.week_transactions);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].label, t("fincat_software"));
  EXPECT_NE(rows[0].label, t("wsum_costs_sw"));
}

// Money moves in whole cents: the rent of a later year and a loan's instalment are
// cents, so the balance stays the sum of the amounts the summaries list.
TEST_F(FigureSources, MoneyMovesInWholeCents) {
  const double amounts[] = {0.492, 1.005, 1333.3333, -7.0049};
  for (double a : amounts) {
    const double c = whole_cents(a);
    EXPECT_DOUBLE_EQ(c * 100, std::round(c * 100)) << a;
    EXPECT_EQ(fmt_money(c), fmt_money(a)) << a;
  }
  p->monthly_costs = 333.33;
  for (int year = 1; year <= 10; ++year) {
    const double rent = month_rent(*p, year);
    EXPECT_NEAR(rent * 100, std::round(rent * 100), 1e-6) << year;
  }
}

}  // namespace
