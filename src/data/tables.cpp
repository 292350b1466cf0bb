/*
 * Builds the game's built-in tables, from stages, gear and venues to events, track titles and
 * genres, and picks their texts in the language in force. Translated catalogue rows carry a plain
 * text from t() plus a German and an English variant from both_languages; loc_name and loc_desc
 * later choose among the three through pick. Win conditions and events keep a key instead, to be
 * looked up when the text is needed. The week plan is different: a record whose field table drives
 * its JSON form. The tables are handed out as const references to statics, so callers may keep the
 * reference.
 */
#include "data/tables.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>
#include <tuple>

#include "base/lang.h"
#include "base/rng.h"
#include "data/stage_names.h"
#include "data/styles.h"
#include "data/table_text.h"

namespace mv {

// Every table is a function-local static: it is built on its first use, after the
// language has been loaded. A text named by key is kept in both languages (a row
// users may write too) or as its key, so that it reads in the language on show.

const std::vector<std::string>& PLAYER_COLORS() {
  static const std::vector<std::string> colors = {pal::ORANGE, pal::CYAN, pal::GREEN, pal::PINK};
  return colors;
}

const std::vector<std::string>& AI_NAMES() {
  static const std::vector<std::string> names = {"DJ PHANTOM",   "NACHTFALTER",  "BASSGEIST",   "KLANGKIND",
                                                 "SCHATTENWERK", "MORVANEJÄGER", "DUNKELSTROM", "NEBELKIND"};
  return names;
}

// A row's position must equal its stage number, since stage_display_name uses the number as an
// index. A new stage belongs at its place in the order, without gaps.
const std::vector<StageRow>& STAGES() {
  static const std::vector<StageRow> stages = {
      {0, "BEDROOM DJ", 0, 0, pal::GRAY3},          {1, "LOCAL SCENE", 500, 20, pal::GREEN},
      {2, "REGIONAL ACT", 3000, 40, pal::CYAN},     {3, "NATIONAL ACT", 8000, 65, pal::YELLOW},
      {4, "INTERNATIONAL", 50000, 85, pal::ORANGE},
  };
  return stages;
}

std::string stage_display_name(int64_t stage) {
  const auto& stages = STAGES();
  const int64_t last = static_cast<int64_t>(stages.size()) - 1;
  // Clamping comes before the cast to size_t, where a negative number would turn into a huge
  // index. With five rows `last` is 4, so -3 gives "BEDROOM DJ" and 9 gives "INTERNATIONAL".
  return stages[static_cast<size_t>(std::clamp<int64_t>(stage, 0, last))].name;
}

// ---------------------------------------------------------------- week plan

const WeekPlan& DEFAULT_WEEK_PLAN() {
  // The figures come from WeekPlan's own member defaults. A stored plan that lacks an entry does
  // not fall back to them but to 0 hours, as fields_of sets it.
  static const WeekPlan plan{};
  return plan;
}

const FieldTable<WeekPlan>& fields_of(const WeekPlan*) {
  using R = WeekPlan;
  static const FieldTable<R> table = [] {
    // Hours of one week; a missing or unusable entry is 0 hours.
    auto hours = [](const char* key, int R::*m) {
      // The limit is 7 x 24 = 168 hours and holds for each entry by itself; the sum of the six is
      // not checked here.
      return field::whole(key, m, 0, 168, field::constant<R, int64_t>(0));
    };
    // Older plans name the networking hours "network".
    Field<R> networking = hours("networking", &R::networking);
    // The capture copies the ordinary reader before the assignment replaces it, so the new reader
    // can still pass work on to it. A number under "networking" wins even if "network" is there as
    // well. Only reading is replaced; the key and the rest of the field stay as hours() made them.
    networking.read = [plain = networking.read](const Field<R>& self, const Json& in, R& p) {
      if (jhas_number(in, self.key)) return plain(self, in, p);
      // This path goes around the ordinary reader and its range, so the limits are applied again:
      // 200 becomes 168 and -5 becomes 0. Clamping the 64-bit value first keeps the cast to int
      // from overflowing. With neither key present the result is 0.
      p.networking = static_cast<int>(std::clamp<int64_t>(jint(in, "network", 0), 0, 168));
      return true;
    };
    return FieldTable<R>({
        hours("djing", &R::djing),
        hours("production", &R::production),
        networking,
        hours("social", &R::social),
        hours("business", &R::business),
        hours("rest", &R::rest),
    });
  }();
  return table;
}

Json week_plan_to_json(const WeekPlan& p) { return fields_of(&p).write(p); }
WeekPlan week_plan_from_json(const Json& j) { return read_record<WeekPlan>(j); }

// ---------------------------------------------------------------- gear and services

namespace {
// A built-in row's text by key in both languages. The rows are built once, but the
// language may change later; loc_name and loc_desc pick the one in force.
std::pair<std::string, std::string> both_languages(const char* key) {
  // Both language files are loaded once, on the first call, and kept for the rest of the run,
  // whichever language is in force.
  static const auto de = _load_file("de");
  static const auto en = _load_file("en");
  auto in = [&](const std::map<std::string, std::string>& m) {
    const auto it = m.find(key);
    // A key missing from one file falls back to t(), so that variant holds whatever t() gives at
    // the time the table is built.
    return it != m.end() ? it->second : t(key);
  };
  // German first, then English: named_by and described_by unpack the pair in this order.
  return {in(de), in(en)};
}
// Fills only the two language variants. The plain name is set by the caller's row(), so a
// translated row gives the same key twice, once to t() and once here. The row is taken by value
// and returned, which lets these calls be nested.
template <class Row>
Row named_by(Row r, const char* name_key) {
  std::tie(r.name_de, r.name_en) = both_languages(name_key);
  return r;
}
template <class Row>
Row described_by(Row r, const char* desc_key) {
  std::tie(r.desc_de, r.desc_en) = both_languages(desc_key);
  return r;
}
}  // namespace

// Descriptions are translated for each row, inside the row helper, but names only where named_by
// wraps the row: the monitors and the full studio. The others have just the plain name, which pick
// returns when a variant is empty.
const std::vector<EquipmentRow>& EQUIPMENT_CATALOG() {
  static const std::vector<EquipmentRow> rows = [] {
    auto row = [](const char* id, std::string name, const char* cat, double price, double quality,
                  const char* desc_key) {
      EquipmentRow r;
      r.id = id;
      r.name = std::move(name);
      r.cat = cat;
      r.price = price;
      r.quality = quality;
      // Fixed in the language in force when the table is first built. loc_desc uses it only if the
      // language is neither German nor English, or if the variant is empty.
      r.desc = t(desc_key);
      return described_by(r, desc_key);
    };
    return std::vector<EquipmentRow>{
        row("ctrl_cheap", "USB CONTROLLER", "dj", 150, 0.4, "equip_desc_ctrl_cheap"),
        row("ctrl_mid", "PRO-CONTROLLER 400", "dj", 350, 0.6, "equip_desc_ctrl_mid"),
        row("ctrl_pro", "PRO-CONTROLLER 1000", "dj", 1200, 0.75, "equip_desc_ctrl_pro"),
        row("cdj_setup", "DUAL-DECK + MIXER PRO", "dj", 4800, 0.9, "equip_desc_cdj"),
        row("full_booth", "FESTIVAL BOOTH", "dj", 12000, 1.0, "equip_desc_booth"),
        row("technics", "VINYL TURNTABLE MK7", "dj", 3200, 0.85, "equip_desc_vinyl"),
        row("interface", "AUDIO INTERFACE", "prod", 120, 0.3, "equip_desc_interface"),
        named_by(row("monitors", t("equip_name_monitors"), "prod", 600, 0.5, "equip_desc_monitors"),
                 "equip_name_monitors"),
        row("synth", "SYNTHESIZER", "prod", 450, 0.4, "equip_desc_synth"),
        row("sampler", "SAMPLER MK2", "prod", 500, 0.35, "equip_desc_sampler"),
        named_by(row("studio_full", t("equip_name_profi"), "prod", 8000, 1.0, "equip_desc_studio"), "equip_name_profi"),
    };
  }();
  return rows;
}

const std::vector<SoftwareRow>& SOFTWARE_CATALOG() {
  static const std::vector<SoftwareRow> rows = [] {
    // Unlike the equipment helper, this one takes the finished description, because one row has a
    // fixed text. A translated row therefore needs described_by around it, with the same key as in
    // its t() call.
    auto row = [](const char* id, std::string name, double monthly, double onetime, double prod, double dj,
                  double crash, std::string desc) {
      SoftwareRow r;
      r.id = id;
      r.name = std::move(name);
      r.monthly = monthly;
      r.onetime = onetime;
      r.prod_quality = prod;
      r.dj_quality = dj;
      r.crash_risk = crash;
      r.desc = std::move(desc);
      return r;
    };
    // The numbers after the name are monthly price, one-time price, production quality, DJ quality
    // and crash risk. The first row costs nothing but has -0.3 production quality and a crash risk
    // of 0.15. The fixed text "DJ Performance +15%" repeats that row's 0.15, so the two have to be
    // changed together.
    return std::vector<SoftwareRow>{
        described_by(
            named_by(row("pirated_daw", t("equip_name_pirated"), 0, 0, -0.3, 0.0, 0.15, t("equip_desc_pirated")),
                     "equip_name_pirated"),
            "equip_desc_pirated"),
        described_by(row("ableton_intro", "STUDIO DAW INTRO", 0, 99, 0.4, 0.0, 0.0, t("equip_desc_daw_intro")),
                     "equip_desc_daw_intro"),
        described_by(row("ableton_suite", "STUDIO DAW SUITE", 0, 799, 0.85, 0.0, 0.0, t("equip_desc_daw_suite")),
                     "equip_desc_daw_suite"),
        row("serato", "DJ PERFORMANCE PRO", 9.99, 0, 0.0, 0.15, 0.0, "DJ Performance +15%"),
        described_by(row("splice", "SAMPLE CLOUD", 7.99, 0, 0.2, 0.0, 0.0, t("equip_desc_splice")),
                     "equip_desc_splice"),
        described_by(row("beatport_str", "TRACK STORE PRO", 19.99, 0, 0.0, 0.05, 0.0, t("equip_desc_beatport")),
                     "equip_desc_beatport"),
    };
  }();
  return rows;
}

// Names are the same in every language, so only the description gets variants, and loc_desc has an
// overload for this row type while loc_name has none.
const std::vector<DistributorRow>& DISTRIBUTOR_CATALOG() {
  static const std::vector<DistributorRow> rows = [] {
    auto row = [](const char* id, const char* name, const char* desc_key, double monthly, double royalty, double hype,
                  double playlist, int min_stage) {
      DistributorRow r;
      r.id = id;
      r.name = name;
      r.desc = t(desc_key);
      std::tie(r.desc_de, r.desc_en) = both_languages(desc_key);
      r.monthly = monthly;
      r.royalty = royalty;
      r.hype_bonus = hype;
      r.playlist_chance = playlist;
      r.min_stage = min_stage;
      return r;
    };
    // The numbers are monthly price, royalty, hype bonus, playlist chance and lowest stage. The
    // last row, for example, costs 49.99 a month, has 0.12 for both bonus and chance, and starts
    // at stage 1.
    return std::vector<DistributorRow>{
        row("tunecore_basic", "MorvDist Basic", "equip_desc_einfach", 9.99, 1.0, 0.0, 0.02, 0),
        row("distrokid", "SwiftDist", "equip_desc_indie", 19.99, 1.0, 0.05, 0.05, 0),
        row("amuse_pro", "ArtistRoute Pro", "equip_desc_profi_dist", 49.99, 1.0, 0.12, 0.12, 1),
    };
  }();
  return rows;
}

namespace {
// The one built-in venue whose name the game translates: its id and its name's key.
struct TranslatedVenue {
  const char* id;
  const char* name_key;
};
// VENUES and venue_name_key both read the id and key from here, so the row and the lookup cannot
// drift apart. A second translated venue would need venue_name_key extended as well.
constexpr TranslatedVenue LIVING_ROOM{"living_room", "venue_wohnzimmer"};
}  // namespace

// Rows run from the smallest venue to the largest, with capacity, lowest stage and fee rising or
// level from row to row. The genres are in upper case, so "TECHNO" does not compare equal to the
// style name "Techno" in GENRES as it stands. Three venues have an empty genre list.
const std::vector<VenueRow>& VENUES() {
  static const std::vector<VenueRow> rows = [] {
    auto row = [](const char* id, std::string name, int64_t capacity, int min_stage, double fee,
                  std::vector<std::string> genres) {
      VenueRow r;
      r.id = id;
      r.name = std::move(name);
      r.capacity = capacity;
      r.min_stage = min_stage;
      r.base_fee = fee;
      r.genre_bonus = std::move(genres);
      return r;
    };
    return std::vector<VenueRow>{
        named_by(row(LIVING_ROOM.id, t(LIVING_ROOM.name_key), 20, 0, 50, {}), LIVING_ROOM.name_key),
        row("bar_klein", "KIEZ-BAR", 80, 0, 130, {"TECHNO", "HOUSE"}),
        row("bar_mittel", "SZENEKNEIPE", 150, 1, 200, {"TECHNO", "MINIMAL", "ACID"}),
        row("club_klein", "UNDERGROUND CLUB", 300, 1, 400, {"TECHNO", "INDUSTRIAL", "ACID"}),
        row("club_mittel", "STADTCLUB", 600, 2, 900, {"HOUSE", "TECHNO", "DRUM & BASS"}),
        row("club_gross", "GROSSCLUB", 1200, 2, 2000, {"HOUSE", "TRANCE", "TECHNO"}),
        row("warehouse", "WAREHOUSE RAVE", 2000, 3, 3000, {"TECHNO", "INDUSTRIAL", "HARDCORE"}),
        row("festival_small", "OPEN AIR", 3000, 3, 4000, {"TECHNO", "HOUSE", "TRANCE"}),
        row("arena_club", "ARENA CLUB", 5000, 3, 6000, {"HOUSE", "DRUM & BASS", "GARAGE"}),
        row("festival_mid", "FESTIVAL STAGE", 8000, 4, 12000, {}),
        row("festival_main", "MAIN STAGE", 25000, 4, 30000, {}),
    };
  }();
  return rows;
}

// The texts are resolved in TableText::get(), on each call, so the descriptions follow a later
// change of language without variants in the row. A TableText holds only a pointer, so the strings
// must outlive the table, as literals do.
const std::vector<WinConditionRow>& WIN_CONDITIONS() {
  static const std::vector<WinConditionRow> rows = {
      {"headliner", FIXED("FESTIVAL HEADLINER"), KEY("gamemode_headliner_desc")},
      {"money", FIXED("WIRTSCHAFTLICH"), KEY("gamemode_money_desc")},
      {"reputation", FIXED("RUHM"), KEY("gamemode_rep_desc")},
      {"producer", FIXED("PRODUZENT"), KEY("gamemode_producer_desc")},
      {"time", FIXED("ZEITLIMIT 10 JAHRE"), KEY("gamemode_time_desc")},
      {"sandbox", FIXED("SANDBOX"), KEY("gamemode_sandbox_desc")},
  };
  return rows;
}

// Only the key is stored and nothing is translated while the table is built, so the text can
// follow the language in force. The key cannot be derived from the id: "viral_moment" uses
// "ev_viral" and "label_offer" uses "news_label_offer_rcvd".
const std::vector<RandomEventRow>& RANDOM_EVENTS() {
  static const std::vector<RandomEventRow> rows = [] {
    auto row = [](const char* id, const char* key, const char* type, double prob) {
      RandomEventRow r;
      r.id = id;
      r.text_key = key;
      r.type = type;
      r.prob = prob;
      return r;
    };
    // The type is one of "good", "bad" and "neutral". The probabilities add up to 0.60, not 1, so
    // they are not shares of a complete split.
    return std::vector<RandomEventRow>{
        row("equip_broken", "ev_equip_broken", "bad", 0.04),
        row("viral_moment", "ev_viral", "good", 0.03),
        row("bad_review", "ev_bad_review", "bad", 0.04),
        row("promo_pack", "ev_promo_pack", "good", 0.05),
        row("remix_request", "ev_remix_request", "good", 0.04),
        row("sync_license", "ev_sync_license", "good", 0.02),
        row("plagiat", "ev_plagiat", "bad", 0.02),
        row("burnout_warn", "ev_burnout_warn", "bad", 0.05),
        row("competitor_up", "ev_competitor_up", "neutral", 0.06),
        row("label_offer", "news_label_offer_rcvd", "neutral", 0.03),
        row("superfan", "ev_superfan", "good", 0.04),
        row("stolen_gig", "ev_stolen_gig", "bad", 0.03),
        row("sample_clear", "ev_sample_clear", "bad", 0.02),
        row("radio_play", "ev_radio_play", "good", 0.03),
        row("festival_scout", "ev_festival_scout", "good", 0.02),
        row("collab_offer", "ev_collab_offer", "good", 0.03),
        row("venue_close", "ev_venue_close", "bad", 0.02),
        row("scene_beef", "ev_scene_beef", "bad", 0.03),
    };
  }();
  return rows;
}

// ---------------------------------------------------------------- titles and styles

const std::vector<std::string>& TRACK_TITLES() {
  // Must not become empty, as generate_track_title picks an entry on each call.
  static const std::vector<std::string> titles = {
      "NACHTSHIFT",      "BASSWERK",      "TIEFENRAUSCH",  "MORVANESTOSS",   "DUNKELHEIT",
      "BETONBODEN",      "SCHALLWELLE",   "NEBELDRIFT",    "INDUSTRIETRAUM", "KLANGKÖRPER",
      "RAUMNEBEL",       "SUBKULTUR",     "STAHLGEWITTER", "MONDPHASE",      "BETONSONG",
      "KERNSCHMELZE",    "ZERFALL",       "NEUSTART",      "ÜBERGANG",       "KOLLAPS",
      "ABGRUND",         "AUFSTIEG",      "SCHWINGUNG",    "ROTATION",       "IMPULS",
      "ACHSE",           "DRUCK",         "VERDICHTUNG",   "AUFLÖSUNG",      "RESONANZ",
      "NACHHALL",        "ECHORAUM",      "SPEICHERSTADT", "HAFENBECKEN",    "MASCHINENRAUM",
      "KESSELHAUS",      "TURBINENHALLE", "SCHALTKREIS",   "PLATINE",        "SPANNUNG",
      "KURZSCHLUSS",     "STROM",         "WIDERSTAND",    "MORVANE",        "AMPLITUDE",
      "WELLENFORM",      "TAKT",          "RHYTHMUS",      "STRUKTUR",       "CHAOS",
      "ORDNUNG",         "GLEICHGEWICHT", "DRIFT",         "SHIFT",          "LOOP",
      "BREAK",           "DROP",          "BUILD",         "PEAK",           "SUSTAIN",
      "RELEASE",         "DECAY",         "ATTACK",        "SUSTAIN",        "FADE",
      "DARK MATTER",     "SIGNAL LOSS",   "ECHO CHAMBER",  "VOID WALKER",    "IRON GATE",
      "CONCRETE RUSH",   "STEEL PULSE",   "NIGHT CRAWLER", "DEEP SYSTEM",    "MIND CONTROL",
      "BLACK MARKET",    "GREY ZONE",     "RED LINE",      "BLUE SHIFT",     "WHITE NOISE",
      "CIRCUIT BREAKER", "POWER SURGE",   "DATA STREAM",   "CODE RED",       "BINARY",
      "DIGITAL RAIN",    "PIXEL STORM",   "GLITCH ART",    "ERROR 404",      "KERNEL",
      "ROOT ACCESS",     "BACKDOOR",      "FIREWALL",      "PROTOCOL",       "HANDSHAKE",
      "TRANSMISSION",    "CARRIER",       "MODULATION",    "INTERFERENCE",   "STATIC",
      "ANALOGUE",        "MAGNETIC",      "ELECTRIC",      "KINETIC",        "POTENTIAL",
      "BPM-135",         "BPM-140",       "BPM-145",       "SYSTEM 01",      "UNIT 02",
      "SECTOR 7",        "ZONE 4",        "GRID B",        "NODE 12",        "PORT 22",
  };
  return titles;
}

std::string generate_track_title() {
  // Two draws are made, first the title and then the number; swapping them would change the titles
  // a given generator state leads to. Nothing checks for repeats, so the same title can come up
  // again.
  const std::string& base = rng().choice(TRACK_TITLES());
  char num[8];
  // Pads to three digits, so "ECHORAUM" with 7 becomes "ECHORAUM 007". The range of 1 to 999 keeps
  // the text at three characters and the closing null, within the eight bytes.
  std::snprintf(num, sizeof num, "%03d", static_cast<int>(rng().randint(1, 999)));
  return base + " " + num;
}

namespace {
// Overlaps with the styles of the genre table, which does no harm since GENRES joins the two as a
// set. "Garage" is the one name no built-in tag maps to, so it is in GENRES only because of this
// list.
const std::vector<std::string>& fixed_genres() {
  static const std::vector<std::string> names = {
      "140 / Dubstep",
      "Acid Techno",
      "Afro House",
      "Amapiano",
      "Ambient",
      "Ambient Techno",
      "Bass / Club",
      "Breaks",
      "Dark Techno",
      "Deep House",
      "Detroit Techno",
      "Drum & Bass",
      "Dub Techno",
      "EBM",
      "Electro",
      "Electronic",
      "Experimental",
      "Gabber",
      "Garage",
      "Hard Techno",
      "Hardcore",
      "House",
      "Industrial Techno",
      "Jackin House",
      "Jungle",
      "Melodic Techno",
      "Minimal Techno",
      "Progressive House",
      "Progressive Trance",
      "Psy-Trance",
      "Tech House",
      "Techno",
      "Techno (Peak Time)",
      "Techno (Raw / Deep)",
      "Trance",
      "Trance (Dark)",
      "UK Bass",
  };
  return names;
}
}  // namespace

const std::vector<std::string>& GENRES() {
  // The scanner's genre table joined with the fixed list; byte order of UTF-8 is code-point order.
  static const std::vector<std::string> genres = [] {
    // Both iterators must come from the same vector, which holds because fixed_genres returns a
    // reference to its static list; returned by value, they would belong to two different copies.
    std::set<std::string> all(fixed_genres().begin(), fixed_genres().end());
    // A style newly added to the genre table shows up in GENRES without an entry in the fixed
    // list. The user's own styles are not included.
    for (const auto& s : genre_map_styles())
      if (!s.empty()) all.insert(s);
    return std::vector<std::string>(all.begin(), all.end());
  }();
  return genres;
}

// ---------------------------------------------------------------- language variants

namespace {
// German stands in when no language is set, so the callers can build a key suffix from the result
// without testing for an empty one.
std::string current_lang() {
  std::string lang = get_current_language();
  return lang.empty() ? std::string("de") : lang;
}
// A text field counts as set when it is a non-empty string.
const std::string* text_at(const Json& entry, const std::string& key) {
  if (!entry.is_object()) return nullptr;
  auto it = entry.find(key);
  if (it == entry.end() || !it->is_string()) return nullptr;
  // The returned pointer leads into `entry` itself, so it is good only while that entry lives and
  // is not changed. _loc copies the text at once.
  const auto& s = it->get_ref<const std::string&>();
  return s.empty() ? nullptr : &s;
}
// Chooses by the language in force at the time of the call. Any language other than "en" and "de"
// gets the plain text, and so does an empty variant: with "en" and no English name, the result is
// `plain`.
std::string pick(const std::string& de, const std::string& en, const std::string& plain) {
  const std::string lang = current_lang();
  const std::string& variant = lang == "en" ? en : (lang == "de" ? de : plain);
  return variant.empty() ? plain : variant;
}
}  // namespace

// The counterpart of pick for rows held as JSON. With the key "desc" and English in force it tries
// "desc_en", then "desc", and ends with an empty text. An empty or non-string value counts as
// missing, so the search goes on past it.
std::string _loc(const Json& entry, const std::string& key) {
  if (const auto* v = text_at(entry, key + "_" + current_lang())) return *v;
  if (const auto* v = text_at(entry, key)) return *v;
  return "";
}

// The language is read on each call, so a change shows at once although the tables are built only
// once. Callers that cache the result have to ask again after a change.
std::string loc_name(const EquipmentRow& r) { return pick(r.name_de, r.name_en, r.name); }
std::string loc_name(const SoftwareRow& r) { return pick(r.name_de, r.name_en, r.name); }
std::string loc_name(const VenueRow& r) { return pick(r.name_de, r.name_en, r.name); }
// Gives the translation key rather than the name, and an empty string for any venue other than the
// living room, which tells the caller that there is no key to look up.
std::string venue_name_key(const std::string& venue_id) {
  return venue_id == LIVING_ROOM.id ? LIVING_ROOM.name_key : std::string();
}
std::string loc_desc(const EquipmentRow& r) { return pick(r.desc_de, r.desc_en, r.desc); }
std::string loc_desc(const SoftwareRow& r) { return pick(r.desc_de, r.desc_en, r.desc); }
std::string loc_desc(const DistributorRow& r) { return pick(r.desc_de, r.desc_en, r.desc); }

}  // namespace mv
