#include "data/label_records.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>

namespace mv {

namespace {

// Weeks and counts a save may hold; anything beyond is cut to the bound. The bound
// is the loader's own for the week counter, so the sums the rules make of a few of
// them (a deadline less the signing week and the weeks run) stay far inside an int.
constexpr int64_t COUNT_MAX = 100'000'000;

int jcount(const Json& j, const char* key, int def) {
  return static_cast<int>(std::clamp<int64_t>(jint(j, key, def), -COUNT_MAX, COUNT_MAX));
}
int64_t jeuros(const Json& j, const char* key, int64_t def = 0) {
  return std::clamp<int64_t>(jint(j, key, def), -COUNT_MAX * 1000, COUNT_MAX * 1000);
}
double jshare(const Json& j, const char* key, double def) { return std::clamp(jdouble(j, key, def), 0.0, 1.0); }
double jfinite(const Json& j, const char* key, double def) {
  const double v = jdouble(j, key, def);
  return std::isfinite(v) ? v : def;
}

template <class R>
std::vector<R> record_list(const Json& j, const char* key) {
  std::vector<R> out;
  for (const Json& e : jarr(j, key))
    if (e.is_object()) out.push_back(e.get<R>());
  return out;
}

template <class T>
void put_opt(Json& j, const char* key, const std::optional<T>& v) {
  if (v) j[key] = *v;
}

}  // namespace

// ---------------------------------------------------------------- label contracts

void to_json(Json& j, const ContractClause& c) {
  j = Json{{"id", c.id}, {"text", c.text}, {"effect", c.effect}, {"bad", c.bad}};
}

void from_json(const Json& j, ContractClause& c) {
  c = ContractClause{};
  c.id = jstr(j, "id");
  c.text = jstr(j, "text");
  c.effect = jstr(j, "effect");
  c.bad = jbool(j, "bad");
}

int LabelContract::weeks_remaining() const {
  // Wide, whatever the fields hold: the difference of two weeks may not fit an int.
  const int64_t left = int64_t{end_week} - (int64_t{signed_week} + int64_t{weeks_active});
  return static_cast<int>(std::clamp<int64_t>(left, 0, std::numeric_limits<int>::max()));
}

void to_json(Json& j, const LabelContract& c) {
  j = Json::object();
  j["label_id"] = c.label_id;
  j["label_name"] = c.label_name;
  j["tier"] = c.tier;
  j["player_name"] = c.player_name;
  j["signed_week"] = c.signed_week;
  j["duration_weeks"] = c.duration_weeks;
  j["end_week"] = c.end_week;
  j["advance"] = c.advance;
  j["royalty_cut"] = c.royalty_cut;
  j["album_weeks"] = c.album_weeks;
  j["album_deadline"] = c.album_deadline ? Json(*c.album_deadline) : Json();
  j["album_delivered"] = c.album_delivered;
  j["tracks_released"] = c.tracks_released;
  j["advance_recouped"] = c.advance_recouped;
  j["active"] = c.active;
  j["weeks_active"] = c.weeks_active;
  j["clauses"] = c.clauses;
  j["has_360"] = c.has_360;
  j["has_promo"] = c.has_promo;
  j["has_global"] = c.has_global;
}

void from_json(const Json& j, LabelContract& c) {
  c = LabelContract{};
  c.label_id = jstr(j, "label_id");
  c.label_name = jstr(j, "label_name");
  c.tier = std::clamp(jcount(j, "tier", 1), 1, 4);
  c.player_name = jstr(j, "player_name");
  c.signed_week = jcount(j, "signed_week", 0);
  c.duration_weeks = std::max(0, jcount(j, "duration_weeks", 52));
  c.end_week = jcount(j, "end_week", c.signed_week + c.duration_weeks);
  c.advance = std::max<int64_t>(0, jeuros(j, "advance"));
  c.royalty_cut = jshare(j, "royalty_cut", 0.6);
  c.album_weeks = std::max(0, jcount(j, "album_weeks", 0));
  if (jhas_number(j, "album_deadline")) c.album_deadline = jcount(j, "album_deadline", 0);
  c.album_delivered = jbool(j, "album_delivered");
  c.tracks_released = std::max(0, jcount(j, "tracks_released", 0));
  c.advance_recouped = std::max(0.0, jfinite(j, "advance_recouped", 0.0));
  c.active = jbool(j, "active", true);
  c.weeks_active = std::max(0, jcount(j, "weeks_active", 0));
  c.clauses = record_list<ContractClause>(j, "clauses");
  c.has_360 = jbool(j, "has_360");
  c.has_promo = jbool(j, "has_promo");
  c.has_global = jbool(j, "has_global");
}

void to_json(Json& j, const LabelDemo& d) {
  j = Json::object();
  j["label_id"] = d.label_id;
  j["label_name"] = d.label_name;
  j["track_title"] = d.track_title;
  j["track_quality"] = d.track_quality;
  j["track_hype"] = d.track_hype;
  j["track_genre"] = d.track_genre;
  j["submitted_week"] = d.submitted_week;
  j["response_week"] = d.response_week;
  j["status"] = d.status;
  put_opt(j, "chance", d.chance);
  put_opt(j, "advance", d.advance);
  put_opt(j, "royalty_cut", d.royalty_cut);
  put_opt(j, "player_royalty", d.player_royalty);
  put_opt(j, "duration_weeks", d.duration_weeks);
  put_opt(j, "rejection_reason", d.rejection_reason);
  put_opt(j, "reject_reason", d.reject_reason);
  put_opt(j, "cooldown_until", d.cooldown_until);
}

void from_json(const Json& j, LabelDemo& d) {
  d = LabelDemo{};
  d.label_id = jstr(j, "label_id");
  d.label_name = jstr(j, "label_name");
  d.track_title = jstr(j, "track_title");
  d.track_quality = jshare(j, "track_quality", 0.0);
  d.track_hype = jshare(j, "track_hype", 0.0);
  d.track_genre = jstr(j, "track_genre");
  d.submitted_week = jcount(j, "submitted_week", 0);
  d.response_week = jcount(j, "response_week", 9999);
  d.status = jstr(j, "status", "pending");
  if (jhas_number(j, "chance")) d.chance = jshare(j, "chance", 0.3);
  if (jhas_number(j, "advance")) d.advance = std::max<int64_t>(0, jeuros(j, "advance"));
  if (jhas_number(j, "royalty_cut")) d.royalty_cut = jshare(j, "royalty_cut", 0.6);
  if (jhas_number(j, "player_royalty")) d.player_royalty = jshare(j, "player_royalty", 0.4);
  if (jhas_number(j, "duration_weeks")) d.duration_weeks = std::max(1, jcount(j, "duration_weeks", 52));
  d.rejection_reason = jopt_str(j, "rejection_reason");
  d.reject_reason = jopt_str(j, "reject_reason");
  if (jhas_number(j, "cooldown_until")) d.cooldown_until = jcount(j, "cooldown_until", 0);
}

// ---------------------------------------------------------------- own label

void to_json(Json& j, const DemoTape& d) {
  j = Json::object();
  j["artist_name"] = d.artist_name;
  j["artist_genre"] = d.artist_genre;
  j["true_quality"] = d.true_quality;
  j["visible_hype"] = d.visible_hype;
  j["bpm"] = d.bpm;
  j["week_received"] = d.week_received;
  j["expires_week"] = d.expires_week;
  j["status"] = d.status;
  j["genre_match"] = d.genre_match;
  j["advance_offer"] = d.advance_offer;
  j["royalty_ask"] = d.royalty_ask;
}

void from_json(const Json& j, DemoTape& d) {
  d = DemoTape{};
  d.artist_name = jstr(j, "artist_name");
  d.artist_genre = jstr(j, "artist_genre");
  d.true_quality = jshare(j, "true_quality", 0.5);
  d.visible_hype = jshare(j, "visible_hype", 0.5);
  d.bpm = jcount(j, "bpm", 130);
  d.week_received = jcount(j, "week_received", 0);
  d.expires_week = jcount(j, "expires_week", d.week_received + 3);
  d.status = jstr(j, "status", "pending");
  d.genre_match = jbool(j, "genre_match", true);
  d.advance_offer = std::max<int64_t>(0, jeuros(j, "advance_offer"));
  d.royalty_ask = jshare(j, "royalty_ask", 0.3);
}

void to_json(Json& j, const SignedArtist& a) {
  j = Json::object();
  j["name"] = a.name;
  j["genre"] = a.genre;
  j["quality"] = a.quality;
  j["advance"] = a.advance;
  j["advance_paid"] = a.advance_paid;
  j["advance_recouped"] = a.advance_recouped;
  j["label_cut"] = a.label_cut;
  j["signed_week"] = a.signed_week;
  j["duration_weeks"] = a.duration_weeks;
  j["end_week"] = a.end_week;
  j["releases"] = a.releases;
  j["active"] = a.active;
  j["weekly_streams"] = a.weekly_streams;
  j["total_earned"] = a.total_earned;
  j["_next_release_week"] = a._next_release_week;
}

void from_json(const Json& j, SignedArtist& a) {
  a = SignedArtist{};
  a.name = jstr(j, "name");
  a.genre = jstr(j, "genre");
  a.quality = jshare(j, "quality", 0.5);
  a.advance = std::max<int64_t>(0, jeuros(j, "advance"));
  a.advance_paid = std::max<int64_t>(0, jeuros(j, "advance_paid", a.advance));
  a.advance_recouped = std::max(0.0, jfinite(j, "advance_recouped", 0.0));
  a.label_cut = jshare(j, "label_cut", 0.5);
  a.signed_week = jcount(j, "signed_week", 0);
  a.duration_weeks = std::max(0, jcount(j, "duration_weeks", 52));
  a.end_week = jcount(j, "end_week", a.signed_week + a.duration_weeks);
  a.releases = std::max(0, jcount(j, "releases", 0));
  a.active = jbool(j, "active", true);
  a.weekly_streams = std::max<int64_t>(0, jeuros(j, "weekly_streams"));
  a.total_earned = jfinite(j, "total_earned", 0.0);
  a._next_release_week = jcount(j, "_next_release_week", a.signed_week + 4);
}

void to_json(Json& j, const VinylRelease& v) {
  j = Json::object();
  j["tier_id"] = v.tier_id;
  j["tier_name"] = v.tier_name;
  j["track_title"] = v.track_title;
  j["label_name"] = v.label_name;
  j["cost"] = v.cost;
  j["copies"] = v.copies;
  j["copies_sold"] = v.copies_sold;
  j["fan_gain_base"] = v.fan_gain_base;
  j["rep_bonus"] = v.rep_bonus;
  j["weeks_active"] = v.weeks_active;
  j["duration"] = v.duration;
  j["ordered_week"] = v.ordered_week;
  j["active"] = v.active;
}

void from_json(const Json& j, VinylRelease& v) {
  v = VinylRelease{};
  v.tier_id = jstr(j, "tier_id");
  v.tier_name = jstr(j, "tier_name");
  v.track_title = jstr(j, "track_title");
  v.label_name = jstr(j, "label_name");
  v.cost = std::max<int64_t>(0, jeuros(j, "cost"));
  v.copies = std::max(0, jcount(j, "copies", 0));
  v.copies_sold = std::clamp(jcount(j, "copies_sold", 0), 0, v.copies);
  v.fan_gain_base = std::max(0, jcount(j, "fan_gain_base", 0));
  v.rep_bonus = std::max(0, jcount(j, "rep_bonus", 0));
  v.weeks_active = std::max(0, jcount(j, "weeks_active", 0));
  v.duration = std::max(1, jcount(j, "duration", 8));
  v.ordered_week = jcount(j, "ordered_week", 0);
  v.active = jbool(j, "active", true);
}

void to_json(Json& j, const MarketingCampaign& m) {
  j = Json::object();
  j["campaign_id"] = m.campaign_id;
  j["name"] = m.name;
  j["cost"] = m.cost;
  j["stream_mult"] = m.stream_mult;
  j["fan_gain_week"] = m.fan_gain_week;
  j["fan_gain_event"] = m.fan_gain_event;
  j["rep_bonus"] = m.rep_bonus;
  j["duration"] = m.duration;
  j["weeks_active"] = m.weeks_active;
  j["started_week"] = m.started_week;
  j["active"] = m.active;
}

void from_json(const Json& j, MarketingCampaign& m) {
  m = MarketingCampaign{};
  m.campaign_id = jstr(j, "campaign_id");
  m.name = jstr(j, "name");
  m.cost = std::max<int64_t>(0, jeuros(j, "cost"));
  m.stream_mult = std::clamp(jfinite(j, "stream_mult", 1.0), 0.0, 10.0);
  m.fan_gain_week = std::max(0, jcount(j, "fan_gain_week", 0));
  m.fan_gain_event = std::max(0, jcount(j, "fan_gain_event", 0));
  m.rep_bonus = std::max(0, jcount(j, "rep_bonus", 0));
  m.duration = std::max(1, jcount(j, "duration", 4));
  m.weeks_active = std::max(0, jcount(j, "weeks_active", 0));
  m.started_week = jcount(j, "started_week", 0);
  m.active = jbool(j, "active", true);
}

void to_json(Json& j, const OwnLabel& l) {
  j = Json::object();
  j["name"] = l.name;
  j["genre"] = l.genre;
  j["owner"] = l.owner;
  j["founded_week"] = l.founded_week;
  j["active"] = l.active;
  j["reputation"] = l.reputation;
  j["own_releases"] = l.own_releases;
  j["total_releases"] = l.total_releases;
  j["color"] = l.color;
  j["_weeks_since_demo"] = l._weeks_since_demo;
  j["artists"] = l.artists;
  j["demo_tapes"] = l.demo_tapes;
  j["vinyl_releases"] = l.vinyl_releases;
  j["campaigns"] = l.campaigns;
}

void from_json(const Json& j, OwnLabel& l) {
  l = OwnLabel{};
  l.name = jstr(j, "name", "MEIN LABEL");
  l.genre = jstr(j, "genre", "Techno");
  l.owner = jstr(j, "owner");
  l.founded_week = jcount(j, "founded_week", 0);
  l.active = jbool(j, "active", true);
  l.reputation = std::clamp(jfinite(j, "reputation", 10.0), 0.0, 100.0);
  l.own_releases = std::max(0, jcount(j, "own_releases", 0));
  l.total_releases = std::max(0, jcount(j, "total_releases", 0));
  // The colour is a palette value, never shaped by the file beyond a plain hex text.
  const std::string color = jstr(j, "color", OWN_LABEL_COLOR);
  const bool hex = color.size() == 7 && color[0] == '#' && std::all_of(color.begin() + 1, color.end(), [](char ch) {
                     return std::isxdigit(static_cast<unsigned char>(ch));
                   });
  l.color = hex ? color : OWN_LABEL_COLOR;
  l._weeks_since_demo = std::max(0, jcount(j, "_weeks_since_demo", 0));
  l.artists = record_list<SignedArtist>(j, "artists");
  l.demo_tapes = record_list<DemoTape>(j, "demo_tapes");
  l.vinyl_releases = record_list<VinylRelease>(j, "vinyl_releases");
  l.campaigns = record_list<MarketingCampaign>(j, "campaigns");
}

}  // namespace mv
