#include "base/format.h"

#include <charconv>
#include <cmath>

#include "base/lang.h"
#include "base/text.h"

namespace mv {

namespace {
constexpr int kWeeksPerYear = 52;

std::string language_or_none() {
  try {
    return get_current_language();
  } catch (...) {
    return {};
  }
}
}  // namespace

std::string fmt_money(double amount) {
  if (!std::isfinite(amount)) amount = 0.0;
  // Two decimals (the exact binary value rounded), then split into sign, whole part and cents.
  std::string s = fixed(amount, 2);
  bool negative = false;
  if (!s.empty() && s[0] == '-') {
    negative = true;
    s.erase(0, 1);
  }
  const size_t dot = s.find('.');
  const std::string whole_part = s.substr(0, dot);
  const std::string cents = dot == std::string::npos ? "00" : s.substr(dot + 1);
  // "-0.00" after rounding a tiny negative amount is shown as zero.
  if (negative && whole_part == "0" && cents == "00") negative = false;

  if (language_or_none() == "en")
    return std::string("€") + (negative ? "-" : "") + group_digit_text(whole_part, ',') + "." + cents;
  return (negative ? "-" : "") + group_digit_text(whole_part, '.') + "," + cents + "€";
}

std::string fmt_fans(int64_t count) {
  if (count >= 1000000) return fixed(static_cast<double>(count) / 1e6, 1) + "M";
  if (count >= 1000) return std::to_string(count / 1000) + "K";
  return std::to_string(count);
}

std::string fmt_count(int64_t count) { return group_digits(count, language_or_none() == "en" ? ',' : '.'); }

std::string fmt_percent(double fraction) { return std::to_string(percent(fraction)) + "%"; }

std::string fmt_tempo(double bpm) {
  if (!std::isfinite(bpm)) return "?";
  return std::to_string(whole(round_half_even(bpm)));
}

std::string fmt_tempo(const std::optional<double>& bpm) { return bpm ? fmt_tempo(*bpm) : std::string("?"); }

std::string fmt_age_weeks(int weeks) {
  if (weeks < 0) weeks = 0;
  const int years = weeks / kWeeksPerYear;
  const int rest = weeks % kWeeksPerYear;
  if (years == 0) return t("fmt_age_weeks", {{"weeks", rest}});
  return t("fmt_age_years_weeks", {{"years", years}, {"weeks", rest}});
}

std::string fmt_price_monthly(double euros) {
  if (!std::isfinite(euros)) euros = 0.0;
  return t("shop_price_monthly", {{"amount", fixed(euros, 2)}});
}

std::string fmt_price_once(double euros) {
  if (!std::isfinite(euros)) euros = 0.0;
  // The shortest text that reads back as the stored number.
  char buf[64];
  const auto res = std::to_chars(buf, buf + sizeof buf, euros);
  return t("shop_price_once", {{"amount", std::string(buf, res.ptr)}});
}

std::string fmt_price_free() { return t("shop_price_free"); }

}  // namespace mv
