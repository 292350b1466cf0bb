#pragma once
// The world map of the career: 36 cities from the home scene to other continents
// and the clubs that can book the player, plus the user's own clubs laid over them.
//
// Tables are built lazily on first access; city descriptions are kept by key and
// read in the language on show.
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/json_io.h"
#include "data/field_list.h"
#include "data/table_text_type.h"

namespace mv {

struct CityRow {
  std::string id;       // used everywhere: current_city, offers' city_id, city reputation
  std::string name;     // German display name
  std::string country;  // two-letter code
  int x = 0;            // position on the map picture: x of 1000 across
  int y = 0;            // y of 500 down
  int stage_min = 0;    // career stage from which the city is open
  double travel_cost = 0;
  std::string region;   // "local", "regional", "national", "international"
  TableText desc_text;  // looked up when shown
  std::string desc() const { return desc_text.get(); }
};

// A club: a built-in world club or a user's club ("custom_clubs.json" row without
// its city_id). Texts are "" when not set; numbers the built-in clubs do not carry
// are optional so that each reader applies its own default.
struct ClubRow {
  std::string id;
  std::string name, club_name, name_de, name_en;
  std::optional<int64_t> capacity;
  std::optional<double> min_rep;
  std::optional<int> min_stage;
  std::optional<double> fee_base;  // the built-in clubs' fee per gig
  std::optional<double> base_fee;  // the same value under the user clubs' name; read first
  std::optional<double> max_fee;
  std::string desc, desc_de, desc_en;
  std::optional<std::vector<std::string>> styles;
  std::optional<std::array<int, 2>> bpm_range;
  std::optional<int> prestige;
  std::string personality;
  std::optional<std::vector<std::string>> genre_bonus;
  std::optional<double> risk;
  bool custom = false;          // "_custom": a user club
  Json extra = Json::object();  // further keys of a user row, written back unchanged

  // club_name, else name, else "".
  std::string display_name() const;
  // base_fee, else fee_base, else def.
  double fee_or(double def = 100) const;
};

// A row of "custom_clubs.json": a club with the city it belongs to.
struct CustomClub : ClubRow {
  std::string city_id;
};

// User rows are read field by field: a value of the wrong type counts as missing;
// numbers also accept numeric texts ("450"); whole-number fields drop the fraction.
ClubRow club_from_json(const Json& j);
CustomClub custom_club_from_json(const Json& j);
Json custom_club_to_json(const CustomClub& c);
// Their field lists: texts are written only when they hold something, numbers only
// when set; a user row keeps its further keys and writes them back.
const FieldTable<ClubRow>& fields_of(const ClubRow*);
const FieldTable<CustomClub>& fields_of(const CustomClub*);

// City id -> that city's clubs, in insertion order (the built-in cities first, in
// the map's order; cities opened by user clubs after them).
class ClubMap {
 public:
  using Entry = std::pair<std::string, std::vector<ClubRow>>;

  // The city's list; an empty list is appended for a city not yet present.
  std::vector<ClubRow>& operator[](const std::string& city_id);
  std::vector<ClubRow>* find(const std::string& city_id);
  const std::vector<ClubRow>* find(const std::string& city_id) const;
  // The clubs of a city; an empty list for an unknown city.
  const std::vector<ClubRow>& clubs(const std::string& city_id) const;
  bool contains(const std::string& city_id) const { return find(city_id) != nullptr; }
  // A club by city and id, or by id across all cities (first match in city order).
  const ClubRow* find_club(const std::string& city_id, const std::string& club_id) const;
  const ClubRow* find_club(const std::string& club_id) const;
  // The city of the first club with this id; "" when none.
  std::string city_of(const std::string& club_id) const;
  size_t size() const { return entries_.size(); }

  std::vector<Entry>::iterator begin() { return entries_.begin(); }
  std::vector<Entry>::iterator end() { return entries_.end(); }
  std::vector<Entry>::const_iterator begin() const { return entries_.begin(); }
  std::vector<Entry>::const_iterator end() const { return entries_.end(); }

 private:
  std::vector<Entry> entries_;
};

// The 36 cities in the map's drawing order; the home city is "berlin".
const std::vector<CityRow>& WORLD_CITIES();
inline constexpr const char* HOME_CITY = "berlin";
// City by id (first match); nullptr when unknown.
const CityRow* find_city(const std::string& id);

// The built-in clubs: 84, every city has at least one, ids unique across cities.
const ClubMap& WORLD_CLUBS();

// A copy of WORLD_CLUBS with "custom_clubs.json" laid over it, built once per change
// of the file: a row without city_id is skipped, a row that is not an object is
// skipped; within its city a row replaces the club with the same id in place or is
// appended; an unknown city gets a list of its own. A missing or broken file gives
// the built-in clubs. The shared form hands out the one built map.
ClubMap get_world_clubs();
std::shared_ptr<const ClubMap> shared_world_clubs();

// Writes the user's clubs (each with its city_id) to "custom_clubs.json"
// (indent 2, UTF-8 as is, atomic); false when writing fails.
bool save_custom_clubs(const std::vector<CustomClub>& rows);

}  // namespace mv
