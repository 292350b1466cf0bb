// Own events without a window: break-even, the night itself (attendance, trouble,
// money, fans, reputation), booking and cancelling from the events page, the
// weekly step carrying events out, and the week-plan templates feeding the network.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <string>
#include <vector>

#include "base/format.h"
#include "base/lang.h"
#include "base/rng.h"
#include "base/text.h"
#include "data/player.h"
#include "systems/career/network.h"
#include "systems/common/finance.h"
#include "systems/game_state.h"
#include "systems/gigs/own_event_actions.h"
#include "systems/gigs/own_event_mechanics.h"
#include "systems/gigs/own_events.h"
#include "systems/week/plan_actions.h"
#include "systems/week/week_plan.h"
#include "systems/week/week_summary.h"
#include "systems/week/weekly_step.h"
#include "test_support.h"

namespace {

using mv::PlannedEvent;

// Each test gets its own game state and adds its player itself. Most tests set fields on the
// player or the event directly, so that one rule at a time decides the outcome.
class OwnEventsTest : public mvtest::CoreTest {
 protected:
  mv::GameState gs;

  // The reference points at an object owned by gs.players. It survives growth of the vector,
  // because the vector holds pointers, but not gs.players.clear(), so loops that clear must call
  // this again.
  mv::Player& add_player() {
    gs.players.push_back(std::make_unique<mv::Player>("ANNA", "#FA4C29", true));
    gs.phase = "playing";
    return *gs.players.back();
  }
  // The lookup result is dereferenced without a check, so the name must be one the support table
  // holds.
  static std::optional<mv::SupportAct> act(const std::string& name) { return *mv::find_support_act(name); }
};

TEST_F(OwnEventsTest, BreakEvenFollowsCostsAndTicketPrice) {
  mv::Player& p = add_player();
  struct Case {
    const char* format;
    const char* support;  // "" for none
    double ticket;        // 0: the format's
    int64_t break_even;
  };
  // Break-even is the total cost divided by the ticket price with the fraction dropped: 800 / 7 is
  // 114.3 and gives 114, 35000 / 60 is 583.3 and gives 583.
  const std::vector<Case> cases = {
      {"house_party", "", 0, 10},              // 100 / 10
      {"house_party", "LOCAL OPENER", 0, 20},  // 200 / 10
      {"open_air", "SCENE DJ", 0, 216},        // 5400 / 25, cut down
      {"club_night", "", 7, 114},              // 800 / 7
      {"festival", "NATIONAL ACT", 0, 583},    // 35000 / 60
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.format) + " " + c.support);
    std::optional<mv::SupportAct> support;
    if (*c.support) support = act(c.support);
    const PlannedEvent e = mv::make_planned_event(c.format, p, 10, support, std::string("House"), c.ticket);
    EXPECT_EQ(e.break_even_attendance(), c.break_even);
  }
  PlannedEvent free_entry = mv::make_planned_event("rave", p, 10, std::nullopt, std::string("House"));
  // Set after building, because passing 0 to make_planned_event asks for the format's price.
  // Without a ticket price there is nothing to divide by, and the capacity is the answer.
  free_entry.ticket_price = 0;
  EXPECT_EQ(free_entry.break_even_attendance(), 400);  // the capacity
}

TEST_F(OwnEventsTest, ANegativeTicketPriceIsFreeEntryNotTheFormatsPrice) {
  mv::Player& p = add_player();
  PlannedEvent e = mv::make_planned_event("rave", p, 10, std::nullopt, std::string("House"), -5);
  // A negative price is held at 0 and is not mistaken for the 0 argument that means the format's
  // own price.
  EXPECT_DOUBLE_EQ(e.ticket_price, 0);
  EXPECT_EQ(e.break_even_attendance(), 400);  // the capacity
  // Saved and read back, it is the same event.
  EXPECT_DOUBLE_EQ(mv::Json(e).get<PlannedEvent>().ticket_price, 0);
  // Played, the tickets bring nothing and take nothing.
  p.money = 1000;
  const auto out = mv::simulate_event(e, p, gs);
  ASSERT_TRUE(out);
  // The money stays at 1000 although the profit is -500: the profit counts the venue, but playing
  // the night does not charge it again, since booking has already paid.
  EXPECT_DOUBLE_EQ(p.money, 1000);
  EXPECT_DOUBLE_EQ(out->profit, -500);
}

