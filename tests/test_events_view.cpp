// What the events page shows, without a window: the break-even of a format with and
// without a support act, the formats a stage opens, the booking verdict on venue and
// act together, the weeks of a planned event up to its night, the last three played
// events with their verdicts, whole percentages, and a view that changes nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/format.h"
#include "base/lang.h"
#include "data/own_event_records.h"
#include "data/player.h"
#include "systems/game_state.h"
#include "systems/gigs/events_view.h"
#include "systems/gigs/own_event_actions.h"
#include "systems/gigs/own_events.h"
#include "systems/save/record_fields.h"
#include "systems/week/weekly_step.h"
#include "test_support.h"

namespace {

class EventsViewTest : public mvtest::OnePlayerTest {
 protected:
  void SetUp() override {
    OnePlayerTest::SetUp();
    gs.phase = "playing";
  }
  static const mv::EventFormatCard* card(const std::vector<mv::EventFormatCard>& cards, const std::string& id) {
    for (const mv::EventFormatCard& c : cards)
      if (c.id == id) return &c;
    return nullptr;
  }
  // A played event of the house-party format with that verdict and profit.
  mv::PlannedEvent played(const std::string& name, std::optional<std::string> result, double profit) {
    mv::PlannedEvent e = mv::make_planned_event("house_party", *p, 1, std::nullopt, std::string("House"));
    e.name = name;
    e.status = mv::EVENT_PLAYED;
    e.result = std::move(result);
    e.profit = profit;
    return e;
  }
};

TEST_F(EventsViewTest, BreakEvenAndFullHouseProfitFollowTheSupportAct) {
  struct Case {
    const char* format;
    const char* act;  // "" for none
    int64_t break_even;
    double profit;
  };
  const std::vector<Case> cases = {
      {"rave", "", 41, 400 * 12 - 500},                  // 500 / 12 = 41.67, cut down
      {"rave", "SCENE DJ", 75, 400 * 12 - 900},          // 900 / 12 = 75
      {"house_party", "", 10, 30 * 10 - 100},            // exactly 10
      {"house_party", "NATIONAL ACT", 510, 300 - 5100},  // beyond the capacity, at a loss
      {"festival", "REGIONAL ACT", 520, 8000 * 60 - 31200},
  };
  p->stage = 4;
  p->money = 1e6;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.format) + " + " + c.act);
    const mv::EventFormat* f = mv::find_event_format(c.format);
    ASSERT_NE(f, nullptr);
    const mv::EventBreakEven b = mv::event_break_even(*f, *c.act ? mv::find_support_act(c.act) : nullptr);
    EXPECT_EQ(b.attendance, c.break_even);
    EXPECT_DOUBLE_EQ(b.profit, c.profit);
    // The card says the same figures.
    const std::vector<mv::EventFormatCard> cards = mv::event_format_cards(gs, *p, c.act);
    const auto* shown = card(cards, c.format);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->figures.attendance, c.break_even);
    EXPECT_EQ(shown->break_even,
              mv::t("events_breakeven", {{"be", mv::fmt_count(c.break_even)}, {"profit", mv::fmt_money(c.profit)}}));
  }
}

TEST_F(EventsViewTest, TheStageOpensFormatsInTableOrder) {
  struct Case {
    int stage;
    std::vector<std::string> ids;
  };
  const std::vector<Case> cases = {
      {0, {"house_party"}},
      {1, {"house_party", "club_night", "rave"}},
      {3, {"house_party", "club_night", "rave", "open_air", "festival"}},
  };
  for (const Case& c : cases) {
    p->stage = c.stage;
    std::vector<std::string> ids;
    for (const mv::EventFormatCard& f : mv::events_view(gs, *p).formats) ids.push_back(f.id);
    EXPECT_EQ(ids, c.ids) << "stage " << c.stage;
  }
}

TEST_F(EventsViewTest, TheBookingVerdictWeighsVenueAndActTogether) {
  p->stage = 1;
  p->money = 600;  // covers the rave's venue (500), not with the scene DJ (400) on top
  const std::vector<mv::EventFormatCard> alone = mv::event_format_cards(gs, *p, "");
  const std::vector<mv::EventFormatCard> with_dj = mv::event_format_cards(gs, *p, "SCENE DJ");
  EXPECT_TRUE(card(alone, "rave")->can_book.ok);
  const mv::ActionResult with_act = card(with_dj, "rave")->can_book;
  EXPECT_FALSE(with_act.ok);
  EXPECT_EQ(with_act.key, "shop_no_money");
  // The verdict is the action's own: booking with the act is refused and changes nothing.
  EXPECT_EQ(mv::plan_event(gs, *p, "rave", "SCENE DJ").key, "shop_no_money");
  EXPECT_DOUBLE_EQ(p->money, 600);
  EXPECT_TRUE(p->planned_events.empty());
}

TEST_F(EventsViewTest, RiskIsShownAsTheNearestWholePercent) {
  // 0.35 and 0.15 lie just below their values in binary, so a cut would say 34 and 14.
  p->stage = 3;
  const auto cards = mv::event_format_cards(gs, *p, "");
  for (const auto& [id, risk] : std::vector<std::pair<std::string, std::string>>{
           {"house_party", "5%"}, {"club_night", "15%"}, {"rave", "35%"}, {"open_air", "20%"}, {"festival", "25%"}}) {
    const mv::EventFormat* f = mv::find_event_format(id);
    EXPECT_EQ(card(cards, id)->cost_info, mv::t("events_cost_info", {{"cost", mv::fmt_money(f->cost)},
                                                                     {"ticket", mv::fmt_money(f->ticket)},
                                                                     {"capacity", mv::fmt_count(f->capacity)},
                                                                     {"risk", risk}}))
        << id;
  }
}

