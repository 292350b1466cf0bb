/*
 * Holds the built-in cities and clubs and lays the user's clubs over them. One list of fields
 * serves both directions: it turns the rows of "custom_clubs.json" into club rows and, with the
 * city added, writes the editor's clubs back. The merge starts from a copy of the built-in map,
 * then replaces or appends row by row within the city each row names. The merged map is cached
 * against that file, so a save shows up at the next request. The built-in tables are made at first
 * use and stay constant afterwards, so pointers into them last as long as the program runs.
 */
#include "data/world.h"

#include <algorithm>

#include "base/file_cache.h"
#include "base/lang.h"
#include "base/paths.h"
#include "base/text.h"
#include "data/table_text.h"
#include "data/tables.h"

namespace mv {

// ---------------------------------------------------------------- rows and JSON

std::string ClubRow::display_name() const { return !club_name.empty() ? club_name : name; }

// base_fee wins over fee_base, and `def` serves only when neither is set. Presence counts, not
// size: a base_fee of 0 gives 0, even beside a fee_base of 250. Built-in clubs set fee_base alone,
// so they answer from the second test.
double ClubRow::fee_or(double def) const {
  if (base_fee) return *base_fee;
  if (fee_base) return *fee_base;
  return def;
}

namespace {

// A user row's numbers: numbers and numeric texts count, held to the range the
// content editor allows for the field; anything else counts as missing.
template <class R, class T>
Field<R> opt_num(const char* key, std::optional<T> R::*m, double lo, double hi) {
  // The member is an optional, so a number missing from the row stays distinct from a real 0.
  // ClubRow::fee_or depends on that difference.
  return field::opt_number(key, m, Absent::Omit, lo, hi).texts_as_numbers();
}
// Texts of a user row are written only when they hold something.
template <class R>
Field<R> opt_text(const char* key, std::string R::*m) {
  // The member pointer is captured by value because the condition outlives this call: it is kept
  // in the field and asked later, while a row is written.
  return field::text(key, m).only_if([m](const R& c) { return !(c.*m).empty(); });
}

// The keys of a club row, for a built-in club's row (ClubRow) and a user row with
// its city (CustomClub).
template <class R>
std::vector<Field<R>> club_fields() {
  using C = ClubRow;
  // The numeric fields take their bounds as doubles, whatever the type of the member, hence the
  // casts of the whole-number limits here and below.
  const double stage_hi = static_cast<double>(user_range::MAX_STAGE);
  // The members are named through ClubRow even when R is CustomClub. A pointer to a base member
  // converts to one of the derived type, but template deduction would not do that by itself, which
  // is why R and the number type are spelled out in each call. A key added here reaches both
  // tables, so reading and writing stay in step for ClubRow and CustomClub.
  std::vector<Field<R>> f = {
      field::text<R>("id", &C::id).labelled(KEY("ed_field_id")),
      opt_text<R>("name", &C::name),
      opt_text<R>("club_name", &C::club_name).labelled(KEY("ed_field_name_de")),
      opt_text<R>("name_de", &C::name_de),
      opt_text<R>("name_en", &C::name_en),
      opt_num<R, int64_t>("capacity", &C::capacity, 0, static_cast<double>(user_range::MAX_CAPACITY))
          .labelled(KEY("ed_field_capacity")),
      opt_num<R, double>("min_rep", &C::min_rep, 0, 100).labelled(KEY("ed_field_min_rep")),
      opt_num<R, int>("min_stage", &C::min_stage, 0, stage_hi).labelled(KEY("ed_field_min_stage")),
      opt_num<R, double>("fee_base", &C::fee_base, 0, user_range::MAX_EUROS),
      opt_num<R, double>("base_fee", &C::base_fee, 0, user_range::MAX_EUROS).labelled(KEY("ed_field_fee")),
      opt_num<R, double>("max_fee", &C::max_fee, 0, user_range::MAX_CLUB_TOP_FEE),
      opt_text<R>("desc", &C::desc).labelled(KEY("ed_field_desc_de")),
      opt_text<R>("desc_de", &C::desc_de),
      opt_text<R>("desc_en", &C::desc_en),
      field::opt_texts<R>("styles", &C::styles),
      // The tempo range: a list of two numbers (or numeric texts), each held to the
      // tempos the editor allows.
      field::custom<R>(
          "bpm_range", FieldKind::Other,
          [](const Field<R>& self, const R& c, Json& out) {
            // An unset range writes no key at all, so a club that never had a tempo range does not
            // gain one by being saved.
            if (c.bpm_range) out[self.key] = Json::array({(*c.bpm_range)[0], (*c.bpm_range)[1]});
          },
          [](const Field<R>& self, const Json& in, R& c) {
            // The reader returns true on every path, also when it leaves the range unset. A
            // malformed tempo range therefore costs the club just this one field.
            const Json* v = field::at(in, self.key);
            // Fewer than two entries leave the range unset, and entries after the second are
            // ignored: [128] gives no range, while [128, 134, 140] gives 128 to 134.
            if (!v || !v->is_array() || v->size() < 2) return true;
            const double lo = static_cast<double>(user_range::MIN_BPM), hi = static_cast<double>(user_range::MAX_BPM);
            const auto a = field_detail::whole_of((*v)[0], true, lo, hi);
            const auto b = field_detail::whole_of((*v)[1], true, lo, hi);
            // Both ends must have been understood. With [128, "fast"] the second is empty, so no
            // half-filled range is stored and the optional stays as it was.
            if (a && b) c.bpm_range = std::array<int, 2>{static_cast<int>(*a), static_cast<int>(*b)};
            return true;
          },
          [] {
            return Json::array({126, 134});
          },
          {member_offset<R>(static_cast<std::optional<std::array<int, 2>> R::*>(&C::bpm_range))}),
      opt_num<R, int>("prestige", &C::prestige, static_cast<double>(user_range::MIN_PRESTIGE),
                      static_cast<double>(user_range::MAX_PRESTIGE)),
      opt_text<R>("personality", &C::personality),
      field::opt_texts<R>("genre_bonus", &C::genre_bonus),
      opt_num<R, double>("risk", &C::risk, 0, 1),
      field::flag<R>("_custom", &C::custom).only_if([](const R& c) { return c.custom; }),
  };
  return f;
}

}  // namespace

// A club row never keeps its city among the unknown keys: the user row names it apart.
const FieldTable<ClubRow>& fields_of(const ClubRow*) {
  // club_fields knows no "city_id", so that key of a user row would land in `extra` with the other
  // unknown keys. The last argument takes it out again; without it the city would travel along
  // inside the club, although the map already files the club under its city.
  static const FieldTable<ClubRow> table(club_fields<ClubRow>(), &ClubRow::extra,
                                         [](ClubRow& c) { c.extra.erase("city_id"); });
  return table;
}

// The same fields as for ClubRow, with the city as a real field in front. Here "city_id" is a
// known key, so it does not fall into `extra` and needs no removal afterwards.
const FieldTable<CustomClub>& fields_of(const CustomClub*) {
  static const FieldTable<CustomClub> table = [] {
    std::vector<Field<CustomClub>> f = club_fields<CustomClub>();
    // Inserted at the front to make the city the first field of the table, ahead of the id.
    f.insert(f.begin(), field::text("city_id", &CustomClub::city_id).labelled(KEY("ed_field_city")));
    // `extra` is inherited from ClubRow, so its pointer has the base's type; the cast makes it a
    // member of CustomClub, as the table for that type expects.
    return FieldTable<CustomClub>(std::move(f), static_cast<Json CustomClub::*>(&ClubRow::extra));
  }();
  return table;
}

// The city is lost on this way in. A caller that needs it must take "city_id" from the JSON row
// itself, as build_world_clubs does, or read the row as a CustomClub.
ClubRow club_from_json(const Json& j) { return read_record<ClubRow>(j); }
CustomClub custom_club_from_json(const Json& j) { return read_record<CustomClub>(j); }
// `&c` only selects the overload of fields_of by its type; the function never looks at the
// pointer. With a CustomClub the exact match wins over the one for its base, so the city is among
// the fields written.
Json custom_club_to_json(const CustomClub& c) { return fields_of(&c).write(c); }

// ---------------------------------------------------------------- ClubMap

std::vector<ClubRow>& ClubMap::operator[](const std::string& city_id) {
  // Searching first keeps one entry per city, however often the city is named. An unknown city is
  // added with an empty list, so code that only wants to look should use `find` or `clubs`, which
  // leave the map as it is.
  if (auto* list = find(city_id)) return *list;
  // New cities go to the end, so the entries stand in the order in which the cities were first
  // named. The searches by club id alone follow that order.
  entries_.emplace_back(city_id, std::vector<ClubRow>{});
  return entries_.back().second;
}

// A plain walk over the cities; null means the city has no entry, which differs from an entry
// whose list is empty.
std::vector<ClubRow>* ClubMap::find(const std::string& city_id) {
  for (auto& e : entries_)
    if (e.first == city_id) return &e.second;
  return nullptr;
}

const std::vector<ClubRow>* ClubMap::find(const std::string& city_id) const {
  for (const auto& e : entries_)
    if (e.first == city_id) return &e.second;
  return nullptr;
}

const std::vector<ClubRow>& ClubMap::clubs(const std::string& city_id) const {
  // A static empty list lets the function return a reference for an unknown city too, so callers
  // can loop over the result without a check and the const map gains no entry.
  static const std::vector<ClubRow> none;
  const auto* list = find(city_id);
  return list ? *list : none;
}

// The result points into the city's vector. It goes stale once that list grows or the map is
// destroyed, so copy the row if it must outlive either. An unknown city and an unknown club both
// give null.
const ClubRow* ClubMap::find_club(const std::string& city_id, const std::string& club_id) const {
  for (const auto& c : clubs(city_id))
    if (c.id == club_id) return &c;
  return nullptr;
}

// Club ids are compared only within a city when the maps are merged, so one id can stand under two
// cities. The first entry then wins: if a user row puts "tresor" under "hamburg", this search
// still finds the one in "berlin", because that city was entered earlier. Use the form with a city
// to reach the other.
const ClubRow* ClubMap::find_club(const std::string& club_id) const {
  for (const auto& e : entries_)
    for (const auto& c : e.second)
      if (c.id == club_id) return &c;
  return nullptr;
}

// Walks in the same order as find_club by id alone, so for a repeated id both speak of the same
// row. An empty text means no city has the club.
std::string ClubMap::city_of(const std::string& club_id) const {
  for (const auto& e : entries_)
    for (const auto& c : e.second)
      if (c.id == club_id) return e.first;
  return "";
}

// ---------------------------------------------------------------- tables

const std::vector<CityRow>& WORLD_CITIES() {
  // Filled by a lambda that runs once, at the first call; C++ guards that first run when several
  // threads arrive together. The rows never change afterwards, so the pointers from find_city stay
  // valid.
  static const std::vector<CityRow> rows = [] {
    auto city = [](const char* id, const char* name, const char* country, int x, int y, int stage_min,
                   double travel_cost, const char* region,
                   TableText desc) { return CityRow{id, name, country, x, y, stage_min, travel_cost, region, desc}; };
    // Rows are grouped by rising stage_min, and the region goes with it: 0 is "local", 1
    // "regional", 2 "national", 3 and 4 "international". A new city should keep the pair
    // consistent. Its description is a text key, unlike the clubs below, whose descriptions are
    // written out in the table.
    return std::vector<CityRow>{
        city("berlin", "Berlin", "DE", 537, 95, 0, 0, "local", KEY("city_desc_berlin")),
        city("hamburg", "Hamburg", "DE", 527, 92, 0, 35, "local", KEY("city_desc_hamburg")),
        city("koeln", "Köln", "DE", 519, 100, 0, 45, "local", KEY("city_desc_koeln")),
        city("muenchen", "München", "DE", 532, 108, 0, 55, "local", KEY("city_desc_muenchen")),
        city("frankfurt", "Frankfurt", "DE", 524, 102, 0, 40, "local", KEY("city_desc_frankfurt")),
        city("amsterdam", "Amsterdam", "NL", 513, 95, 1, 80, "regional", KEY("city_desc_amsterdam")),
        city("wien", "Wien", "AT", 545, 107, 1, 70, "regional", KEY("city_desc_wien")),
        city("zuerich", "Zürich", "CH", 523, 110, 1, 85, "regional", KEY("city_desc_zuerich")),
        city("prag", "Prag", "CZ", 540, 102, 1, 60, "regional", KEY("city_desc_prag")),
        city("brussels", "Brüssel", "BE", 512, 100, 1, 75, "regional", KEY("city_desc_brussels")),
        city("london", "London", "GB", 499, 98, 2, 120, "national", KEY("city_desc_london")),
        city("paris", "Paris", "FR", 506, 105, 2, 95, "national", KEY("city_desc_paris")),
        city("barcelona", "Barcelona", "ES", 505, 127, 2, 130, "national", KEY("city_desc_barcelona")),
        city("stockholm", "Stockholm", "SE", 550, 75, 2, 110, "national", KEY("city_desc_stockholm")),
        city("warschau", "Warschau", "PL", 558, 96, 2, 90, "national", KEY("city_desc_warschau")),
        city("budapest", "Budapest", "HU", 552, 110, 2, 95, "national", KEY("city_desc_budapest")),
        city("ibiza", "Ibiza", "ES", 503, 135, 2, 180, "national", KEY("city_desc_ibiza")),
        city("tbilisi", "Tbilisi", "GE", 624, 127, 2, 180, "national", KEY("city_desc_tbilisi")),
        city("new_york", "New York", "US", 294, 130, 3, 650, "international", KEY("city_desc_new_york")),
        city("tokyo", "Tokyo", "JP", 887, 145, 3, 900, "international", KEY("city_desc_tokyo")),
        city("chicago", "Chicago", "US", 256, 126, 3, 700, "international", KEY("city_desc_chicago")),
        city("detroit", "Detroit", "US", 269, 125, 3, 680, "international", KEY("city_desc_detroit")),
        city("miami", "Miami", "US", 277, 173, 3, 720, "international", KEY("city_desc_miami")),
        city("melbourne", "Melbourne", "AU", 902, 360, 3, 1400, "international", KEY("city_desc_melbourne")),
        city("seoul", "Seoul", "KR", 852, 139, 3, 880, "international", KEY("city_desc_seoul")),
        city("sao_paulo", "São Paulo", "BR", 370, 318, 3, 950, "international", KEY("city_desc_sao_paulo")),
        city("kapstadt", "Kapstadt", "ZA", 551, 350, 3, 1100, "international", KEY("city_desc_kapstadt")),
        city("dubai", "Dubai", "AE", 654, 176, 3, 750, "international", KEY("city_desc_dubai")),
        city("buenos_aires", "Buenos Aires", "AR", 338, 352, 3, 1050, "international", KEY("city_desc_buenos_aires")),
        city("mexico_city", "Mexico City", "MX", 225, 193, 3, 820, "international", KEY("city_desc_mexico_city")),
        city("mumbai", "Mumbai", "IN", 702, 194, 3, 880, "international", KEY("city_desc_mumbai")),
        city("lagos", "Lagos", "NG", 509, 231, 4, 1200, "international", KEY("city_desc_lagos")),
        city("riad", "Riad", "SA", 630, 177, 4, 900, "international", KEY("city_desc_riad")),
        city("bogota", "Bogotá", "CO", 294, 236, 4, 1150, "international", KEY("city_desc_bogota")),
        city("shanghai", "Shanghai", "CN", 837, 158, 4, 1100, "international", KEY("city_desc_shanghai")),
        city("sydney", "Sydney", "AU", 920, 350, 4, 1400, "international", KEY("city_desc_sydney")),
    };
  }();
  return rows;
}

// Null for an unknown id, and callers must expect it: a user club may name a city that is not in
// this table, since the merge does not check it.
const CityRow* find_city(const std::string& id) {
  for (const auto& c : WORLD_CITIES())
    if (c.id == id) return &c;
  return nullptr;
}

const ClubMap& WORLD_CLUBS() {
  static const ClubMap clubs = [] {
    // Sets just these seven fields; everything else keeps the defaults of ClubRow. The fee goes to
    // fee_base, so fee_or answers with it for a built-in club: "ohm" gives 100 whatever the
    // caller's default is.
    auto club = [](const char* id, const char* name, int64_t capacity, double min_rep, int min_stage, double fee_base,
                   const char* desc) {
      ClubRow c;
      c.id = id;
      c.name = name;
      c.capacity = capacity;
      c.min_rep = min_rep;
      c.min_stage = min_stage;
      c.fee_base = fee_base;
      c.desc = desc;
      return c;
    };
    // The first text of each pair must be an id from WORLD_CITIES, or find_city will not know the
    // club's city. Rows of one city need not stand together, but their order is the order within
    // that city's list.
    const std::vector<std::pair<const char*, ClubRow>> rows = {
        {"berlin", club("berghain", "Bergwerk", 1500, 70, 2, 800, "Tempel des Techno, stricte Türpolitik")},
        {"berlin", club("tresor", "Reaktor", 800, 40, 1, 350, "Rohes Industrietechno seit 1991")},
        {"berlin", club("watergate", "Flusstor", 600, 35, 1, 300, "Spreeblick, melodischer Techno")},
        {"berlin", club("sisyphos", "Sisyphos", 2000, 30, 1, 250, "Festivalatmosphäre, Outdoor")},
        {"berlin", club("about_blank", "About Blank", 500, 20, 0, 150, "Underground, politisch")},
        {"berlin", club("ohm", "OHM", 250, 15, 0, 100, "Kleiner Geheimtipp im Kraftwerk")},
        {"berlin", club("kitkat", "KatzKlub", 700, 25, 0, 180, "LGBTQ+, Fetisch, Techno")},
        {"berlin", club("kater_blau", "Kater Blau", 1200, 20, 0, 160, "Outdoor am Spreeufer")},
        {"hamburg", club("uebel", "Laut & Gefährlich", 600, 25, 0, 180, "Ehem. Luftschutzbunker, roh")},
        {"hamburg", club("hafenklang", "Hafenklang", 300, 10, 0, 80, "Fischmarkt-Nähe, familiär")},
        {"hamburg", club("golem", "Golem", 400, 20, 0, 130, "Reeperbahn-Techno")},
        {"hamburg", club("hv_hamburg", "Hühnerposten", 800, 30, 1, 220, "Großer Club, gute Gagen")},
        {"koeln", club("bootshaus", "Maschinenhaus", 2500, 45, 2, 600, "Top 10 weltweit, DJ Chart")},
        {"koeln", club("odonien", "Odonien", 1500, 30, 1, 280, "Open Air, DIY-Atmosphäre")},
        {"koeln", club("club_bahnhof", "Club Bahnhof Ehrenfeld", 500, 15, 0, 120, "Underground Köln")},
        {"muenchen", club("blitz", "Blitzlicht", 600, 30, 1, 250, "Kunstvoller Techno")},
        {"muenchen", club("harry_klein", "Harry Klein", 200, 20, 0, 150, "Kleinster Club, große Namen")},
        {"muenchen", club("rote_sonne", "Rote Sonne", 300, 10, 0, 90, "Münchner Underground-Klassiker")},
        {"frankfurt", club("robert_johnson", "Black Label Club", 400, 35, 1, 280, "Legendäres Offenbach-Juwel")},
        {"frankfurt", club("cocoon_ffm", "Cocon Club", 1200, 50, 2, 500, "Clubheimat eines bekannten Techno-Labels")},
        {"amsterdam", club("shelter_ams", "Shelter", 800, 35, 1, 350, "Underground NDSM-Wharf")},
        {"amsterdam", club("patronaat", "Patronaat", 600, 25, 1, 280, "Haarlem, nah Amsterdam")},
        {"amsterdam", club("air_amsterdam", "Air Amsterdam", 1200, 40, 1, 420, "Großer Mainstream-Underground")},
        {"amsterdam", club("warehouse_ade", "Warehouse Elementenstraat", 2000, 55, 2, 700, "ADE-Ort, Warehouse-Vibe")},
        {"london", club("fabric", "Textur", 1500, 55, 2, 700, "Londons bekanntester Club seit 1999")},
        {"london", club("fold_london", "Fold", 600, 40, 2, 450, "LGBTQ+, Underground East London")},
        {"london", club("junction_2", "Junction X", 2000, 50, 2, 600, "Unter der Flyoverbridge")},
        {"london", club("printworks", "Druckwerk", 5000, 65, 3, 1200, "Ex-Druckerei, spektakulär")},
        {"london", club("mos_london", "Ministry of Bass", 2000, 45, 2, 550, "Legendäres Flagship seit 1991")},
        {"paris", club("rex_club", "Rex Underground", 700, 45, 2, 500,
                       "Heimat einer legendären Resident-Reihe, seit 1990 geöffnet")},
        {"paris", club("concrete", "Concrete", 1000, 40, 2, 420, "Schiff auf der Seine")},
        {"paris", club("batofar", "Batofar", 600, 35, 1, 300, "Hausboot-Club, ikonisch")},
        {"barcelona", club("moog_bcn", "Moog", 400, 35, 1, 320, "Kleiner Techno-Juwel")},
        {"barcelona", club("razzmatazz", "Razzmatazz", 3000, 50, 2, 650, "5 Floors, internationales Lineup")},
        {"barcelona", club("input_bcn", "Input", 1500, 45, 2, 550, "High-End Sound, kein Foto")},
        {"ibiza", club("dc10_ibiza", "DX-11", 1500, 65, 3, 2000, "Circoloco, Legende am Flughafen")},
        {"ibiza",
         club("amnesia_ibiza", "Akropolis", 5000, 70, 3, 2500, "Legendäre Residents und ein riesiges Open Air")},
        {"ibiza", club("hi_ibiza", "Hi-Fi Ibiza", 4000, 75, 3, 3000, "Modernster Club der Welt")},
        {"tbilisi", club("bassiani", "Bassiani", 1500, 50, 2, 600, "Unter dem Nationalstadion, ikonisch")},
        {"tbilisi", club("khidi", "Khidi", 400, 35, 1, 300, "Underground-Keller, roh")},
        {"wien", club("pratersauna", "Pratersauna", 1200, 40, 1, 380, "Pool, Outdoor, Wiener Techno")},
        {"wien", club("flex_wien", "Flex", 500, 25, 1, 220, "Donaukanal, Underground")},
        {"tokyo", club("womb_tokyo", "Womb", 1000, 55, 3, 1200, "Shibuya, monumentale Spiegelkugel")},
        {"tokyo", club("contact_tokyo", "Contact", 500, 45, 2, 800, "Unter O-East, 2016 eröffnet")},
        {"tokyo", club("warp_tokyo", "WARPZONE", 2000, 60, 3, 1500, "4 Floors, Solar System Rig")},
        {"new_york", club("nowadays_nyc", "Nowadays", 1500, 55, 3, 1500, "Outdoor Garden, Brooklyn")},
        {"new_york", club("good_room", "Good Room", 500, 45, 2, 900, "Bushwick, feines Booking")},
        {"new_york", club("public_records", "Public Records", 400, 40, 2, 750, "Plattenladen + Club, Williamsburg")},
        {"chicago", club("smart_bar", "Smart Bar", 500, 40, 2, 800, "House-Geschichte seit 1982")},
        {"detroit",
         club("movement_fest", "Motorhall Festival", 10000, 70, 3, 3000, "Techno-Geburtsstadt, Jahres-Festival")},
        {"detroit", club("spot_lite", "Spot Lite", 300, 30, 1, 400, "Underground Detroit")},
        {"miami", club("club_space", "Club Space", 3000, 60, 3, 2000, "WMC Heimat, Rooftop-Terrace")},
        {"miami", club("do_not_sit", "Do Not Sit", 800, 45, 2, 900, "Kein Sitzen erlaubt, puristisch")},
        {"melbourne", club("revolver", "Revolver Upstairs", 800, 45, 2, 900, "Chapel St, 24h-Lizenz")},
        {"seoul", club("faust_seoul", "Faust", 600, 40, 2, 700, "Itaewon, Techno-Kathedrale")},
        {"seoul", club("cakeshop", "Cakeshop", 300, 30, 1, 400, "Itaewon, Hip-Hop-Techno-Mix")},
        {"sao_paulo", club("d_edge", "D-Edge", 1200, 50, 2, 800, "Lateinamerikas bester Techno-Club")},
        {"prag", club("cross_prag", "Cross Club", 800, 25, 1, 180, "Steampunk-Ästhetik, einzigartig")},
        {"stockholm", club("under_sthlm", "Under Bron", 1000, 35, 1, 350, "Unter einer Brücke, ikonisch")},
        {"warschau", club("luzztro", "Luzztro", 600, 25, 1, 200, "Warschaus Underground-Szene")},
        {"budapest", club("akwarium", "Akvárium Klub", 1500, 35, 1, 280, "Zentral, gute Akustik")},
        {"zuerich", club("hive_zuerich", "Hive Club", 400, 35, 1, 400, "Underground Zürich")},
        {"zuerich", club("kaufleuten", "Kaufleuten", 800, 45, 2, 600, "Elegantes Venue, hohe Gagen")},
        {"kapstadt", club("galaxy_cpt", "Galaxy", 1200, 50, 2, 900, "Kapstadts führender Electronic-Club")},
        {"kapstadt", club("we_cpt", "WE", 500, 40, 2, 600, "Warehouse-Techno an der Waterfront")},
        {"dubai", club("base_dubai", "BASE Dubai", 2000, 55, 3, 2500, "Luxus-Club unter dem Burj Khalifa")},
        {"dubai", club("white_dubai", "WHITE Dubai", 3000, 60, 3, 3000, "Open-Air Rooftop, internationale Headliner")},
        {"buenos_aires",
         club("creamfields_ba", "Creamfields BA", 8000, 55, 3, 1800, "Südamerikas größtes Electronic-Festival")},
        {"buenos_aires", club("corregidor_ba", "Corregidor", 800, 45, 2, 900, "Underground-Techno in Palermo")},
        {"mexico_city", club("fabric_mx", "Fabric MX", 1500, 50, 2, 1200, "Polanco District, internationaler Sound")},
        {"mexico_city", club("bósforo_mx", "Bósforo", 400, 35, 2, 600, "Kleines Juwel der MX Underground-Szene")},
        {"mumbai", club("blue_frog_mum", "Blue Frog", 600, 45, 2, 1000, "Mumbais Flaggschiff für Electronic")},
        {"mumbai", club("anti_social", "Anti Social", 400, 35, 2, 700, "DIY-Venue, Indie & Techno")},
        {"lagos", club("terra_lago", "Terra Kulture", 1000, 60, 3, 1500, "Afroelectronic trifft Techno")},
        {"lagos", club("bloom_lagos", "Bloom", 2000, 65, 3, 2000, "Nigerias größter Club-Event")},
        {"riad", club("mdlbeast_ryd", "MDL Beast Arena", 15000, 70, 4, 5000, "Mega-Festival, größte Bühne Arabiens")},
        {"riad", club("sound_ryd", "Sound Riyadh", 3000, 65, 3, 3500, "Riyadhs neue Club-Destination")},
        {"bogota", club("armando_bog", "Armando Records", 600, 55, 3, 1200, "Kolumbiens Techno-Herz")},
        {"bogota", club("video_bog", "Video Club", 800, 50, 3, 1000, "Andino Electronic, einzigartiger Sound")},
        {"shanghai", club("shelter_sh", "Shelter", 500, 55, 3, 1800, "Shanghais Underground-Keller, Legende")},
        {"shanghai", club("arkham_sh", "Arkham", 2000, 60, 3, 2500, "Chinas größter Techno-Club")},
        {"sydney", club("chinese_laund", "Chinese Laundry", 1200, 55, 3, 1600, "Sydneys ikonischster Club seit 1993")},
        {"sydney", club("revolver_syd", "Revolver", 800, 50, 3, 1200, "24h-Club, das Berghain Australiens")},
        {"brussels", club("fuse_bxl", "Fuse", 600, 30, 1, 280, "Brüssels Techno-Institution")},
    };
    ClubMap m;
    // The first row of a city creates its entry and later rows find it again, so "berlin" ends up
    // as one list of eight clubs.
    for (const auto& [city, c] : rows) m[city].push_back(c);
    return m;
  }();
  return clubs;
}

// ---------------------------------------------------------------- user clubs

namespace {

ClubMap build_world_clubs() {
  // A copy, because the merge changes rows in place and the built-in table must stay as it is for
  // the next build.
  ClubMap m = WORLD_CLUBS();
  const JsonFileRead file = read_json_file_checked(userdata_path("custom_clubs.json"));
  const Json& rows = file.value;
  // If the file cannot be read, or holds something other than a list, the built-in clubs alone
  // make up the world.
  if (!file.ok() || !rows.is_array()) return m;
  for (const auto& row : rows) {
    if (!row.is_object()) continue;  // a stray value does not cost the rows after it
    // Taken from the raw row because club_from_json drops the key. A row without a city has no
    // list to go into and is skipped.
    const std::string city = jstr(row, "city_id");
    if (city.empty()) continue;
    ClubRow c = club_from_json(row);
    // Also opens a list for a city that the built-in clubs do not have, so the user's clubs are
    // not limited to the known ones.
    auto& list = m[city];
    // The id is looked for in this city only. A match is replaced whole and keeps its place: a
    // user row for "ohm" in "berlin" that gives no fee does not inherit the built-in 100, and
    // fee_or then returns the caller's default. If the file repeats an id within a city, the later
    // row wins, because it finds the earlier one here.
    auto it = std::find_if(list.begin(), list.end(), [&](const ClubRow& x) { return x.id == c.id; });
    if (it != list.end())
      *it = std::move(c);
    else
      list.push_back(std::move(c));
  }
  return m;
}

}  // namespace

// The map is shared and const, so nobody can change it for others. Keep the pointer for as long as
// you use rows or lists found through it; a ClubRow pointer alone does not keep the map alive.
std::shared_ptr<const ClubMap> shared_world_clubs() {
  // Built once per change of the user's club file.
  static PerFileValue<ClubMap> cache;
  return cache.get([] { return userdata_path("custom_clubs.json"); }, build_world_clubs);
}

// Copies every city and club, so the caller may change the result freely. For mere lookups the
// shared form avoids that cost.
ClubMap get_world_clubs() { return *shared_world_clubs(); }

// `rows` becomes the whole content of the file, so pass all user clubs and not just the changed
// ones: a club left out is gone after the save.
bool save_custom_clubs(const std::vector<CustomClub>& rows) {
  // Made a list from the start, so that saving no clubs writes an empty list. A default Json would
  // be null, which the merge does not accept as a list of clubs.
  Json list = Json::array();
  for (const auto& r : rows) list.push_back(custom_club_to_json(r));
  const std::string path = userdata_path("custom_clubs.json");
  // A club list the game could not read is kept aside, never overwritten.
  if (!keep_aside_if_unreadable(path, {}, [](const Json& j) { return j.is_array(); })) return false;
  // Reached only when the check above has let the old file pass. The write changes the file the
  // cache watches, so the next shared_world_clubs call merges anew.
  return write_json_file(path, list);
}

}  // namespace mv