TEST_F(OwnEventsTest, ANewEventTakesItsFormatAndComesTwoWeeksLater) {
  mv::Player& p = add_player();
  const PlannedEvent e = mv::make_planned_event("open_air", p, 30, act("SCENE DJ"), std::string("Acid"), 0);
  EXPECT_EQ(e.name, "OPEN AIR FESTIVAL");
  EXPECT_EQ(e.player_name, "ANNA");
  // Planned in week 30, played in week 32: the week passed in is the week of planning, not that of
  // the event.
  EXPECT_EQ(e.week_planned, 32);
  EXPECT_EQ(e.capacity, 1500);
  EXPECT_DOUBLE_EQ(e.venue_cost, 5000);
  EXPECT_DOUBLE_EQ(e.ticket_price, 25);
  EXPECT_DOUBLE_EQ(e.support_cost, 400);
  EXPECT_EQ(e.support_draw, 200);
  // The venue's 5000 and the support act's 400; the same sum is what booking charges.
  EXPECT_DOUBLE_EQ(e.total_cost(), 5400);
  EXPECT_EQ(e.genre, "Acid");
  EXPECT_EQ(e.status, "planned");
  // A format the table does not know plays as a house party under its own id.
  const PlannedEvent odd = mv::make_planned_event("boat_party", p, 30);
  EXPECT_EQ(odd.format_id, "boat_party");
  EXPECT_EQ(odd.name, "HOUSE PARTY");
  EXPECT_EQ(odd.capacity, 30);
  // No genre was passed, so one is filled in rather than left empty.
  EXPECT_FALSE(odd.genre.empty());
}

