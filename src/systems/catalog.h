#pragma once
// The music catalog file ~/.morvane_catalog.json and its queries.
#include <string>
#include <vector>

#include "data/library_entry.h"

namespace mv {

// Sorted list of the style names found in the catalog (empty without a catalog).
std::vector<std::string> get_catalog_genres();

}  // namespace mv
