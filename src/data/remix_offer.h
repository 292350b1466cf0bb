#pragma once
// One remix commission in a player's `remix_offers`, `active_remix` and
// `completed_remixes`: offered by the random events, accepted and handed in on
// the remix page (systems/music/remix.h holds the rules) and kept in save files; and the
// remix requests of the random events that bring some of them.
#include <cstdint>
#include <optional>
#include <string>

#include "base/json_io.h"
#include "data/field_list.h"

namespace mv {

// A remix commission: offered, accepted on the remix page, handed in.
struct RemixOffer {
  std::string id;  // "remix_", the week offered, "_" and a number; unique among the player's commissions
  std::string artist;
  std::string label;
  std::string track_name;
  std::string style;
  double orig_bpm = 0.0;
  int64_t fee = 0;         // euros
  int streaming_pct = 15;  // the player's share of the remix's streams: 10, 15, 20 or 25
  int deadline = 0;        // absolute week, shown only (a commission from a remix request lapses then)
  int week_offered = 0;
  double rep_bonus = 0.0;
  // "open", "accepted", "declined", "completed", or "expired" (a remix request's
  // commission that lapsed before it was taken on).
  std::string status = "open";
  double quality = 0.0;  // 0 until handed in, then 5-100
  int64_t streams_earned = 0;
  bool from_catalog = false;
  // Set when handed in.
  std::optional<std::string> grade;
  std::optional<std::string> feedback;
  std::optional<int> week_completed;
  std::optional<bool> streaming_active;
  Json extra = Json::object();  // keys it does not know, written back unchanged
};
void to_json(Json& j, const RemixOffer& o);
// Tolerant: a missing key or a wrong type gives the member's default.
void from_json(const Json& j, RemixOffer& o);
const FieldTable<RemixOffer>& fields_of(const RemixOffer*);

// A remix request from the random events, kept in the player's `pending_remixes`.
struct RemixRequest {
  std::string requester;  // label name
  double fee = 0;         // euros
  int deadline = 0;       // absolute week; the request expires in that week's step
  int week = 0;           // the week after the request
  // "open"; then "done" (handed in through its remix commission), "declined"
  // (its commission turned down) or "expired" (the deadline came first)
  std::string status = "open";
  std::optional<std::string> cat_title;  // a catalog track to remix, or none
  std::optional<std::string> cat_artist;
  std::optional<std::string> offer_id;  // the remix commission it brought (systems/music/remix.h)
  Json extra = Json::object();          // keys it does not know, written back unchanged
};
void to_json(Json& j, const RemixRequest& r);
// Tolerant: a missing key or a wrong type gives the field's default.
void from_json(const Json& j, RemixRequest& r);
const FieldTable<RemixRequest>& fields_of(const RemixRequest*);

}  // namespace mv
