#include "systems/catalog.h"

namespace mv {

// First version; the catalog module reads the real file.
std::vector<std::string> get_catalog_genres() { return {}; }

}  // namespace mv
