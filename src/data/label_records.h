#pragma once
// The saved records of the label careers: a contract with a record label, the
// demos sent to labels, and the player's own label with its demo tapes, signed
// artists, vinyl pressings and marketing campaigns. The rules that change them
// live in systems/career/label/label_contract.h and systems/career/label/own_label.h; here are only the
// fields, the derived values and the map forms a save file holds.
//
// Reading is tolerant: a missing key or a wrong type gives the field's default.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/json_io.h"
#include "data/field_list.h"
#include "data/tables.h"

namespace mv {

// ---------------------------------------------------------------- label contracts

// One clause of a contract, copied from the clause table when the contract is drawn.
struct ContractClause {
  std::string id;
  std::string text;    // display text
  std::string effect;  // display text
  bool bad = false;
};
void to_json(Json& j, const ContractClause& c);
void from_json(const Json& j, ContractClause& c);
const FieldTable<ContractClause>& fields_of(const ContractClause*);

// A running (or ended) deal with a record label.
struct LabelContract {
  std::string label_id;
  std::string label_name;
  int tier = 1;  // 1-4
  std::string player_name;
  int signed_week = 0;
  int duration_weeks = 52;
  int end_week = 52;
  int64_t advance = 0;       // whole euros paid at signing
  double royalty_cut = 0.6;  // the label's share of the track income
  int album_weeks = 0;       // 0: the label asks for no album
  std::optional<int> album_deadline;
  bool album_delivered = false;
  int tracks_released = 0;
  double advance_recouped = 0.0;  // euros of the label's share set against the advance
  bool active = true;
  int weeks_active = 0;                 // weekly steps run
  std::vector<ContractClause> clauses;  // bad ones first
  bool has_360 = false;
  bool has_promo = false;
  bool has_global = false;

  bool is_recouped() const { return advance_recouped >= static_cast<double>(advance); }
  int weeks_remaining() const;
};
// The map holds exactly the fields above, in that order.
void to_json(Json& j, const LabelContract& c);
void from_json(const Json& j, LabelContract& c);
const FieldTable<LabelContract>& fields_of(const LabelContract*);

// A demo track sent to a record label, waiting for its answer or answered.
struct LabelDemo {
  std::string label_id;
  std::string label_name;
  std::string track_title;
  double track_quality = 0.0;  // 0-1
  double track_hype = 0.0;     // 0-1
  std::string track_genre;
  int submitted_week = 0;
  int response_week = 9999;
  // "pending" -> "offer" or "rejected"; "offer" -> "accepted" or "rejected".
  std::string status = "pending";
  std::optional<double> chance;                 // offer probability; 0.3 when absent
  std::optional<int64_t> advance;               // set with an offer
  std::optional<double> royalty_cut;            // the label's share, set with an offer
  std::optional<double> player_royalty;         // the player's share when signed; 0.4 when absent
  std::optional<int> duration_weeks;            // contract weeks when signed; 52 when absent
  std::optional<std::string> rejection_reason;  // the label's answer
  std::optional<std::string> reject_reason;     // a rival spoiled the demo
  std::optional<int> cooldown_until;            // declined offer: no new demo to this label until then
};
// Absent optional fields are left out of the map.
void to_json(Json& j, const LabelDemo& d);
void from_json(const Json& j, LabelDemo& d);
const FieldTable<LabelDemo>& fields_of(const LabelDemo*);

// ---------------------------------------------------------------- own label

// A demo sent to the player's own label by one of the scene's artists.
struct DemoTape {
  std::string artist_name;
  std::string artist_genre;
  double true_quality = 0.5;  // hidden from the player
  double visible_hype = 0.5;  // what the page shows
  int bpm = 130;
  int week_received = 0;
  int expires_week = 3;
  std::string status = "pending";  // "pending", "signed", "rejected" or "expired"
  bool genre_match = true;
  int64_t advance_offer = 0;  // euros the artist asks
  double royalty_ask = 0.3;
};
void to_json(Json& j, const DemoTape& d);
void from_json(const Json& j, DemoTape& d);
const FieldTable<DemoTape>& fields_of(const DemoTape*);

struct SignedArtist {
  std::string name;
  std::string genre;
  double quality = 0.5;
  int64_t advance = 0;
  int64_t advance_paid = 0;
  double advance_recouped = 0.0;
  double label_cut = 0.5;  // the label's share of the artist's streaming earnings
  int signed_week = 0;
  int duration_weeks = 52;
  int end_week = 52;
  int releases = 0;
  bool active = true;
  int64_t weekly_streams = 0;
  double total_earned = 0.0;  // label income from this artist
  int _next_release_week = 0;

  bool is_recouped() const { return advance_recouped >= static_cast<double>(advance_paid); }
};
void to_json(Json& j, const SignedArtist& a);
void from_json(const Json& j, SignedArtist& a);
const FieldTable<SignedArtist>& fields_of(const SignedArtist*);

struct VinylRelease {
  std::string tier_id;
  std::string tier_name;
  std::string track_title;
  std::string label_name;
  int64_t cost = 0;
  int copies = 0;
  int copies_sold = 0;
  int fan_gain_base = 0;
  int rep_bonus = 0;
  int weeks_active = 0;
  int duration = 8;
  int ordered_week = 0;
  bool active = true;
};
void to_json(Json& j, const VinylRelease& v);
void from_json(const Json& j, VinylRelease& v);
const FieldTable<VinylRelease>& fields_of(const VinylRelease*);

struct MarketingCampaign {
  std::string campaign_id;
  std::string name;
  int64_t cost = 0;
  double stream_mult = 1.0;
  int fan_gain_week = 0;
  int fan_gain_event = 0;
  int rep_bonus = 0;
  int duration = 4;
  int weeks_active = 0;
  int started_week = 0;
  bool active = true;
};
void to_json(Json& j, const MarketingCampaign& m);
void from_json(const Json& j, MarketingCampaign& m);
const FieldTable<MarketingCampaign>& fields_of(const MarketingCampaign*);

// A new label wears the game's orange.
inline constexpr const char* OWN_LABEL_COLOR = pal::ORANGE;

struct OwnLabel {
  std::string name = "MEIN LABEL";
  std::string genre = "Techno";
  std::string owner;
  int founded_week = 0;
  bool active = true;
  double reputation = 10.0;  // the label's own standing, 0-100
  int own_releases = 0;
  int total_releases = 0;
  std::string color = OWN_LABEL_COLOR;
  int _weeks_since_demo = 0;
  std::vector<SignedArtist> artists;  // never pruned
  std::vector<DemoTape> demo_tapes;   // only pending ones after a weekly step
  std::vector<VinylRelease> vinyl_releases;
  std::vector<MarketingCampaign> campaigns;  // running ones only after a weekly step
};
void to_json(Json& j, const OwnLabel& l);
void from_json(const Json& j, OwnLabel& l);
const FieldTable<OwnLabel>& fields_of(const OwnLabel*);

}  // namespace mv
