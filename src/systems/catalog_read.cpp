#include "systems/catalog_read.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "base/json_bounds.h"

namespace mv {

namespace {

// Covers shorter than this are left to the JSON parser: cutting them out gains nothing.
constexpr size_t MIN_CUT_COVER = 1024;

void print_ignored(const std::string& path, const std::string& reason) {
  std::printf("[Json] %s: %s — ignored\n", path.c_str(), reason.c_str());
  std::fflush(stdout);
}

// A text the JSON parser would read unchanged: printable ASCII only (the scan already
// knows it holds no quote and no backslash).
bool plain_ascii(std::string_view s) {
  unsigned char bad = 0;
  for (unsigned char c : s) bad |= static_cast<unsigned char>((c < 0x20) | (c > 0x7E));
  return bad == 0;
}

struct Frame {
  bool object = false;
  bool entries = false;     // the catalog's list of entries
  bool entry = false;       // one entry of that list
  bool expect_key = false;  // in an object: the next text is a key
  int64_t commas = 0;
  std::string_view key;       // the object's last key ("" after a key with escapes)
  int cover_keys = 0;         // entry: "cover_b64" keys seen
  size_t objects_inside = 0;  // entries list: object items so far
  size_t ordinal = 0;         // entry: its place among the object items
};

enum class Scan { ok, beyond_limits, unsure };

// One pass over the text: the bounds of `limits` (as json_within_limits checks them),
// and the covers to cut out, copied into `covers` while `reduced` receives the text
// without them.
Scan scan(std::string_view text, const JsonLimits& limits, std::string& reduced,
          std::vector<CatalogFileRead::Cover>& covers, std::string& why) {
  std::vector<Frame> stack;
  stack.reserve(16);
  int entries_keys = 0;
  int64_t values = 0;  // each "{", "[" and ",", as JsonBoundsScan counts them
  auto too_many_values = [&] {
    if (++values <= kCatalogMaxValues) return false;
    why = "more than " + std::to_string(kCatalogMaxValues) + " values in all";
    return true;
  };
  size_t copied = 0;  // text before this offset is in `reduced`
  const char* const base = text.data();
  const size_t n = text.size();
  size_t i = 0;
  while (i < n) {
    const char c = base[i];
    switch (c) {
      case '"': {
        // Find the closing quote: the first one not escaped by an odd run of backslashes.
        size_t j = i + 1;
        size_t end = n;
        while (j < n) {
          const void* q = std::memchr(base + j, '"', n - j);
          if (!q) break;
          const size_t at = static_cast<size_t>(static_cast<const char*>(q) - base);
          size_t k = at;
          while (k > i + 1 && base[k - 1] == '\\') --k;
          if ((at - k) % 2 == 0) {
            end = at;
            break;
          }
          j = at + 1;
        }
        if (end == n) return Scan::unsure;  // unterminated: the parser will say so
        const std::string_view content(base + i + 1, end - i - 1);
        const bool escapes = std::memchr(content.data(), '\\', content.size()) != nullptr;
        if (!stack.empty() && stack.back().object && stack.back().expect_key) {
          Frame& f = stack.back();
          // A key written with escapes could be any key once read: only the keys the
          // cut depends on matter, and there it is left to the parser.
          if (escapes && (stack.size() == 1 || f.entry)) return Scan::unsure;
          f.key = escapes ? std::string_view() : content;
          if (f.entry && f.key == "cover_b64" && ++f.cover_keys > 1) return Scan::unsure;
          if (stack.size() == 1 && f.key == "entries" && ++entries_keys > 1) return Scan::unsure;
        } else if (!stack.empty() && stack.back().entry && stack.back().key == "cover_b64" && !escapes &&
                   content.size() >= MIN_CUT_COVER && plain_ascii(content)) {
          reduced.append(base + copied, i + 1 - copied);  // up to the opening quote
          copied = end;                                   // the closing quote follows
          covers.push_back({stack.back().ordinal, std::string(content)});
        }
        i = end + 1;
        continue;
      }
      case '{':
      case '[': {
        if (stack.size() >= static_cast<size_t>(std::max(limits.max_depth, 0))) {
          why = "nested deeper than " + std::to_string(limits.max_depth) + " levels";
          return Scan::beyond_limits;
        }
        if (too_many_values()) return Scan::beyond_limits;
        Frame f;
        f.object = c == '{';
        f.expect_key = f.object;
        if (stack.empty()) {
          f.entries = !f.object;  // a bare list of entries
        } else {
          Frame& parent = stack.back();
          if (!f.object && stack.size() == 1 && parent.object && parent.key == "entries") f.entries = true;
          if (f.object && parent.entries) {
            f.entry = true;
            f.ordinal = parent.objects_inside++;
          }
        }
        stack.push_back(f);
        break;
      }
      case '}':
      case ']':
        if (!stack.empty()) stack.pop_back();
        break;
      case ',':
        if (too_many_values()) return Scan::beyond_limits;
        if (!stack.empty()) {
          Frame& f = stack.back();
          const int64_t limit = f.object ? limits.max_object_members : limits.max_array_items;
          if (++f.commas >= limit) {
            why = f.object ? "an object of more than " + std::to_string(limit) + " members"
                           : "a list of more than " + std::to_string(limit) + " items";
            return Scan::beyond_limits;
          }
          if (f.object) f.expect_key = true;
        }
        break;
      case ':':
        if (!stack.empty() && stack.back().object) stack.back().expect_key = false;
        break;
      default:
        break;
    }
    ++i;
  }
  reduced.append(base + copied, n - copied);
  return Scan::ok;
}

}  // namespace

CatalogFileRead read_catalog_file(const std::string& path, const JsonLimits& limits) {
  CatalogFileRead r;
  auto give_up = [&](JsonFileState state, std::string reason) {
    r.file.state = state;
    r.file.error = std::move(reason);
    r.file.value = Json();
    r.covers.clear();
    return std::move(r);
  };
  std::string text;
  {
    std::string error;
    if (const JsonFileState state = read_file_within(path, limits, text, error); state != JsonFileState::ok)
      return give_up(state, std::move(error));
  }

  std::string reduced;
  reduced.reserve(text.size() / 8);
  std::string why;
  const Scan s = scan(text, limits, reduced, r.covers, why);
  if (s == Scan::beyond_limits) {
    print_ignored(path, why);
    return give_up(JsonFileState::unreadable, why);
  }
  if (s == Scan::unsure) {
    // Parse it whole; the bounds still hold it first.
    r.covers.clear();
    if (!json_within_bounds(text, limits, kCatalogMaxValues, &why)) {
      print_ignored(path, why);
      return give_up(JsonFileState::unreadable, why);
    }
    reduced = std::move(text);
  } else {
    text = std::string();  // the covers live on in r.covers
  }
  try {
    r.file.value = Json::parse(reduced.begin(), reduced.end());
  } catch (const std::exception& e) {
    return give_up(JsonFileState::unreadable, e.what());
  }
  r.file.state = JsonFileState::ok;
  return r;
}

}  // namespace mv
