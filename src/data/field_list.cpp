/*
 * Turns loose JSON values into the numbers and texts a record's fields accept, and picks a test
 * value for a numeric field. An empty optional means the value is unusable and leaves the fallback
 * to the field's reader. JSON integers are not passed through double, which holds whole numbers
 * exactly only up to 2^53.
 */
#include "data/field_list.h"

#include "base/text.h"

namespace mv {
namespace field_detail {

namespace {
constexpr double kTop = 9223372036854775807.0;  // rounds to 2^63, the first double past INT64_MAX

// Fractional bounds round inwards: 0.5 to 3.7 allows 1 to 3.
int64_t low_end(double lo) { return lo <= -kTop ? std::numeric_limits<int64_t>::min() : whole(std::ceil(lo)); }
int64_t high_end(double hi) { return hi >= kTop ? std::numeric_limits<int64_t>::max() : whole(std::floor(hi)); }
}  // namespace

std::optional<double> number_of(const Json& v, bool from_text) {
  if (v.is_number()) {
    const double x = v.get<double>();
    if (std::isfinite(x)) return x;
    return std::nullopt;
  }
  if (from_text && v.is_string()) {
    const double x = to_number(v, std::numeric_limits<double>::quiet_NaN());
    if (std::isfinite(x)) return x;
  }
  return std::nullopt;
}

std::optional<int64_t> whole_of(const Json& v, bool from_text, double lo, double hi) {
  const int64_t lo_i = low_end(lo), hi_i = high_end(hi);
  if (v.is_number_unsigned()) {
    const uint64_t u = v.get<uint64_t>();
    // Compared unsigned, because a value above INT64_MAX would turn negative in the cast below and
    // clamp to the low end.
    if (hi_i >= 0 && u > static_cast<uint64_t>(hi_i)) return hi_i;
    return std::clamp<int64_t>(static_cast<int64_t>(u), lo_i, hi_i);
  }
  if (v.is_number_integer()) return std::clamp<int64_t>(v.get<int64_t>(), lo_i, hi_i);
  const std::optional<double> x = number_of(v, from_text);
  if (!x) return std::nullopt;
  if (*x <= lo) return lo_i;
  if (*x >= hi) return hi_i;
  return std::clamp<int64_t>(whole(*x), lo_i, hi_i);
}

std::vector<std::string> texts_of(const Json& v) {
  std::vector<std::string> out;
  if (!v.is_array()) return out;
  out.reserve(v.size());
  for (const Json& e : v)
    if (e.is_string()) out.push_back(e.get<std::string>());
  return out;
}

double probe_number(double def, double lo, double hi, bool whole_number) {
  // A small step from the default stays readable and inside most ranges; a range
  // too narrow for it gives its other end.
  const double step = whole_number ? 1.0 : (hi - lo <= 1.0 ? (hi - lo) / 4 : 0.5);
  // Default 0 in 0 to 1 steps by 0.25 and gives 0.25; a whole default 5 in 0 to 5 finds 6 too high
  // and gives 4.
  for (double x : {def + step, def - step, lo, hi})
    if (std::isfinite(x) && x >= lo && x <= hi && x != def) return x;
  return def;
}

}  // namespace field_detail
}  // namespace mv