TEST_F(EventsViewTest, APlannedEventCountsDownToItsNightAndThenIsPlayed) {
  p->stage = 1;
  p->money = 5000;
  p->reputation = 40;
  gs.current_week = 10;
  ASSERT_TRUE(mv::plan_event(gs, *p, "rave", "SCENE DJ").ok);
  struct Case {
    int week;
    int left;
    const char* line;
  };
  for (const Case& c : std::vector<Case>{{10, 2, "Woche 12 · noch 2 Wochen · Break-even: 75 Besucher"},
                                         {11, 1, "Woche 12 · noch 1 Woche · Break-even: 75 Besucher"},
                                         {12, 0, "Woche 12 · noch 0 Wochen · Break-even: 75 Besucher"},
                                         {14, 0, "Woche 12 · noch 0 Wochen · Break-even: 75 Besucher"}}) {
    gs.current_week = c.week;
    const mv::EventsView v = mv::events_view(gs, *p);
    ASSERT_EQ(v.planned.size(), 1u) << c.week;
    EXPECT_EQ(v.planned[0].week, 12);
    EXPECT_EQ(v.planned[0].weeks_left, c.left) << c.week;
    EXPECT_EQ(v.planned[0].break_even, 75);
    EXPECT_EQ(v.planned[0].line, c.line);
    EXPECT_TRUE(v.planned[0].can_cancel.ok);
  }
  gs.current_week = 12;
  mv::process_week_end(gs);  // the night of week 12; week 13 begins
  EXPECT_EQ(gs.current_week, 13);
  const mv::EventsView after = mv::events_view(gs, *p);
  EXPECT_TRUE(after.planned.empty());
  ASSERT_EQ(after.played.size(), 1u);
  EXPECT_EQ(after.played[0].name, "WAREHOUSE RAVE");
}

TEST_F(EventsViewTest, TheLastThreePlayedShowLastFirstWithTheirVerdicts) {
  p->planned_events = {played("A", "GREAT", 10), played("B", "OK", 1), played("C", "WEAK", -20)};
  p->planned_events.push_back(mv::make_planned_event("house_party", *p, 1, std::nullopt, std::string("House")));
  p->planned_events.back().status = mv::EVENT_CANCELLED;  // neither planned nor played
  p->planned_events.push_back(played("D", "PROBLEM", 0));
  p->planned_events.push_back(played("E", "SOLD_OUT", 0.4));
  p->planned_events.push_back(played("F", std::nullopt, 99.5));
  p->planned_events.push_back(mv::make_planned_event("house_party", *p, 1, std::nullopt, std::string("House")));

  const mv::EventsView v = mv::events_view(gs, *p);
  ASSERT_EQ(v.played.size(), 3u);
  struct Row {
    const char* name;
    std::string result;
    mv::Tone tone;
  };
  const std::vector<Row> rows = {
      {"F", "?", mv::Tone::Green},                          // no verdict saved
      {"E", "SOLD_OUT", mv::Tone::Green},                   // an unknown verdict as it stands; 0.40 is a profit
      {"D", mv::t("event_result_problem"), mv::Tone::Red},  // nothing earned is no success
  };
  for (size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(v.played[i].name, rows[i].name);
    EXPECT_EQ(v.played[i].result, rows[i].result) << rows[i].name;
    EXPECT_EQ(v.played[i].tone, rows[i].tone) << rows[i].name;
  }
  EXPECT_EQ(v.played[0].profit, mv::fmt_money_change(100));  // whole euros, a half to the even one
  EXPECT_EQ(v.played[2].profit, "+" + mv::fmt_money(0));
  ASSERT_EQ(v.planned.size(), 1u);
  EXPECT_EQ(v.planned[0].index, p->planned_events.size() - 1);
  EXPECT_FALSE(mv::planned_event_card(gs, *p, 3));  // cancelled
  EXPECT_FALSE(mv::planned_event_card(gs, *p, 99));
}

TEST_F(EventsViewTest, SupportChoicesStartWithNoneAndNameCostAndDraw) {
  const mv::EventsView v = mv::events_view(gs, *p);
  ASSERT_EQ(v.support.size(), mv::SUPPORT_ACTS().size() + 1);
  EXPECT_EQ(v.support[0].name, "");
  EXPECT_EQ(v.support[0].label, mv::t("event_no_support"));
  EXPECT_EQ(v.support[2].name, "SCENE DJ");
  EXPECT_EQ(v.support[2].label,
            mv::t("event_support_option", {{"name", "SCENE DJ"}, {"cost", mv::fmt_money(400)}, {"draw", "200"}}));
}

TEST_F(EventsViewTest, TheViewChangesNothingAndNamesTheFeeActuallyTaken) {
  p->stage = 2;
  p->money = 1000;
  gs.current_week = 5;
  p->planned_events = {mv::make_planned_event("open_air", *p, 5, std::nullopt, std::string("House"))};
  p->planned_events.push_back(played("A", "GREAT", 10));
  const mv::Json before = mv::save_detail::player_to_save(gs, *p);
  const mv::EventsView v = mv::events_view(gs, *p, "NATIONAL ACT");
  EXPECT_EQ(mv::save_detail::player_to_save(gs, *p), before);
  ASSERT_EQ(v.planned.size(), 1u);
  EXPECT_DOUBLE_EQ(v.planned[0].penalty, 1000);  // half the venue would be 2500
  p->money = -300;
  EXPECT_DOUBLE_EQ(mv::events_view(gs, *p).planned[0].penalty, 0);
}

}  // namespace
