#include "data/user_content.h"

#include <algorithm>
#include <map>
#include <set>

#include "base/file_cache.h"
#include "base/json_io.h"
#include "base/lang.h"
#include "base/paths.h"
#include "base/text.h"
#include "data/styles.h"
#include "data/table_text.h"
#include "data/world.h"

namespace mv {

// The editor may change the user files at any time, and a hand-made file may hold
// hundreds of thousands of rows, so every accessor keeps what it built from its file
// and builds it again only when the file has changed (PerFileValue).

Json load_custom(const std::string& filename) {
  // Bounded like every outside file: a deeply nested or huge list reads as empty.
  Json rows = read_json_file(userdata_path(filename), Json::array());
  if (!rows.is_array()) return Json::array();
  return rows;
}

bool save_custom(const std::string& filename, const Json& rows) {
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
      field::text("desc_de", &R::desc_de),
      field::text("desc_en", &R::desc_en),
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
      field::text("name_de", &R::name_de),
      field::text("name_en", &R::name_en),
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

namespace {

// The built-in table merged with its user file, built once per change of the file.
// The built-in tables never change while the program runs.
template <class Row, class Parse>
std::shared_ptr<const std::vector<Row>> merged_table(PerFileValue<std::vector<Row>>& cache, const char* filename,
                                                     const std::vector<Row>& builtin, Parse parse) {
  return cache.get([filename] { return userdata_path(filename); },
                   [&] { return merge_rows(builtin, load_custom(filename), parse); });
}

}  // namespace

std::shared_ptr<const std::vector<EquipmentRow>> shared_equipment_catalog() {
  static PerFileValue<std::vector<EquipmentRow>> cache;
  return merged_table(cache, "custom_equipment.json", EQUIPMENT_CATALOG(), row_from_json<EquipmentRow>);
}

std::vector<EquipmentRow> get_equipment_catalog() { return *shared_equipment_catalog(); }

std::shared_ptr<const std::vector<SoftwareRow>> shared_software_catalog() {
  static PerFileValue<std::vector<SoftwareRow>> cache;
  return merged_table(cache, "custom_software.json", SOFTWARE_CATALOG(), row_from_json<SoftwareRow>);
}

std::vector<SoftwareRow> get_software_catalog() { return *shared_software_catalog(); }

std::shared_ptr<const std::vector<DistributorRow>> shared_distributor_catalog() {
  static PerFileValue<std::vector<DistributorRow>> cache;
  return merged_table(cache, "custom_distributors.json", DISTRIBUTOR_CATALOG(), row_from_json<DistributorRow>);
}

std::vector<DistributorRow> get_distributor_catalog() { return *shared_distributor_catalog(); }

std::vector<RandomEventRow> get_random_events() {
  static PerFileValue<std::vector<RandomEventRow>> cache;
  return *merged_table(cache, "custom_events.json", RANDOM_EVENTS(), row_from_json<RandomEventRow>);
}

std::shared_ptr<const std::vector<VenueRow>> shared_venue_table() {
  static PerFileValue<std::vector<VenueRow>> cache;
  return merged_table(cache, "custom_venues.json", VENUES(), row_from_json<VenueRow>);
}

std::vector<VenueRow> get_venues() {
  std::vector<VenueRow> venues = *shared_venue_table();
  std::set<std::string> ids;
  for (const auto& v : venues) ids.insert(v.id);
  const auto world = shared_world_clubs();
  for (const auto& [city, clubs] : *world) {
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

// What "custom_styles.json" gives: its styles when the whole file could be read,
// and the records with a tempo range read before the first broken one (their ranges
// are entered even when the file as a whole gives no styles).
struct UserStyles {
  std::vector<CustomStyle> rows;
  bool ok = true;
  std::vector<CustomStyle> ranged;
};

UserStyles parse_user_styles() {
  UserStyles out;
  const JsonFileRead file = read_json_file_checked(userdata_path("custom_styles.json"));
  if (file.missing()) return out;  // no file: no user styles, nothing wrong
  const Json& rows = file.value;
  auto broken = [&out] {
    out.ok = false;
    out.rows.clear();
    return std::move(out);
  };
  if (!file.ok() || !rows.is_array()) return broken();
  for (const auto& item : rows) {
    if (item.is_string()) {
      std::string name = trim(item.get<std::string>());
      if (name.empty()) continue;
      CustomStyle s;
      s.name = std::move(name);
      s.has_range = false;
      out.rows.push_back(std::move(s));
      continue;
    }
    if (!item.is_object()) continue;
    CustomStyle s;
    // A name that is no text, or a tempo that is there but no number, makes the whole
    // list unusable.
    if (!fields_of(&s).read(item, s)) return broken();
    s.name = trim(s.name);
    if (s.name.empty()) continue;
    out.ranged.push_back(s);
    out.rows.push_back(std::move(s));
  }
  return out;
}

// The user's styles, parsed once per change of the file. With enter_ranges, the
// tempo range of each record read before any broken one is entered for its name
// and aliases, even when the whole file then gives no styles.
std::vector<CustomStyle> read_user_styles(bool enter_ranges, bool* ok) {
  static PerFileValue<UserStyles> cache;
  const auto styles = cache.get([] { return userdata_path("custom_styles.json"); }, parse_user_styles);
  if (enter_ranges)
    for (const CustomStyle& s : styles->ranged) {
      set_style_bpm(s.name, s.bpm_lo, s.bpm_hi);
      for (const auto& alias : s.aliases) set_style_bpm(alias, s.bpm_lo, s.bpm_hi);
    }
  if (ok) *ok = styles->ok;
  return styles->ok ? styles->rows : std::vector<CustomStyle>{};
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
