#pragma once
// The year planner: dated entries (gigs, studio work, offer deadlines, releases)
// on top of the annual scene events that come back every year on fixed weeks.
//
// Weeks here are weeks of the year (1-52). A year has twelve months of four
// weeks, except December, which also takes weeks 49-52 so that no week falls
// outside a month: every query maps weeks to months through month_of_week().
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/json_io.h"
#include "data/field_list.h"
#include "systems/common/year_weeks.h"

namespace mv {

// "JANUAR" ... "DEZEMBER", fixed German names.
const std::vector<std::string>& MONTH_NAMES();
// Months 3 to 10.
const std::vector<int>& FESTIVAL_MONTHS();

struct AnnualEvent {
  int week = 0;  // of the year
  std::string name_key;
  std::string type;  // "festival", "industry", "network" or "special"
  std::string desc_key;
};
// The eleven annual scene events in week order.
const std::vector<AnnualEvent>& ANNUAL_EVENTS();

// Colour of an entry type ("festival" "#FA4C29", ...); "#808090" for any other type.
std::string event_color(const std::string& type);

struct CalendarEntry {
  int week = 0;  // of the year
  std::string type;
  std::string title;
  std::string desc;
  std::string color;  // the type's colour unless one was given
  Json data = Json::object();

  CalendarEntry() = default;
  CalendarEntry(int week, std::string type, std::string title, std::string desc = "",
                std::optional<std::string> color = std::nullopt, Json data = Json::object());

  // {week, type, title, desc, color, data}: the form the save file keeps.
  Json to_dict() const;
  // Tolerant: missing or wrong-typed fields take their defaults; a missing colour
  // takes the type's colour.
  static CalendarEntry from_dict(const Json& d);
};
// {week, type, title, desc, color, data}: the form the save file keeps. Reading is
// tolerant: missing or wrong-typed fields take their defaults, a missing or empty
// colour the type's colour, and anything but a map as data an empty map.
const FieldTable<CalendarEntry>& fields_of(const CalendarEntry*);

struct MonthSummary {
  int month = 0;  // 1-12
  std::string name;
  int entries = 0;
  int gigs = 0;       // entries of type "gig" (releases included)
  double income = 0;  // sum of the "fee" values of those entries
  bool is_festival_season = false;
};

class GameCalendar {
 public:
  // A new calendar holding the annual events, titled in the current language.
  explicit GameCalendar(int game_year = 1);
  // A calendar holding exactly the given entries (a loaded game): no annual events
  // are added. Entries that are not maps are skipped.
  static GameCalendar from_saved(const Json& entries, int game_year = 1);
  // Every entry in order, as to_dict() gives them.
  Json entries_to_json() const;

  int game_year = 1;
  std::vector<CalendarEntry> entries;  // insertion order

  // ---- adding (each appends one entry)
  void add_gig(int week, const std::string& venue_name, int64_t fee, const std::string& player_name);
  // Without a title: "STUDIO (<hours>H)".
  void add_studio(int week, int hours, const std::string& track_title = "");
  void add_booking_deadline(int week, const std::string& venue_name, int64_t fee);
  void add_release(int week, const std::string& track_title);

  // ---- queries
  // Entries whose week lies in the month (month_of_week); an unknown month gives none.
  std::vector<CalendarEntry> get_month_entries(int month) const;
  // The first n entries at or after current_week, by week (equal weeks in list order).
  std::vector<CalendarEntry> get_upcoming(int current_week, int n = 5) const;
  // Scene events (festival, industry, network, special) within `radius` weeks.
  std::vector<CalendarEntry> get_annual_events_near(int current_week, int radius = 4) const;
  static bool is_festival_season(int week);
  // 1.0 + 0.3 per festival, 0.2 per industry and 0.15 per network entry within two
  // weeks, + 0.2 in festival season; at most 2.5.
  double get_booking_bonus(int week) const;
  // "FEB W05": the first three letters of the week's month name and the week with two
  // digits. The year is not shown.
  static std::string week_to_date_str(int week, int year = 0);
  // Twelve rows, one per month.
  std::vector<MonthSummary> summary_by_month() const;
};

}  // namespace mv
