#pragma once
// A text of a built-in table: a translation key looked up when the text is shown,
// or a fixed text shown unchanged in every language. Tables write them with KEY and
// FIXED (data/table_text.h).
#include <string>

#include "base/lang.h"

namespace mv {

struct TableText {
  const char* s;
  bool is_key;
  std::string get() const { return is_key ? t(s) : std::string(s); }
};

}  // namespace mv
