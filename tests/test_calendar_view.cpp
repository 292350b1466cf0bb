// The calendar's agenda and task list without a window: the range of weeks and their
// month headers, the travel check of each gig under the game's arrival rule, journeys,
// residencies, remix deadlines, the yearly scene events, and the task list's sections
// with offers that carry no gig week.
#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "base/format.h"
#include "base/lang.h"
#include "calendar_records.h"
#include "data/player.h"
#include "systems/game_state.h"
#include "systems/gigs/calendar.h"
#include "systems/gigs/calendar_view.h"
#include "systems/world/travel.h"
#include "test_support.h"

namespace {

using mv::AgendaItem;
using mv::AgendaKind;
using mv::AgendaView;
using mv::CalendarTask;
using mv::Tone;
using mvtest::calendar_application;
using mvtest::calendar_contract;
using mvtest::calendar_demo;
using mvtest::calendar_journey;
using mvtest::calendar_offer;
using mvtest::calendar_remix;

// Each helper builds the agenda or task list afresh from the game state and the player, so a test
// changes one of them and simply asks again. Nothing is carried from one call to the next, and a
// view already held in a local keeps the state it was built from. The tests start in week 10, and
// the expected distances such as "4 weeks ahead" are counted from there.
class CalendarViewTest : public mvtest::OnePlayerTest {
 protected:
  // The base set-up runs first, so the phase and week set here stand whatever it leaves in them.
  void SetUp() override {
    OnePlayerTest::SetUp();
    gs.phase = "playing";
    at_week(10);
  }
  // Moves only the week number. No turn is played, so offers, journeys and deadlines stay exactly
  // as the test set them.
  void at_week(int week) { gs.current_week = week; }
  AgendaView agenda() const { return mv::calendar_agenda(gs, *p); }
  mv::CalendarTasks tasks() const { return mv::calendar_tasks(gs, *p); }

