#pragma once
// One gig offer in a player's `booking_offers`: made by the booking system each
// week, accepted on the booking page, played by the gig simulation and kept in
// save files.
#include <cstdint>
#include <optional>
#include <string>

#include "base/json_io.h"
#include "data/field_list.h"
#include "data/residency_records.h"

namespace mv {

struct BookingOffer {
  std::string id;  // booking id made from the venue id and a week
  std::string venue_id;
  // The venue's name as it read when the offer was made; pages show offer_venue_name.
  std::string venue_name;
  std::string city_id = "berlin";
  std::string city_name;
  std::optional<std::string> country;  // world-city offers
  int64_t fee = 0;                     // whole euros
  std::optional<int64_t> fee_gross;    // world-city offers: the fee as generated
  std::optional<int64_t> travel_cost;  // world-city offers
  int64_t capacity = 0;
  int ttl = 5;   // weeks past its gig week an unaccepted offer stays
  int week = 0;  // gig week (absolute)
  bool accepted = false;
  bool needs_travel = false;
  bool is_world_club = false;
  bool _custom_club = false;
  bool is_probe_gig = false;                   // probe offer of a residency answer
  std::string probe_for;                       // its club id
  bool is_probeset = false;                    // probe booking made on the residency page
  std::optional<ResidentApplication> app_ref;  // that application, as it stood then
  bool seen = false;
  Json extra = Json::object();  // unknown keys, written back unchanged
};
void to_json(Json& j, const BookingOffer& o);
// Tolerant: a missing key or a wrong type gives the field's default; keys it does
// not know go into `extra`.
void from_json(const Json& j, BookingOffer& o);
const FieldTable<BookingOffer>& fields_of(const BookingOffer*);

// The name of the venue `venue_id` as the pages show it: its row of the venue table
// (the built-in venues with the user's venues and clubs) in the language on show; else
// `kept`, the name a record has held since it was made (a world club, whose name no
// language changes, or a venue the table does not know).
std::string venue_name_on_show(const std::string& venue_id, const std::string& kept);
// An offer's venue as the pages show it: by its venue's id in the language on show, a
// probe set with its mark; an offer without an id (an older save) shows the name it holds.
std::string offer_venue_name(const BookingOffer& offer);

}  // namespace mv
