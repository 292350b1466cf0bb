#pragma once
// How the game writes its figures: money, percentages, tempos, counts, fans and ages.
// Every screen goes through these, so a figure reads the same on every page and follows
// the display language where the languages differ.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/lang.h"

namespace mv {

// Money in the display language with two decimals and thousands grouping:
// English "€1,234.50" / "−€1,500.00"; otherwise (German) "1.234,50€" / "−1.500,00€".
std::string fmt_money(double amount);
// A change of money with its sign: "+" and fmt_money of the amount above 0, the minus
// sign "−" (U+2212) and fmt_money of its size below 0, the amount alone when it rounds
// to 0 (never "−0,00€"): "+780,00€", "−349,00€"; English "+€780.00", "−€349.00".
std::string fmt_money_change(double amount);
// Short fan count: "2,5M" (English "2.5M") from a million on, whole thousands with "K"
// from 1,000 on (999,999 gives "999K"), the count itself below (negative counts in
// full). Every short count of the game has this one "K".
std::string fmt_fans(int64_t count);
// A number with `decimals` decimals (rounded from the exact binary value) in the
// display language: German "12,5" and "1.234,5", English "12.5" and "1,234.5"; no
// minus when it rounds to 0; not a number gives 0.
std::string fmt_decimal(double x, int decimals);
// A whole count with thousands grouping in the display language: English "12,345",
// German "12.345".
std::string fmt_count(int64_t count);
// A share as a whole percentage with its sign: the whole part of share x 100, safe
// against 0.29 x 100 = 28.999... (0.29 gives "29%", 0.296 "29%"); not a number gives "0%".
std::string fmt_percent(double fraction);
// A share as the nearest whole percentage with its sign, rounded from the binary value
// of share x 100 (a half to the even one): 0.756 gives "76%", 0.125 "12%"; not a number
// gives "0%".
std::string fmt_percent_nearest(double fraction);
// A tempo as a whole number of beats per minute, rounded (half to even): 127.6 gives
// "128"; no tempo, or one that is not a number, gives "?".
std::string fmt_tempo(double bpm);
std::string fmt_tempo(const std::optional<double>& bpm);
// The text of `key` for a count: the key with "_one" for exactly one (when the
// language has it), else the key itself; "{n}" is the count as fmt_count writes it.
// "booking_spots_free_n" with 1 gives "1 Slot frei", with 3 "3 Slots frei".
std::string fmt_plural(std::string_view key, int64_t n, TArgs values = {});
// Reputation as every page shows it: the whole number nearest to it (a half to the
// even one) within 0..100, so 4.7 reads "5" on the top bar, the dashboard and the
// recap alike; not a number gives "0".
std::string fmt_reputation(double reputation);
// A skill as every page shows it: skill_points, so 22.6 reads "23" on the studio page
// and the dashboard alike; not a number gives "0".
std::string fmt_skill(double skill);
// An age in weeks as years and weeks in the display language: 60 gives "1J 8W" in
// German and "1Y 8W" in English, 52 "1J 0W", 5 "5W"; below 0 counts as 0.
std::string fmt_age_weeks(int weeks);

// Prices as the shop lists them, each amount as fmt_money writes it: a monthly fee
// "9,99€/Mo" in German, "€9.99/mo" in English; a one-time price "99,00€" / "€99.00";
// nothing to pay: "GRATIS" / "FREE". Not a number counts as 0.
std::string fmt_price_monthly(double euros);
std::string fmt_price_once(double euros);
std::string fmt_price_free();

}  // namespace mv
