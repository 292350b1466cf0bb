/*
 * Turns figures into display text, with separators and the place of the euro sign chosen by
 * whether the language is "en"; any other language gets the German form. Money and decimals pass
 * through digits_of, which rounds and splits, then grouped, which joins the parts with separators.
 * Reputation and skill are rounded by figures.h, and worded texts come from t().
 */
#include "base/format.h"

#include <algorithm>
#include <cmath>

#include "base/figures.h"
#include "base/lang.h"
#include "base/text.h"

namespace mv {

namespace {
constexpr int kWeeksPerYear = 52;

// A failing language lookup must not stop a figure from being written: it ends in the non-English
// form.
std::string language_or_none() {
  try {
    return get_current_language();
  } catch (...) {
    return {};
  }
}
}  // namespace

namespace {

bool english() { return language_or_none() == "en"; }

// Sign, whole part and decimals of x rounded to `decimals`; a rounded 0 has no sign.
struct Digits {
  bool negative = false;
  std::string whole;
  std::string decimals;
};
// Rounding comes before the split, so a carry reaches the whole part: 9.999 with 2 decimals gives
// "10" and "00".
Digits digits_of(double x, int decimals) {
  if (!std::isfinite(x)) x = 0.0;
  Digits d;
  // The exact binary value rounded once, then split at the point.
  std::string s = fixed(x, decimals);
  if (!s.empty() && s[0] == '-') {
    d.negative = true;
    s.erase(0, 1);
  }
  const size_t dot = s.find('.');
  d.whole = s.substr(0, dot);
  d.decimals = dot == std::string::npos ? std::string() : s.substr(dot + 1);
  // -0.004 with 2 decimals rounds to "-0.00"; with only zeros in both parts the sign is dropped.
  if (d.negative && d.whole.find_first_not_of('0') == std::string::npos &&
      d.decimals.find_first_not_of('0') == std::string::npos)
    d.negative = false;
  return d;
}

// Leaves the sign out, because fmt_money has to put it before the euro sign: -1234.5 gives
// "1.234,50" here.
std::string grouped(const Digits& d, bool en) {
  std::string out = group_digit_text(d.whole, en ? ',' : '.');
  if (!d.decimals.empty()) out += (en ? "." : ",") + d.decimals;
  return out;
}

}  // namespace

std::string fmt_money(double amount) {
  const Digits d = digits_of(amount, 2);
  const bool en = english();
  // A debt reads the same wherever it stands, a balance or a change: the minus sign
  // "−" before the whole amount ("−€9.99", "−9,99€").
  const std::string sign = d.negative ? "−" : "";
  if (en) return sign + "€" + grouped(d, en);
  return sign + grouped(d, en) + "€";
}

std::string fmt_money_change(double amount) {
  const Digits d = digits_of(amount, 2);
  // Formatted from the size alone, so fmt_money adds no minus of its own and the sign is not
  // doubled.
  const std::string size = fmt_money(std::fabs(std::isfinite(amount) ? amount : 0.0));
  if (d.negative) return "−" + size;
  const bool zero =
      d.whole.find_first_not_of('0') == std::string::npos && d.decimals.find_first_not_of('0') == std::string::npos;
  // Judged on the rounded digits, not the amount: 0.004 gets no plus.
  return zero ? size : "+" + size;
}

std::string fmt_decimal(double x, int decimals) {
  // A negative number of decimals counts as 0. The minus added below is the plain hyphen, unlike
  // the one in money.
  const Digits d = digits_of(x, std::max(0, decimals));
  return (d.negative ? "-" : "") + grouped(d, english());
}

std::string fmt_fans(int64_t count) {
  // Millions are rounded but thousands are cut: 1,999,999 gives "2,0M" while 1,999 gives "1K".
  if (count >= 1000000) return fmt_decimal(static_cast<double>(count) / 1e6, 1) + "M";
  if (count >= 1000) return std::to_string(count / 1000) + "K";
  return std::to_string(count);
}

std::string fmt_reputation(double reputation) { return std::to_string(reputation_points(reputation)); }

std::string fmt_skill(double skill) { return std::to_string(skill_points(skill)); }

std::string fmt_plural(std::string_view key, int64_t n, TArgs values) {
  values.emplace_back("n", fmt_count(n));
  // Exactly 1 takes the singular; 0 and -1 use the general text.
  if (n == 1) {
    const std::string one = std::string(key) + "_one";
    // A language without a singular form gives the key back: use the general text.
    if (t(one) != one) return t(one, values);
  }
  return t(key, values);
}

std::string fmt_count(int64_t count) { return group_digits(count, language_or_none() == "en" ? ',' : '.'); }

std::string fmt_percent(double fraction) { return std::to_string(percent(fraction)) + "%"; }

std::string fmt_percent_nearest(double fraction) {
  if (!std::isfinite(fraction)) return "0%";
  return std::to_string(whole(std::nearbyint(fraction * 100.0))) + "%";
}

std::string fmt_tempo(double bpm) {
  if (!std::isfinite(bpm)) return "?";
  return std::to_string(whole(round_half_even(bpm)));
}

std::string fmt_tempo(const std::optional<double>& bpm) { return bpm ? fmt_tempo(*bpm) : std::string("?"); }

std::string fmt_age_weeks(int weeks) {
  if (weeks < 0) weeks = 0;
  const int years = weeks / kWeeksPerYear;
  const int rest = weeks % kWeeksPerYear;
  // Up to 51 weeks the years are left out; 52 switches to the text with years and a rest of 0.
  if (years == 0) return t("fmt_age_weeks", {{"weeks", rest}});
  return t("fmt_age_years_weeks", {{"years", years}, {"weeks", rest}});
}

std::string fmt_price_monthly(double euros) {
  if (!std::isfinite(euros)) euros = 0.0;
  // The amount goes in as finished text, so the language's entry only supplies the words around
  // it.
  return t("shop_price_monthly", {{"amount", fmt_money(euros)}});
}

std::string fmt_price_once(double euros) {
  if (!std::isfinite(euros)) euros = 0.0;
  return t("shop_price_once", {{"amount", fmt_money(euros)}});
}

std::string fmt_price_free() { return t("shop_price_free"); }

}  // namespace mv
