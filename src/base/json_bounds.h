#pragma once
// The bounds of an outside JSON text checked piece by piece, and the writers' own
// temporary files, for the readers and writers that need more than json_io.h gives.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/json_io.h"

namespace mv {

// The bounds of JsonLimits checked while a text arrives (an archive entry being
// inflated, a file read in pieces): a broken bound is seen at the piece that breaks it,
// before the rest is read. Besides them, `max_values` bounds the objects, arrays and
// their separated items in the whole text (each "{", "[" and ","): the bytes alone do
// not bound the work, a few megabytes can hold millions of empty lists, each a value
// to build. Texts are skipped whole, so brackets and commas inside them count for
// nothing; `max_text_bytes` bounds each text (a key or a value, its bytes between the
// quotes as written): one text of hundreds of megabytes keeps the file's size and the
// value count and is still no file a reader should hold.
class JsonBoundsScan {
 public:
  // What a reader learns besides the bounds, in the order of the text: each text as it
  // ends and each run of characters between texts, once the bounds took them. Either
  // call may end the scan by returning false.
  class Hook {
   public:
    virtual ~Hook() = default;
    // A text ended: its bytes between the quotes, escapes as written.
    virtual bool text(std::string_view raw) = 0;
    // Characters outside any text (the quotes left out), as they stand.
    virtual bool outside(std::string_view run) = 0;
  };

  explicit JsonBoundsScan(const JsonLimits& limits, int64_t max_values = JsonLimits::kNoLimit, Hook* hook = nullptr,
                          int64_t max_text_bytes = JsonLimits::kNoLimit)
      : limits_(limits), max_values_(max_values), max_text_bytes_(max_text_bytes), hook_(hook) {
    stack_.reserve(16);
  }
  // Takes the next piece; false once a bound is broken or the hook ended the scan (for
  // this piece and every later one), with the broken bound in why().
  bool feed(std::string_view piece);
  // A bound was broken (not merely the hook's end).
  bool broken() const { return broken_; }
  // The text so far ends inside a text (an unterminated one, when it is the whole).
  bool in_text() const { return in_string_; }
  // The bound broken was the length of one text.
  bool text_too_long() const { return text_too_long_; }
  const std::string& why() const { return why_; }

 private:
  struct Open {
    bool object;
    int64_t commas;
  };
  bool refuse(std::string reason);
  // Checks the bounds over characters outside any text.
  bool bound_outside(std::string_view run);
  // Takes part of a text: counted against the text bound, kept for the hook, and the
  // backslashes it ends in counted. False once the text is longer than allowed.
  bool take_text(const char* part, size_t n);
  JsonLimits limits_;
  int64_t max_values_;
  int64_t max_text_bytes_;
  Hook* hook_;
  std::vector<Open> stack_;
  int64_t bytes_ = 0, values_ = 0;
  int64_t text_bytes_ = 0;  // of the text being read
  bool in_string_ = false, broken_ = false, ended_ = false, text_too_long_ = false;
  size_t backslashes_ = 0;  // the backslashes the text read so far ends in
  std::string text_;        // the text being read, for the hook
  std::string why_;
};

// Says on the console that the JSON file at `path` is ignored, and why.
void report_ignored_json(const std::string& path, const std::string& reason);

// json_within_limits with the bound on all values of the text and on the length of
// each text in it.
bool json_within_bounds(std::string_view text, const JsonLimits& limits, int64_t max_values, std::string* why = nullptr,
                        int64_t max_text_bytes = JsonLimits::kNoLimit);

// Creates a fresh temporary file beside `target` under the writers' own temporary name
// (".<name>.<16 hex digits>.morvane-tmp", the name remove_stale_temp_files removes once
// stale), exclusively and never through a link (O_CREAT | O_EXCL | O_NOFOLLOW). The
// folder must exist. The open descriptor (the caller closes it) with the name in
// `tmp_path`, or -1 with a reason in `error`.
int create_temp_beside(const std::string& target, std::string& tmp_path, std::string* error = nullptr);

}  // namespace mv
