/*
 * Formats money and counts as text for the display language and records money movements on the
 * player. The formatters work on digits already rounded or cut, so grouping and sign placement are
 * plain text steps. Logging writes to two lists, of which one is capped here.
 */
#include "systems/finance.h"

#include <cmath>

#include "base/lang.h"
#include "base/text.h"
#include "data/player.h"

namespace mv {

std::string fmt_money(double amount) {
  // NaN and infinities have no digits to split, so they are shown as zero.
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

  std::string lang;
  // If the language cannot be read, the empty text selects the non-English form below.
  try {
    lang = get_current_language();
  } catch (...) {
    lang.clear();
  }
  if (lang == "en")
    return std::string("€") + (negative ? "-" : "") + group_digit_text(whole_part, ',') + "." + cents;
  return (negative ? "-" : "") + group_digit_text(whole_part, '.') + "," + cents + "€";
}

std::string fmt_fans(int64_t count) {
  if (count >= 1000000) return fixed(static_cast<double>(count) / 1e6, 1) + "M";
  // Integer division cuts instead of rounding: 1,999 gives "1K", and 999,999 cannot turn into
  // "1000K".
  if (count >= 1000) return std::to_string(count / 1000) + "K";
  return std::to_string(count);
}

std::string fmt_count(int64_t count) { return group_digits(count, get_current_language() == "en" ? ',' : '.'); }

void log_transaction(Player& player, double amount, const std::string& category,
                     const std::string& description) {
  TransactionEntry e{amount, category, description};
  // The week list takes a copy first, because the move below empties the entry.
  player.rt.week_transactions.push_back(e);
  auto& all = player.rt.all_transactions;
  all.push_back(std::move(e));
  if (all.size() > ALL_TRANSACTIONS_MAX)
    all.erase(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(all.size() - ALL_TRANSACTIONS_MAX));
}

}  // namespace mv
