#include "data/user_content.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "base/file_cache.h"
#include "base/json_io.h"
#include "base/lang.h"
#include "base/paths.h"
#include "base/text.h"
#include "data/styles.h"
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

namespace {

// A number of a user row: numbers and numeric texts count; anything else is def.
// The result lies in [lo, hi], the range the editor allows for the field, so that a
// hand-written 1e308 cannot reach the money or the fans.
double num(const Json& o, const char* key, double def, double lo, double hi) {
  auto it = o.find(key);
  const double x = it == o.end() ? def : to_number(*it, def);
  return std::clamp(x, lo, hi);
}
int64_t whole_num(const Json& o, const char* key, int64_t def, int64_t lo, int64_t hi) {
  auto it = o.find(key);
  if (it == o.end()) return std::clamp(def, lo, hi);
  const double x = to_number(*it, static_cast<double>(def));
  return std::clamp(whole(x), lo, hi);
}
std::vector<std::string> text_list(const Json& o, const char* key) {
  std::vector<std::string> out;
  for (const auto& v : jarr(o, key))
    if (v.is_string()) out.push_back(v.get<std::string>());
  return out;
}

EquipmentRow equipment_from_json(const Json& j) {
  EquipmentRow r;
  r.id = jstr(j, "id");
  r.name = jstr(j, "name");
  r.cat = jstr(j, "cat");
  r.desc = jstr(j, "desc");
  r.price = num(j, "price", 0, 0, user_range::MAX_EUROS);
  r.quality = num(j, "quality", 0, 0, 1);
  r.name_de = jstr(j, "name_de");
  r.name_en = jstr(j, "name_en");
  r.desc_de = jstr(j, "desc_de");
  r.desc_en = jstr(j, "desc_en");
  return r;
}

SoftwareRow software_from_json(const Json& j) {
  SoftwareRow r;
  r.id = jstr(j, "id");
  r.name = jstr(j, "name");
  r.desc = jstr(j, "desc");
  r.monthly = num(j, "monthly", 0, 0, user_range::MAX_EUROS);
  r.onetime = num(j, "onetime", 0, 0, user_range::MAX_EUROS);
  // Bonuses act on qualities of 0 to 1; the free DAW's is negative.
  r.prod_quality = num(j, "prod_quality", 0, -1, 1);
  r.dj_quality = num(j, "dj_quality", 0, -1, 1);
  // Only a number is a crash risk; a row without one keeps the studio's defaults.
  if (auto it = j.find("crash_risk"); it != j.end() && std::isfinite(to_number(*it, NAN)))
    r.crash_risk = num(j, "crash_risk", 0, 0, 1);
  r.name_de = jstr(j, "name_de");
  r.name_en = jstr(j, "name_en");
  r.desc_de = jstr(j, "desc_de");
  r.desc_en = jstr(j, "desc_en");
  return r;
}

DistributorRow distributor_from_json(const Json& j) {
  DistributorRow r;
  r.id = jstr(j, "id");
  r.name = jstr(j, "name");
  r.desc = jstr(j, "desc");
  r.monthly = num(j, "monthly", 0, 0, user_range::MAX_EUROS);
  r.royalty = num(j, "royalty", 1.0, 0, 1);
  r.hype_bonus = num(j, "hype_bonus", 0, 0, 1);
  r.playlist_chance = num(j, "playlist_chance", 0, 0, 1);
  r.min_stage = static_cast<int>(whole_num(j, "min_stage", 0, 0, user_range::MAX_STAGE));
  return r;
}

RandomEventRow event_from_json(const Json& j) {
  RandomEventRow r;
  r.id = jstr(j, "id");
  r.text_key = jstr(j, "text_key");
  r.text = jstr(j, "text");
  r.text_de = jstr(j, "text_de");
  r.text_en = jstr(j, "text_en");
  r.type = jstr(j, "type", "neutral");
  r.prob = num(j, "prob", 0, 0, 1);
  r.money = whole_num(j, "money", 0, -user_range::MAX_EVENT_EFFECT, user_range::MAX_EVENT_EFFECT);
  r.fans = whole_num(j, "fans", 0, -user_range::MAX_EVENT_EFFECT, user_range::MAX_EVENT_EFFECT);
  r.reputation = whole_num(j, "reputation", 0, -user_range::MAX_EVENT_EFFECT, user_range::MAX_EVENT_EFFECT);
  return r;
}

VenueRow venue_from_json(const Json& j) {
  VenueRow r;
  r.id = jstr(j, "id");
  r.name = jstr(j, "name");
  r.capacity = whole_num(j, "capacity", 100, 0, user_range::MAX_CAPACITY);
  r.min_stage = static_cast<int>(whole_num(j, "min_stage", 0, 0, user_range::MAX_STAGE));
  r.min_rep = num(j, "min_rep", 0, 0, 100);
  r.base_fee = num(j, "base_fee", 100, 0, user_range::MAX_EUROS);
  r.genre_bonus = text_list(j, "genre_bonus");
  r.city = jstr(j, "city");
  r.risk = num(j, "risk", 0.05, 0, 1);
  return r;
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
  return cache.get(userdata_path(filename), [&] { return merge_rows(builtin, load_custom(filename), parse); });
}

}  // namespace

std::vector<EquipmentRow> get_equipment_catalog() {
  static PerFileValue<std::vector<EquipmentRow>> cache;
  return *merged_table(cache, "custom_equipment.json", EQUIPMENT_CATALOG(), equipment_from_json);
}

std::vector<SoftwareRow> get_software_catalog() {
  static PerFileValue<std::vector<SoftwareRow>> cache;
  return *merged_table(cache, "custom_software.json", SOFTWARE_CATALOG(), software_from_json);
}

std::vector<DistributorRow> get_distributor_catalog() {
  static PerFileValue<std::vector<DistributorRow>> cache;
  return *merged_table(cache, "custom_distributors.json", DISTRIBUTOR_CATALOG(), distributor_from_json);
}

std::vector<RandomEventRow> get_random_events() {
  static PerFileValue<std::vector<RandomEventRow>> cache;
  return *merged_table(cache, "custom_events.json", RANDOM_EVENTS(), event_from_json);
}

std::vector<VenueRow> get_venues() {
  static PerFileValue<std::vector<VenueRow>> cache;
  std::vector<VenueRow> venues = *merged_table(cache, "custom_venues.json", VENUES(), venue_from_json);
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
    auto name_it = item.find("name");
    if (name_it == item.end() || !name_it->is_string()) return broken();
    CustomStyle s;
    s.name = trim(name_it->get<std::string>());
    if (s.name.empty()) continue;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    double lo = item.contains("bpm_lo") ? to_number(item["bpm_lo"], nan) : 125.0;
    double hi = item.contains("bpm_hi") ? to_number(item["bpm_hi"], nan) : 145.0;
    if (!finite(lo) || !finite(hi)) return broken();
    // Any tempo a hand-edited table may hold stays; only nonsense is pulled in.
    s.bpm_lo = static_cast<int>(std::clamp<int64_t>(whole(lo), user_range::MIN_BPM, user_range::MAX_BPM));
    s.bpm_hi = static_cast<int>(std::clamp<int64_t>(whole(hi), user_range::MIN_BPM, user_range::MAX_BPM));
    for (const auto& a : split(jstr(item, "aliases"), ',')) {
      std::string alias = trim(a);
      if (!alias.empty()) s.aliases.push_back(std::move(alias));
    }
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
  const auto styles = cache.get(userdata_path("custom_styles.json"), parse_user_styles);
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
