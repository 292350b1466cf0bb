#include "base/json_read.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "base/text.h"

namespace mv {

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// What a byte is to the reader: between values (blank), and within a text (as is,
// its end, an escape, a control character refused, or the start of UTF-8). One
// look in a table per byte: the save's indentation and texts are most of its bytes.
enum : unsigned char { kAsIs = 0, kQuote, kBackslash, kControl, kWide };
constexpr std::array<unsigned char, 256> kTextKinds = [] {
  std::array<unsigned char, 256> kinds{};
  for (unsigned c = 0; c < 256; ++c)
    kinds[c] = c == '"' ? kQuote : c == '\\' ? kBackslash : c < 0x20 ? kControl : c >= 0x80 ? kWide : kAsIs;
  return kinds;
}();
constexpr std::array<bool, 256> kBlank = [] {
  std::array<bool, 256> blank{};
  for (unsigned char c : {' ', '\t', '\n', '\r'}) blank[c] = true;
  return blank;
}();

int hex_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The length of the well-formed UTF-8 sequence starting at `s` (a byte >= 0x80),
// or 0: no overlong forms, no surrogates, nothing beyond U+10FFFF, as the library
// accepts them.
size_t utf8_sequence(const unsigned char* s, const unsigned char* end) {
  const unsigned char c = s[0];
  size_t len = 0;
  unsigned char lo = 0x80, hi = 0xBF;  // the range of the second byte
  if (c >= 0xC2 && c <= 0xDF) {
    len = 2;
  } else if (c >= 0xE0 && c <= 0xEF) {
    len = 3;
    if (c == 0xE0) lo = 0xA0;
    if (c == 0xED) hi = 0x9F;
  } else if (c >= 0xF0 && c <= 0xF4) {
    len = 4;
    if (c == 0xF0) lo = 0x90;
    if (c == 0xF4) hi = 0x8F;
  } else {
    return 0;
  }
  if (static_cast<size_t>(end - s) < len) return 0;
  if (s[1] < lo || s[1] > hi) return 0;
  for (size_t k = 2; k < len; ++k)
    if (s[k] < 0x80 || s[k] > 0xBF) return 0;
  return len;
}

// One pass over the text with a stack of open maps and lists in place of
// recursion. Each open map gathers its members in a list of its depth (kept for
// the next map at that depth) and is made once when it closes.
class QuickReader {
 public:
  QuickReader(std::string_view text, const JsonLimits& limits)
      : p_(text.data()), end_(text.data() + text.size()), limits_(limits) {}

  std::optional<Json> read() {
    // A byte order mark is skipped as the library skips it; a broken one is its error.
    if (end_ - p_ >= 3 && p_[0] == '\xEF' && p_[1] == '\xBB' && p_[2] == '\xBF') p_ += 3;
    Json v;
    for (;;) {
      // A value is due.
      skip_space();
      if (p_ == end_) return std::nullopt;
      switch (*p_) {
        case '{':
          if (!open(true)) return std::nullopt;
          skip_space();
          if (p_ != end_ && *p_ == '}') {
            ++p_;
            v = close();
            break;
          }
          if (!key()) return std::nullopt;
          continue;
        case '[':
          if (!open(false)) return std::nullopt;
          skip_space();
          if (p_ != end_ && *p_ == ']') {
            ++p_;
            v = close();
            break;
          }
          continue;
        case '"': {
          std::string s;
          if (!string(s)) return std::nullopt;
          v = Json(std::move(s));
          break;
        }
        case 't':
          if (!literal("true")) return std::nullopt;
          v = true;
          break;
        case 'f':
          if (!literal("false")) return std::nullopt;
          v = false;
          break;
        case 'n':
          if (!literal("null")) return std::nullopt;
          v = nullptr;
          break;
        default:
          if (!number(v)) return std::nullopt;
          break;
      }
      // A value is complete: it goes into the map or list around it, and every
      // map or list it completes in turn.
      for (;;) {
        if (depth_ == 0) {
          skip_space();
          if (p_ != end_) return std::nullopt;
          return v;
        }
        Frame& f = frames_[depth_ - 1];
        put(f, std::move(v));
        skip_space();
        if (p_ == end_) return std::nullopt;
        const char c = *p_++;
        if (c == ',') {
          // Counted by commas, as json_within_limits counts: a key given twice counts twice.
          const int64_t limit = f.object ? limits_.max_object_members : limits_.max_array_items;
          if (++f.commas >= limit) return std::nullopt;
          if (f.object && !key()) return std::nullopt;
          break;
        }
        if (c != (f.object ? '}' : ']')) return std::nullopt;
        v = close();
      }
    }
  }

