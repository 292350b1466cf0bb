/*
 * Keeps the year planner as one flat list of dated entries and answers every query by scanning it.
 * A new calendar starts with the annual scene events; the add functions append entries at the end,
 * and nothing here sorts the stored list. Queries return copies or totals, so changing their
 * results leaves the calendar as it was. Month, season and summary questions all go through
 * month_of_week(), and the type string decides colour, booking bonus and income.
 */
#include "systems/gigs/calendar.h"

#include <algorithm>
#include <cstdio>
#include <limits>

#include "base/lang.h"
#include "base/text.h"
#include "data/saved_ranges.h"

namespace mv {

namespace {

// Marks a translation key that a table stores and looks up later.
constexpr const char* KEY(const char* k) { return k; }

// The four types the annual table uses. The test looks only at the type, so an entry loaded from a
// save with one of them counts as a scene event too.
bool is_scene_event(const std::string& type) {
  return type == "festival" || type == "industry" || type == "network" || type == "special";
}

}  // namespace

const std::vector<std::string>& MONTH_NAMES() {
  static const std::vector<std::string> names = {"JANUAR", "FEBRUAR", "MÄRZ",      "APRIL",   "MAI",      "JUNI",
                                                 "JULI",   "AUGUST",  "SEPTEMBER", "OKTOBER", "NOVEMBER", "DEZEMBER"};
  return names;
}

const std::vector<int>& FESTIVAL_MONTHS() {
  static const std::vector<int> months = {3, 4, 5, 6, 7, 8, 9, 10};
  return months;
}

// Holds translation keys, not texts, because the table is built once per run and the language is
// looked up when a key is used. The calendar's constructor and the agenda page both read it.
const std::vector<AnnualEvent>& ANNUAL_EVENTS() {
  static const std::vector<AnnualEvent> events = {
      {1, KEY("annual_name_silvester"), "special", KEY("annual_desc_silvester")},
      {8, KEY("annual_name_berghain"), "festival", KEY("annual_desc_berghain")},
      {13, KEY("annual_name_musikmesse"), "network", KEY("annual_desc_musikmesse")},
      {20, KEY("annual_name_mayday"), "festival", KEY("annual_desc_mayday")},
      {26, KEY("annual_name_sommersolstiz"), "festival", KEY("annual_desc_sommersolstiz")},
      {30, KEY("annual_name_festival_peak"), "festival", KEY("annual_desc_festival_peak")},
      {35, KEY("annual_name_labelnacht"), "industry", KEY("annual_desc_labelnacht")},
      {40, KEY("annual_name_ade"), "industry", KEY("annual_desc_ade")},
      {44, KEY("annual_name_klub_herbst"), "special", KEY("annual_desc_klub_herbst")},
      {48, KEY("annual_name_winterrave"), "festival", KEY("annual_desc_winterrave")},
      {51, KEY("annual_name_jahresend"), "special", KEY("annual_desc_jahresend")},
  };
  return events;
}

// A linear search through eight pairs; "studio" and "special" share one colour, so a colour does
// not identify a type.
std::string event_color(const std::string& type) {
  static const std::vector<std::pair<std::string, std::string>> colors = {
      {"festival", "#FA4C29"}, {"industry", "#00DCC8"}, {"network", "#FFDC3C"},  {"special", "#A050DC"},
      {"gig", "#3CDC64"},      {"studio", "#A050DC"},   {"deadline", "#DC3C3C"}, {"booking", "#3C8CDC"}};
  for (const auto& [t, c] : colors)
    if (t == type) return c;
  return "#808090";
}

// ---------------------------------------------------------------- CalendarEntry

CalendarEntry::CalendarEntry(int week_, std::string type_, std::string title_, std::string desc_,
                             std::optional<std::string> color_, Json data_)
    : week(week_),
      type(std::move(type_)),
      title(std::move(title_)),
      desc(std::move(desc_)),
      color(color_ && !color_->empty() ? *color_ : event_color(type)),
      data(data_.is_object() ? std::move(data_) : Json::object()) {}

// One table drives both directions: to_dict() writes through it and from_dict() reads through it,
// so a new saved member belongs here and nowhere else.
const FieldTable<CalendarEntry>& fields_of(const CalendarEntry*) {
  using R = CalendarEntry;
  static const FieldTable<R> table(
      {
          field::week("week", &R::week),
          field::text("type", &R::type),
          field::text("title", &R::title),
          field::text("desc", &R::desc),
          field::text("color", &R::color),
          field::custom<R>(
              "data", FieldKind::Other,
              [](const Field<R>& self, const R& e, Json& out) { field_detail::put(out, self.key, e.data); },
              [](const Field<R>& self, const Json& in, R& e) {
                // Replaces anything but a map with an empty one, which keeps the same rule as the
                // constructor: `data` is always an object after reading.
                const Json* v = field::at(in, self.key);
                e.data = v && v->is_object() ? *v : Json::object();
                return true;
              },
              [] {
                return Json{{"~data", 1}};
              },
              {member_offset(&R::data)}),
      },
      nullptr, [](R& e) {
        // Needs the type to be read already, since the colour is derived from it. A colour given
        // in the save, such as the purple of a release, stays.
        if (e.color.empty()) e.color = event_color(e.type);
      });
  return table;
}

Json CalendarEntry::to_dict() const { return table_of<CalendarEntry>().write(*this); }

CalendarEntry CalendarEntry::from_dict(const Json& d) { return read_record<CalendarEntry>(d); }

// ---------------------------------------------------------------- GameCalendar

GameCalendar::GameCalendar(int game_year_) : game_year(game_year_) {
  // The titles are translated here and stored as plain text, so entries keep the language that was
  // active when the calendar was created.
  for (const auto& ev : ANNUAL_EVENTS()) entries.emplace_back(ev.week, ev.type, t(ev.name_key), t(ev.desc_key));
}

GameCalendar GameCalendar::from_saved(const Json& saved, int game_year_) {
  GameCalendar cal(game_year_);
  // The constructor has just added the annual events. They must go, because entries_to_json()
  // saves them along with the rest and loading would otherwise double them.
  cal.entries.clear();
  if (saved.is_array())
    for (const auto& e : saved)
      if (e.is_object()) cal.entries.push_back(CalendarEntry::from_dict(e));
  return cal;
}

Json GameCalendar::entries_to_json() const {
  Json out = Json::array();
  for (const auto& e : entries) out.push_back(e.to_dict());
  return out;
}

// The fee goes into the description for reading and into `data` as a number, which is where
// summary_by_month() picks it up as income.
void GameCalendar::add_gig(int week, const std::string& venue_name, int64_t fee, const std::string& player_name) {
  entries.emplace_back(week, "gig", "GIG: " + venue_name, player_name + " | +" + std::to_string(fee) + "€",
                       std::nullopt, Json{{"fee", fee}, {"venue", venue_name}});
}

void GameCalendar::add_studio(int week, int hours, const std::string& track_title) {
  // A title replaces the hours in the heading, but the description names them either way: 4 hours
  // without a title give "STUDIO (4H)" and "4H Produktion".
  std::string title = track_title.empty() ? "STUDIO (" + std::to_string(hours) + "H)" : "STUDIO: " + track_title;
  entries.emplace_back(week, "studio", std::move(title), std::to_string(hours) + "H Produktion", std::nullopt,
                       Json{{"hours", hours}});
}

// Carries a fee like a gig, yet the type "deadline" keeps it out of the month's income, as the
// offer is not played yet.
void GameCalendar::add_booking_deadline(int week, const std::string& venue_name, int64_t fee) {
  entries.emplace_back(week, "deadline", "⏱ DEADLINE: " + venue_name, "Angebot läuft ab | " + std::to_string(fee) + "€",
                       std::nullopt, Json{{"fee", fee}});
}

void GameCalendar::add_release(int week, const std::string& track_title) {
  // Filed as a "gig" without data, so it raises the month's gig count and adds 0 to the income.
  // The explicit colour sets it apart from the green of real gigs.
  entries.emplace_back(week, "gig", "♪ RELEASE: " + track_title, "Track veröffentlicht", std::string("#A050DC"));
}

std::vector<CalendarEntry> GameCalendar::get_month_entries(int month) const {
  std::vector<CalendarEntry> out;
  if (month < 1 || month > 12) return out;
  for (const auto& e : entries)
    if (month_of_week(e.week) == month) out.push_back(e);
  return out;
}

std::vector<CalendarEntry> GameCalendar::get_upcoming(int current_week, int n) const {
  std::vector<CalendarEntry> out;
  for (const auto& e : entries)
    if (e.week >= current_week) out.push_back(e);
  // The stable sort keeps entries of the same week in the order they were added. It has to run
  // before the cut, or the list would keep the first added instead of the earliest.
  std::stable_sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.week < b.week; });
  // A negative n cast to size_t would become a huge number and cut nothing; as 0 it gives an empty
  // list.
  if (n < 0) n = 0;
  if (out.size() > static_cast<size_t>(n)) out.resize(static_cast<size_t>(n));
  return out;
}

