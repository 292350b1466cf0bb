/*
 * Formats an amount as text by rounding its absolute value, splitting that at the dot and putting
 * sign and separators back.
 */
#include "ui/number_text.h"

#include <cmath>

#include "base/text.h"

namespace mv {

std::string grouped_amount(double amount, char group_sep, char decimal_sep) {
  if (!std::isfinite(amount)) amount = 0.0;
  const std::string plain = fixed(std::fabs(amount), 2);  // "1234.50"
  const size_t dot = plain.find('.');
  const std::string whole = plain.substr(0, dot);
  const std::string cents = dot == std::string::npos ? "00" : plain.substr(dot + 1);
  // Judged on the rounded digits: -0.004 becomes "0.00" and gets no minus.
  const bool negative = amount < 0 && (whole != "0" || cents != "00");
  return (negative ? "-" : "") + group_digit_text(whole, group_sep) + decimal_sep + cents;
}

}  // namespace mv
