#pragma once
// The venue table and the world clubs are merged with the user's files on every
// read. Inside one weekly step (or one round of due gigs) they are read once and
// shared: the step opens a TableScope, and every lookup inside it gets the same
// tables (the other user files are kept per change of the file, base/file_cache.h).
// Outside a scope each lookup reads afresh, so an edit is seen at once.
#include <memory>
#include <vector>

#include "data/tables.h"
#include "data/world.h"

namespace mv {

class TableScope {
 public:
  TableScope();
  ~TableScope();
  TableScope(const TableScope&) = delete;
  TableScope& operator=(const TableScope&) = delete;
};

std::shared_ptr<const std::vector<VenueRow>> scoped_venues();
std::shared_ptr<const ClubMap> scoped_world_clubs();

}  // namespace mv
