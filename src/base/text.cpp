/*
 * Holds the helpers for UTF-8 text, number formatting, rounding and saturating arithmetic. Text
 * functions count code points, finding their byte offsets by skipping continuation bytes, and go
 * through Qt where Unicode case tables are needed. Number texts are made with std::to_chars, so
 * the C locale does not change their decimal point. Nothing here keeps state between calls, so the
 * order of calls does not matter.
 */
#include "base/text.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QString>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

namespace mv {

namespace {
// Bytes of the form 10xxxxxx continue a character; counting the others counts code points.
inline bool is_cont(unsigned char c) { return (c & 0xC0) == 0x80; }
// Byte offset of code point index n (or s.size()).
size_t byte_offset(std::string_view s, size_t n) {
  // Steps over one lead byte and its continuation bytes at a time: in "aé€" index 2 is byte 3. An
  // index past the end gives the size, so callers can pass it straight to substr.
  size_t i = 0, cp = 0;
  while (i < s.size() && cp < n) {
    ++i;
    while (i < s.size() && is_cont(static_cast<unsigned char>(s[i]))) ++i;
    ++cp;
  }
  return i;
}
}  // namespace

size_t utf8_length(std::string_view s) {
  size_t n = 0;
  for (unsigned char c : s)
    if (!is_cont(c)) ++n;
  return n;
}

std::string utf8_left(std::string_view s, size_t n) { return std::string(s.substr(0, byte_offset(s, n))); }

std::string utf8_elide(std::string_view s, size_t n) {
  if (utf8_length(s) <= n) return std::string(s);
  if (n == 0) return {};
  // The ellipsis counts towards n: "word list" cut to 6 keeps "word ", loses the space and becomes
  // "word…", so the result can be shorter than n.
  std::string kept = utf8_left(s, n - 1);
  while (!kept.empty() && kept.back() == ' ') kept.pop_back();  // "word…", not "word …"
  return kept + "…";
}

void append_utf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    // U+20AC splits into the bit groups 0x2, 0x02 and 0x2C, giving the bytes E2 82 AC.
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

std::string utf8_mid(std::string_view s, size_t from, size_t n) {
  size_t a = byte_offset(s, from);
  std::string_view rest = s.substr(a);
  if (n == std::string::npos) return std::string(rest);
  // The second offset is counted from the start of `rest`, not of `s`.
  return std::string(rest.substr(0, byte_offset(rest, n)));
}

std::string to_lower(std::string_view s) {
  // Plain ASCII, the common case, is lowered byte by byte; anything else through
  // Qt's Unicode tables.
  if (std::all_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
    std::string out(s);
    for (char& c : out)
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
  }
  return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())).toLower().toStdString();
}
// Compares without building a lowered copy when the text is ASCII. `lowered` must already be in
// lower case: a capital in it never matches.
bool lowers_to(std::string_view text, std::string_view lowered) {
  if (!std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
    return to_lower(text) == lowered;
  // Comparing sizes first is right only for ASCII, since lowering other letters can change their
  // byte count.
  if (text.size() != lowered.size()) return false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i] >= 'A' && text[i] <= 'Z' ? static_cast<char>(text[i] - 'A' + 'a') : text[i];
    if (c != lowered[i]) return false;
  }
  return true;
}
std::string to_upper(std::string_view s) {
  return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())).toUpper().toStdString();
}

std::string trim(std::string_view s) {
  size_t a = 0, b = s.size();
  while (a < b && (s[a] == ' ' || s[a] == '\t' || s[a] == '\n' || s[a] == '\r' || s[a] == '\f' || s[a] == '\v')) ++a;
  while (b > a && (s[b - 1] == ' ' || s[b - 1] == '\t' || s[b - 1] == '\n' || s[b - 1] == '\r' || s[b - 1] == '\f' ||
                   s[b - 1] == '\v'))
    --b;
  return std::string(s.substr(a, b - a));
}

