// The field list of a remix commission.
#include "data/remix_offer.h"

#include <limits>

#include "data/saved_ranges.h"

namespace mv {

// The pointer is never read: its type alone picks the overload, so to_json can pass &o and other
// callers a null pointer.
const FieldTable<RemixOffer>& fields_of(const RemixOffer*) {
  using R = RemixOffer;
  // Both bounds lie just inside the int64 range (about 9.223e18). The largest int64 itself has no
  // exact double and would round up to 2^63, one past the range.
  constexpr double WHOLE_LO = -9.2e18, WHOLE_HI = 9.2e18;
  // Built once, on the first call, and shared by every later read and write. The quoted keys are
  // the names used in save files, so renaming one cuts old saves off from their value.
  static const FieldTable<R> table(
      {
          field::text("id", &R::id),
          field::text("artist", &R::artist),
          field::text("label", &R::label),
          field::text("track_name", &R::track_name),
          field::text("style", &R::style),
          field::number("orig_bpm", &R::orig_bpm),
          field::whole("fee", &R::fee, WHOLE_LO, WHOLE_HI),
          field::whole("streaming_pct", &R::streaming_pct, 0, 100),
          field::week("deadline", &R::deadline),
          field::week("week_offered", &R::week_offered),
          field::number("rep_bonus", &R::rep_bonus),
          field::text("status", &R::status),
          field::number("quality", &R::quality, 0, 100),
          // Streams stop at the end of the int64 range (sat_add), where the read stops too.
          field::whole("streams_earned", &R::streams_earned, 0, field_detail::kNoBound),
          field::flag("from_catalog", &R::from_catalog),
          // Set when handed in.
          field::opt_text("grade", &R::grade, Absent::Omit),
          field::opt_text("feedback", &R::feedback, Absent::Omit),
          field::opt_week("week_completed", &R::week_completed, Absent::Omit),
          field::opt_flag("streaming_active", &R::streaming_active, Absent::Omit),
      },
      &R::extra);
  return table;
}

void to_json(Json& j, const RemixOffer& o) { j = fields_of(&o).write(o); }
// Assigns a whole new record, so nothing the target held before survives a key missing from the
// JSON.
void from_json(const Json& j, RemixOffer& o) { o = read_record<RemixOffer>(j); }

const FieldTable<RemixRequest>& fields_of(const RemixRequest*) {
  using R = RemixRequest;
  // Here fee is a double, so it goes through number and needs no whole-number bounds, unlike the
  // fee of RemixOffer.
  static const FieldTable<R> table(
      {
          field::text("requester", &R::requester),
          field::number("fee", &R::fee),
          field::week("deadline", &R::deadline),
          field::week("week", &R::week),
          field::text("status", &R::status),
          field::opt_text("cat_title", &R::cat_title),
          field::opt_text("cat_artist", &R::cat_artist),
          field::opt_text("offer_id", &R::offer_id, Absent::Omit),
      },
      &R::extra);
  return table;
}

void to_json(Json& j, const RemixRequest& r) { j = fields_of(&r).write(r); }
void from_json(const Json& j, RemixRequest& r) { r = read_record<RemixRequest>(j); }

}  // namespace mv
