#pragma once
// The months and seasons of the weeks of a year (1-52): twelve months of four weeks,
// December taking weeks 45-52 so that no week falls outside a month. The calendar,
// the week's end and the game state's booking season name weeks by them.
#include <utility>

namespace mv {

// Month 1-12 of a week of the year: (week - 1) / 4 + 1, kept within 1..12, so weeks
// 45-52 are December.
int month_of_week(int week);
// First and last week of a month under month_of_week (December ends with week 52).
std::pair<int, int> month_week_range(int month);
// The season a week of the year falls in, by its month under month_of_week: winter
// December to February, spring March to May, summer June to August, autumn September
// to November. A translation key ("season_winter", ...).
const char* season_key(int week);

}  // namespace mv