TEST_F(OwnEventsTest, AttendanceIsHeldBetweenTenAndTheCapacityAndTroubleTakesSeventyPercent) {
  struct Case {
    const char* what;
    int64_t capacity;
    int64_t draw;
    double risk;
    double reputation;
    int64_t attendance;
    const char* result;  // "" when not fixed by the case
  };
  // The floor of ten and the cap at the capacity come first, then trouble leaves 30 percent. So
  // 400 become 120, and the ten guests of an unknown player become 3, below the floor.
  const std::vector<Case> cases = {
      {"a big support act is capped at the capacity", 1500, 3000, 0.0, 50, 1500, ""},
      {"a troubled night of 400 counts 120", 400, 400, 1.0, 50, 120, "PROBLEM"},
      {"nobody knows the player: 10 come", 200, 0, 0.0, 0, 10, ""},
      {"and after trouble 3 stay", 200, 0, 1.0, 0, 3, "PROBLEM"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The cases are chosen so that the limits decide the attendance. Several seeds show that the
    // random draws do not move it.
    for (uint64_t seed : {1u, 2u, 3u}) {
      mv::rng().seed(seed);
      // Starts from a fresh player, so that money and fans begin at known values and nothing
      // carries over from the seed before.
      gs.players.clear();
      mv::Player& p = add_player();
      p.fans_local = 0;
      p.reputation = c.reputation;
      p.money = 0;
      PlannedEvent e = mv::make_planned_event("club_night", p, 1, std::nullopt, std::string("House"));
      // Capacity, draw and risk are overwritten after building; venue cost 800 and ticket price 15
      // stay those of the club night, and the sums below rest on them.
      e.capacity = c.capacity;
      e.support_draw = c.draw;
      e.risk = c.risk;
      const auto out = mv::simulate_event(e, p, gs);
      ASSERT_TRUE(out);
      EXPECT_EQ(out->attendance, c.attendance);
      // Only the troubled cases fix the result. Without trouble it is left open here.
      if (*c.result) {
        EXPECT_EQ(out->result, c.result);
      }
      // Tickets are paid in; the costs were paid at booking.
      EXPECT_DOUBLE_EQ(p.money, static_cast<double>(c.attendance) * 15);
      // A troubled night with 120 guests takes 1800 and ends at +1000; with 3 guests it takes 45
      // and ends at -755.
      EXPECT_DOUBLE_EQ(out->profit, static_cast<double>(c.attendance) * 15 - 800);
      EXPECT_DOUBLE_EQ(e.profit, out->profit);
      EXPECT_EQ(e.status, "played");
      EXPECT_EQ(e.result, out->result);
      // The gain is split evenly between local and social fans. Comparing the totals works because
      // both start at 0 for a new player.
      EXPECT_EQ(p.fans_local, out->fan_gain / 2);
      EXPECT_EQ(p.fans_social, out->fan_gain / 2);
    }
  }
}

TEST_F(OwnEventsTest, ProfitMovesReputationAndEarnings) {
  mv::rng().seed(5);
  mv::Player& p = add_player();
  p.reputation = 50;
  // A large following, so that the guests do not depend on a lucky draw.
  p.fans_local = 100000;
  PlannedEvent win = mv::make_planned_event("house_party", p, 1, std::nullopt, std::string("House"));
  win.risk = 0;
  win.ticket_price = 20;  // at least 10 come: 200 beats the 100 of the venue
  const auto good = mv::simulate_event(win, p, gs);
  ASSERT_TRUE(good);
  ASSERT_GT(good->profit, 0);
  EXPECT_GT(p.reputation, 50);
  // A profitable night adds something to the reputation, but at most 3 points.
  EXPECT_LE(p.reputation, 53);
  // Earnings grow by the profit after costs and not by the ticket income. The player is new, so
  // the total equals this one profit.
  EXPECT_DOUBLE_EQ(p.total_earned, good->profit);

  // Close enough to 0 that the loss of 2 points would go below it: 1 - 2 is held at 0.
  p.reputation = 1;
  PlannedEvent loss = mv::make_planned_event("festival", p, 1, std::nullopt, std::string("House"));
  // Risk 1 makes trouble certain, which cuts the guests and with them the income against the
  // festival's high costs.
  loss.risk = 1;
  const double earned = p.total_earned;
  const auto bad = mv::simulate_event(loss, p, gs);
  ASSERT_TRUE(bad);
  EXPECT_LT(bad->profit, 0);
  EXPECT_DOUBLE_EQ(p.reputation, 0);  // -2, not below 0
  // A loss is not taken off the earnings, which add up gains alone.
  EXPECT_DOUBLE_EQ(p.total_earned, earned);
}

TEST_F(OwnEventsTest, OnlyAPlannedEventIsPlayed) {
  mv::Player& p = add_player();
  PlannedEvent e = mv::make_planned_event("house_party", p, 1, std::nullopt, std::string("House"));
  ASSERT_TRUE(mv::execute_event(e, p, gs));
  // Snapshots after the first run. The status is now "played", so the second call must return
  // false and leave money, fans and profit as they are.
  const double money = p.money;
  const int64_t fans = p.total_fans();
  const double profit = e.profit;
  EXPECT_FALSE(mv::execute_event(e, p, gs));
  EXPECT_DOUBLE_EQ(p.money, money);
  EXPECT_EQ(p.total_fans(), fans);
  EXPECT_DOUBLE_EQ(e.profit, profit);
  // The status is the gate: a cancelled event is refused just as a played one is.
  e.status = "cancelled";
  EXPECT_FALSE(mv::execute_event(e, p, gs));
}

TEST_F(OwnEventsTest, ResultTextsSayWhatBecameOfTheEvent) {
  // A default event counts as planned, so its text names the week and no money yet.
  PlannedEvent e;
  e.name = "WAREHOUSE RAVE";
  e.week_planned = 12;
  EXPECT_EQ(mv::event_result_text(e), "WAREHOUSE RAVE: " + mv::t("plan_planned_events") + " (W12)");
  e.status = "played";
  // The ticket sum is worked out backwards from profit plus costs: 1250.4 + 500 is 1750.4, shown
  // in whole euros as 1.750,00€.
  e.venue_cost = 500;
  e.result = "GREAT";
  e.profit = 1250.4;
  EXPECT_EQ(mv::event_result_text(e),
            "WAREHOUSE RAVE: " + mv::t("event_result_great") + " — Tickets +1.750,00€, nach Kosten +1.250,00€");
  e.result = "PROBLEM";
  // A loss can still have sold tickets: -320 + 500 is 180.
  e.profit = -320.0;
  EXPECT_EQ(mv::event_result_text(e),
            "WAREHOUSE RAVE: " + mv::t("event_result_problem") + " — Tickets +180,00€, nach Kosten −320,00€");
  // A result code without a text of its own is shown as it stands, and a missing result as a
  // question mark, so an unusual save still gives a readable line.
  e.result = "ODD";
  EXPECT_EQ(mv::event_result_text(e), "WAREHOUSE RAVE: ODD — Tickets +180,00€, nach Kosten −320,00€");
  e.result.reset();
  EXPECT_EQ(mv::event_result_text(e), "WAREHOUSE RAVE: ? — Tickets +180,00€, nach Kosten −320,00€");
  // A cancelled event drops the money part, even though a profit is still stored in it.
  e.status = "cancelled";
  EXPECT_EQ(mv::event_result_text(e), "WAREHOUSE RAVE: " + mv::t("event_result_cancelled"));
}

// An event read with every number at the reader's bounds, played by a player as
// famous as a file can make one: the night's profit stays a sum of euros a whole
// number can hold, and the result line shows exactly that sum.
TEST_F(OwnEventsTest, AnEventAtTheReadersBoundsKeepsAWholeProfit) {
  mv::Player& p = add_player();
  p.reputation = 100;
  p.fans_local = INT64_MAX / 8;
  mv::Json j = mv::make_planned_event("festival", p, 1);
  // The values go in through JSON because the bounds are applied on reading. 1e300 is far beyond a
  // 64-bit integer, so capacity and draw must be cut down before they become whole numbers.
  for (const char* key : {"capacity", "venue_cost", "ticket_price", "support_cost", "support_draw"}) j[key] = 1e300;
  // Without trouble the night keeps its full attendance, which makes the capacity the expected
  // number of guests.
  j["risk"] = 0;
  PlannedEvent e = j.get<PlannedEvent>();
  const auto outcome = mv::simulate_event(e, p, gs);
  ASSERT_TRUE(outcome);
  EXPECT_EQ(outcome->attendance, e.capacity);  // a full house
  // Below about 9.007e15 a double holds each whole number exactly, so a profit under 1e15 can be
  // shown without losing euros.
  EXPECT_LT(std::fabs(e.profit), 1e15);
  const std::string text = mv::event_result_text(e);
  // Rounded the way the result line does it, half to even, before formatting. Comparing the end of
  // the line then checks the after-cost sum and not the ticket sum before it.
  const double rounded = mv::round_half_even(e.profit, 0);
  const std::string sum = mv::fmt_money_change(rounded);
  EXPECT_TRUE(mv::ends_with(text, sum)) << text;
}

// ---------------------------------------------------------------- the events page

TEST_F(OwnEventsTest, BookingPaysNowAndPlaysInTwoWeeks) {
  mv::Player& p = add_player();
  gs.current_week = 20;
  struct Refusal {
    const char* format;
    const char* support;
    int stage;
    double money;
    const char* key;
  };
  // Each row breaks one rule and meets the others, so the key shows which check answered. The last
  // is one euro short of 200, the venue's 100 and the opener's 100.
  const std::vector<Refusal> refusals = {
      {"boat_party", "", 4, 99999, "event_format_unknown"},
      {"club_night", "", 0, 99999, "event_stage_too_low"},
      {"house_party", "DJ HELL", 4, 99999, "event_support_unknown"},
      {"house_party", "LOCAL OPENER", 0, 199, "shop_no_money"},
  };
  for (const Refusal& r : refusals) {
    SCOPED_TRACE(r.key);
    p.stage = r.stage;
    p.money = r.money;
    EXPECT_EQ(mv::can_plan_event(gs, p, r.format, r.support).key, r.key);
    // The check and the action must give the same reason, and a refused booking must leave both
    // the money and the list of events untouched.
    const mv::ActionResult res = mv::plan_event(gs, p, r.format, r.support);
    EXPECT_FALSE(res.ok);
    EXPECT_EQ(res.key, r.key);
    EXPECT_DOUBLE_EQ(p.money, r.money);
    EXPECT_TRUE(p.planned_events.empty());
  }
  p.stage = 0;
  // Exactly the price: having just enough is accepted and leaves 0.
  p.money = 200;
  ASSERT_TRUE(mv::can_plan_event(gs, p, "house_party", "LOCAL OPENER").ok);
  const mv::ActionResult booked = mv::plan_event(gs, p, "house_party", "LOCAL OPENER");
  ASSERT_TRUE(booked.ok);
  EXPECT_EQ(booked.key, "event_booked_msg");
  EXPECT_DOUBLE_EQ(p.money, 0);
  ASSERT_EQ(p.planned_events.size(), 1u);
  EXPECT_EQ(p.planned_events[0].week_planned, 22);
  EXPECT_EQ(p.planned_events[0].support_act->name, "LOCAL OPENER");
  // Booking also logs its cost, as a negative amount covering venue and support act together.
  EXPECT_DOUBLE_EQ(p.rt.week_transactions.back().amount, -200);
  // Formats open at a stage.
  EXPECT_EQ(mv::event_formats_open(p).size(), 1u);
  p.stage = 3;
  // The stage decides how many formats are offered: one at stage 0, five at stage 3.
  EXPECT_EQ(mv::event_formats_open(p).size(), 5u);
}

TEST_F(OwnEventsTest, CancellingChargesAtMostTheMoneyHeldAndSaysWhatItCharged) {
  struct Case {
    double money;
    double charged;
  };
  // The charge is the fee held between 0 and the money at hand: 1000 pays 1000 of the 2500, and a
  // debt of -200 pays nothing and stays at -200.
  for (const Case& c : std::vector<Case>{{10000, 2500}, {1000, 1000}, {0, 0}, {-200, 0}}) {
    SCOPED_TRACE(c.money);
    gs.players.clear();
    mv::Player& p = add_player();
    // Put straight into the list instead of booked, so the money is exactly the case's and not
    // reduced by the price.
    p.planned_events = {mv::make_planned_event("open_air", p, 1, act("NATIONAL ACT"), std::string("House"))};
    p.money = c.money;
    // Asked before cancelling, as the page must show the sum beforehand; the action has to charge
    // this same amount.
    const mv::EventCancelCost cost = mv::event_cancel_cost(p.planned_events[0], p);
    EXPECT_DOUBLE_EQ(cost.fee, 2500);  // half the venue, the support act not involved
    EXPECT_DOUBLE_EQ(cost.charged, c.charged);
    ASSERT_TRUE(mv::can_cancel_planned_event(gs, p, 0).ok);
    const mv::ActionResult r = mv::cancel_planned_event(gs, p, 0);
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.key, "event_cancelled_msg");
    EXPECT_EQ(r.tone, mv::Tone::Yellow);  // a notice: nothing was gained
    EXPECT_EQ(r.text(),
              mv::t("event_cancelled_msg", {{"name", "OPEN AIR FESTIVAL"}, {"fee", mv::fmt_money(c.charged)}}));
    EXPECT_DOUBLE_EQ(p.money, c.money - c.charged);
    EXPECT_EQ(p.planned_events[0].status, "cancelled");
  }
}

