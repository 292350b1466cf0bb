#pragma once
// The venue table is merged with the user's venue and club files on every read.
// Inside one weekly step (or one round of due gigs) it is built once and shared:
// the step opens a TableScope, and every lookup inside it gets the same table.
// The scope also pins the other user files (base/file_cache.h): inside it each is
// looked at once. Outside a scope each lookup reads afresh, so an edit is seen at once.
#include <memory>
#include <vector>

#include "base/file_cache.h"
#include "data/tables.h"

namespace mv {

class TableScope {
 public:
  TableScope();
  ~TableScope();
  TableScope(const TableScope&) = delete;
  TableScope& operator=(const TableScope&) = delete;

 private:
  FilePin pin_;
};

std::shared_ptr<const std::vector<VenueRow>> scoped_venues();

}  // namespace mv