  // The entries of one kind in a week of the agenda.
  std::vector<AgendaItem> items(int week, AgendaKind kind) const {
    // Copies the matches, because the agenda they come from ends with this call. A week that is
    // not listed gives the same empty result as a listed week without such an entry.
    std::vector<AgendaItem> out;
    // The loop may run over a member of the returned view because the range reference keeps the
    // whole temporary alive. A helper that returned a reference into a temporary would not have
    // that protection.
    for (const mv::AgendaWeek& w : agenda().weeks)
      if (w.week == week)
        for (const AgendaItem& it : w.items)
          if (it.kind == kind) out.push_back(it);
    return out;
  }
  // Keeps the order of the agenda, so comparing with week_range finds a gap, a repeat or a wrong
  // order as well as a wrong end.
  std::vector<int> shown_weeks() const {
    std::vector<int> out;
    for (const mv::AgendaWeek& w : agenda().weeks) out.push_back(w.week);
    return out;
  }
};

// Both ends are included: 9 to 26 gives 18 weeks.
std::vector<int> week_range(int first, int last) {
  std::vector<int> out;
  for (int w = first; w <= last; ++w) out.push_back(w);
  return out;
}

TEST_F(CalendarViewTest, AgendaRunsFromThePreviousWeekToSixteenAhead) {
  // A residency is listed in every week, so every week of the range shows.
  mvtest::set_residencies(*p, {calendar_contract("Docks", 400)});
  struct Case {
    int current, first, last;
  };
  // The range is max(1, current - 1) to current + 16. Week 10 gives 9 to 26, while week 1 has no
  // earlier week and gives 1 to 17. Week numbers run on past the year's end, so week 104 leads up
  // to 120 and does not wrap at 52.
  for (const Case c : {Case{1, 1, 17}, Case{2, 1, 18}, Case{10, 9, 26}, Case{104, 103, 120}}) {
    at_week(c.current);
    const AgendaView v = agenda();
    EXPECT_EQ(shown_weeks(), week_range(c.first, c.last)) << c.current;
    for (const mv::AgendaWeek& w : v.weeks) {
      EXPECT_EQ(w.current, w.week == c.current) << w.week;
      // The current week must be tested first; of the others, past weeks are gray and coming ones
      // white.
      const Tone want = w.week == c.current ? Tone::Yellow : w.week < c.current ? Tone::Gray3 : Tone::White;
      EXPECT_EQ(w.tone, want) << c.current << " " << w.week;
    }
  }
}

TEST_F(CalendarViewTest, WeeksAreHeadedWithTheirMonthAndWeekOfTheMonth) {
  struct Case {
    int week;
    const char* month;
    int week_of_month;
  };
  // Weeks wrap after 52 and count in blocks of four: week 60 is week 8 of its year, the fourth of
  // February. December has two blocks, 45 to 48 and 49 to 52, so its week of the month starts
  // again at 1 in week 49.
  for (const Case c : {Case{1, "JANUAR", 1}, Case{4, "JANUAR", 4}, Case{5, "FEBRUAR", 1}, Case{60, "FEBRUAR", 4},
                       Case{44, "NOVEMBER", 4}, Case{45, "DEZEMBER", 1}, Case{49, "DEZEMBER", 1},
                       Case{104, "DEZEMBER", 4}, Case{105, "JANUAR", 1}}) {
    const mv::AgendaDate d = mv::agenda_date(c.week);
    EXPECT_EQ(d.month, c.month) << c.week;
    EXPECT_EQ(d.week_of_month, c.week_of_month) << c.week;
  }
  // The month in the language on show.
  mv::load_language("en");
  // The month name is looked up at the time of the call, so the same week reads differently once
  // the language has changed.
  EXPECT_EQ(mv::agenda_date(60).month, "FEBRUARY");
  // Back to the language the month names above were written in, before the headers are checked.
  mv::load_language("de");
  // The header of a shown week carries them, with the city the player is in.
  mvtest::set_residencies(*p, {calendar_contract("Docks", 400)});
  // Both weeks lie beyond the first year, so the label has to show the running number, 60, next to
  // the wrapped month and week of the month.
  for (const int week : {60, 104}) {
    at_week(week);
    const mv::AgendaDate d = mv::agenda_date(week);
    const AgendaView v = agenda();
    // The view is held in a local because the iterator points into it, and the assertion below
    // guards the dereference.
    const auto it = std::find_if(v.weeks.begin(), v.weeks.end(), [&](const auto& w) { return w.week == week; });
    ASSERT_NE(it, v.weeks.end());
    EXPECT_EQ(it->label, mv::t("kal_week_label", {{"week", week}, {"month", d.month}, {"w", d.week_of_month}}));
    EXPECT_EQ(it->city, "Berlin");
  }
}

TEST_F(CalendarViewTest, TheElevenYearlyEventsCloseTheAgendaAndShowInTheirWeeks) {
  const AgendaView v = agenda();
  // The player has no gigs, journeys or residencies here, so a listed week can only owe its place
  // to a scene event.
  EXPECT_TRUE(v.weeks.empty() || std::all_of(v.weeks.begin(), v.weeks.end(), [](const auto& w) {
                return std::all_of(w.items.begin(), w.items.end(),
                                   [](const AgendaItem& it) { return it.kind == AgendaKind::Scene; });
              }));
  ASSERT_EQ(v.season.size(), 11u);
  // The number is padded to two characters, so "W 1" and "W51" have the same width.
  EXPECT_EQ(v.season.front().week, "W 1");
  EXPECT_EQ(v.season.front().name, mv::t("annual_name_silvester"));
  EXPECT_EQ(v.season.back().week, "W51");
  // Comparing by index also requires the season list to keep the order of the annual table.
  for (size_t i = 0; i < v.season.size(); ++i)
    EXPECT_EQ(v.season[i].tone, mv::scene_event_tone(mv::ANNUAL_EVENTS()[i].type)) << i;
  // The loop above compares against the same function, so the tones themselves are pinned here.
  EXPECT_EQ(mv::scene_event_tone("festival"), Tone::Yellow);
  EXPECT_EQ(mv::scene_event_tone("industry"), Tone::Purple);
  EXPECT_EQ(mv::scene_event_tone("network"), Tone::Cyan);
  EXPECT_EQ(mv::scene_event_tone("special"), Tone::Gray3);

  // Week 60 is the eighth week of its year: the festival of week 8, in the year's second turn.
  at_week(60);
  // 60 - 52 = 8, so the event is found by the week of the year, yet listed under the running week
  // 60.
  const std::vector<AgendaItem> scene = items(60, AgendaKind::Scene);
  ASSERT_EQ(scene.size(), 1u);
  EXPECT_EQ(scene[0].title, mv::t("annual_name_berghain"));
  EXPECT_EQ(scene[0].sub, mv::t("annual_desc_berghain"));
  EXPECT_EQ(scene[0].tone, Tone::Yellow);
  EXPECT_TRUE(scene[0].action_label.empty());
}

TEST_F(CalendarViewTest, AGigNeedsAJourneyArrivingBeforeItsWeek) {
  // Gig in Hamburg in week 14; the player is in Berlin in week 10.
  struct Case {
    const char* what;
    std::vector<mv::TravelPlan> journeys;
    bool missing;
  };
  // The second argument is the arrival week. 9999 stands for a journey without an arrival and can
  // never come before the gig.
  mv::TravelPlan elsewhere_after = calendar_journey("muenchen", 13);
  mv::TravelPlan no_arrival = calendar_journey("hamburg", 9999);
  mv::TravelPlan completed = calendar_journey("hamburg", 12);
  completed.status = "completed";
  // The last journey that arrives before week 14 decides where the player is. Arriving in 14 is
  // too late, 13 is enough. With Hamburg in 11 and Munich in 13, the player is in Munich when the
  // gig comes, so the check must not stop at the first match.
  const std::vector<Case> cases = {
      {"no journey", {}, true},
      {"arrives in the gig week", {calendar_journey("hamburg", 14)}, true},
      {"arrives the week before", {calendar_journey("hamburg", 13)}, false},
      {"arrived weeks before", {calendar_journey("hamburg", 11)}, false},
      {"later journey leaves again", {calendar_journey("hamburg", 11), elsewhere_after}, true},
      {"journey without arrival", {no_arrival}, true},
      {"journey already completed", {completed}, true},
  };
  for (const Case& c : cases) {
    p->travel_plan = c.journeys;
    p->booking_offers = {calendar_offer("Hafenklub", "hamburg", 14, true, true)};
    const std::vector<AgendaItem> gigs = items(14, AgendaKind::Gig);
    ASSERT_EQ(gigs.size(), 1u) << c.what;
    const AgendaItem& g = gigs[0];
    EXPECT_EQ(g.title, "Hafenklub  [Hamburg]") << c.what;
    EXPECT_EQ(g.warning, c.missing) << c.what;
    EXPECT_EQ(g.urgent, c.missing) << c.what;
    EXPECT_EQ(g.icon, c.missing ? "⚠" : "🎤") << c.what;
    EXPECT_EQ(g.tone, c.missing ? Tone::Red : Tone::Orange) << c.what;
    EXPECT_EQ(g.action, c.missing ? "weltkarte" : "booking") << c.what;
    const std::string route = "Berlin → Hamburg";
    // The fee comes first, then either the warning with the route or the tick with the route. The
    // whole string is compared, spaces included.
    const std::string want =
        mv::fmt_money(900) + (c.missing ? "  ⚠ " + mv::t("kal_gig_no_travel") + "  " + route : "  ✓  " + route);
    EXPECT_EQ(g.sub, want) << c.what;
    // The task list warns of exactly the gigs the agenda marks, by the same rule.
    const mv::CalendarTasks t = tasks();
    // Only the "soon" section is searched, because a gig in week 14 is four weeks away and its
    // warning is not yet urgent.
    const auto warnings =
        std::count_if(t.soon.begin(), t.soon.end(), [](const CalendarTask& k) { return k.icon == "⚠"; });
    EXPECT_EQ(warnings, c.missing ? 1 : 0) << c.what;
    EXPECT_EQ(mv::gig_reached(*p, p->booking_offers[0]), !c.missing) << c.what;
  }
}

TEST_F(CalendarViewTest, GigsJumpByTheirOwnCheckAndLocalGigsNeedNoJourney) {
  // The first flag makes an offer a booked gig, the second one that needs travel. The gig that
  // lacks a journey stands between two local ones, so its warning and its jump to the map must not
  // spill over to its neighbours.
  p->booking_offers = {calendar_offer("Kiezkeller", "berlin", 12, true, false),
                       calendar_offer("Warehouse", "paris", 12, true, true),
                       calendar_offer("Atelier", "berlin", 12, true, false)};
  p->booking_offers[1].travel_cost = 180;
  const std::vector<AgendaItem> gigs = items(12, AgendaKind::Gig);
  ASSERT_EQ(gigs.size(), 3u);
  EXPECT_EQ(gigs[0].action, "booking");
  EXPECT_EQ(gigs[0].action_label, mv::t("kal_goto_booking"));
  EXPECT_EQ(gigs[0].sub, mv::fmt_money(900) + "  " + mv::t("kal_gig_local"));
  EXPECT_EQ(gigs[0].title, "Kiezkeller");
  EXPECT_EQ(gigs[1].action, "weltkarte");
  EXPECT_EQ(gigs[1].action_label, mv::t("kal_goto_weltkarte"));
  // A set travel cost follows the route in brackets. Only this part is searched for, since the fee
  // and the warning stand before it.
  EXPECT_NE(gigs[1].sub.find("Berlin → Paris  (" + mv::fmt_money(180) + ")"), std::string::npos) << gigs[1].sub;
  EXPECT_EQ(gigs[2].action, "booking");
}

TEST_F(CalendarViewTest, JourneysShowTheirDepartureAndArrivalWeeks) {
  // The helper lets a journey depart the week before it arrives, as the Hamburg one does in 12 for
  // 13, so the departure is set by hand to get both into week 15.
  mv::TravelPlan same_week = calendar_journey("london", 15, 11, 320);
  same_week.depart_week = 15;
  mv::TravelPlan done = calendar_journey("paris", 12);
  done.status = "completed";
  p->travel_plan = {calendar_journey("hamburg", 13), same_week, done};

  const std::vector<AgendaItem> dep = items(12, AgendaKind::Travel);
  ASSERT_EQ(dep.size(), 1u);
  EXPECT_EQ(dep[0].title, mv::t("kal_depart_to", {{"dest", "Hamburg"}}));
  EXPECT_EQ(dep[0].sub, "6h  |  " + mv::fmt_money(140));
  EXPECT_EQ(dep[0].action, "weltkarte");
  const std::vector<AgendaItem> arr = items(13, AgendaKind::TravelArrival);
  ASSERT_EQ(arr.size(), 1u);
  EXPECT_EQ(arr[0].title, mv::t("kal_arrive_in", {{"dest", "Hamburg"}}));
  EXPECT_TRUE(arr[0].sub.empty());
  EXPECT_TRUE(arr[0].action_label.empty());
  // Departing and arriving in the same week: the departure alone.
  EXPECT_EQ(items(15, AgendaKind::Travel).size(), 1u);
  EXPECT_TRUE(items(15, AgendaKind::TravelArrival).empty());
  EXPECT_TRUE(items(14, AgendaKind::Travel).empty());
  // A completed journey is no longer on the agenda.
  EXPECT_TRUE(items(11, AgendaKind::Travel).empty());
  EXPECT_TRUE(items(12, AgendaKind::TravelArrival).empty());

  // The headers follow the player: still in Berlin in the arrival week, in Hamburg after it.
  mvtest::set_residencies(*p, {calendar_contract("Docks", 400)});
  for (const mv::AgendaWeek& w : agenda().weeks) {
    // The city changes the week after the arrival: Hamburg from 14, London from 16. This is the
    // same strict comparison that leaves a gig in the arrival week unreached.
    const char* want = w.week <= 13 ? "Berlin" : w.week <= 15 ? "Hamburg" : "London";
    EXPECT_EQ(w.city, want) << w.week;
  }
}

TEST_F(CalendarViewTest, OffersAndRemixDeadlinesInTheirWeeks) {
  p->booking_offers = {calendar_offer("Soon", "berlin", 10, false, false),
                       calendar_offer("Later", "berlin", 14, false, false)};
  p->booking_offers[0].ttl = 1;   // lapses after this week
  p->booking_offers[1].ttl = -9;  // a save's odd value: never "in minus weeks"
  p->active_remix = calendar_remix("Nachtfalter", 11, "accepted");
  p->remix_offers = {calendar_remix("Sundown", 12), calendar_remix("Ferro", 12, "declined")};

  const std::vector<AgendaItem> soon = items(10, AgendaKind::Open);
  ASSERT_EQ(soon.size(), 1u);
  // The count shown is the offer's ttl, held at 0 from below: 1 stays 1, and -9 becomes 0 further
  // down.
  EXPECT_EQ(soon[0].sub, mv::fmt_money(900) + "  " + mv::t("kal_offer_expires", {{"n", 1}}));
  EXPECT_TRUE(soon[0].urgent);
  const std::vector<AgendaItem> later = items(14, AgendaKind::Open);
  ASSERT_EQ(later.size(), 1u);
  EXPECT_EQ(later[0].sub, mv::fmt_money(900) + "  " + mv::t("kal_offer_expires", {{"n", 0}}));

  const std::vector<AgendaItem> due = items(11, AgendaKind::RemixDeadline);
  ASSERT_EQ(due.size(), 1u);
  // 11 - 10 = 1 week left brings the warning; seen from week 9 there are two weeks left and it is
  // absent.
  EXPECT_TRUE(due[0].warning);
  EXPECT_TRUE(due[0].urgent);
  EXPECT_EQ(due[0].sub, mv::t("kal_remix_weeks_left", {{"title", "Nachtfalter Tune"}, {"n", 1}}));
  EXPECT_EQ(due[0].action, "produktion");
  at_week(9);
  // at(0) throws if the entry is missing, which fails the test instead of reading past an empty
  // list.
  EXPECT_FALSE(items(11, AgendaKind::RemixDeadline).at(0).warning);  // two weeks ahead
  at_week(10);

  const std::vector<AgendaItem> offers = items(12, AgendaKind::RemixOffer);
  ASSERT_EQ(offers.size(), 1u);  // the declined one is gone
  EXPECT_EQ(offers[0].title, mv::t("kal_remix_offer_exp", {{"artist", "Sundown"}}));
  EXPECT_EQ(offers[0].sub, mv::t("kal_remix_offer_fee", {{"fee", mv::fmt_money(600)}, {"pct", "20%"}}));
  EXPECT_FALSE(offers[0].urgent);
}

TEST_F(CalendarViewTest, AResidencyShowsInEveryWeekAndOnceAmongTheOngoingTasks) {
  mvtest::set_residencies(*p, {calendar_contract("Docks", 400)});
  const AgendaView v = agenda();
  // Seen from week 10 the agenda covers weeks 9 to 26, which makes 18. The past week 9 lists the
  // residency too.
  ASSERT_EQ(v.weeks.size(), 18u);
  for (const mv::AgendaWeek& w : v.weeks) {
    const auto n = std::count_if(w.items.begin(), w.items.end(),
                                 [](const AgendaItem& it) { return it.kind == AgendaKind::Resident; });
    EXPECT_EQ(n, 1) << w.week;
  }
  const mv::CalendarTasks t = tasks();
  ASSERT_EQ(t.ongoing.size(), 1u);
  EXPECT_EQ(t.ongoing[0].title, mv::t("kal_task_resident", {{"club", "Docks"}}));
  EXPECT_EQ(t.ongoing[0].sub, mv::t("kal_task_resident_sub", {{"fee", mv::fmt_money(400)}}));
  EXPECT_EQ(t.ongoing[0].tab, "resident");
  EXPECT_TRUE(t.urgent.empty());
  EXPECT_TRUE(t.soon.empty());
}

TEST_F(CalendarViewTest, TheActiveRemixIsUrgentFromTwoWeeksLeft) {
  struct Case {
    int deadline;
    bool urgent;
    Tone tone;
  };
  // Weeks left are the deadline minus 10: -2, 1, 2, 3 and 4. Up to 2 the task is urgent. The tone
  // has its own steps: red up to 1, yellow for 2 and 3, orange from 4. So 2 is urgent but yellow,
  // and 3 is yellow without being urgent.
  for (const Case c : {Case{8, true, Tone::Red}, Case{11, true, Tone::Red}, Case{12, true, Tone::Yellow},
                       Case{13, false, Tone::Yellow}, Case{14, false, Tone::Orange}}) {
    p->active_remix = calendar_remix("Ferro", c.deadline, "accepted");
    const mv::CalendarTasks t = tasks();
    const std::vector<CalendarTask>& list = c.urgent ? t.urgent : t.soon;
    ASSERT_EQ(list.size(), 1u) << c.deadline;
    EXPECT_EQ(list[0].tone, c.tone) << c.deadline;
    // The weeks are not held at 0 here: a deadline in week 8 reads as -2, and the overdue remix
    // stays on the list.
    EXPECT_EQ(list[0].sub, mv::t("kal_task_remix_sub",
                                 {{"title", "Ferro Tune"}, {"deadline", c.deadline}, {"weeks", c.deadline - 10}}));
    EXPECT_EQ(list[0].tab, "produktion");
  }
}

TEST_F(CalendarViewTest, TasksAreSortedIntoTheirSectionsInOrder) {
  p->remix_offers = {calendar_remix("Sundown", 15)};
  p->booking_offers = {calendar_offer("Warehouse", "paris", 11, true, true),     // urgent warning
                       calendar_offer("Hafenklub", "hamburg", 14, true, true),   // warning, soon
                       calendar_offer("Kiezkeller", "berlin", 9, false, false),  // lapses in 2 weeks
                       calendar_offer("Atelier", "berlin", 12, false, false)};   // 5 weeks: not yet
  // The application's status picks the section: "probeset" is urgent, "open" asks for a mixtape
  // soon, and "pending" leaves the player nothing to do, so it gives no task.
  mvtest::set_residencies(*p, {calendar_contract("Docks", 400)},
                          {calendar_application("Halle Ost", "open"), calendar_application("Tresor", "probeset"),
                           calendar_application("Panorama", "pending")});
  p->label_demos = {calendar_demo("Tiefgrund", 10), calendar_demo("Polarlicht", 8)};
  // Its answer week 12 is still ahead, so only the status can keep this demo off the list.
  p->label_demos.push_back(calendar_demo("Rejected", 12));
  p->label_demos.back().status = "rejected";
  p->label_contract.emplace();
  p->label_contract->label_name = "Nordlicht Records";
  p->label_contract->active = true;
  p->distributor = "distrokid";

  const mv::CalendarTasks t = tasks();
  // Comparing whole title lists checks the number and the order of the tasks in one step.
  auto titles = [](const std::vector<CalendarTask>& list) {
    std::vector<std::string> out;
    for (const CalendarTask& k : list) out.push_back(k.title);
    return out;
  };
  EXPECT_EQ(titles(t.urgent), (std::vector<std::string>{mv::t("kal_task_travel", {{"venue", "Warehouse"}}),
                                                        mv::t("kal_task_probeset", {{"club", "Tresor"}})}));
  // The order goes by kind, not by week: the remix offer due in 15 stands before the gig of week
  // 14, and the demo of week 10 before that of week 8.
  EXPECT_EQ(
      titles(t.soon),
      (std::vector<std::string>{
          mv::t("kal_task_remix_offer", {{"artist", "Sundown"}}), mv::t("kal_task_travel", {{"venue", "Hafenklub"}}),
          mv::t("kal_task_booking", {{"venue", "Kiezkeller"}}), mv::t("kal_task_mixtape", {{"club", "Halle Ost"}}),
          mv::t("kal_task_demo", {{"label", "Tiefgrund"}}), mv::t("kal_task_demo", {{"label", "Polarlicht"}})}));
  EXPECT_EQ(titles(t.ongoing), (std::vector<std::string>{mv::t("kal_task_resident", {{"club", "Docks"}}),
                                                         mv::t("kal_task_label", {{"name", "Nordlicht Records"}}),
                                                         mv::t("kal_task_distributor", {{"name", "SwiftDist"}})}));
  // A demo answered this week, and one whose answer week has passed, wait 0 weeks.
  EXPECT_EQ(t.soon[4].sub, mv::t("kal_task_demo_sub", {{"n", 0}}));
  EXPECT_EQ(t.soon[5].sub, mv::t("kal_task_demo_sub", {{"n", 0}}));
  // Two weeks remain, which is near enough to be listed; the Atelier offer with five is left out
  // above.
  EXPECT_EQ(t.soon[2].sub, mv::t("kal_task_booking_sub", {{"fee", mv::fmt_money(900)}, {"n", 2}}));
  EXPECT_EQ(t.urgent[0].tone, Tone::Red);
  // The tone follows the time left: the missing journey is yellow four weeks ahead and red one
  // week ahead. The agenda marks both red.
  EXPECT_EQ(t.soon[1].tone, Tone::Yellow);
  // Holds a reference into the task list, so that list must outlive the table below.
  struct Jump {
    const CalendarTask& task;
    const char* tab;
  };
  for (const Jump j : {Jump{t.urgent[0], "weltkarte"}, Jump{t.urgent[1], "resident"}, Jump{t.soon[0], "produktion"},
                       Jump{t.soon[2], "booking"}, Jump{t.soon[3], "produktion"}, Jump{t.soon[4], "label"},
                       Jump{t.ongoing[1], "label"}, Jump{t.ongoing[2], "label"}})
    EXPECT_EQ(j.task.tab, j.tab) << j.task.title;

  // A distributor the catalog does not know goes by its id; an ended label deal is gone.
  p->distributor = "garage_dist";
  // The contract record stays in place; the active flag alone takes the task away.
  p->label_contract->active = false;
  // The earlier list is a snapshot and does not follow the changes, so a new one is built.
  const mv::CalendarTasks after = tasks();
  ASSERT_EQ(after.ongoing.size(), 2u);
  EXPECT_EQ(after.ongoing[1].title, mv::t("kal_task_distributor", {{"name", "garage_dist"}}));
}

TEST_F(CalendarViewTest, OffersWithoutAGigWeekAreLeftOutOfTheTasks) {
  // Gig week 0 means none is set. One such offer is open and the other booked with travel, so
  // neither the booking task nor the travel warning may take 0 for an overdue week.
  mv::BookingOffer open = calendar_offer("Nowhen", "berlin", 0, false, false);
  mv::BookingOffer away = calendar_offer("Nowhere", "paris", 0, true, true);
  mv::BookingOffer far = calendar_offer("Far", "berlin", INT_MAX, false, false);
  far.ttl = INT_MAX;  // a save's extreme values: no overflow, simply not due
  mv::BookingOffer odd = calendar_offer("Odd", "berlin", 3, false, false);
  odd.ttl = INT_MIN;
  p->booking_offers = {open, away, far, odd};
  const mv::CalendarTasks t = tasks();
  EXPECT_TRUE(t.urgent.empty());
  // Only the offer with a real gig week is left. Its extreme negative ttl counts as 0 weeks, so it
  // is due now.
  ASSERT_EQ(t.soon.size(), 1u);
  EXPECT_EQ(t.soon[0].title, mv::t("kal_task_booking", {{"venue", "Odd"}}));
  EXPECT_EQ(t.soon[0].sub, mv::t("kal_task_booking_sub", {{"fee", mv::fmt_money(900)}, {"n", 0}}));
  // Nor do they reach the agenda, whose weeks start at 1.
  at_week(1);
  // From week 1 the previous week would be 0, the very number these offers carry, so this is where
  // an unclamped range would show them. The second title is tested by its beginning because a gig
  // that needs travel has its city appended.
  for (const mv::AgendaWeek& w : agenda().weeks)
    for (const AgendaItem& it : w.items) EXPECT_TRUE(it.title != "Nowhen" && it.title.rfind("Nowhere", 0) != 0);
}

TEST_F(CalendarViewTest, AbsentNamesReadAsAQuestionMarkAndUnknownCitiesByTheirIdInTitleCase) {
  // The venue is empty and the city id is unknown, so one title exercises both fallbacks.
  p->booking_offers = {calendar_offer("", "atlantis", 12, true, true)};
  mvtest::set_residencies(*p, {calendar_contract("", 100)});
  const std::vector<AgendaItem> gigs = items(12, AgendaKind::Gig);
  ASSERT_EQ(gigs.size(), 1u);
  EXPECT_EQ(gigs[0].title, "?  [Atlantis]");  // the one name lookup of every page
  EXPECT_EQ(items(12, AgendaKind::Resident).at(0).title, mv::t("kal_resident_entry", {{"club", "?"}}));
  EXPECT_EQ(mv::calendar_city_name("london"), "London");
}

TEST_F(CalendarViewTest, WithNothingToDoTheTaskListIsEmpty) {
  EXPECT_TRUE(tasks().empty());
  // The yearly events come from a fixed table and not from the player, so the season list stays
  // full even when there is nothing to do.
  EXPECT_EQ(agenda().season.size(), 11u);
}

}  // namespace