TEST_F(OwnEventsTest, OnlyAPlannedEventCanBeCancelled) {
  mv::Player& p = add_player();
  p.money = 5000;
  p.planned_events = {mv::make_planned_event("house_party", p, 1, std::nullopt, std::string("House")),
                      mv::make_planned_event("house_party", p, 1, std::nullopt, std::string("House"))};
  p.planned_events[0].status = "played";
  p.planned_events[1].status = "cancelled";
  // The page's check, its action and the cancel_event beneath them each refuse on their own, so a
  // caller that skips the check still cannot charge a fee.
  for (size_t i : {0u, 1u}) {
    EXPECT_EQ(mv::can_cancel_planned_event(gs, p, i).key, "event_not_planned");
    EXPECT_EQ(mv::cancel_planned_event(gs, p, i).key, "event_not_planned");
    EXPECT_FALSE(mv::cancel_event(p.planned_events[i], p));
  }
  EXPECT_EQ(p.planned_events[0].status, "played");
  // A position past the end has its own key, apart from an event that exists but is no longer
  // planned.
  EXPECT_EQ(mv::cancel_planned_event(gs, p, 7).key, "event_not_found");
  EXPECT_DOUBLE_EQ(p.money, 5000);
}

// ---------------------------------------------------------------- the weekly step

