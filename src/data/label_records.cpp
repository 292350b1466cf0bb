/*
 * Describes the saved records of the label careers as tables, in which each entry pairs a map key
 * with a member and, where it matters, the range the value may hold. The to_json functions write a
 * record through its table, and the from_json functions replace a record with a new one from
 * read_record. Smaller records are nested as lists in larger ones: clauses in a contract, and
 * artists, demo tapes, pressings and campaigns in the own label. Some entries work out a fallback
 * from other members, and two tables end with a function that settles the whole record. The tables
 * are constant once built, so the functions share no changing state.
 */
#include "data/label_records.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>

#include "data/saved_ranges.h"

namespace mv {

namespace {

// Counts (copies, fans) a save may hold; anything beyond is cut to the bound, so a
// doctored file cannot wrap an int. Weeks and durations are held to those a game
// reaches (data/saved_ranges.h), so the sums the rules make of a few of them (a
// deadline less the signing week and the weeks run) stay far inside an int.
constexpr double COUNT_MAX = 1'000'000'000;
// This is 10^12, far beyond a 32-bit int, so the euros helper takes only int64_t members. A double
// still holds every whole number of that size exactly, so passing the bound as a double loses
// nothing.
constexpr double EUROS_MAX = COUNT_MAX * 1000;

// A count (never negative) and whole euros (never negative).
template <class R, class T>
Field<R> count(const char* key, T R::*m, double lo = 0) {
  // T is deduced from the member, so one helper serves every integer width. The upper bound is
  // fixed here and a caller can only raise the lower one.
  return field::whole(key, m, lo, COUNT_MAX);
}
// The type_identity_t wrapper keeps the fallback out of template deduction: R comes from the
// member pointer alone, and a plain lambda can then convert to the Fallback type. Without it a
// call that passes a lambda would not compile. Leaving the argument out passes an empty fallback.
template <class R>
Field<R> euros(const char* key, int64_t R::*m, std::type_identity_t<field::Fallback<R, int64_t>> fallback = {}) {
  return field::whole(key, m, 0, EUROS_MAX, std::move(fallback));
}
template <class R>
Field<R> share(const char* key, double R::*m) {
  // Shares are fractions, not percentages: 0.6 stands for 60 percent.
  return field::number(key, m, 0.0, 1.0);
}

// The colour is a palette value, never shaped by the file beyond a plain hex text.
bool hex_color(const std::string& color) {
  // The length is tested first, so color[0] and the range after it exist even for an empty text.
  // "#12ab9F" passes, while "#123" and "12ab9F0" fail. The cast to unsigned char is needed because
  // isxdigit is undefined for the negative values a plain char can have.
  return color.size() == 7 && color[0] == '#' && std::all_of(color.begin() + 1, color.end(), [](char ch) {
           return std::isxdigit(static_cast<unsigned char>(ch));
         });
}

}  // namespace

// ---------------------------------------------------------------- label contracts

const FieldTable<ContractClause>& fields_of(const ContractClause*) {
  using R = ContractClause;
  // Built on the first call and kept for the whole run, so the returned reference stays valid. The
  // unnamed pointer parameter is never read; its type alone picks the overload, and callers may
  // pass any pointer of that type. The other tables below work the same way.
  static const FieldTable<R> table({
      field::text("id", &R::id),
      field::text("text", &R::text),
      field::text("effect", &R::effect),
      field::flag("bad", &R::bad),
  });
  return table;
}
void to_json(Json& j, const ContractClause& c) { j = fields_of(&c).write(c); }
// The whole record is assigned, so nothing c held before survives, not even members whose key is
// missing from j.
void from_json(const Json& j, ContractClause& c) { c = read_record<ContractClause>(j); }

// Counts from the weekly steps actually run, not from a current week passed in. Signed in week 10
// with end_week 62 and 20 weeks run, the contract has 62 - (10 + 20) = 32 weeks left. After 60
// steps the difference is -8 and the answer is 0.
int LabelContract::weeks_remaining() const {
  // Wide, whatever the fields hold: the difference of two weeks may not fit an int.
  const int64_t left = int64_t{end_week} - (int64_t{signed_week} + int64_t{weeks_active});
  // The clamp comes before the cast, so a difference above the int range ends at the largest int
  // instead of being narrowed to some other number.
  return static_cast<int>(std::clamp<int64_t>(left, 0, std::numeric_limits<int>::max()));
}

const FieldTable<LabelContract>& fields_of(const LabelContract*) {
  using R = LabelContract;
  // The order here is the order of the keys in the map, so it follows the struct. The fallback for
  // end_week adds duration_weeks to signed_week, both listed before it: week 10 and 52 weeks give
  // 62. It widens to 64 bits before adding, so the sum itself cannot overflow an int.
  static const FieldTable<R> table({
      field::text("label_id", &R::label_id),
      field::text("label_name", &R::label_name),
      field::whole("tier", &R::tier, 1, 4),
      field::text("player_name", &R::player_name),
      field::week("signed_week", &R::signed_week),
      field::weeks("duration_weeks", &R::duration_weeks),
      field::week("end_week", &R::end_week, [](const R& c) { return int64_t{c.signed_week} + c.duration_weeks; }),
      euros("advance", &R::advance),
      share("royalty_cut", &R::royalty_cut),
      field::weeks("album_weeks", &R::album_weeks),
      field::opt_week("album_deadline", &R::album_deadline),
      field::flag("album_delivered", &R::album_delivered),
      field::count("tracks_released", &R::tracks_released),
      field::number("advance_recouped", &R::advance_recouped, 0.0),
      field::flag("active", &R::active),
      field::weeks("weeks_active", &R::weeks_active),
      field::records("clauses", &R::clauses),
      field::flag("has_360", &R::has_360),
      field::flag("has_promo", &R::has_promo),
      field::flag("has_global", &R::has_global),
  });
  return table;
}
void to_json(Json& j, const LabelContract& c) { j = fields_of(&c).write(c); }
void from_json(const Json& j, LabelContract& c) { c = read_record<LabelContract>(j); }

const FieldTable<LabelDemo>& fields_of(const LabelDemo*) {
  using R = LabelDemo;
  // The optional members pass Absent::Omit, so a demo still waiting for its answer carries no
  // offer keys at all. The keys rejection_reason and reject_reason are two separate members with
  // different meanings and must not be merged. An offered duration starts at 1 week, while chance
  // and both royalties stay within 0 to 1.
  static const FieldTable<R> table({
      field::text("label_id", &R::label_id),
      field::text("label_name", &R::label_name),
      field::text("track_title", &R::track_title),
      share("track_quality", &R::track_quality),
      share("track_hype", &R::track_hype),
      field::text("track_genre", &R::track_genre),
      field::week("submitted_week", &R::submitted_week),
      field::week("response_week", &R::response_week),
      field::text("status", &R::status),
      field::opt_number("chance", &R::chance, Absent::Omit, 0, 1),
      field::opt_number("advance", &R::advance, Absent::Omit, 0, EUROS_MAX),
      field::opt_number("royalty_cut", &R::royalty_cut, Absent::Omit, 0, 1),
      field::opt_number("player_royalty", &R::player_royalty, Absent::Omit, 0, 1),
      field::opt_number("duration_weeks", &R::duration_weeks, Absent::Omit, 1, static_cast<double>(WEEKS_BOUND)),
      field::opt_text("rejection_reason", &R::rejection_reason, Absent::Omit),
      field::opt_text("reject_reason", &R::reject_reason, Absent::Omit),
      field::opt_week("cooldown_until", &R::cooldown_until, Absent::Omit),
  });
  return table;
}
void to_json(Json& j, const LabelDemo& d) { j = fields_of(&d).write(d); }
void from_json(const Json& j, LabelDemo& d) { d = read_record<LabelDemo>(j); }

// ---------------------------------------------------------------- own label

const FieldTable<DemoTape>& fields_of(const DemoTape*) {
  using R = DemoTape;
  // The fallback for expires_week is three weeks after week_received, so a tape received in week 7
  // gets week 10. That agrees with the struct's defaults of 0 and 3; a change to the span has to
  // be made in both places.
  static const FieldTable<R> table({
      field::text("artist_name", &R::artist_name),
      field::text("artist_genre", &R::artist_genre),
      share("true_quality", &R::true_quality),
      share("visible_hype", &R::visible_hype),
      field::whole("bpm", &R::bpm, 0, 999),
      field::week("week_received", &R::week_received),
      field::week("expires_week", &R::expires_week, [](const R& d) { return int64_t{d.week_received} + 3; }),
      field::text("status", &R::status),
      field::flag("genre_match", &R::genre_match),
      euros("advance_offer", &R::advance_offer),
      share("royalty_ask", &R::royalty_ask),
  });
  return table;
}
void to_json(Json& j, const DemoTape& d) { j = fields_of(&d).write(d); }
void from_json(const Json& j, DemoTape& d) { d = read_record<DemoTape>(j); }

const FieldTable<SignedArtist>& fields_of(const SignedArtist*) {
  using R = SignedArtist;
  // Three members fall back on others. With signed_week 20 and duration_weeks 52, end_week becomes
  // 72 and _next_release_week 24. The fallback of advance_paid is advance, which matters because
  // is_recouped compares against advance_paid: with 0 there, an artist would count as recouped
  // from the start. The euros helper also serves weekly_streams, for its range only.
  static const FieldTable<R> table({
      field::text("name", &R::name),
      field::text("genre", &R::genre),
      share("quality", &R::quality),
      euros("advance", &R::advance),
      euros("advance_paid", &R::advance_paid, [](const R& a) { return a.advance; }),
      field::number("advance_recouped", &R::advance_recouped, 0.0),
      share("label_cut", &R::label_cut),
      field::week("signed_week", &R::signed_week),
      field::weeks("duration_weeks", &R::duration_weeks),
      field::week("end_week", &R::end_week, [](const R& a) { return int64_t{a.signed_week} + a.duration_weeks; }),
      field::count("releases", &R::releases),
      field::flag("active", &R::active),
      euros("weekly_streams", &R::weekly_streams),
      field::number("total_earned", &R::total_earned),
      field::week("_next_release_week", &R::_next_release_week, [](const R& a) { return int64_t{a.signed_week} + 4; }),
  });
  return table;
}
void to_json(Json& j, const SignedArtist& a) { j = fields_of(&a).write(a); }
void from_json(const Json& j, SignedArtist& a) { a = read_record<SignedArtist>(j); }

const FieldTable<VinylRelease>& fields_of(const VinylRelease*) {
  using R = VinylRelease;
  // The last argument works on the whole record because the limit for copies_sold is another
  // member, which a fixed range on one entry cannot express. With 500 copies and 700 sold,
  // copies_sold becomes 500; copies itself is left alone.
  static const FieldTable<R> table(
      {
          field::text("tier_id", &R::tier_id),
          field::text("tier_name", &R::tier_name),
          field::text("track_title", &R::track_title),
          field::text("label_name", &R::label_name),
          euros("cost", &R::cost),
          count("copies", &R::copies),
          count("copies_sold", &R::copies_sold),
          count("fan_gain_base", &R::fan_gain_base),
          count("rep_bonus", &R::rep_bonus),
          field::weeks("weeks_active", &R::weeks_active),
          field::weeks("duration", &R::duration, 1),
          field::week("ordered_week", &R::ordered_week),
          field::flag("active", &R::active),
      },
      nullptr,
      // A pressing never sold more copies than it has.
      [](R& v) { v.copies_sold = std::min(v.copies_sold, v.copies); });
  return table;
}
void to_json(Json& j, const VinylRelease& v) { j = fields_of(&v).write(v); }
void from_json(const Json& j, VinylRelease& v) { v = read_record<VinylRelease>(j); }

const FieldTable<MarketingCampaign>& fields_of(const MarketingCampaign*) {
  using R = MarketingCampaign;
  // stream_mult is a factor, where 1.0 changes nothing, and is held between 0 and 10.
  static const FieldTable<R> table({
      field::text("campaign_id", &R::campaign_id),
      field::text("name", &R::name),
      euros("cost", &R::cost),
      field::number("stream_mult", &R::stream_mult, 0.0, 10.0),
      count("fan_gain_week", &R::fan_gain_week),
      count("fan_gain_event", &R::fan_gain_event),
      count("rep_bonus", &R::rep_bonus),
      field::weeks("duration", &R::duration, 1),
      field::weeks("weeks_active", &R::weeks_active),
      field::week("started_week", &R::started_week),
      field::flag("active", &R::active),
  });
  return table;
}
void to_json(Json& j, const MarketingCampaign& m) { j = fields_of(&m).write(m); }
void from_json(const Json& j, MarketingCampaign& m) { m = read_record<MarketingCampaign>(j); }

const FieldTable<OwnLabel>& fields_of(const OwnLabel*) {
  using R = OwnLabel;
  // The four lists at the end hold the record types defined above, each with its own table. The
  // text given to probe_with satisfies hex_color, so the closing function leaves it as it is; a
  // probe text that failed the test would be replaced by the default colour.
  static const FieldTable<R> table(
      {
          field::text("name", &R::name),
          field::text("genre", &R::genre),
          field::text("owner", &R::owner),
          field::week("founded_week", &R::founded_week),
          field::flag("active", &R::active),
          field::number("reputation", &R::reputation, 0.0, 100.0),
          field::count("own_releases", &R::own_releases),
          field::count("total_releases", &R::total_releases),
          field::text("color", &R::color).probe_with("#123456"),
          field::weeks("_weeks_since_demo", &R::_weeks_since_demo),
          field::records("artists", &R::artists),
          field::records("demo_tapes", &R::demo_tapes),
          field::records("vinyl_releases", &R::vinyl_releases),
          field::records("campaigns", &R::campaigns),
      },
      nullptr, [](R& l) {
        // A bad colour is replaced as a whole, not repaired: "red", "#12" and an empty text all
        // become OWN_LABEL_COLOR.
        if (!hex_color(l.color)) l.color = OWN_LABEL_COLOR;
      });
  return table;
}
void to_json(Json& j, const OwnLabel& l) { j = fields_of(&l).write(l); }
void from_json(const Json& j, OwnLabel& l) { l = read_record<OwnLabel>(j); }

}  // namespace mv
