#pragma once
// A text of a built-in table (skills, achievements): a translation key looked up
// when the table is built, or a fixed text shown unchanged in every language.
#include <string>

#include "base/lang.h"

namespace mv {

struct TableText {
  const char* s;
  bool is_key;
  std::string get() const { return is_key ? t(s) : std::string(s); }
};
constexpr TableText KEY(const char* k) { return {k, true}; }
constexpr TableText FIXED(const char* s) { return {s, false}; }

}  // namespace mv
