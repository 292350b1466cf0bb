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
// inflated): a broken bound is seen at the piece that breaks it, before the rest is
// read. Besides them, `max_values` bounds the objects, arrays and their separated
// items in the whole text (each "{", "[" and ","): the bytes alone do not bound the
// work, a few megabytes can hold millions of empty lists, each a value to build.
class JsonBoundsScan {
 public:
  explicit JsonBoundsScan(const JsonLimits& limits, int64_t max_values = JsonLimits::kNoLimit)
      : limits_(limits), max_values_(max_values) {}
  // Takes the next piece; false once a bound is broken (for this piece and every later
  // one), with the reason in why().
  bool feed(std::string_view piece);
  const std::string& why() const { return why_; }

 private:
  struct Open {
    bool object;
    int64_t commas;
  };
  bool refuse(std::string reason);
  JsonLimits limits_;
  int64_t max_values_;
  std::vector<Open> stack_;
  int64_t bytes_ = 0, values_ = 0;
  bool in_string_ = false, escaped_ = false, broken_ = false;
  std::string why_;
};

// json_within_limits with the bound on all values of the text.
bool json_within_bounds(std::string_view text, const JsonLimits& limits, int64_t max_values,
                        std::string* why = nullptr);

// Creates a fresh temporary file beside `target` under the writers' own temporary name
// (".<name>.<16 hex digits>.morvane-tmp", the name remove_stale_temp_files removes once
// stale), exclusively and never through a link (O_CREAT | O_EXCL | O_NOFOLLOW). The
// folder must exist. The open descriptor (the caller closes it) with the name in
// `tmp_path`, or -1 with a reason in `error`.
int create_temp_beside(const std::string& target, std::string& tmp_path, std::string* error = nullptr);

}  // namespace mv
