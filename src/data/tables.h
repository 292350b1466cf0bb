#pragma once
// The fixed content of the game: stages, venues, gear, software, distributors,
// win conditions, random events, the default week plan, rival names and colours,
// track titles, the built-in styles and the fixed palette.
//
// Tables are built lazily on first access (after the language is loaded) and
// never change afterwards. A text the game translates is kept in both languages
// or by its key, and read through loc_name / loc_desc or the row's accessor, so
// it follows a change of language.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/json_io.h"
#include "data/field_list.h"
#include "data/table_text_type.h"

namespace mv {

inline constexpr int HOURS_PER_WEEK = 60;
inline constexpr int WEEKS_PER_YEAR = 52;
// The week of its year (1-52) of an absolute week counter (from 1); 0 for a counter
// below 1 (a save without a week).
constexpr int64_t week_in_year_of(int64_t week) { return week >= 1 ? (week - 1) % WEEKS_PER_YEAR + 1 : 0; }

// ---- what the numbers of the player's own content may hold (the content editor's
// own input ranges). Rows read from user files are held to them, so that a
// hand-written 1e308 never reaches money, fans or a cast to a whole number.
namespace user_range {
inline constexpr double MAX_EUROS = 999999;                  // prices, fees, monthly costs
inline constexpr double MAX_CLUB_TOP_FEE = 1.5 * MAX_EUROS;  // a club's highest residency fee
inline constexpr int64_t MAX_CAPACITY = 99999;               // guests
inline constexpr int64_t MAX_STAGE = 4;                      // stage gates
inline constexpr int64_t MAX_EVENT_EFFECT = 99999;           // money, fans, reputation of an event, either sign
inline constexpr int64_t MIN_BPM = 1;                        // tempo ranges of styles and clubs
inline constexpr int64_t MAX_BPM = 999;
inline constexpr int64_t MIN_PRESTIGE = 1;
inline constexpr int64_t MAX_PRESTIGE = 5;
}  // namespace user_range

// ---- fixed palette of the game logic (never follows the theme)
namespace pal {
inline constexpr const char* BG = "#06060E";
inline constexpr const char* BG2 = "#0C0C18";
inline constexpr const char* PANEL = "#10101E";
inline constexpr const char* PANEL2 = "#18182A";
inline constexpr const char* BORDER = "#303048";
inline constexpr const char* BORDER2 = "#484864";
inline constexpr const char* ORANGE = "#FA4C29";
inline constexpr const char* ORANGE_DIM = "#96321A";
inline constexpr const char* CYAN = "#00DCC8";
inline constexpr const char* CYAN_DIM = "#008276";
inline constexpr const char* YELLOW = "#FFDC3C";
inline constexpr const char* YELLOW_DIM = "#A08A24";
inline constexpr const char* GREEN = "#3CDC64";
inline constexpr const char* GREEN_DIM = "#248240";
inline constexpr const char* RED = "#DC3C3C";
inline constexpr const char* RED_DIM = "#822424";
inline constexpr const char* PURPLE = "#A050DC";
inline constexpr const char* PURPLE_DIM = "#5A2E82";
inline constexpr const char* PINK = "#DC50A0";
inline constexpr const char* BLUE = "#3C8CDC";
inline constexpr const char* GRAY = "#505064";
inline constexpr const char* GRAY2 = "#787890";
inline constexpr const char* GRAY3 = "#A0A0B4";
inline constexpr const char* WHITE = "#FFFFFF";
inline constexpr const char* BLACK = "#000000";
}  // namespace pal

// Colours handed out to players in setup order (player i gets entry i % 4).
const std::vector<std::string>& PLAYER_COLORS();
const std::vector<std::string>& AI_NAMES();

struct StageRow {
  int id = 0;
  std::string name;
  int64_t min_fans = 0;
  double min_rep = 0;
  std::string color;  // hex
};
const std::vector<StageRow>& STAGES();

// Whole hours per activity; rivals plan into the same fields as the human.
struct WeekPlan {
  int djing = 15;
  int production = 10;
  int networking = 8;
  int social = 7;
  int business = 5;
  int rest = 15;
  int total() const { return djing + production + networking + social + business + rest; }
  bool operator==(const WeekPlan&) const = default;
};
const WeekPlan& DEFAULT_WEEK_PLAN();
Json week_plan_to_json(const WeekPlan& p);
// Tolerant: missing or wrong-typed entries take 0, each held to 0-168; accepts
// "network" for networking.
WeekPlan week_plan_from_json(const Json& j);
const FieldTable<WeekPlan>& fields_of(const WeekPlan*);

// Rows carry the language variants that user rows may have (name_de/name_en ...).
struct EquipmentRow {
  std::string id, name, cat, desc;  // cat: "dj" or "prod"
  double price = 0, quality = 0;
  std::string name_de, name_en, desc_de, desc_en;
};
struct SoftwareRow {
  std::string id, name, desc;
  double monthly = 0, onetime = 0, prod_quality = 0, dj_quality = 0;
  // The studio's crash chance with this software as the DAW; none for a user row
  // without one (0.0 is a risk of its own: none at all).
  std::optional<double> crash_risk;
  std::string name_de, name_en, desc_de, desc_en;
};
struct DistributorRow {
  std::string id, name, desc;
  std::string desc_de, desc_en;  // both languages of a built-in description
  double monthly = 0, royalty = 1.0, hype_bonus = 0, playlist_chance = 0;
  int min_stage = 0;
};
struct VenueRow {
  std::string id, name;
  std::string name_de, name_en;  // both languages of a built-in name the game translates
  int64_t capacity = 0;
  int min_stage = 0;
  double min_rep = 0;
  double base_fee = 0;
  std::vector<std::string> genre_bonus;  // upper-case genre names
  std::string city;                      // set for venues made from user clubs
  double risk = 0.05;
};
struct WinConditionRow {
  std::string id;
  TableText name_text, desc_text;  // looked up when shown
  std::string name() const { return name_text.get(); }
  std::string desc() const { return desc_text.get(); }
};
struct RandomEventRow {
  std::string id;
  std::string text_key;  // present on built-in events (and user rows handled like them)
  std::string text, text_de, text_en;
  std::string type;  // "good", "bad", "neutral"
  double prob = 0;
  int64_t money = 0, fans = 0, reputation = 0;  // user events' effects
  bool builtin_like() const { return !text_key.empty(); }
};

const std::vector<EquipmentRow>& EQUIPMENT_CATALOG();
const std::vector<SoftwareRow>& SOFTWARE_CATALOG();
const std::vector<DistributorRow>& DISTRIBUTOR_CATALOG();
const std::vector<VenueRow>& VENUES();
const std::vector<WinConditionRow>& WIN_CONDITIONS();
const std::vector<RandomEventRow>& RANDOM_EVENTS();
const std::vector<std::string>& TRACK_TITLES();
// A generated track title: a random entry, a blank and a number 001..999.
std::string generate_track_title();
// The built-in styles (sorted by character code).
const std::vector<std::string>& GENRES();

// Language-dependent value: value of "<key>_<lang>", else "<key>", else "".
std::string _loc(const Json& entry, const std::string& key = "name");
// The same for table rows: "name_<lang>" / "desc_<lang>" when set, else the plain field.
std::string loc_name(const EquipmentRow& r);
std::string loc_name(const SoftwareRow& r);
std::string loc_name(const VenueRow& r);
// The language key of a built-in venue's name the game translates; empty for any other.
std::string venue_name_key(const std::string& venue_id);
std::string loc_desc(const EquipmentRow& r);
std::string loc_desc(const SoftwareRow& r);
std::string loc_desc(const DistributorRow& r);

// Lookups by id (first match); nullptr when absent.
template <class Row>
const Row* find_row(const std::vector<Row>& rows, const std::string& id) {
  for (const auto& r : rows)
    if (r.id == id) return &r;
  return nullptr;
}

}  // namespace mv
