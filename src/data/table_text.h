#pragma once
// A text of a built-in table (skills, achievements): a translation key looked up
// when the table is built, or a fixed text shown unchanged in every language.
#include "data/table_text_type.h"

namespace mv {

constexpr TableText KEY(const char* k) { return {k, true}; }
constexpr TableText FIXED(const char* s) { return {s, false}; }

}  // namespace mv