 private:
  struct Frame {
    bool object = false;
    int64_t commas = 0;
    std::string key;
    // Which key shapes the members so far have (a bit from a key's length and
    // ends): a key whose bit is unset is new without a look at the others.
    uint64_t shapes = 0;
    std::vector<std::pair<std::string, Json>> members;
    Json::array_t items;
  };

  static uint64_t shape_bit(const std::string& k) {
    const size_t h = k.size() * 7 +
                     (k.empty() ? 0 : static_cast<unsigned char>(k.front()) * 3 + static_cast<unsigned char>(k.back()));
    return uint64_t{1} << (h & 63);
  }

  void skip_space() {
    while (p_ != end_) {
      if (*p_ == ' ') {
        // Indentation comes in runs: eight blanks at a look.
        while (end_ - p_ >= 8 && word(p_) == kEightBlanks) p_ += 8;
        while (p_ != end_ && *p_ == ' ') ++p_;
        continue;
      }
      if (!kBlank[static_cast<unsigned char>(*p_)]) return;
      ++p_;
    }
  }

  static uint64_t word(const char* at) {
    uint64_t w;
    std::memcpy(&w, at, sizeof w);
    return w;
  }
  static constexpr uint64_t kEightBlanks = 0x2020202020202020ull;

  bool literal(std::string_view word) {
    if (static_cast<size_t>(end_ - p_) < word.size() || std::string_view(p_, word.size()) != word) return false;
    p_ += word.size();
    return true;
  }

  bool open(bool object) {
    ++p_;
    if (depth_ >= static_cast<size_t>(std::max(limits_.max_depth, 0))) return false;
    if (depth_ == frames_.size()) frames_.emplace_back();
    Frame& f = frames_[depth_++];
    f.object = object;
    f.commas = 0;
    f.shapes = 0;
    return true;
  }

  // The key of the next member and its colon.
  bool key() {
    skip_space();
    if (p_ == end_ || *p_ != '"') return false;
    Frame& f = frames_[depth_ - 1];
    if (!string(f.key)) return false;
    skip_space();
    if (p_ == end_ || *p_ != ':') return false;
    ++p_;
    return true;
  }

  void put(Frame& f, Json&& v) {
    if (!f.object) {
      f.items.push_back(std::move(v));
      return;
    }
    const uint64_t bit = shape_bit(f.key);
    if (f.shapes & bit) {
      // A key given twice keeps its first place and takes the last value.
      for (auto& m : f.members)
        if (m.first == f.key) {
          m.second = std::move(v);
          return;
        }
    }
    f.shapes |= bit;
    f.members.emplace_back(std::move(f.key), std::move(v));
  }

  Json close() {
    Frame& f = frames_[--depth_];
    if (!f.object) {
      Json j(Json::value_t::array);
      j.get_ref<Json::array_t&>() = std::move(f.items);
      f.items = {};
      return j;
    }
    Json j(Json::value_t::object);
    auto& members = j.get_ref<Json::object_t&>();
    members.reserve(f.members.size());
    for (auto& [k, v] : f.members) members.emplace_back(std::move(k), std::move(v));
    f.members.clear();
    return j;
  }