TEST_F(OwnEventsTest, TheWeeklyStepPlaysEventsWhoseWeekHasCome) {
  mv::Player& p = add_player();
  gs.current_week = 10;
  p.money = 5000;
  p.reputation = 40;
  ASSERT_TRUE(mv::plan_event(gs, p, "house_party").ok);
  // Both events are planned in week 10 for week 12. The first is then moved back to week 9, so one
  // step has an overdue event and a future one side by side.
  p.planned_events.push_back(mv::make_planned_event("house_party", p, 10, std::nullopt, std::string("House")));
  p.planned_events[0].week_planned = 9;  // overdue: played too
  const mv::WeekResults r = mv::process_week_end(gs);
  const PlannedEvent& due = p.planned_events[0];
  EXPECT_EQ(due.status, "played");
  EXPECT_EQ(p.planned_events[1].status, "planned");
  ASSERT_TRUE(r.find("ANNA"));
  const mv::WeekResult& week = *r.find("ANNA");
  // The week's finance figure holds the profit after costs, while the money rows of the summary
  // show the tickets alone.
  EXPECT_DOUBLE_EQ(week.finance.event_income.value_or(0), due.profit);
  bool noted = false;
  // The note's tone follows the sign of the profit, and breaking even counts as good.
  for (const auto& n : week.events)
    if (n.text == mv::event_result_text(due)) noted = n.type == (due.profit >= 0 ? "good" : "bad");
  EXPECT_TRUE(noted);
}