std::vector<CalendarEntry> GameCalendar::get_annual_events_near(int current_week, int radius) const {
  std::vector<CalendarEntry> out;
  for (const auto& e : entries)
    if (is_scene_event(e.type) && std::abs(e.week - current_week) <= radius) out.push_back(e);
  return out;
}

// Decided by month, so the answer is the same for all weeks of one month: months 3 to 10 are weeks
// 9 to 40.
bool GameCalendar::is_festival_season(int week) {
  const auto& months = FESTIVAL_MONTHS();
  return std::find(months.begin(), months.end(), month_of_week(week)) != months.end();
}

double GameCalendar::get_booking_bonus(int week) const {
  // In a new calendar, week 28 lies two weeks from the festivals of weeks 26 and 30 and in
  // festival season: 1.0 + 0.3 + 0.3 + 0.2 = 1.8.
  double bonus = 1.0;
  for (const auto& e : entries) {
    if (std::abs(e.week - week) > 2) continue;
    if (e.type == "festival")
      bonus += 0.3;
    else if (e.type == "industry")
      bonus += 0.2;
    else if (e.type == "network")
      bonus += 0.15;
  }
  if (is_festival_season(week)) bonus += 0.2;
  // Bonuses add up per entry without a limit in the loop, so the cap is applied last, after the
  // season's share.
  return std::min(bonus, 2.5);
}

