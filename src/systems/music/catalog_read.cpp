#include "systems/music/catalog_read.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <string_view>

#include "base/console.h"
#include "base/json_bounds.h"

namespace mv {

namespace {

// Covers shorter than this are left to the JSON parser: cutting them out gains nothing.
constexpr size_t MIN_CUT_COVER = 1024;

// A text the JSON parser would read unchanged: printable ASCII only (the scan already
// knows it holds no quote and no backslash).
bool plain_ascii(std::string_view s) {
  unsigned char bad = 0;
  for (unsigned char c : s) bad |= static_cast<unsigned char>((c < 0x20) | (c > 0x7E));
  return bad == 0;
}

enum class KeyKind { other, entries, cover };

struct Frame {
  bool object = false;
  bool entries = false;          // the catalog's list of entries
  bool entry = false;            // one entry of that list
  bool expect_key = false;       // in an object: the next text is a key
  KeyKind key = KeyKind::other;  // the object's last key (other after a key with escapes)
  int cover_keys = 0;            // entry: "cover_b64" keys seen
  size_t objects_inside = 0;     // entries list: object items so far
  size_t ordinal = 0;            // entry: its place among the object items
};

}  // namespace

namespace catalog_detail {

enum class Scan { ok, beyond_limits, unsure };

// One pass over the text, fed in pieces as it is read: the bounds of `limits` with the
// catalog's bound on all values, and the covers to cut out, copied into `covers`
// while `reduced` receives the text without them. The whole file is never held: a
// catalog of ten thousand covers is a hundred megabytes, and memory that large is
// fresh pages each time, which cost more than reading and parsing the rest.
class Scanner : public JsonBoundsScan::Hook {
 public:
  Scanner(const JsonLimits& limits, std::string& reduced, std::vector<CatalogFileRead::Cover>& covers)
      : bounds_(limits, kCatalogMaxValues, this, kCatalogMaxTextBytes), reduced_(reduced), covers_(covers) {
    stack_.reserve(16);
  }

  // Takes the next piece; false once the text is known to be beyond the bounds (see
  // result()). A shape the cut cannot vouch for only ends the cut: the bounds are
  // still checked to the end, so a file beyond them is never read whole; the whole
  // text then counts against the bytes besides the covers, as it is parsed whole.
  bool feed(const char* base, size_t n) {
    fed_ += static_cast<int64_t>(n);
    if (!bounds_.feed(std::string_view(base, n))) return false;
    if (unsure_ && fed_ > kCatalogMaxValueBytes) return too_much();
    return !too_much_;
  }

  bool text_too_long() const { return bounds_.text_too_long(); }
  bool too_much_besides_covers() const { return too_much_; }

  // The verdict once the whole text was fed; `why` names the bound passed.
  Scan result(std::string& why) {
    if (too_much_) {
      why = "more than " + std::to_string(kCatalogMaxValueBytes) + " bytes besides the covers";
      return Scan::beyond_limits;
    }
    why = bounds_.why();
    if (bounds_.broken()) return Scan::beyond_limits;
    if (unsure_ || bounds_.in_text()) return Scan::unsure;  // unterminated: the parser will say so
    return Scan::ok;
  }

  bool text(std::string_view raw) override {
    if (unsure_) return true;
    const bool escapes = raw.find('\\') != std::string_view::npos;
    if (!stack_.empty() && stack_.back().object && stack_.back().expect_key) {
      Frame& f = stack_.back();
      // A key written with escapes could be any key once read: only the keys the
      // cut depends on matter, and there it is left to the parser.
      if (escapes && (stack_.size() == 1 || f.entry)) return give_up();
      f.key = escapes              ? KeyKind::other
              : raw == "cover_b64" ? KeyKind::cover
              : raw == "entries"   ? KeyKind::entries
                                   : KeyKind::other;
      if (f.entry && f.key == KeyKind::cover && ++f.cover_keys > 1) return give_up();
      if (stack_.size() == 1 && f.key == KeyKind::entries && ++entries_keys_ > 1) return give_up();
    } else if (!stack_.empty() && stack_.back().entry && stack_.back().key == KeyKind::cover && !escapes &&
               raw.size() >= MIN_CUT_COVER && plain_ascii(raw)) {
      covers_.push_back({stack_.back().ordinal, std::string(raw)});
      reduced_.append("\"\"");
      return true;
    }
    reduced_.push_back('"');
    reduced_.append(raw);
    reduced_.push_back('"');
    return within_kept();
  }

  bool outside(std::string_view run) override {
    if (unsure_) return true;
    reduced_.append(run);
    if (!within_kept()) return false;
    for (const char c : run) {
      switch (c) {
        case '{':
        case '[': {
          Frame f;
          f.object = c == '{';
          f.expect_key = f.object;
          if (stack_.empty()) {
            f.entries = !f.object;  // a bare list of entries
          } else {
            Frame& parent = stack_.back();
            if (!f.object && stack_.size() == 1 && parent.object && parent.key == KeyKind::entries) f.entries = true;
            if (f.object && parent.entries) {
              f.entry = true;
              f.ordinal = parent.objects_inside++;
            }
          }
          stack_.push_back(f);
          break;
        }
        case '}':
        case ']':
          if (!stack_.empty()) stack_.pop_back();
          break;
        case ',':
          if (!stack_.empty() && stack_.back().object) stack_.back().expect_key = true;
          break;
        case ':':
          if (!stack_.empty() && stack_.back().object) stack_.back().expect_key = false;
          break;
        default:
          break;
      }
    }
    return true;
  }