// A house party of a newcomer, which about covers its venue: the week's money lists the
// tickets as "Own events", and the week's note names the same sum beside the result
// after costs, so the summary never says the night brought nothing while its money row
// says it did.
TEST_F(OwnEventsTest, AWeeksEventNoteNamesTheTicketIncomeItsMoneyRowShows) {
  mv::Player& p = add_player();
  gs.current_week = 10;
  p.money = 5000;
  p.reputation = 0;
  p.fans_local = p.fans_social = 0;
  // Planned in week 8, so it falls due in week 10, the week being closed.
  PlannedEvent e = mv::make_planned_event("house_party", p, 8, std::nullopt, std::string("House"));
  e.risk = 0;  // a few guests at ten euros: about what the 100 € venue cost
  p.planned_events.push_back(e);
  const mv::WeekResults r = mv::process_week_end(gs);
  const PlannedEvent& played = p.planned_events[0];
  ASSERT_EQ(played.status, "played");
  // Starts at 0, so that a missing row fails the check after the loop instead of passing
  // unnoticed.
  double tickets = 0;
  for (const mv::SummaryMoneyRow& row : mv::money_rows(p.rt.last_week_moves))
    if (row.label == mv::t("event_profit_finance")) tickets = row.amount;
  ASSERT_GT(tickets, 0.0);
  EXPECT_DOUBLE_EQ(tickets, mv::event_ticket_income(played));
  const mv::WeekResult& week = *r.find("ANNA");
  // Needed because the loop's checks run only for a matching note; without the flag a week with no
  // note at all would pass.
  bool named = false;
  for (const auto& n : week.events)
    if (mv::starts_with(n.text, "HOUSE PARTY: ")) {
      named = true;
      // The note must format the ticket sum as the money row's amount, and end with the result
      // after costs.
      EXPECT_NE(n.text.find("Tickets " + mv::fmt_money_change(tickets)), std::string::npos) << n.text;
      EXPECT_TRUE(mv::ends_with(n.text, mv::event_profit_text(played))) << n.text;
    }
  EXPECT_TRUE(named);
}

// ---------------------------------------------------------------- plan templates

TEST_F(OwnEventsTest, TemplatesFeedTheirNetworkingHoursIntoTheNetwork) {
  // The second number is the relationship gained in one week under that template, from 5 for the
  // networking week down to 0 for the recovery week.
  const std::vector<std::pair<std::string, int>> cases = {
      {"netzwerk_woche", 5}, {"studio_woche", 1}, {"performance_woche", 2}, {"erholung_woche", 0}};
  for (const auto& [id, gain] : cases) {
    SCOPED_TRACE(id);
    gs.players.clear();
    mv::Player& p = add_player();
    p.network = mv::NetworkSystem{};
    mv::NPC n;
    n.name = "Mia Koch";
    // The one contact is known and starts at relationship 0, so the value after the tick is the
    // gain itself.
    n.unlocked = true;
    p.network->npcs = {n};
    p.reputation = 0;
    ASSERT_TRUE(mv::can_apply_plan_template(gs, p, id).ok);
    ASSERT_TRUE(mv::apply_plan_template(gs, p, id).ok);
    // The templates tested here all fill the same 60 hours and differ in how they spread them.
    EXPECT_EQ(p.week_plan.total(), 60);
    mv::network_tick_week(p, gs);
    EXPECT_EQ(p.network->npcs[0].relationship, gain);
  }
  mv::Player& p = add_player();
  EXPECT_EQ(mv::can_apply_plan_template(gs, p, "party_woche").key, "plan_template_unknown");
  // Burnout locks the plan even for a template that exists, so the key changes from unknown to
  // locked.
  p.is_burned_out = true;
  EXPECT_EQ(mv::can_apply_plan_template(gs, p, "studio_woche").key, "plan_locked");
}

}  // namespace
