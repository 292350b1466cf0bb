/*
 * Turns raw figures into the rounded values that are shown and compared, with infinity treated
 * like not a number.
 */
#include "base/figures.h"

#include <algorithm>
#include <cmath>

#include "base/text.h"

namespace mv {

int reputation_points(double reputation) {
  if (!std::isfinite(reputation)) return 0;
  // Clamped before the cast, so a huge value cannot overflow int: 250.0 gives 100.
  return static_cast<int>(whole(round_half_even(std::clamp(reputation, 0.0, 100.0))));
}

bool reputation_reaches(double reputation, double required) {
  // Only the reputation is rounded: 9.6 counts as 10 and misses a requirement of 10.5.
  return static_cast<double>(reputation_points(reputation)) >= required;
}

int skill_points(double skill) {
  if (!std::isfinite(skill)) return 0;
  return static_cast<int>(whole(round_half_even(std::clamp(skill, 0.0, 100.0))));
}

double whole_cents(double euros) {
  if (!std::isfinite(euros)) return 0.0;
  return round_half_even(euros, 2);
}

}  // namespace mv
