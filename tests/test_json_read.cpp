// The quick JSON reader gives exactly the library's values, and leaves to the
// library every text it does not read itself.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "base/json_bounds.h"
#include "base/json_io.h"
#include "base/json_read.h"

namespace {

using mv::Json;

// Equal in kind as well as value: 1, 1u and 1.0 differ, floats to the bit, maps in
// their order.
bool same(const Json& a, const Json& b) {
  // The library's == converts between number kinds and would call 1 and 1.0 equal, so the kinds
  // are compared before anything else. Every branch below, the plain == in the default one
  // included, relies on both sides being of one kind.
  if (a.type() != b.type()) return false;
  switch (a.type()) {
    case Json::value_t::number_float: {
      const double x = a.get<double>(), y = b.get<double>();
      // Comparing the bytes tells -0.0 from 0.0, which == on doubles would treat as equal.
      return std::memcmp(&x, &y, sizeof x) == 0;
    }
    case Json::value_t::object: {
      // The loop tests only i against its end, so equal sizes are what keeps j from running past
      // the end of b.
      if (a.size() != b.size()) return false;
      for (auto i = a.begin(), j = b.begin(); i != a.end(); ++i, ++j)
        if (i.key() != j.key() || !same(i.value(), j.value())) return false;
      return true;
    }
    case Json::value_t::array: {
      if (a.size() != b.size()) return false;
      for (size_t i = 0; i < a.size(); ++i)
        if (!same(a[i], b[i])) return false;
      return true;
    }
    default:
      return a == b;
  }
}

// Reads `text` both ways: the quick reader must give the library's value or none,
// none where the library throws, and a value where `quick` says it reads the form.
void expect_as_library(const std::string& text, bool quick, const std::string& what) {
  SCOPED_TRACE(what);
  const std::optional<Json> mine = mv::read_json_quick(text, mv::JsonLimits{});
  std::optional<Json> theirs;
  try {
    // A refused text leaves theirs empty. The base exception type is caught because the library
    // throws a parse error for bad grammar but an out-of-range error for a number such as 1e400.
    theirs = Json::parse(text);
  } catch (const Json::exception&) {
  }
  // The message may dereference mine because it is only built when the expectation fails, which
  // means mine holds a value.
  if (!theirs) {
    EXPECT_FALSE(mine) << mine->dump();
    return;
  }
  // When quick is false nothing is demanded here: the reader may still return a value, which then
  // has to match the library's below.
  if (quick) {
    EXPECT_TRUE(mine);
  }
  if (mine) {
    EXPECT_TRUE(same(*mine, *theirs)) << mine->dump() << " vs " << theirs->dump();
  }
}

TEST(JsonRead, GivesTheLibrarysValuesOrLeavesTheTextToIt) {
  struct Case {
    const char* what;
    std::string text;
    bool quick;  // read without the library (where the library reads it)
  };
  // A false flag covers two kinds of text: those the library refuses too, such as 400 nines, which
  // exceed the largest double, and those it can read but the quick reader may hand over, such as
  // the denormal 5e-324.
  const std::vector<Case> cases = {
      // Numbers: whole numbers by sign, floats when out of range, floats to the bit.
      {"zero", "0", true},
      {"minus zero", "-0", true},
      {"minus zero float", "-0.0", true},
      {"largest unsigned", "18446744073709551615", true},
      {"beyond unsigned", "18446744073709551616", true},
      {"smallest signed", "-9223372036854775808", true},
      {"beyond signed", "-9223372036854775809", true},
      {"thirty digits", "123456789012345678901234567890", true},
      {"fractions and exponents", "[1.0, -1.5E-3, 1e5, 1E+5, 2e-0, 0.1, 11.99, 1.7976931348623157e308]", true},
      {"smallest normal", "2.2250738585072014e-308", true},
      {"below the doubles", "1e-400", false},
      {"a denormal", "5e-324", false},
      {"beyond the doubles", "1e400", false},
      {"beyond the doubles as integer", std::string(400, '9'), false},
      {"leading zero", "01", false},
      {"bare point", "1.", false},
      {"point first", ".5", false},
      {"plus sign", "+1", false},
      {"minus alone", "-", false},
      {"exponent without digits", "1e+", false},
      // Texts: every escape, surrogate pairs, UTF-8 as is, broken forms refused.
      {"empty text", "\"\"", true},
      {"all escapes", R"("\"\\\/\b\f\n\r\t")", true},
      {"unicode escapes", R"(["\u00e4\u00C4", "\ud83c\udfb5", "a\u0000b", "\u20ac"])", true},
      {"raw UTF-8", "\"\xc3\xa4\xe2\x82\xac\xf0\x9f\x8e\xb5\"", true},
      {"lone high surrogate", R"("\ud83c")", false},
      {"high then no low", R"("\ud83c\u0041")", false},
      {"lone low surrogate", R"("\udfb5")", false},
      {"short unicode escape", R"("\u00e")", false},
      {"unknown escape", R"("\x")", false},
      {"raw tab in a text", "\"a\tb\"", false},
      {"unterminated", "\"abc", false},
      {"overlong UTF-8", "\"\xc0\xaf\"", false},
      {"UTF-8 surrogate", "\"\xed\xa0\x80\"", false},
      {"beyond U+10FFFF", "\"\xf4\x90\x80\x80\"", false},
      {"cut UTF-8", "\"\xe2\x82\"", false},
      {"stray continuation", "\"\x80\"", false},
      // Structure.
      {"empty map and list", " { } ", true},
      {"nested", R"([[{"a": [true, false, null]}], {}, [], {"b": {"c": []}}])", true},
      {"a key twice", R"({"a": 1, "b": 2, "a": {"x": 3}, "c": [], "b": 4})", true},
      {"keys alike in shape", R"({"ab": 1, "ba": 2, "aab": 3, "ab": 5})", true},
      {"a key twice deeper", R"([{"k": 1, "k": 2}, {"k": 3}])", true},
      {"whitespace everywhere", "\t\n\r {\"a\" :\n1 ,\"b\":[ 1 , 2 ] } \n", true},
      {"runs of blanks",
       std::string(9, ' ') + "[" + std::string(17, ' ') + "1," + std::string(8, ' ') + "\n" + std::string(7, ' ') +
           "{\"a\":" + std::string(16, ' ') + "2}\t" + std::string(8, ' ') + "]" + std::string(8, ' '),
       true},
      {"byte order mark", "\xEF\xBB\xBF{\"a\": 1}", true},
      {"broken byte order mark", "\xEF\xBB{}", false},
      {"NUL after the value", std::string("{\"a\": 1}\0 junk", 14), false},
      {"nothing", "", false},
      {"blanks", "  \n", false},
      {"open map", "{", false},
      {"comma before end of list", "[1,]", false},
      {"comma before end of map", "{\"a\": 1,}", false},
      {"missing comma", "[1 2]", false},
      {"missing colon", "{\"a\" 1}", false},
      {"key not a text", "{1: 2}", false},
      {"closed twice", "[1]]", false},
      {"two values", "{} {}", false},
      {"wrong closer", "[1}", false},
      {"broken literals", "[tru]", false},
      {"literal cut", "nul", false},
      {"not a number", "NaN", false},
  };
  for (const Case& c : cases) expect_as_library(c.text, c.quick, c.what);
}

TEST(JsonRead, FloatsComeOutBitForBit) {
  // Doubles from every range, written shortest, with 17 digits and with extra
  // digits that must round one way or the other.
  std::mt19937_64 gen(11);
  std::string list = "[";
  for (int i = 0; i < 4000; ++i) {
    // Random bits, not random values, spread the doubles over all exponents and both signs. The
    // fixed seed gives the same sequence on each run.
    uint64_t bits = gen();
    double x;
    std::memcpy(&x, &bits, sizeof x);
    // Infinities and NaN cannot be written in JSON. Magnitudes under 2.3e-308, just above the
    // smallest normal double, are left out because a single denormal could make the reader hand
    // over the whole list, which is expected to be read quickly. Zero is let through.
    if (!std::isfinite(x) || (x != 0 && std::fabs(x) < 2.3e-308)) continue;
    char buf[64];
    // The three spellings take turns by i: the library's own, 17 significant digits, which are
    // enough to restore a double exactly, and 26 digits, more than a double can hold. The longest
    // takes about 33 characters, well inside buf.
    if (i % 3 == 0)
      list += Json(x).dump();
    else if (i % 3 == 1)
      list += std::string(buf, static_cast<size_t>(std::snprintf(buf, sizeof buf, "%.17g", x)));
    else
      list += std::string(buf, static_cast<size_t>(std::snprintf(buf, sizeof buf, "%.25e", x)));
    list += ", ";
    // Adds an everyday decimal between 0 and 999.99 with padding zeros: 12345 becomes 123.450000.
    list += std::to_string(static_cast<double>(gen() % 100000) / 100.0);
    list += ", ";
  }
  // Each round ends with a comma, so this last number is needed to make the list valid.
  list += "0.5]";
  expect_as_library(list, true, "random doubles");
}

TEST(JsonRead, RefusesWhereTheBoundsCheckRefuses) {
  // nested(2) gives [[]], so the argument is exactly the number of levels.
  auto nested = [](int depth) {
    return std::string(static_cast<size_t>(depth), '[') + std::string(static_cast<size_t>(depth), ']');
  };
  // wide(3, false) gives keys k0, k1 and k2. With twice set the keys repeat after ten, so 1001
  // written members have only 10 different names and show whether both sides count repeats alike.
  auto wide = [](int members, bool twice) {
    std::string s = "{";
    for (int i = 0; i < members; ++i) s += (i ? ", \"k" : "\"k") + std::to_string(twice ? i % 10 : i) + "\": 1";
    return s + "}";
  };
  mv::JsonLimits small;
  small.max_array_items = 3;
  struct Case {
    const char* what;
    std::string text;
    mv::JsonLimits limits;
  };
  const std::vector<Case> cases = {
      {"depth at the limit", nested(256), {}},     {"one level deeper", nested(257), {}},
      {"a million levels", nested(1000000), {}},   {"map at the limit", wide(1000, false), {}},
      {"one member more", wide(1001, false), {}},  {"one member more, keys given twice", wide(1001, true), {}},
      {"list at its limit", "[[1, 2, 3]]", small}, {"list beyond its limit", "[[1, 2, 3, 4]]", small},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The expected answer comes from the bounds check itself. All these texts are valid JSON, so
    // going over a limit is the only ground for the reader to refuse one.
    const bool within = mv::json_within_limits(c.text, c.limits);
    EXPECT_EQ(mv::read_json_quick(c.text, c.limits).has_value(), within);
  }
}

// The bounds scan fed in pieces, split anywhere (inside a run of backslashes, between a
// backslash and the quote it escapes), agrees with one feed of the whole text: texts
// are skipped whole, and a reader's hook sees the same texts and characters between.
TEST(JsonRead, TheBoundsScanAgreesInAnyPieces) {
  // Texts arrive raw, with their backslashes still in place. Runs between texts may be cut
  // differently for each piece size, so they are joined before being compared, and both are copied
  // because a view need not outlive the call.
  struct Seen : mv::JsonBoundsScan::Hook {
    std::vector<std::string> texts;
    std::string outside_text;
    bool text(std::string_view raw) override {
      texts.emplace_back(raw);
      return true;
    }
    bool outside(std::string_view run) override {
      outside_text.append(run);
      return true;
    }
  };
  // With one level allowed, a bracket wrongly counted inside a text breaks the limit at once.
  mv::JsonLimits flat;
  flat.max_depth = 1;
  struct Case {
    const char* text;
    bool within;
    std::vector<std::string> texts;
  };
  // In the third case the backslash pair is followed by an escaped quote, so the text runs on over
  // the bracket. In the fourth the pair stands alone, the quote closes the text, and the next
  // bracket opens a second level, which is refused. An unterminated text is within the limits but
  // is not reported to the hook.
  const std::vector<Case> cases = {
      {R"(["\"[[[[", 1])", true, {R"(\"[[[[)"}},        {R"(["\\\\", "[[[["])", true, {R"(\\\\)", "[[[["}},
      {R"(["\\\"[,", "]"])", true, {R"(\\\"[,)", "]"}}, {R"(["\\" [[]])", false, {}},
      {R"({"k": "v\"}", "x": [1]})", false, {}},        {R"("unterminated [[[)", true, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const std::string text = c.text;
    EXPECT_EQ(mv::json_within_limits(text, flat), c.within);
    std::string whole_outside;
    // The first round feeds the whole text, which sets whole_outside before the smaller pieces,
    // down to single characters, are compared with it.
    for (size_t piece = text.size(); piece >= 1; --piece) {
      SCOPED_TRACE(piece);
      Seen seen;
      mv::JsonBoundsScan scan(flat, mv::JsonLimits::kNoLimit, &seen);
      bool ok = true;
      // substr shortens the last piece by itself, and feeding stops at the first refusal.
      for (size_t at = 0; at < text.size() && ok; at += piece) ok = scan.feed(std::string_view(text).substr(at, piece));
      EXPECT_EQ(ok, c.within);
      EXPECT_EQ(scan.broken(), !c.within);
      // A refused scan stops partway, so what its hook has seen by then is not compared.
      if (!c.within) continue;
      EXPECT_EQ(seen.texts, c.texts);
      if (piece == text.size()) whole_outside = seen.outside_text;
      EXPECT_EQ(seen.outside_text, whole_outside);
    }
  }
}

TEST(JsonRead, DocumentsAreDiscardedWhole) {
  // Nested as deep as the bounds let a document be.
  const std::string deep = std::string(253, '[') + R"({"a": [1, "x", {"b": null}]})" + std::string(253, ']');
  // The 253 lists around a map, a list and another map make 256 levels. The bare 7 covers a
  // document with no children.
  for (const std::string& text : {deep, std::string(R"({"k": [[], {}, "t", 1.5, {"m": [true]}]})"), std::string("7")}) {
    std::optional<Json> doc = mv::read_json_quick(text, mv::JsonLimits{});
    // This has to be an ASSERT, as the next lines dereference doc.
    ASSERT_TRUE(doc) << text.substr(0, 40);
    mv::discard_json(*doc);
    // The optional still holds a document after the discard, but that document is now null.
    EXPECT_TRUE(doc->is_null());
  }
}

}  // namespace
