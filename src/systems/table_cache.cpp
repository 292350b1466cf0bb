/*
 * Lends out one shared venue table while a scope is open, building it at the first lookup, not
 * when the scope opens.
 */
#include "systems/table_cache.h"

#include "data/user_content.h"

namespace mv {

namespace {
struct Cache {
  int depth = 0;
  std::shared_ptr<const std::vector<VenueRow>> venues;
};
Cache& cache() {
  static Cache c;
  return c;
}
}  // namespace

TableScope::TableScope() { cache().depth += 1; }

TableScope::~TableScope() {
  Cache& c = cache();
  // Scopes may nest: only the last to close drops the table, and pointers already handed out stay
  // valid.
  if (--c.depth == 0) {
    c.venues.reset();
  }
}

std::shared_ptr<const std::vector<VenueRow>> scoped_venues() {
  Cache& c = cache();
  if (c.depth == 0) return std::make_shared<const std::vector<VenueRow>>(get_venues());
  if (!c.venues) c.venues = std::make_shared<const std::vector<VenueRow>>(get_venues());
  return c.venues;
}

}  // namespace mv
