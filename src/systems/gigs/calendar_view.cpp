/*
 * Turns the game state into ready-to-show data for the planner page: an agenda by week, a list of
 * the year's scene events and a task list. calendar_agenda() walks the weeks from the last one
 * onwards and lets week_items() collect what falls on each; calendar_tasks() goes through the
 * player's obligations once and sorts them into urgent, soon and ongoing. Both take the state as
 * const and return finished, translated texts, with the tab each button opens. Game weeks count on
 * across years, so agenda_date() folds them into a year before months or annual events are looked
 * up.
 */
#include "systems/gigs/calendar_view.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <optional>

#include "base/format.h"
#include "base/lang.h"
#include "base/text.h"
#include "data/booking_offer.h"
#include "data/player.h"
#include "data/user_content.h"
#include "data/world.h"
#include "systems/common/career_reads.h"
#include "systems/game_state.h"
#include "systems/gigs/calendar.h"
#include "systems/world/travel.h"

namespace mv {

namespace {

constexpr int WEEKS_PER_CALENDAR_YEAR = 52;

// An absent club, label or venue name reads "?".
std::string name_or_unknown(const std::string& name) { return name.empty() ? std::string("?") : name; }

std::string money(double amount) { return fmt_money(amount); }
std::string money(int64_t amount) { return fmt_money(static_cast<double>(amount)); }

// A sum of two weeks from a save, held to the range of a week count: a save may carry
// any whole number there, and the calendar only compares and shows the result.
int clamp_week_sum(int64_t value) { return static_cast<int>(std::clamp<int64_t>(value, INT_MIN, INT_MAX)); }

// The weeks an offer still waits: its gig week plus its time to live, minus the
// current week.
int offer_weeks_to_lapse(const BookingOffer& o, int current_week) {
  // Adds in 64 bits, since week and time to live can both be extreme values from a save. Gig week
  // 10 with 3 weeks to live leaves 2 in week 11; a lapsed offer gives a negative number.
  return clamp_week_sum(int64_t{o.week} + o.ttl - current_week);
}

// ---------------------------------------------------------------- agenda entries

// The caption of a jump button to `tab`.
const char* goto_key(std::string_view tab) {
  // Covers the tabs used in this file. Any other tab falls through to the studio caption, so a new
  // target needs its own line here.
  if (tab == "booking") return "kal_goto_booking";
  if (tab == "weltkarte") return "kal_goto_weltkarte";
  if (tab == "resident") return "kal_goto_resident";
  if (tab == "label") return "kal_goto_label";
  return "kal_goto_studio";  // "produktion"
}

// One agenda entry; `action` is the tab its jump button opens (none when empty), and
// the button's caption is the page's "go to" text.
AgendaItem entry(AgendaKind kind, const char* icon, Tone tone, std::string title, std::string sub = {},
                 const char* action = "") {
  AgendaItem it;
  it.kind = kind;
  it.icon = icon;
  it.tone = tone;
  it.title = std::move(title);
  it.sub = std::move(sub);
  // Tests for an empty string, so `action` must not be null. Without a tab the item keeps neither
  // an action nor a caption, and the two are set together.
  if (*action) {
    it.action = action;
    it.action_label = t(goto_key(it.action));
  }
  return it;
}

AgendaItem open_offer_item(const BookingOffer& o, int current_week) {
  // Lapsed offers show 0 weeks instead of a negative count, and stay urgent because 0 is within
  // the limit of 1.
  const int n = std::max(0, offer_weeks_to_lapse(o, current_week));
  AgendaItem it = entry(AgendaKind::Open, "📬", Tone::Gray3, name_or_unknown(offer_venue_name(o)),
                        money(o.fee) + "  " + t("kal_offer_expires", {{"n", n}}), "booking");
  it.urgent = n <= 1;
  return it;
}

// Names the hours and cost of the whole journey and leads to the world map; the arrival entry
// leaves both out and has no button.
AgendaItem departure_item(const TravelPlan& j) {
  return entry(AgendaKind::Travel, "✈", Tone::Cyan, t("kal_depart_to", {{"dest", calendar_city_name(j.destination)}}),
               std::to_string(j.total_hours) + "h  |  " + money(j.total_cost), "weltkarte");
}

AgendaItem arrival_item(const TravelPlan& j) {
  return entry(AgendaKind::TravelArrival, "🛬", Tone::Cyan,
               t("kal_arrive_in", {{"dest", calendar_city_name(j.destination)}}));
}

AgendaItem gig_item(const Player& p, const BookingOffer& o) {
  // Decides everything that differs below: icon, tone, button target and both flags. A gig counts
  // as missing when gig_reached() says the player does not get there.
  const bool missing = !gig_reached(p, o);
  std::string title = name_or_unknown(offer_venue_name(o));
  std::string sub;
  // A gig at home is missed as well while the player stays elsewhere: it then names
  // its way like a gig abroad.
  if (o.needs_travel || missing) {
    const std::string city = calendar_city_name(offer_city_id(o));
    title += "  [" + city + "]";
    // The route starts at the player's city of today, or at home when none is set, even for a gig
    // some weeks ahead.
    std::string route = calendar_city_name(p.current_city.value_or(HOME_CITY)) + " → " + city;
    // An unknown travel cost and a cost of 0 are both left out instead of being shown as a price.
    if (o.travel_cost && *o.travel_cost != 0) route += "  (" + money(*o.travel_cost) + ")";
    sub = money(o.fee) + (missing ? "  ⚠ " + t("kal_gig_no_travel") + "  " + route : "  ✓  " + route);
  } else {
    sub = money(o.fee) + "  " + t("kal_gig_local");
  }
  // Each gig jumps by its own check: the world map to plan the missing journey, the
  // booking page otherwise.
  AgendaItem it = entry(AgendaKind::Gig, missing ? "⚠" : "🎤", missing ? Tone::Red : Tone::Orange, std::move(title),
                        std::move(sub), missing ? "weltkarte" : "booking");
  it.urgent = missing;
  it.warning = missing;
  return it;
}

// Has no week of its own: the caller adds it to every week it lists.
AgendaItem resident_item(const ResidentContract& c) {
  return entry(AgendaKind::Resident, "★", Tone::Green,
               t("kal_resident_entry", {{"club", name_or_unknown(c.club_name)}}),
               t("kal_resident_fee", {{"fee", money(c.fee)}}), "resident");
}

AgendaItem remix_deadline_item(const RemixOffer& r, int week, int current_week) {
  // May be -1, as the agenda also shows last week; that still counts as urgent. No clamping is
  // needed because `week` comes from the agenda's short range around the current week.
  const int n = week - current_week;
  AgendaItem it =
      entry(AgendaKind::RemixDeadline, "🎛", Tone::Orange, t("kal_remix_deadline", {{"artist", r.artist}}),
            t("kal_remix_weeks_left", {{"title", r.track_name}, {"n", n}}), "produktion");
  it.urgent = n <= 1;
  it.warning = n <= 1;
  return it;
}

AgendaItem remix_offer_item(const RemixOffer& r) {
  // The share is stored in whole percent while fmt_percent() gets a fraction: 15 becomes 0.15.
  return entry(AgendaKind::RemixOffer, "📨", Tone::Gray3, t("kal_remix_offer_exp", {{"artist", r.artist}}),
               t("kal_remix_offer_fee", {{"fee", money(r.fee)}, {"pct", fmt_percent(r.streaming_pct / 100.0)}}),
               "produktion");
}

AgendaItem scene_item(const AnnualEvent& e) {
  return entry(AgendaKind::Scene, "🎉", scene_event_tone(e.type), t(e.name_key),
               e.desc_key.empty() ? std::string() : t(e.desc_key));
}

// Where the player is while the gigs of `week` are played: the current city up to the
// current week, then where the planned journeys will have taken the player.
std::string running_city(const Player& p, int week, int current_week) {
  // Last week's row shows today's city too, since only the journeys ahead are used to work out
  // another place.
  return week <= current_week ? p.current_city.value_or(HOME_CITY) : city_in_week(p, week);
}

std::vector<AgendaItem> week_items(const Player& p, int week, int current_week,
                                   const std::vector<ResidentContract>& contracts) {
  // The order of the blocks is the order of the entries within a week: open offers, journeys,
  // accepted gigs, residencies, remix deadline, remix offers, scene events.
  std::vector<AgendaItem> items;
  for (const BookingOffer& o : p.booking_offers)
    if (!o.accepted && o.week == week) items.push_back(open_offer_item(o, current_week));
  for (const TravelPlan& j : p.travel_plan) {
    // Only journeys still planned are listed; entries of the travel plan in another state are
    // passed over.
    if (!j.planned()) continue;
    // A journey departing and arriving in the same week shows its departure alone.
    if (j.depart_week == week)
      items.push_back(departure_item(j));
    else if (j.arrive_week == week)
      items.push_back(arrival_item(j));
  }
  for (const BookingOffer& o : p.booking_offers)
    if (o.accepted && o.week == week) items.push_back(gig_item(p, o));
  // Added without a week check, so with a running contract no week comes back empty and the agenda
  // shows its full range.
  for (const ResidentContract& c : contracts) items.push_back(resident_item(c));
  // Matches the deadline week exactly. A remix overdue for longer than the agenda reaches back
  // appears only in the task list.
  if (p.active_remix && p.active_remix->deadline == week)
    items.push_back(remix_deadline_item(*p.active_remix, week, current_week));
  for (const RemixOffer& r : p.remix_offers)
    if (r.status == "open" && r.deadline == week) items.push_back(remix_offer_item(r));
  // Annual events are stored by week of the year, so the game week is folded first: week 60 is
  // week 8 of the second year and brings the festival of week 8.
  const int in_year = agenda_date(week).week_in_year;
  for (const AnnualEvent& e : ANNUAL_EVENTS())
    if (e.week == in_year) items.push_back(scene_item(e));
  return items;
}

// ---------------------------------------------------------------- tasks

CalendarTask task(const char* icon, Tone tone, std::string title, std::string sub, const char* tab) {
  return CalendarTask{icon, tone, std::move(title), std::move(sub), tab, t(goto_key(tab))};
}

// An id the catalog does not know is shown as it is, so the task still names something.
std::string distributor_name(const std::string& id) {
  for (const DistributorRow& row : get_distributor_catalog())
    if (row.id == id) return row.name;
  return id;
}

}  // namespace

AgendaDate agenda_date(int week) {
  AgendaDate d;
  // Shifts to a count from 0 for the remainder and back again, so week 52 stays 52 and week 53
  // becomes 1. Weeks below 1 are treated as week 1, which keeps the remainder from going negative.
  d.week_in_year = (std::max(1, week) - 1) % WEEKS_PER_CALENDAR_YEAR + 1;
  static const char* const month_keys[] = {"kal_month_1", "kal_month_2",  "kal_month_3",  "kal_month_4",
                                           "kal_month_5", "kal_month_6",  "kal_month_7",  "kal_month_8",
                                           "kal_month_9", "kal_month_10", "kal_month_11", "kal_month_12"};
  // Must get the folded week, not the game week: the result minus 1 is the index into twelve keys.
  d.month = t(month_keys[month_of_week(d.week_in_year) - 1]);
  // Months have four weeks, so week 7 gives 6 % 4 + 1 = 3, the third week of February.
  d.week_of_month = (d.week_in_year - 1) % 4 + 1;
  return d;
}

// "special" has no case of its own and shares the grey tone with unknown types.
Tone scene_event_tone(const std::string& type) {
  if (type == "festival") return Tone::Yellow;
  if (type == "industry") return Tone::Purple;
  if (type == "network") return Tone::Cyan;
  return Tone::Gray3;
}

std::string calendar_city_name(const std::string& city_id) { return world_city_name(city_id); }

std::string calendar_week_location(const GameState& gs, const Player& p) {
  return t("kal_week_location",
           {{"week", gs.current_week}, {"city", calendar_city_name(p.current_city.value_or(HOME_CITY))}});
}

AgendaView calendar_agenda(const GameState& gs, const Player& p) {
  AgendaView v;
  const int current = gs.current_week;
  // Starts one week back so that what has just passed stays visible, but not before week 1. The
  // sum is taken in 64 bits so that an extreme week from a save cannot overflow.
  const int first = std::max(1, clamp_week_sum(int64_t{current} - 1));
  const int last = clamp_week_sum(int64_t{current} + AGENDA_WEEKS_AHEAD);
  // Fetched once for the whole range, as the contracts are the same for each week.
  const std::vector<ResidentContract> contracts = get_resident_contracts(p);
  // The counter is wider than `last`: with an int and a last week of INT_MAX the loop could not
  // step past its end.
  for (int64_t w = first; w <= last; ++w) {
    const int week = static_cast<int>(w);
    std::vector<AgendaItem> items = week_items(p, week, current, contracts);
    // Weeks with nothing in them get no heading, so the week numbers shown may have gaps.
    if (items.empty()) continue;
    const AgendaDate d = agenda_date(week);
    AgendaWeek aw;
    aw.week = week;
    aw.label = t("kal_week_label", {{"week", week}, {"month", d.month}, {"w", d.week_of_month}});
    aw.city = calendar_city_name(running_city(p, week, current));
    aw.current = week == current;
    aw.tone = week == current ? Tone::Yellow : week < current ? Tone::Gray3 : Tone::White;
    aw.items = std::move(items);
    v.weeks.push_back(std::move(aw));
  }

  // Works on a copy because the shared table is const. Sorting keeps the season list in week order
  // whatever order the table is written in.
  std::vector<AnnualEvent> events = ANNUAL_EVENTS();
  std::stable_sort(events.begin(), events.end(),
                   [](const AnnualEvent& a, const AnnualEvent& b) { return a.week < b.week; });
  for (const AnnualEvent& e : events) {
    std::string week = std::to_string(e.week);
    // Pads with a space so that one-digit weeks line up with the others: "W 8" above "W13".
    if (week.size() < 2) week.insert(0, 2 - week.size(), ' ');
    v.season.push_back(SeasonRow{"W" + week, t(e.name_key), scene_event_tone(e.type)});
  }
  return v;
}

CalendarTasks calendar_tasks(const GameState& gs, const Player& p) {
  CalendarTasks out;
  const int current = gs.current_week;

  if (p.active_remix) {
    const RemixOffer& r = *p.active_remix;
    const int n = clamp_week_sum(int64_t{r.deadline} - current);
    // Tone and list have different limits. With 2 weeks left the task is yellow and urgent, with 3
    // it is yellow but only soon, and from 4 on it is orange. An overdue remix has a negative
    // count and is red.
    const Tone tone = n <= 1 ? Tone::Red : n <= 3 ? Tone::Yellow : Tone::Orange;
    (n <= 2 ? out.urgent : out.soon)
        .push_back(task("🎛", tone, t("kal_task_remix", {{"artist", r.artist}}),
                        t("kal_task_remix_sub", {{"title", r.track_name}, {"deadline", r.deadline}, {"weeks", n}}),
                        "produktion"));
  }
  for (const RemixOffer& r : p.remix_offers) {
    // The accepted remix has its own task above; here only offers still waiting for an answer
    // count.
    if (r.status != "open") continue;
    out.soon.push_back(
        task("📨", Tone::Gray3, t("kal_task_remix_offer", {{"artist", r.artist}}),
             t("kal_task_remix_off_sub",
               {{"fee", money(r.fee)}, {"pct", fmt_percent(r.streaming_pct / 100.0)}, {"deadline", r.deadline}}),
             "produktion"));
  }
  for (const TravelWarning& w : get_travel_warning(p, gs)) {
    if (w.gig_week < 1) continue;  // an offer without a gig week has no date to travel to
    (w.urgent ? out.urgent : out.soon)
        .push_back(task("⚠", w.urgent ? Tone::Red : Tone::Yellow,
                        t("kal_task_travel", {{"venue", name_or_unknown(w.offer ? offer_venue_name(*w.offer) : "")}}),
                        t("kal_task_travel_sub", {{"week", w.gig_week}, {"n", w.weeks_left}}), "weltkarte"));
  }
  // Once the journey home is planned there is nothing left to decide, so the task disappears. A
  // stay with weekly costs is red and urgent, one without them is listed as ongoing.
  if (const std::optional<AwayStay> away = away_stay(gs, p); away && !away->journey_home_planned) {
    // Staying away costs money every week: the task says where and offers the way back.
    CalendarTask stay =
        task("🏨", away->weekly_cost > 0 ? Tone::Red : Tone::Cyan, t("kal_task_away", {{"city", away->city_name}}),
             away->weekly_cost > 0 ? t("kal_task_away_sub", {{"cost", money(away->weekly_cost)}})
                                   : t("kal_task_away_flat_sub"),
             "booking");
    // Turns the button from opening a tab into starting the journey home. If that is not possible
    // now, it keeps leading to the booking page.
    if (away->can_go_home) {
      stay.action = CalendarTask::Action::TravelHome;
      stay.tab_label = t("kal_task_away_go_home");
    }
    (away->weekly_cost > 0 ? out.urgent : out.ongoing).push_back(std::move(stay));
  }
  for (const BookingOffer& o : p.booking_offers) {
    // An accepted offer no longer waits for an answer, and one without a gig week has no date to
    // count down to.
    if (o.accepted || o.week < 1) continue;
    const int left = offer_weeks_to_lapse(o, current);
    // Only offers close to lapsing become tasks; the agenda shows the others in their gig week. An
    // offer for week 12 with 1 week to live first appears here in week 11, with 2 weeks left.
    if (left > 2) continue;
    out.soon.push_back(task("📬", Tone::Gray3, t("kal_task_booking", {{"venue", name_or_unknown(offer_venue_name(o))}}),
                            t("kal_task_booking_sub", {{"fee", money(o.fee)}, {"n", std::max(0, left)}}), "booking"));
  }
  // Two states need action: "open" still wants a mixtape from the studio, "probeset" is urgent and
  // leads to the resident page. An application in any other state gives no task.
  for (const ResidentApplication& a : get_resident_applications(p)) {
    const std::string club = name_or_unknown(a.club_name);
    if (a.status == "open")
      out.soon.push_back(
          task("🎤", Tone::Orange, t("kal_task_mixtape", {{"club", club}}), t("kal_task_mixtape_sub"), "produktion"));
    else if (a.status == "probeset")
      out.urgent.push_back(
          task("⭐", Tone::Cyan, t("kal_task_probeset", {{"club", club}}), t("kal_task_probeset_sub"), "resident"));
  }
  for (const LabelDemo& d : p.label_demos) {
    if (d.status != "pending") continue;
    // A reply that is already due shows 0 weeks until the demo's status changes from "pending".
    const int n = std::max(0, clamp_week_sum(int64_t{d.response_week} - current));
    out.soon.push_back(task("📻", Tone::Purple, t("kal_task_demo", {{"label", name_or_unknown(d.label_name)}}),
                            t("kal_task_demo_sub", {{"n", n}}), "label"));
  }
  // From here on the tasks have no deadline: residencies, the label and the distributor run until
  // they end, so they are listed as ongoing.
  for (const ResidentContract& c : get_resident_contracts(p))
    out.ongoing.push_back(task("★", Tone::Green, t("kal_task_resident", {{"club", name_or_unknown(c.club_name)}}),
                               t("kal_task_resident_sub", {{"fee", money(c.fee)}}), "resident"));
  // A contract can be present but no longer active, so both are checked.
  if (p.label_contract && p.label_contract->active)
    out.ongoing.push_back(task("📻", Tone::Purple,
                               t("kal_task_label", {{"name", name_or_unknown(p.label_contract->label_name)}}),
                               t("kal_task_label_sub"), "label"));
  // An empty id means the same as none and must not produce a task without a name.
  if (p.distributor && !p.distributor->empty())
    out.ongoing.push_back(task("💿", Tone::Cyan, t("kal_task_distributor", {{"name", distributor_name(*p.distributor)}}),
                               t("kal_task_dist_sub"), "label"));
  return out;
}

}  // namespace mv
