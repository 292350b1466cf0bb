#pragma once
// The window's money texts in a fixed form, for the places that do not follow the
// display language (which fmt_money does). The rounding and the grouping of digits are
// the core's own (`fixed`, `group_digit_text`).
#include <string>

namespace mv {

// The amount with two decimals (rounded once, from the exact binary value), `group_sep`
// between groups of three digits of the whole part and `decimal_sep` before the cents:
// grouped_amount(-1234.5, '.', ',') is "-1.234,50". A minus only when the rounded amount
// is not zero; a non-finite amount counts as 0.
std::string grouped_amount(double amount, char group_sep, char decimal_sep);

}  // namespace mv
