/*
 * Finds results by a linear scan over the names, so entries stay in the order they were added.
 */
#include "systems/common/week_records.h"

namespace mv {

WeekResult& WeekResults::operator[](const std::string& name) {
  if (WeekResult* r = find(name)) return *r;
  // Adding may move the stored entries, so references taken earlier must not be used after a new
  // name.
  entries_.emplace_back(name, WeekResult{});
  return entries_.back().second;
}

const WeekResult* WeekResults::find(const std::string& name) const {
  for (const auto& [n, r] : entries_)
    if (n == name) return &r;
  return nullptr;
}

WeekResult* WeekResults::find(const std::string& name) {
  for (auto& [n, r] : entries_)
    if (n == name) return &r;
  return nullptr;
}

}  // namespace mv