std::vector<std::string> split(std::string_view s, char sep) {
  std::vector<std::string> out;
  size_t start = 0;
  // Runs one step past the last character to emit the final piece, so "a,,b" gives three pieces,
  // "a," gives two and an empty text gives one empty piece.
  for (size_t i = 0; i <= s.size(); ++i) {
    if (i == s.size() || s[i] == sep) {
      out.emplace_back(s.substr(start, i - start));
      start = i + 1;
    }
  }
  return out;
}

bool starts_with(std::string_view s, std::string_view p) { return s.substr(0, p.size()) == p; }
bool ends_with(std::string_view s, std::string_view x) {
  // The size test must come first, or the subtraction would wrap around for a text shorter than
  // the ending.
  return s.size() >= x.size() && s.substr(s.size() - x.size()) == x;
}

std::string replace_all(std::string s, std::string_view from, std::string_view to) {
  // An empty pattern is found at every position, and the loop would never end.
  if (from.empty()) return s;
  size_t pos = 0;
  while ((pos = s.find(from, pos)) != std::string::npos) {
    s.replace(pos, from.size(), to);
    // Skips the inserted text, so replacing "a" by "aa" ends instead of matching its own output.
    pos += to.size();
  }
  return s;
}

std::string title_case(std::string_view s) {
  QString q = QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
  bool prev_letter = false;
  for (auto& ch : q) {
    if (ch.isLetter()) {
      // A letter after any non-letter is raised and the rest are lowered: "hip-hop" becomes
      // "Hip-Hop", "DJ" becomes "Dj" and "don't" becomes "Don'T".
      ch = prev_letter ? ch.toLower() : ch.toUpper();
      prev_letter = true;
    } else {
      prev_letter = false;
    }
  }
  return q.toStdString();
}

int64_t whole(double x) {
  // 2^63 is the first double past INT64_MAX; -2^63 itself is INT64_MIN and fits.
  constexpr double kTop = 9223372036854775808.0;
  // The range is tested before the cast, because casting NaN or a value out of range is undefined.
  // Inside the range the fraction is cut towards zero: -2.9 gives -2.
  if (std::isnan(x)) return 0;
  if (x >= kTop) return std::numeric_limits<int64_t>::max();
  if (x < -kTop) return std::numeric_limits<int64_t>::min();
  return static_cast<int64_t>(std::trunc(x));
}

int64_t sat_add(int64_t a, int64_t b) {
  int64_t r = 0;
  if (!__builtin_add_overflow(a, b, &r)) return r;
  // A sum overflows only when both signs agree, so the sign of b tells the direction.
  return b > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
}

int64_t sat_sub(int64_t a, int64_t b) {
  int64_t r = 0;
  if (!__builtin_sub_overflow(a, b, &r)) return r;
  // A difference overflows only when the signs differ, so a negative b means the result was too
  // large.
  return b < 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
}

int64_t sat_mul(int64_t a, int64_t b) {
  int64_t r = 0;
  if (!__builtin_mul_overflow(a, b, &r)) return r;
  // A product with zero cannot overflow, so two signs are enough to choose the end of the range.
  return (a < 0) != (b < 0) ? std::numeric_limits<int64_t>::min() : std::numeric_limits<int64_t>::max();
}

