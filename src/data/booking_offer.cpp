// One gig offer: its JSON form.
#include "data/booking_offer.h"

#include <algorithm>
#include <iterator>

namespace mv {

namespace {
const char* const kOfferKeys[] = {
    "id",           "venue_id",  "venue_name",  "city_id", "city_name", "country",      "fee",           "fee_gross",
    "travel_cost",  "capacity",  "ttl",         "week",    "accepted",  "needs_travel", "is_world_club", "_custom_club",
    "is_probe_gig", "probe_for", "is_probeset", "app_ref", "seen"};

int64_t as_whole(const Json& j, const char* key, int64_t def) { return jint(j, key, def); }
}  // namespace

void to_json(Json& j, const BookingOffer& o) {
  j = Json::object();
  j["id"] = o.id;
  j["venue_id"] = o.venue_id;
  j["venue_name"] = o.venue_name;
  j["city_id"] = o.city_id;
  j["city_name"] = o.city_name;
  if (o.country) j["country"] = *o.country;
  j["fee"] = o.fee;
  if (o.fee_gross) j["fee_gross"] = *o.fee_gross;
  if (o.travel_cost) j["travel_cost"] = *o.travel_cost;
  j["capacity"] = o.capacity;
  j["ttl"] = o.ttl;
  j["week"] = o.week;
  j["accepted"] = o.accepted;
  j["needs_travel"] = o.needs_travel;
  if (o.is_world_club) j["is_world_club"] = true;
  if (o._custom_club) j["_custom_club"] = true;
  if (o.is_probe_gig) {
    j["is_probe_gig"] = true;
    j["probe_for"] = o.probe_for;
  }
  if (o.is_probeset) {
    j["is_probeset"] = true;
    j["app_ref"] = o.app_ref;
  }
  if (o.seen) j["seen"] = true;
  if (o.extra.is_object())
    for (const auto& [k, v] : o.extra.items())
      if (!j.contains(k)) j[k] = v;
}

void from_json(const Json& j, BookingOffer& o) {
  o = BookingOffer{};
  o.id = jstr(j, "id");
  o.venue_id = jstr(j, "venue_id");
  o.venue_name = jstr(j, "venue_name");
  o.city_id = jstr(j, "city_id", "berlin");
  o.city_name = jstr(j, "city_name");
  if (j.is_object() && j.contains("country") && j["country"].is_string()) o.country = j["country"].get<std::string>();
  o.fee = as_whole(j, "fee", 0);
  if (j.is_object() && j.contains("fee_gross") && j["fee_gross"].is_number()) o.fee_gross = as_whole(j, "fee_gross", 0);
  if (j.is_object() && j.contains("travel_cost") && j["travel_cost"].is_number())
    o.travel_cost = as_whole(j, "travel_cost", 0);
  o.capacity = as_whole(j, "capacity", 0);
  o.ttl = static_cast<int>(jint(j, "ttl", 5));
  o.week = static_cast<int>(jint(j, "week", 0));
  o.accepted = jbool(j, "accepted");
  o.needs_travel = jbool(j, "needs_travel");
  o.is_world_club = jbool(j, "is_world_club");
  o._custom_club = jbool(j, "_custom_club");
  o.is_probe_gig = jbool(j, "is_probe_gig");
  o.probe_for = jstr(j, "probe_for");
  o.is_probeset = jbool(j, "is_probeset");
  if (j.is_object() && j.contains("app_ref")) o.app_ref = j["app_ref"];
  o.seen = jbool(j, "seen");
  if (j.is_object())
    for (const auto& [k, v] : j.items())
      if (std::find(std::begin(kOfferKeys), std::end(kOfferKeys), k) == std::end(kOfferKeys)) o.extra[k] = v;
}

}  // namespace mv
