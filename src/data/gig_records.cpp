// The map forms of the gig records.
#include "data/gig_records.h"

#include <limits>

#include "data/saved_ranges.h"

namespace mv {

// Maps a filed gig to and from JSON through one shared field table, which to_json writes with and
// read_record fills a fresh entry for.
const FieldTable<GigHistoryEntry>& fields_of(const GigHistoryEntry*) {
  using R = GigHistoryEntry;
  // Just under the int64_t maximum of about 9.223e18, which as a double would round up to a value
  // that no longer fits.
  constexpr double WHOLE = 9.2e18;
  static const FieldTable<R> table({
      field::text("venue_id", &R::venue_id),
      field::text("venue", &R::venue),
      field::text("venue_name", &R::venue_name),
      field::text("result", &R::result),
      field::number("crowd_score", &R::crowd_score),
      field::whole("fee", &R::fee, -WHOLE, WHOLE),
      field::whole("fans_gain", &R::fans_gain, -WHOLE, WHOLE),
      field::week("week", &R::week),
  });
  return table;
}
void to_json(Json& j, const GigHistoryEntry& e) { j = fields_of(&e).write(e); }
void from_json(const Json& j, GigHistoryEntry& e) { e = read_record<GigHistoryEntry>(j); }

}  // namespace mv
