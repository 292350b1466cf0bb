// The JSON forms of the career records: a full record reads back to the same map
// (key order included), an empty map gives the defaults, keys a record does not
// know survive where the record keeps them.
#include <functional>
#include <string>
#include <vector>

#include "base/json_io.h"
#include "data/booking_offer.h"
#include "data/finance_records.h"
#include "systems/career/rival_pressure.h"
#include "systems/gigs/own_events.h"
#include "systems/music/remix.h"
#include "test_support.h"

namespace {

using mv::Json;

// Reads the map into an R and writes that back. Each instance has the same signature, so records
// of different types fit in one table of cases.
template <class R>
Json round_trip(const Json& j) {
  return Json(j.get<R>());
}

// A named sample and the round trip for its record type, stored as a std::function because the
// types differ from row to row.
struct Case {
  const char* what;
  Json full;
  std::function<Json(const Json&)> trip;
};

class CareerRecordsTest : public mvtest::CoreTest {};

TEST_F(CareerRecordsTest, FullRecordsReadBackUnchanged) {
  // Each sample lists its keys in the order the record writes them, so a new field has to be added
  // at the matching place. The remix offer ends with "note", a key the record does not know and
  // keeps.
  const std::vector<Case> cases = {
      {"planned event", Json::parse(R"({"format_id": "club_night", "name": "EIGENE CLUB NIGHT", "player_name": "ANNA",
                       "week_planned": 12, "capacity": 200, "venue_cost": 800.0, "ticket_price": 15.0,
                       "risk": 0.15, "genre": "Techno",
                       "support_act": {"name": "SCENE DJ", "cost": 400.0, "draw": 200},
                       "support_cost": 400.0, "support_draw": 200, "status": "played", "result": "GREAT",
                       "profit": 1250.5})"),
       round_trip<mv::PlannedEvent>},
      {"event outcome",
       Json::parse(R"({"attendance": 180, "profit": -20.0, "result": "WEAK", "fan_gain": 12, "name": "RAVE"})"),
       round_trip<mv::EventOutcome>},
      {"remix offer, handed in, with a key of its own",
       Json::parse(R"({"id": "remix_12_4711", "artist": "X", "label": "Y", "track_name": "Z", "style": "Acid",
                       "orig_bpm": 133.0, "fee": 540, "streaming_pct": 20, "deadline": 16, "week_offered": 12,
                       "rep_bonus": 12.0, "status": "completed", "quality": 71.0, "streams_earned": 3000,
                       "from_catalog": true, "grade": "B", "feedback": "gut", "week_completed": 15,
                       "streaming_active": true, "note": {"any": [1, 2]}})"),
       round_trip<mv::RemixOffer>},
      {"loan", Json::parse(R"({"id": "mittel", "name": "BANKKREDIT", "remaining": 2100.0, "weekly_payment": 233.5,
                       "weeks_left": 9, "original": 5000.0})"),
       round_trip<mv::LoanEntry>},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // On failure the diff is printed as a patch from the sample to what came back, which names the
    // changed keys.
    EXPECT_EQ(c.trip(c.full), c.full) << Json::diff(c.full, c.trip(c.full)).dump();
  }
}

TEST_F(CareerRecordsTest, EmptyOrMistypedValuesGiveTheDefaults) {
  // An empty map must not fail: status falls back to "planned", while result and support_act stay
  // without a value, which is not the same as an empty text.
  const mv::PlannedEvent e = Json::object().get<mv::PlannedEvent>();
  EXPECT_EQ(e.status, "planned");
  EXPECT_FALSE(e.result);
  EXPECT_FALSE(e.support_act);
  // Three kinds of bad input: a text for a number gives 0, a number out of range is held to its
  // limit (500 becomes 100), and a number for a text leaves the grade unset.
  const mv::RemixOffer o = Json{{"fee", "viel"}, {"streaming_pct", 500}, {"grade", 3}}.get<mv::RemixOffer>();
  EXPECT_EQ(o.fee, 0);
  EXPECT_EQ(o.streaming_pct, 100);
  EXPECT_EQ(o.status, "open");
  EXPECT_FALSE(o.grade);
  // The three keys are known to the record, so their unusable values are dropped and not kept
  // among the extra ones.
  EXPECT_TRUE(o.extra.empty());
  // Both defaults differ from zero and empty, so a reader that merely blanked bad values would
  // fail here.
  const mv::BookingOffer b = Json{{"ttl", "x"}, {"city_id", 5}}.get<mv::BookingOffer>();
  EXPECT_EQ(b.ttl, 5);
  EXPECT_EQ(b.city_id, "berlin");
  // null counts as mistyped and gives year 1. The text "1" is not converted to a number, so net
  // stays at 0.0.
  const mv::FinanceHistoryEntry f = Json{{"year", nullptr}, {"net", "1"}}.get<mv::FinanceHistoryEntry>();
  EXPECT_EQ(f.year, 1);
  EXPECT_EQ(f.net, 0.0);
}

}  // namespace
