// The field list of a remix commission.
#include "data/remix_offer.h"

#include <limits>

namespace mv {

const FieldTable<RemixOffer>& fields_of(const RemixOffer*) {
  using R = RemixOffer;
  constexpr double INT_LO = std::numeric_limits<int>::min(), INT_HI = std::numeric_limits<int>::max();
  constexpr double WHOLE_LO = -9.2e18, WHOLE_HI = 9.2e18;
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
          field::whole("deadline", &R::deadline, INT_LO, INT_HI),
          field::whole("week_offered", &R::week_offered, INT_LO, INT_HI),
          field::number("rep_bonus", &R::rep_bonus),
          field::text("status", &R::status),
          field::number("quality", &R::quality),
          field::whole("streams_earned", &R::streams_earned, WHOLE_LO, WHOLE_HI),
          field::flag("from_catalog", &R::from_catalog),
          // Set when handed in.
          field::opt_text("grade", &R::grade, Absent::Omit),
          field::opt_text("feedback", &R::feedback, Absent::Omit),
          field::opt_number("week_completed", &R::week_completed, Absent::Omit, INT_LO, INT_HI),
          field::opt_flag("streaming_active", &R::streaming_active, Absent::Omit),
      },
      &R::extra);
  return table;
}

void to_json(Json& j, const RemixOffer& o) { j = fields_of(&o).write(o); }
void from_json(const Json& j, RemixOffer& o) { o = read_record<RemixOffer>(j); }

const FieldTable<RemixRequest>& fields_of(const RemixRequest*) {
  using R = RemixRequest;
  constexpr double WEEKS = 1000000;
  static const FieldTable<R> table(
      {
          field::text("requester", &R::requester),
          field::number("fee", &R::fee),
          field::whole("deadline", &R::deadline, -WEEKS, WEEKS),
          field::whole("week", &R::week, -WEEKS, WEEKS),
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
