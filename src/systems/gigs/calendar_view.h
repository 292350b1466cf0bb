#pragma once
// What the calendar page shows, decided here without a window: the agenda of the
// weeks from the one before the current week to sixteen weeks ahead (open offers,
// journeys, gigs with their travel check, residencies, remix deadlines and the yearly
// scene events), the list of all yearly scene events, and the task list sorted into
// urgent, soon and ongoing. Every entry the player can act on names the page where
// the action is. Reading only: nothing here changes the player or the game.
//
// Whether a gig's journey is in place follows the game's one arrival rule
// (`gig_reached`, systems/world/travel.h): a journey arriving in the gig's own week comes
// too late for it.
#include <string>
#include <vector>

#include "base/tone.h"

namespace mv {

class GameState;
class Player;

// How far the agenda looks ahead of the current week, in weeks.
inline constexpr int AGENDA_WEEKS_AHEAD = 16;

// The kinds of agenda entries.
enum class AgendaKind { Open, Travel, TravelArrival, Gig, Resident, RemixDeadline, RemixOffer, Scene };

// One entry of the agenda. Texts are translated; `action_label` is empty for an entry
// without a jump button. An arrival (TravelArrival) carries Tone::Cyan; the page draws
// it in its own darker cyan.
struct AgendaItem {
  AgendaKind kind = AgendaKind::Open;
  std::string icon;
  Tone tone = Tone::Gray3;
  std::string title;
  std::string sub;           // may be empty
  std::string action_label;  // the jump button's caption; empty: no button
  std::string action;        // the tab id the button jumps to
  bool urgent = false;       // the title is bold
  bool warning = false;      // drawn as a warning: reddish card, RED texts
};

// A week as the agenda heads it: a week of the year runs from (week - 1) mod 52 + 1;
// every month has four weeks and weeks 45 to 52 all carry the twelfth month, so its
// week of the month counts 1 to 4 twice.
struct AgendaDate {
  int week_in_year = 1;
  std::string month;  // one of MONTH_NAMES
  int week_of_month = 1;
};
// For an absolute week from 1 on (a week below 1 counts as week 1).
AgendaDate agenda_date(int week);

// One shown week: its header and its entries in the order the page lists them.
struct AgendaWeek {
  int week = 0;
  std::string label;  // week number, month and week of the month
  std::string city;   // where the player is while that week's gigs are played
  bool current = false;
  Tone tone = Tone::White;  // YELLOW for the current week, GRAY3 for a past one, WHITE ahead
  std::vector<AgendaItem> items;
};

// One row of the list of yearly scene events.
struct SeasonRow {
  std::string week;  // "W" and the week of the year right-aligned to two characters
  std::string name;  // translated
  Tone tone = Tone::Gray3;
};

struct AgendaView {
  // Only weeks with at least one entry, in week order.
  std::vector<AgendaWeek> weeks;
  // All yearly scene events by week.
  std::vector<SeasonRow> season;
};
// The agenda of the current week minus one (not below week 1) to the current week
// plus AGENDA_WEEKS_AHEAD, both included.
AgendaView calendar_agenda(const GameState& gs, const Player& player);

// The colour of a yearly scene event's type: festival YELLOW, industry PURPLE,
// network CYAN, any other GRAY3.
Tone scene_event_tone(const std::string& type);

// The line beside the page's title: the current week and the current city's name.
std::string calendar_week_location(const GameState& gs, const Player& player);

// The name of a city as the calendar shows it: its shown name (world_city_name,
// systems/world/travel.h).
std::string calendar_city_name(const std::string& city_id);

// One entry of the task list; `tab` is the page its button jumps to, unless
// `action` names what the button does itself (then `tab_label` is its caption).
struct CalendarTask {
  enum class Action { Jump, TravelHome };
  std::string icon;
  Tone tone = Tone::Gray3;
  std::string title;
  std::string sub;  // may be empty
  std::string tab;
  std::string tab_label;  // translated caption
  Action action = Action::Jump;
};

struct CalendarTasks {
  std::vector<CalendarTask> urgent, soon, ongoing;
  bool empty() const { return urgent.empty() && soon.empty() && ongoing.empty(); }
};
// What waits for the player: the active remix, open remix offers, gigs no journey
// reaches, a stay away from home this week with no journey home planned (`away_stay`,
// systems/world/travel.h: urgent while a hotel is paid for it, its button plans the way
// home when that can be planned now), offers about to lapse, residency applications that need a
// mixtape or a probe set, label demos awaiting an answer, and the running residencies, label contract and distributor.
// An offer without a gig week (week below 1) is left out.
CalendarTasks calendar_tasks(const GameState& gs, const Player& player);

}  // namespace mv