 private:
  bool within_kept() { return static_cast<int64_t>(reduced_.size()) <= kCatalogMaxValueBytes || too_much(); }
  bool too_much() {
    too_much_ = true;
    return false;
  }

  // The cut stops and what it gathered goes; the caller parses the whole file.
  bool give_up() {
    unsure_ = true;
    reduced_ = std::string();
    covers_.clear();
    return true;
  }

  JsonBoundsScan bounds_;
  std::string& reduced_;
  std::vector<CatalogFileRead::Cover>& covers_;
  std::vector<Frame> stack_;
  int entries_keys_ = 0;
  bool unsure_ = false;
  bool too_much_ = false;  // more bytes besides the covers than a catalog holds
  int64_t fed_ = 0;
};

}  // namespace catalog_detail

namespace {

using catalog_detail::Scan;
using catalog_detail::Scanner;

enum class Streamed { done, read_whole };

// Feeds the file to `scanner` in pieces as it is read. read_whole when the file cannot
// be streamed as it stands (missing, no regular file, larger than allowed, a failed
// read): the whole-file reader then gives the state and reason it always gives.
Streamed stream_file(const std::string& path, const JsonLimits& limits, Scanner& scanner) {
  const int fd = open_regular_file(path);
  if (fd < 0) return Streamed::read_whole;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || (limits.max_bytes >= 0 && st.st_size > limits.max_bytes)) {
    ::close(fd);
    return Streamed::read_whole;
  }
  constexpr size_t kPiece = size_t{256} * 1024;
  std::unique_ptr<char[]> piece(new char[kPiece]);
  int64_t total = 0;
  for (;;) {
    const ssize_t n = ::read(fd, piece.get(), kPiece);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      ::close(fd);
      return Streamed::read_whole;
    }
    if (n == 0) break;
    total += n;
    // A file that grew past the bound while it was read.
    if (limits.max_bytes >= 0 && total > limits.max_bytes) {
      ::close(fd);
      return Streamed::read_whole;
    }
    if (!scanner.feed(piece.get(), static_cast<size_t>(n))) break;
  }
  ::close(fd);
  return Streamed::done;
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
  // A file larger than a catalog is refused by its size alone, before a byte is read.
  if (struct stat st{}; ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode)) {
    r.file_bytes = static_cast<int64_t>(st.st_size);
    if (limits.max_bytes >= 0 && r.file_bytes > limits.max_bytes) {
      const std::string too_large = "larger than " + std::to_string(limits.max_bytes) + " bytes";
      report_ignored_json(path, too_large);
      r.oversize = CatalogFileRead::Oversize::file;
      return give_up(JsonFileState::unreadable, too_large);
    }
  }
  std::string reduced, why, text;
  Scan s = Scan::ok;
  {
    Scanner scanner(limits, reduced, r.covers);
    if (stream_file(path, limits, scanner) == Streamed::done) {
      s = scanner.result(why);
      if (scanner.too_much_besides_covers()) r.oversize = CatalogFileRead::Oversize::besides_covers;
    } else {
      // Read whole, with the states and reasons of every bounded reader.
      std::string error;
      if (const JsonFileState state = read_file_within(path, limits, text, error); state != JsonFileState::ok)
        return give_up(state, std::move(error));
      reduced.clear();
      r.covers.clear();
      Scanner again(limits, reduced, r.covers);
      again.feed(text.data(), text.size());
      s = again.result(why);
      if (again.too_much_besides_covers()) r.oversize = CatalogFileRead::Oversize::besides_covers;
    }
  }
  if (s == Scan::beyond_limits) {
    report_ignored_json(path, why);
    return give_up(JsonFileState::unreadable, why);
  }
  if (s == Scan::unsure) {
    // Parse it whole; the bounds still hold it first.
    r.covers.clear();
    if (text.empty()) {
      // Parsed whole, all of it counts as besides the covers.
      JsonLimits whole = limits;
      whole.max_bytes =
          limits.max_bytes < 0 ? kCatalogMaxValueBytes : std::min(limits.max_bytes, kCatalogMaxValueBytes);
      std::string error;
      if (const JsonFileState state = read_file_within(path, whole, text, error); state != JsonFileState::ok)
        return give_up(state, std::move(error));
    }
    if (!json_within_bounds(text, limits, kCatalogMaxValues, &why, kCatalogMaxTextBytes)) {
      report_ignored_json(path, why);
      return give_up(JsonFileState::unreadable, why);
    }
    reduced = std::move(text);
  }
  text = std::string();
  try {
    r.file.value = Json::parse(reduced.begin(), reduced.end());
  } catch (const std::exception& e) {
    return give_up(JsonFileState::unreadable, e.what());
  }
  r.file.state = JsonFileState::ok;
  return r;
}

CatalogBoundsCheck::CatalogBoundsCheck(const JsonLimits& limits)
    : scanner_(std::make_unique<Scanner>(limits, reduced_, covers_)) {}

CatalogBoundsCheck::~CatalogBoundsCheck() = default;

bool CatalogBoundsCheck::feed(std::string_view piece) {
  if (!scanner_->feed(piece.data(), piece.size())) return false;
  // Only the verdict is wanted: what the cut gathered is let go as it comes.
  covers_.clear();
  return true;
}

bool CatalogBoundsCheck::within(std::string* why) {
  std::string reason;
  const bool ok = scanner_->result(reason) != Scan::beyond_limits;
  if (why) *why = ok ? std::string() : reason;
  return ok;
}

bool CatalogBoundsCheck::text_too_long() const { return scanner_->text_too_long(); }

bool CatalogBoundsCheck::too_much_besides_covers() const { return scanner_->too_much_besides_covers(); }

}  // namespace mv
