// The map forms of the gig records.
#include "data/gig_records.h"

#include <limits>

namespace mv {

void to_json(Json& j, const FeeBreakdown& b) {
  Json factors = Json::array();
  for (const auto& [name, pct] : b.factors) factors.push_back(Json::array({name, pct}));
  j = Json::object();
  if (b.base) j["base"] = *b.base;
  j["factors"] = std::move(factors);
  j["final"] = b.final_fee;
}

void from_json(const Json& j, FeeBreakdown& b) {
  b = FeeBreakdown{};
  if (jhas_number(j, "base")) b.base = jint(j, "base", 0);
  b.final_fee = jint(j, "final", 0);
  for (const auto& f : jarr(j, "factors"))
    if (f.is_array() && f.size() == 2 && f[0].is_string() && f[1].is_number())
      b.factors.emplace_back(f[0].get<std::string>(), static_cast<int>(to_number(f[1], 0)));
}

void to_json(Json& j, const GigResult& r) {
  if (r.is_no_show()) {
    j = Json{{"venue_id", r.venue_id}, {"venue_name", r.venue_name}, {"result", r.result}, {"crowd_score", 0},
             {"fee", r.fee},           {"city_id", r.city_id},       {"error", r.error}};
    return;
  }
  j = Json::object();
  j["venue"] = r.venue;
  j["venue_id"] = r.venue_id;
  j["fee"] = r.fee;
  if (r.offer_fee) j["offer_fee"] = *r.offer_fee;
  j["result"] = r.result;
  j["crowd_score"] = r.crowd_score;
  j["fans_gain"] = r.fans_gain;
  j["hardcore_gain"] = r.hardcore_gain;
  j["set_feedback"] = r.set_feedback;
  j["fee_breakdown"] = r.fee_breakdown;
  j["is_probe_gig"] = r.is_probe_gig;
  j["probe_for"] = r.probe_for;
  if (r.capacity) j["capacity"] = *r.capacity;
}

void from_json(const Json& j, GigResult& r) {
  r = GigResult{};
  r.venue = jstr(j, "venue");
  r.venue_id = jstr(j, "venue_id");
  r.fee = jint(j, "fee", 0);
  if (jhas_number(j, "offer_fee")) r.offer_fee = jint(j, "offer_fee", 0);
  r.result = jstr(j, "result");
  r.crowd_score = jdouble(j, "crowd_score", 0.0);
  r.fans_gain = jint(j, "fans_gain", 0);
  r.hardcore_gain = jint(j, "hardcore_gain", 0);
  r.set_feedback = jstr(j, "set_feedback");
  from_json(jobj(j, "fee_breakdown"), r.fee_breakdown);
  r.is_probe_gig = jbool(j, "is_probe_gig");
  r.probe_for = jstr(j, "probe_for");
  if (j.is_object() && j.contains("capacity") && j["capacity"].is_number()) r.capacity = jint(j, "capacity");
  r.venue_name = jstr(j, "venue_name");
  r.city_id = jstr(j, "city_id");
  r.error = jstr(j, "error");
}

const FieldTable<GigHistoryEntry>& fields_of(const GigHistoryEntry*) {
  using R = GigHistoryEntry;
  constexpr double WHOLE = 9.2e18;
  static const FieldTable<R> table({
      field::text("venue_id", &R::venue_id),
      field::text("venue", &R::venue),
      field::text("venue_name", &R::venue_name),
      field::text("result", &R::result),
      field::number("crowd_score", &R::crowd_score),
      field::whole("fee", &R::fee, -WHOLE, WHOLE),
      field::whole("fans_gain", &R::fans_gain, -WHOLE, WHOLE),
      field::whole("week", &R::week, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()),
  });
  return table;
}
void to_json(Json& j, const GigHistoryEntry& e) { j = fields_of(&e).write(e); }
void from_json(const Json& j, GigHistoryEntry& e) { e = read_record<GigHistoryEntry>(j); }

}  // namespace mv
