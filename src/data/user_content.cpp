#include "data/user_content.h"

#include <algorithm>
#include <map>
#include <set>

#include "base/json_io.h"
#include "base/lang.h"
#include "base/paths.h"
#include "base/text.h"
#include "data/styles.h"
#include "data/table_text.h"
#include "data/world.h"

namespace mv {

// The user files are tiny and the editor may change them at any time, so every
// accessor reads its file again instead of caching.

Json _load_custom(const std::string& filename) {
  // Bounded like every outside file: a deeply nested or huge list reads as empty.
  Json rows = read_json_file(userdata_path(filename), Json::array());
  if (!rows.is_array()) return Json::array();
  return rows;
}

bool _save_custom(const std::string& filename, const Json& rows) {
  const std::string path = userdata_path(filename);
  // A list the game could not read is the player's work all the same: keep it aside.
  if (!keep_aside_if_unreadable(path, {}, [](const Json& j) { return j.is_array(); })) return false;
  return write_json_file(path, rows);
}

// ---------------------------------------------------------------- field lists

namespace {

// A number of a user row: numbers and numeric texts count, held to [lo, hi], the
// range the editor allows for the field, so that a hand-written 1e308 cannot reach
// the money or the fans; anything else leaves the row's default.
template <class R, class T>
Field<R> num(const char* key, T R::*m, double lo, double hi) {
  if constexpr (std::is_integral_v<T>)
    return field::whole(key, m, lo, hi).texts_as_numbers();
  else
    return field::number(key, m, lo, hi).texts_as_numbers();
}
// The same with a default of its own for a row that lacks the value.
template <class R, class T>
Field<R> num_or(const char* key, T R::*m, double def, double lo, double hi) {
  if constexpr (std::is_integral_v<T>)
    return field::whole(key, m, lo, hi, field::constant<R, int64_t>(static_cast<int64_t>(def))).texts_as_numbers();
  else
    return field::number(key, m, lo, hi, field::constant<R, double>(def)).texts_as_numbers();
}

constexpr double EVENT_EFFECT = static_cast<double>(user_range::MAX_EVENT_EFFECT);

}  // namespace

const FieldTable<EquipmentRow>& fields_of(const EquipmentRow*) {
  using R = EquipmentRow;
  static const FieldTable<R> table({
      field::text("id", &R::id).labelled(KEY("ed_field_id")),
      field::text("name", &R::name).labelled(KEY("ed_field_name_de")),
      field::text("cat", &R::cat),
      field::text("desc", &R::desc).labelled(KEY("ed_field_desc_de")),
      num("price", &R::price, 0, user_range::MAX_EUROS).labelled(KEY("ed_field_price")),
      num("quality", &R::quality, 0, 1).labelled(KEY("ed_field_quality")),
      field::text("name_de", &R::name_de),
      field::text("name_en", &R::name_en),
      field::text("desc_de", &R::desc_de),
      field::text("desc_en", &R::desc_en),
  });
  return table;
}

const FieldTable<SoftwareRow>& fields_of(const SoftwareRow*) {
  using R = SoftwareRow;
  static const FieldTable<R> table({
      field::text("id", &R::id).labelled(KEY("ed_field_id")),
      field::text("name", &R::name).labelled(KEY("ed_field_name_de")),
      field::text("desc", &R::desc).labelled(KEY("ed_field_desc_de")),
      num("monthly", &R::monthly, 0, user_range::MAX_EUROS).labelled(KEY("ed_field_monthly")),
      num("onetime", &R::onetime, 0, user_range::MAX_EUROS).labelled(KEY("ed_field_onetime")),
      // Bonuses act on qualities of 0 to 1; the free DAW's is negative.
      num("prod_quality", &R::prod_quality, -1, 1).labelled(FIXED("Prod+")),
      num("dj_quality", &R::dj_quality, -1, 1).labelled(FIXED("DJ+")),
      // Only a number is a crash risk; a row without one keeps the studio's defaults.
      field::opt_number("crash_risk", &R::crash_risk, Absent::Omit, 0, 1).texts_as_numbers(),
      field::text("name_de", &R::name_de),
      field::text("name_en", &R::name_en),
      field::text("desc_de", &R::desc_de),
      field::text("desc_en", &R::desc_en),
  });
  return table;
}

const FieldTable<DistributorRow>& fields_of(const DistributorRow*) {
  using R = DistributorRow;
  static const FieldTable<R> table({
      field::text("id", &R::id).labelled(KEY("ed_field_id")),
      field::text("name", &R::name).labelled(KEY("ed_field_name_de")),
      field::text("desc", &R::desc).labelled(KEY("ed_field_desc_de")),
      num("monthly", &R::monthly, 0, user_range::MAX_EUROS).labelled(KEY("ed_field_monthly")),
      num("royalty", &R::royalty, 0, 1),
      num("hype_bonus", &R::hype_bonus, 0, 1),
      num("playlist_chance", &R::playlist_chance, 0, 1),
      num("min_stage", &R::min_stage, 0, user_range::MAX_STAGE).labelled(KEY("ed_field_min_stage")),
  });
  return table;
}

const FieldTable<RandomEventRow>& fields_of(const RandomEventRow*) {
  using R = RandomEventRow;
  static const FieldTable<R> table({
      field::text("id", &R::id).labelled(KEY("ed_field_id")),
      field::text("text_key", &R::text_key),
      field::text("text", &R::text).labelled(KEY("ed_field_text")),
      field::text("text_de", &R::text_de),
      field::text("text_en", &R::text_en),
      field::text("type", &R::type, "neutral"),
      num("prob", &R::prob, 0, 1).labelled(KEY("ed_field_prob")),
      num("money", &R::money, -EVENT_EFFECT, EVENT_EFFECT).labelled(KEY("ed_field_money")),
      num("fans", &R::fans, -EVENT_EFFECT, EVENT_EFFECT).labelled(KEY("ed_field_fans")),
      num("reputation", &R::reputation, -EVENT_EFFECT, EVENT_EFFECT).labelled(KEY("ed_field_rep")),
  });
  return table;
}

const FieldTable<VenueRow>& fields_of(const VenueRow*) {
  using R = VenueRow;
  static const FieldTable<R> table({
      field::text("id", &R::id).labelled(KEY("ed_field_id")),
      field::text("name", &R::name).labelled(KEY("ed_field_name_de")),
      num_or("capacity", &R::capacity, 100, 0, user_range::MAX_CAPACITY).labelled(KEY("ed_field_capacity")),
      num("min_stage", &R::min_stage, 0, user_range::MAX_STAGE).labelled(KEY("ed_field_min_stage")),
      num("min_rep", &R::min_rep, 0, 100).labelled(KEY("ed_field_min_rep")),
      num_or("base_fee", &R::base_fee, 100, 0, user_range::MAX_EUROS).labelled(KEY("ed_field_fee")),
      field::texts("genre_bonus", &R::genre_bonus),
      field::text("city", &R::city).labelled(KEY("ed_field_city")),
      num("risk", &R::risk, 0, 1),
  });
  return table;
}

namespace {

// Rows are read field by field: a text field of another type is "", a number field
// takes numbers and numeric texts ("450") within its range and is the row's default
// otherwise (whole numbers drop the fraction).
template <class Row>
Row row_from_json(const Json& j) {
  return read_record<Row>(j);
}

// Built-in rows first, in their order; a user row whose id names a built-in row
// replaces it in place, anything else is appended. Rows that are not objects are skipped.
template <class Row, class Parse>
std::vector<Row> merge_rows(const std::vector<Row>& builtin, const Json& custom, Parse parse) {
  std::vector<Row> out = builtin;
  std::map<std::string, size_t> pos;
  for (size_t i = 0; i < builtin.size(); ++i) pos.emplace(builtin[i].id, i);
  for (const auto& j : custom) {
    if (!j.is_object()) continue;
    Row row = parse(j);
    auto it = row.id.empty() ? pos.end() : pos.find(row.id);
    if (it != pos.end())
      out[it->second] = std::move(row);
    else
      out.push_back(std::move(row));
  }
  return out;
}

std::string club_venue_name(const ClubRow& c) {
  if (!c.name_de.empty()) {
    const std::string lang = get_current_language();
    const std::string& variant = lang == "en" ? c.name_en : (lang == "de" ? c.name_de : c.name);
    return variant.empty() ? c.name : variant;
  }
  return c.display_name();
}

}  // namespace

std::vector<EquipmentRow> get_equipment_catalog() {
  return merge_rows(EQUIPMENT_CATALOG(), _load_custom("custom_equipment.json"), row_from_json<EquipmentRow>);
}

std::vector<SoftwareRow> get_software_catalog() {
  return merge_rows(SOFTWARE_CATALOG(), _load_custom("custom_software.json"), row_from_json<SoftwareRow>);
}

std::vector<DistributorRow> get_distributor_catalog() {
  return merge_rows(DISTRIBUTOR_CATALOG(), _load_custom("custom_distributors.json"), row_from_json<DistributorRow>);
}

std::vector<RandomEventRow> get_random_events() {
  return merge_rows(RANDOM_EVENTS(), _load_custom("custom_events.json"), row_from_json<RandomEventRow>);
}

std::vector<VenueRow> get_venues() {
  std::vector<VenueRow> venues = merge_rows(VENUES(), _load_custom("custom_venues.json"), row_from_json<VenueRow>);
  std::set<std::string> ids;
  for (const auto& v : venues) ids.insert(v.id);
  for (const auto& [city, clubs] : get_world_clubs()) {
    for (const auto& c : clubs) {
      if (!c.custom) continue;
      if (ids.count(c.id)) continue;  // a built-in venue or an earlier club keeps its place
      VenueRow v;
      v.id = c.id;
      v.name = club_venue_name(c);
      v.city = city;
      v.capacity = c.capacity.value_or(100);
      v.min_stage = c.min_stage.value_or(0);
      v.min_rep = c.min_rep.value_or(0);
      v.base_fee = c.fee_or(100);
      v.genre_bonus = c.genre_bonus.value_or(std::vector<std::string>{});
      v.risk = c.risk.value_or(0.05);
      ids.insert(v.id);
      venues.push_back(std::move(v));
    }
  }
  return venues;
}

// ---------------------------------------------------------------- styles

const FieldTable<CustomStyle>& fields_of(const CustomStyle*) {
  using R = CustomStyle;
  static const FieldTable<R> table(
      {
          field::text("name", &R::name).need().labelled(KEY("ed_col_name")),
          // Any tempo a hand-edited table may hold stays; only nonsense is pulled in.
          field::whole("bpm_lo", &R::bpm_lo, user_range::MIN_BPM, user_range::MAX_BPM)
              .texts_as_numbers()
              .strictly()
              .labelled(FIXED("BPM Min")),
          field::whole("bpm_hi", &R::bpm_hi, user_range::MIN_BPM, user_range::MAX_BPM)
              .texts_as_numbers()
              .strictly()
              .labelled(FIXED("BPM Max")),
          // The aliases as one text, separated by commas.
          field::custom<R>(
              "aliases", FieldKind::Texts,
              [](const Field<R>& self, const R& r, Json& out) {
                std::string joined;
                for (const auto& a : r.aliases) joined += (joined.empty() ? "" : ", ") + a;
                out[self.key] = joined;
              },
              [](const Field<R>& self, const Json& in, R& r) {
                for (const auto& a : split(jstr(in, self.key), ',')) {
                  std::string alias = trim(a);
                  if (!alias.empty()) r.aliases.push_back(std::move(alias));
                }
                return true;
              },
              [] { return Json("Peak, Warehouse"); }, {member_offset(&R::aliases)}),
      },
      nullptr, {},
      // Set by the reader of the older plain-text form only.
      {member_offset(&R::has_range)});
  return table;
}

namespace {

// Reads "custom_styles.json". With enter_ranges, each record's tempo range is
// entered for its name and aliases as it is read, so ranges entered before a
// broken record stay entered even though the whole file then gives no styles.
std::vector<CustomStyle> read_user_styles(bool enter_ranges, bool* ok) {
  if (ok) *ok = true;
  const JsonFileRead file = read_json_file_checked(userdata_path("custom_styles.json"));
  if (file.missing()) return {};  // no file: no user styles, nothing wrong
  const Json& rows = file.value;
  if (!file.ok() || !rows.is_array()) {
    if (ok) *ok = false;
    return {};
  }
  std::vector<CustomStyle> out;
  for (const auto& item : rows) {
    if (item.is_string()) {
      std::string name = trim(item.get<std::string>());
      if (name.empty()) continue;
      CustomStyle s;
      s.name = std::move(name);
      s.has_range = false;
      out.push_back(std::move(s));
      continue;
    }
    if (!item.is_object()) continue;
    CustomStyle s;
    // A tempo that is there but no number makes the whole list unusable.
    if (!fields_of(&s).read(item, s)) {
      if (ok) *ok = false;
      return {};
    }
    s.name = trim(s.name);
    if (s.name.empty()) continue;
    if (enter_ranges) {
      set_style_bpm(s.name, s.bpm_lo, s.bpm_hi);
      for (const auto& alias : s.aliases) set_style_bpm(alias, s.bpm_lo, s.bpm_hi);
    }
    out.push_back(std::move(s));
  }
  return out;
}

}  // namespace

std::vector<CustomStyle> load_custom_styles(bool* ok) { return read_user_styles(false, ok); }

std::vector<std::string> merge_known_genres(const std::vector<std::string>& catalog_genres) {
  std::vector<std::string> all = GENRES();
  std::set<std::string> seen(all.begin(), all.end());
  auto add = [&](const std::string& s) {
    if (seen.insert(s).second) all.push_back(s);
  };
  for (const auto& s : catalog_genres) add(s);
  for (const auto& s : read_user_styles(true, nullptr)) add(s.name);
  std::sort(all.begin(), all.end());
  return all;
}

}  // namespace mv
