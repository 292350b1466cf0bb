#pragma once
// Text and number helpers with the game's documented semantics.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mv {

// ---- UTF-8
// Number of characters (code points) of a UTF-8 text.
size_t utf8_length(std::string_view s);
// The first n characters; never cuts inside a character.
std::string utf8_left(std::string_view s, size_t n);
// The text within n characters: as it is when it fits, else its first n - 1
// characters (spaces at their end dropped) and "…", so a cut text shows that it goes on.
std::string utf8_elide(std::string_view s, size_t n);
// Characters from index `from` (code points), at most n of them.
std::string utf8_mid(std::string_view s, size_t from, size_t n = std::string::npos);
// Appends the UTF-8 bytes of the code point `cp` (at most U+10FFFF) to `out`.
void append_utf8(std::string& out, char32_t cp);
// Lower/upper case of ASCII letters and the common Latin-1 letters (ä, ö, ü, é ...).
std::string to_lower(std::string_view s);
// Whether `text` lowered is `lowered` (a text to_lower gave), without a copy when
// `text` is plain ASCII.
bool lowers_to(std::string_view text, std::string_view lowered);
std::string to_upper(std::string_view s);
std::string trim(std::string_view s);
std::vector<std::string> split(std::string_view s, char sep);
bool starts_with(std::string_view s, std::string_view prefix);
bool ends_with(std::string_view s, std::string_view suffix);
std::string replace_all(std::string s, std::string_view from, std::string_view to);
// First letter of each word upper case, the rest lower case; a word is a run of
// letters, so "dj-set 2nd" gives "Dj-Set 2Nd".
std::string title_case(std::string_view s);

// ---- numbers
// Whole part: cuts the fraction off towards zero. Values beyond the int64 range
// (infinities included) give the nearest end of the range; NaN gives 0.
int64_t whole(double x);
// Counts that may add up over a long career (streams, fans): sums and products that
// stop at the ends of the int64 range instead of wrapping around.
int64_t sat_add(int64_t a, int64_t b);
int64_t sat_sub(int64_t a, int64_t b);
int64_t sat_mul(int64_t a, int64_t b);
// Rounds to n decimals, a half going to the even neighbour.
double round_half_even(double x, int decimals = 0);
// Whole-number percentage of a fraction, safe against 0.29 * 100 = 28.999...;
// saturates at the ends of the int range, NaN gives 0.
int percent(double fraction);
double clamp(double x, double lo, double hi);
// A tempo as the game shows it: rounded to a whole number (a half to the even
// one), so 127.9 shows as 128; "?" without a finite tempo.
std::string tempo_text(std::optional<double> bpm);
// The shortest text that reads back as the same double, with ".0" for a whole value
// ("12.0", "0.1", "1e+16").
std::string float_repr(double x);
// A whole number with `sep` between groups of three digits (1234567 -> "1,234,567").
std::string group_digits(int64_t n, char sep = ',');
// The same for a text of plain digits (any length).
std::string group_digit_text(std::string_view digits, char sep);
// A number with a fixed number of decimals ("%.Nf").
std::string fixed(double x, int decimals);
// True when x is neither NaN nor infinite.
bool finite(double x);

// ---- hashes (Qt Core under the hood)
std::string md5_hex(std::string_view data);

}  // namespace mv
