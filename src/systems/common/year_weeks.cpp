/*
 * Derives months and seasons from week numbers by integer division and clamping.
 */
#include "systems/common/year_weeks.h"

#include <algorithm>

namespace mv {

// Week 4 gives 3 / 4 + 1 = 1, week 5 gives 2; week 52 gives 13, held to 12.
int month_of_week(int week) { return std::clamp((week - 1) / 4 + 1, 1, 12); }

const char* season_key(int week) {
  const int month = month_of_week(week);
  if (month == 12 || month <= 2) return "season_winter";
  if (month <= 5) return "season_spring";
  if (month <= 8) return "season_summer";
  return "season_autumn";
}

std::pair<int, int> month_week_range(int month) {
  month = std::clamp(month, 1, 12);
  return {(month - 1) * 4 + 1, month == 12 ? 52 : month * 4};
}

}  // namespace mv
