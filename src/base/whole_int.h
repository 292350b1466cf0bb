#pragma once
// An int taken from a wider number the way every figure of the game takes it: values
// beyond the int range give its nearest end instead of wrapping (a cast of an
// out-of-range double is undefined), so a doctored save cannot turn a huge bonus or
// week into a negative one.
#include <cstdint>
#include <limits>

#include "base/text.h"

namespace mv {

// A whole number held to the int range.
inline int int_within(int64_t x) {
  if (x > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  if (x < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  return static_cast<int>(x);
}
// The whole part of a number (cut toward zero) held to the int range; NaN gives 0.
inline int whole_int(double x) { return int_within(whole(x)); }

}  // namespace mv