std::string GameCalendar::week_to_date_str(int week, int /*year*/) {
  const std::string& name = MONTH_NAMES()[static_cast<size_t>(month_of_week(week) - 1)];
  char num[16];
  std::snprintf(num, sizeof num, "%02d", week);
  // Cuts by characters, not bytes: the "Ä" of "MÄRZ" takes two bytes in UTF-8, and a byte cut
  // would give only "MÄ".
  return utf8_left(name, 3) + " W" + num;
}

std::vector<MonthSummary> GameCalendar::summary_by_month() const {
  std::vector<MonthSummary> rows;
  // All twelve rows are made first, empty months included, so that row m - 1 belongs to month m
  // and the second loop can index directly.
  for (int m = 1; m <= 12; ++m) {
    MonthSummary row;
    row.month = m;
    row.name = MONTH_NAMES()[static_cast<size_t>(m - 1)];
    // The month's first week can stand for the whole month because the season changes only at
    // month borders.
    row.is_festival_season = is_festival_season(month_week_range(m).first);
    rows.push_back(row);
  }
  for (const auto& e : entries) {
    MonthSummary& row = rows[static_cast<size_t>(month_of_week(e.week) - 1)];
    row.entries += 1;
    if (e.type == "gig") {
      row.gigs += 1;
      // An entry without a fee hands over a null value and counts as 0.0, which is the case for
      // releases.
      row.income += to_number(e.data.is_object() && e.data.contains("fee") ? e.data["fee"] : Json(), 0.0);
    }
  }
  return rows;
}

}  // namespace mv