  // A text from its opening quote: escapes decoded, UTF-8 checked, control
  // characters refused.
  bool string(std::string& out) {
    out.clear();
    const char* run = ++p_;
    while (p_ != end_) {
      const unsigned char kind = kTextKinds[static_cast<unsigned char>(*p_)];
      if (kind == kAsIs) {
        ++p_;
        continue;
      }
      if (kind == kQuote) {
        out.append(run, p_);
        ++p_;
        return true;
      }
      if (kind == kControl) return false;
      if (kind == kWide) {
        const size_t len =
            utf8_sequence(reinterpret_cast<const unsigned char*>(p_), reinterpret_cast<const unsigned char*>(end_));
        if (len == 0) return false;
        p_ += len;
        continue;
      }
      out.append(run, p_);
      if (++p_ == end_) return false;
      switch (*p_++) {
        case '"':
          out += '"';
          break;
        case '\\':
          out += '\\';
          break;
        case '/':
          out += '/';
          break;
        case 'b':
          out += '\b';
          break;
        case 'f':
          out += '\f';
          break;
        case 'n':
          out += '\n';
          break;
        case 'r':
          out += '\r';
          break;
        case 't':
          out += '\t';
          break;
        case 'u': {
          int32_t cp = hex4();
          if (cp < 0 || (cp >= 0xDC00 && cp <= 0xDFFF)) return false;
          if (cp >= 0xD800 && cp <= 0xDBFF) {
            // A high surrogate must be followed by an escaped low one.
            if (end_ - p_ < 2 || p_[0] != '\\' || p_[1] != 'u') return false;
            p_ += 2;
            const int32_t low = hex4();
            if (low < 0xDC00 || low > 0xDFFF) return false;
            cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
          }
          append_utf8(out, static_cast<char32_t>(cp));
          break;
        }
        default:
          return false;
      }
      run = p_;
    }
    return false;
  }

  // Four hex digits of a \u escape, or -1.
  int32_t hex4() {
    if (end_ - p_ < 4) return -1;
    int32_t v = 0;
    for (int i = 0; i < 4; ++i) {
      const int d = hex_value(p_[i]);
      if (d < 0) return -1;
      v = v * 16 + d;
    }
    p_ += 4;
    return v;
  }

  // A number in JSON's form. Integers are read as the library reads them (unsigned
  // when not negative, a float when out of range); a float that does not come out
  // finite and normal-or-exact is left to the library.
  bool number(Json& out) {
    const char* s = p_;
    const char* q = p_;
    if (*q == '-') ++q;
    if (q == end_) return false;
    if (*q == '0') {
      ++q;
    } else if (*q >= '1' && *q <= '9') {
      while (q != end_ && is_digit(*q)) ++q;
    } else {
      return false;
    }
    bool whole = true;
    if (q != end_ && *q == '.') {
      whole = false;
      ++q;
      if (q == end_ || !is_digit(*q)) return false;
      while (q != end_ && is_digit(*q)) ++q;
    }
    if (q != end_ && (*q == 'e' || *q == 'E')) {
      whole = false;
      ++q;
      if (q != end_ && (*q == '+' || *q == '-')) ++q;
      if (q == end_ || !is_digit(*q)) return false;
      while (q != end_ && is_digit(*q)) ++q;
    }
    p_ = q;
    if (whole) {
      if (*s == '-') {
        int64_t n = 0;
        const auto r = std::from_chars(s, q, n);
        if (r.ec == std::errc() && r.ptr == q) {
          out = Json(n);
          return true;
        }
      } else {
        uint64_t n = 0;
        const auto r = std::from_chars(s, q, n);
        if (r.ec == std::errc() && r.ptr == q) {
          out = Json(n);
          return true;
        }
      }
    }
    double x = 0;
    const auto r = std::from_chars(s, q, x);
    if (r.ec != std::errc() || r.ptr != q) return false;
    out = Json(x);
    return true;
  }

  const char* p_;
  const char* end_;
  const JsonLimits& limits_;
  std::vector<Frame> frames_;
  size_t depth_ = 0;
};

void empty_from_leaves(Json& j) {
  if (j.is_array()) {
    auto& items = j.get_ref<Json::array_t&>();
    for (Json& v : items)
      if (v.is_structured()) empty_from_leaves(v);
    items.clear();
  } else if (j.is_object()) {
    auto& members = j.get_ref<Json::object_t&>();
    for (auto& m : members)
      if (m.second.is_structured()) empty_from_leaves(m.second);
    members.clear();
  }
}

}  // namespace

void discard_json(Json& doc) {
  empty_from_leaves(doc);
  doc = nullptr;
}

std::optional<Json> read_json_quick(std::string_view text, const JsonLimits& limits) {
  return QuickReader(text, limits).read();
}

}  // namespace mv