double round_half_even(double x, int decimals) {
  if (!std::isfinite(x)) return x;
  // Decide on the exact decimal value of the stored double, not on its product with
  // 10^n: 2.675 (stored as 2.67499...) rounds to 2.67, and 0.125 (exact) to 0.12.
  if (decimals == 0) {
    double r = std::nearbyint(x);  // default rounding mode is to-nearest-even
    return r == 0 ? 0.0 * x : r;
  }
  // The powers of ten up to 10^22 are exact doubles, as std::pow gives them.
  static constexpr double kTens[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                     1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
  const double m = decimals > 0 && decimals <= 22 ? kTens[decimals] : std::pow(10.0, decimals);
  double y = x * m;
  double r = std::nearbyint(y);
  // The product is itself rounded and may land on a half that x does not have, so values within
  // 1e-9 of a half take the slower path through text.
  if (std::fabs(y - std::trunc(y)) == 0.5 || std::fabs(std::fabs(y - std::trunc(y)) - 0.5) < 1e-9) {
    // Near a half: look at the exact decimal expansion.
    // The exact binary value decides, rounded half-even; never the C locale's separator.
    char buf[400];
    // 0.125 with two decimals gives y = 12.5, an exact tie; to_chars writes "0.12", and reading
    // that back gives the result.
    auto res = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::fixed, decimals);
    double out = r / m;
    std::from_chars(buf, res.ptr, out);
    return out;
  }
  return r / m;
}

int percent(double fraction) {
  if (std::isnan(fraction)) return 0;
  // The small push offsets binary error: 0.29 * 100 is 28.999999999999996 and would be cut to 28
  // without it. Real fractions are still cut, so 0.299 gives 29.
  const double p = std::trunc(fraction * 100.0 + (fraction >= 0 ? 1e-9 : -1e-9));
  // Limits before the cast, which is undefined outside int; infinities end here too.
  if (p >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
  if (p <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
  return static_cast<int>(p);
}

// NaN fails both comparisons and is returned unchanged.
double clamp(double x, double lo, double hi) { return x < lo ? lo : (x > hi ? hi : x); }

std::string tempo_text(std::optional<double> bpm) {
  if (!bpm || !std::isfinite(*bpm)) return "?";
  // Halves go to the even number: 126.5 reads "126" and 127.5 reads "128".
  return std::to_string(whole(round_half_even(*bpm, 0)));
}

std::string float_repr(double x) {
  if (std::isnan(x)) return "nan";
  if (std::isinf(x)) return x > 0 ? "inf" : "-inf";
  char buf[64];
  auto res = std::to_chars(buf, buf + sizeof buf, x);
  std::string s(buf, res.ptr);
  // 3 is written as "3" and gets ".0" to stay recognisable as a float; a text with an exponent,
  // such as "1e+22", is left alone.
  if (s.find_first_of(".eEn") == std::string::npos) s += ".0";
  return s;
}

std::string group_digit_text(std::string_view digits, char sep) {
  std::string out;
  const size_t len = digits.size();
  for (size_t i = 0; i < len; ++i) {
    out += digits[i];
    // A separator follows when a multiple of three digits remains: "1234567" has 6 left after the
    // "1" and 3 after the "4". A sign would be counted as a digit, so group_digits adds it
    // afterwards.
    const size_t left = len - 1 - i;
    if (left > 0 && left % 3 == 0) out += sep;
  }
  return out;
}

std::string group_digits(int64_t n, char sep) {
  // Negating as unsigned also works for INT64_MIN, whose magnitude 9223372036854775808 does not
  // fit in int64_t.
  const uint64_t mag = n < 0 ? 0 - static_cast<uint64_t>(n) : static_cast<uint64_t>(n);
  const std::string out = group_digit_text(std::to_string(mag), sep);
  return n < 0 ? "-" + out : out;
}

std::string fixed(double x, int decimals) {
  if (!std::isfinite(x)) return float_repr(x);
  // The largest double has 309 digits before the point, which leaves room for a sign, the point
  // and 89 decimals.
  char buf[400];
  auto res = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::fixed, decimals);
  return std::string(buf, res.ptr);
}

bool finite(double x) { return std::isfinite(x); }

std::string md5_hex(std::string_view data) {
  // The view passes pointer and length, so zero bytes in the data are hashed too; the result is 32
  // lower-case hex digits.
  return QCryptographicHash::hash(QByteArrayView(data.data(), static_cast<qsizetype>(data.size())),
                                  QCryptographicHash::Md5)
      .toHex()
      .toStdString();
}

}  // namespace mv
