#pragma once
// The weeks and counts a game reaches, decided once for every record a save holds.
// A saved week or count is read within them, whatever the file says, so the rules
// that subtract two weeks or add a span to a week never leave an int, and a file
// names no week the game could not have written.
#include <algorithm>
#include <cstdint>
#include <optional>

#include "data/field_list.h"

namespace mv {

// The last week a game's counter reaches. The "time" condition ends a game after 520
// weeks and a sandbox never ends, so the counter stops here instead: the 51st week of
// the thousandth year, which a week every five seconds, day and night, would take three
// days to reach. It is an ordinary week (no month or year ends in it), so a counter
// that stays there charges no month twice, and the rent that grows by the year is
// still a career's rent.
inline constexpr int LAST_WEEK = 1000 * 52 - 1;
// A week a record names lies within twice that either way of week 0: the end of a
// contract or a journey runs at most one such span past the counter, a week before
// the game's first at most one span back.
inline constexpr int64_t WEEK_BOUND = 2 * int64_t{LAST_WEEK};
// The game year of such a week (52 weeks to a year).
inline constexpr int64_t YEAR_BOUND = WEEK_BOUND / 52 + 1;
// A number of weeks (a duration, the weeks left or played) is at most the span of a
// whole game.
inline constexpr int64_t WEEKS_BOUND = LAST_WEEK;
// A count that grows with play (gigs, posts, releases, meetings): a hundred a week
// for every week a game can last.
inline constexpr int64_t COUNT_BOUND = 100 * int64_t{LAST_WEEK};

// A count of fans (a channel or a segment of a player's): a trillion. A ten-year
// career's largest channel holds under a hundred million, so even a thousand years of
// play stay far below it; the four channels and three segments of a player added up
// stay far inside the int64 range, and as a double they are still whole.
inline constexpr int64_t FANS_BOUND = 1'000'000'000'000;

// Adds to a saved count or number of weeks without passing its bound (COUNT_BOUND,
// WEEKS_BOUND), as the week counter stops at LAST_WEEK: a game played on from a save
// that holds the bound saves what reads back as itself.
template <class T>
void count_up(T& n, int64_t by, int64_t bound) {
  const int64_t sum = static_cast<int64_t>(n) + by;
  n = static_cast<T>(sum > bound ? std::max<int64_t>(bound, n) : sum);
}

namespace field {

// A week a record names (see WEEK_BOUND); `fallback` for a missing key, held to the
// range too.
template <class R, class T>
Field<R> week(const char* key, T R::*m, std::type_identity_t<Fallback<R, int64_t>> fallback = {}) {
  return whole(key, m, -static_cast<double>(WEEK_BOUND), static_cast<double>(WEEK_BOUND), std::move(fallback));
}
// An optional week: a usable number sets it, held to the range.
template <class R, class T>
Field<R> opt_week(const char* key, std::optional<T> R::*m, Absent absent = Absent::Null) {
  return opt_number(key, m, absent, -static_cast<double>(WEEK_BOUND), static_cast<double>(WEEK_BOUND));
}
// The game year of a week a record names.
template <class R, class T>
Field<R> year(const char* key, T R::*m) {
  return whole(key, m, -static_cast<double>(YEAR_BOUND), static_cast<double>(YEAR_BOUND));
}
// A number of weeks, from `lo` (0 unless a record counts below it) to WEEKS_BOUND.
template <class R, class T>
Field<R> weeks(const char* key, T R::*m, double lo = 0) {
  return whole(key, m, lo, static_cast<double>(WEEKS_BOUND));
}
// A count that grows with play, from `lo` (0 unless a record counts below it) to COUNT_BOUND.
template <class R, class T>
Field<R> count(const char* key, T R::*m, double lo = 0) {
  return whole(key, m, lo, static_cast<double>(COUNT_BOUND));
}

}  // namespace field

}  // namespace mv
