// The week plan's rules without a window: the 60-hour cap of a slider move, the
// templates taken whole, the lock of a burned-out player, and the lines the page
// shows for a plan.
#include <string>

#include "base/lang.h"
#include "data/player.h"
#include "systems/game_state.h"
#include "systems/week/plan_actions.h"
#include "systems/week/week_plan.h"
#include "test_support.h"

namespace {

using mv::PlanActivity;

// The player is not in gs.players; the plan functions take the game and the player as separate
// arguments. Each test gets a fresh fixture, but the cases inside one test share p, so a case has
// to set the fields it depends on itself.
class WeekPlanTest : public mvtest::CoreTest {
 protected:
  mv::GameState gs;
  mv::Player p{"ANNA", "#FA4C29"};
  // The arguments fill WeekPlan by position, so their order has to stay that of its members;
  // swapped hours would still compile, since all six are int.
  static mv::WeekPlan plan(int dj, int prod, int net, int social, int biz, int rest) {
    return mv::WeekPlan{dj, prod, net, social, biz, rest};
  }
};

// The hours kept are the smaller of the request and 60 minus the other five, but not below 0. With
// the others at 50, a request for 20 keeps 10. With 30/30/30 stored, Social faces 90 hours
// elsewhere, which would leave -30, so it stays at 0.
TEST_F(WeekPlanTest, ASliderMoveIsCappedAtWhatTheOtherFiveLeaveOf60) {
  struct Case {
    mv::WeekPlan start;
    PlanActivity moved;
    int to;
    int kept;
  };
  const Case cases[] = {
      {plan(10, 10, 10, 10, 10, 0), PlanActivity::Rest, 20, 10},  // others at 50
      {plan(10, 10, 10, 10, 10, 10), PlanActivity::Rest, 5, 5},   // going down is free
      {plan(20, 10, 10, 10, 10, 0), PlanActivity::Rest, 30, 0},   // others at 60
      {plan(0, 0, 0, 0, 0, 0), PlanActivity::Djing, 60, 60},      // the whole week on one
      {plan(0, 0, 0, 0, 0, 0), PlanActivity::Djing, 75, 60},      // beyond the slider
      {plan(30, 30, 30, 0, 0, 0), PlanActivity::Social, 10, 0},   // a stored 90: capped against the others
      {plan(30, 30, 30, 0, 0, 0), PlanActivity::Djing, 25, 0},    // even going down stays within the cap
  };
  for (const Case& c : cases) {
    p.week_plan = c.start;
    const mv::ActionResult r = mv::set_plan_hours(gs, p, c.moved, c.to);
    // A move that is cut down, even to no change at all, still succeeds and reports the plan as
    // changed: the third case keeps rest at 0 and expects both.
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(mv::plan_hours(p.week_plan, c.moved), c.kept) << "to " << c.to;
    EXPECT_TRUE(mv::any(r.changed, mv::Changed::Plan));
  }
}

TEST_F(WeekPlanTest, TemplatesTotal60AndAreTakenWhole) {
  ASSERT_EQ(mv::get_plan_templates().size(), 6u);
  for (const mv::PlanTemplate& tp : mv::get_plan_templates()) {
    EXPECT_EQ(tp.plan.total(), 60) << tp.id;
    // The 120 hours put here would leave no room for anything under the slider's cap, so the
    // equality below holds only if the template replaces all six values at once.
    p.week_plan = plan(60, 60, 0, 0, 0, 0);  // no cap runs when a template is applied
    ASSERT_TRUE(mv::apply_plan_template(gs, p, tp.id).ok);
    EXPECT_EQ(p.week_plan, tp.plan) << tp.id;
  }
  // This template's 40 rest hours count as a vacation even at risk 80. An unknown id is refused
  // with its own key and leaves the plan as it was, which the last check reads from the same 40.
  ASSERT_TRUE(mv::apply_plan_template(gs, p, "erholung_woche").ok);
  EXPECT_EQ(p.week_plan.rest, 40);
  EXPECT_EQ(mv::plan_totals(p.week_plan, 80).burnout_line.key, "plan_vacation_active");
  EXPECT_EQ(mv::apply_plan_template(gs, p, "party_woche").key, "plan_template_unknown");
  EXPECT_EQ(p.week_plan.rest, 40);
}

TEST_F(WeekPlanTest, ABurnedOutPlayerCannotChangeThePlan) {
  struct Case {
    bool flag;
    int risk;
    bool locked;
  };
  // Either the flag or a risk of 100 is enough to lock the plan; 99 without the flag still leaves
  // it open.
  for (const Case& c : {Case{true, 0, true}, Case{false, 100, true}, Case{false, 99, false}}) {
    p.is_burned_out = c.flag;
    p.burnout_risk = c.risk;
    // Reset for each case, because the locked cases compare against the default after both actions
    // were tried, to show that a refusal writes nothing.
    p.week_plan = mv::DEFAULT_WEEK_PLAN();
    EXPECT_EQ(mv::plan_locked(p), c.locked);
    EXPECT_EQ(mv::can_set_plan_hours(gs, p).key, c.locked ? "plan_locked" : "");
    EXPECT_EQ(mv::can_apply_plan_template(gs, p, "studio_woche").key, c.locked ? "plan_locked" : "");
    EXPECT_EQ(mv::set_plan_hours(gs, p, PlanActivity::Rest, 1).ok, !c.locked);
    EXPECT_EQ(mv::apply_plan_template(gs, p, "studio_woche").ok, !c.locked);
    if (c.locked) {
      EXPECT_EQ(p.week_plan, mv::DEFAULT_WEEK_PLAN());
    }
  }
}

TEST_F(WeekPlanTest, TheTotalLineByHoursPlanned) {
  struct Case {
    mv::WeekPlan plan;
    std::string key, text;
    mv::Tone tone;
  };
  // The totals are 8, 45, 60 and 90. Below 60 the line carries a language key, from 60 on a
  // ready-made text, and the other one of the two stays empty.
  const Case cases[] = {
      {plan(2, 2, 2, 2, 0, 0), "plan_empty_warn", "", mv::Tone::Yellow},
      {plan(10, 10, 10, 5, 5, 5), "plan_unassigned", "", mv::Tone::Yellow},
      {plan(10, 10, 10, 10, 10, 10), "", "60H / 60H", mv::Tone::Green},
      {plan(30, 30, 30, 0, 0, 0), "", "90H / 60H", mv::Tone::Red},
  };
  for (const Case& c : cases) {
    const mv::PlanLine l = mv::plan_totals(c.plan, 0).total_line;
    EXPECT_EQ(l.key, c.key) << c.plan.total();
    EXPECT_EQ(l.text, c.text);
    EXPECT_EQ(l.tone, c.tone);
    EXPECT_TRUE(l.bold);
  }
  // The values are read by position: first the hours planned, 3 x 10 + 3 x 5 = 45, then what is
  // left of 60, which is 15.
  const mv::PlanLine l = mv::plan_totals(plan(10, 10, 10, 5, 5, 5), 0).total_line;
  ASSERT_EQ(l.values.size(), 2u);
  EXPECT_EQ(l.values[0].second.s, "45");
  EXPECT_EQ(l.values[1].second.s, "15");
}

TEST_F(WeekPlanTest, TheBurnoutLineByRestAndRisk) {
  struct Case {
    int rest, risk;
    std::string key;
    mv::Tone tone;
    std::string warn;
    bool bold;
  };
  using mv::Tone;
  // Rest is looked at before risk: 40 hours give the vacation line even at risk 90, and 9 hours
  // give the low-rest line at a risk that is green with 15. Only with rest in between does the
  // risk choose the colour and the sign.
  const Case cases[] = {
      {40, 90, "plan_vacation_active", Tone::Cyan, "", true},  // whatever the risk
      {9, 20, "plan_rest_low", Tone::Red, "", true},          {15, 20, "plan_rest_ok", Tone::Green, "✓", false},
      {15, 31, "plan_rest_ok", Tone::Yellow, "⚠", false},     {15, 61, "plan_rest_ok", Tone::Red, "⚠", false},
  };
  for (const Case& c : cases) {
    mv::WeekPlan pl = plan(10, 10, 10, 10, 0, c.rest);
    const mv::PlanLine l = mv::plan_totals(pl, c.risk).burnout_line;
    EXPECT_EQ(l.key, c.key) << c.rest << "/" << c.risk;
    EXPECT_EQ(l.tone, c.tone);
    EXPECT_EQ(l.bold, c.bold);
    // The vacation and low-rest cases name no sign, so values[0] is not read for them; an index
    // into an empty list would be undefined.
    if (!c.warn.empty()) {
      EXPECT_EQ(l.values[0].second.s, c.warn);
    }
  }
}

TEST_F(WeekPlanTest, TheVacationTipAtHighRiskWithoutAVacationPlanned) {
  struct Case {
    int risk, rest;
    bool tip;
  };
  // Both limits are strict: the tip needs a risk above 60 and fewer than 40 rest hours, so 61/39
  // shows it while 60/10 and 61/40 do not.
  const Case cases[] = {{61, 39, true}, {60, 10, false}, {61, 40, false}, {100, 0, true}, {0, 0, false}};
  for (const Case& c : cases) {
    p.burnout_risk = c.risk;
    p.week_plan = plan(10, 10, 0, 0, 0, c.rest);
    EXPECT_EQ(mv::shows_vacation_tip(p), c.tip) << c.risk << "/" << c.rest;
  }
}

// Activities with 0 hours are left out, here production and social. The first check needs German
// to be loaded already, and the test loads it again at its end.
TEST_F(WeekPlanTest, TheFrozenPlanLineListsTheActivitiesWithHours) {
  EXPECT_EQ(mv::frozen_plan_text(plan(15, 0, 8, 0, 5, 32)), "DJ: 15H  ·  Net: 8H  ·  Biz: 5H  ·  Erh: 32H");
  mv::load_language("en");  // the short names are the language's own
  EXPECT_EQ(mv::frozen_plan_text(plan(15, 0, 8, 0, 5, 32)), "DJ: 15H  ·  Net: 8H  ·  Biz: 5H  ·  Rest: 32H");
  mv::load_language("de");
}

}  // namespace
