/*
 * Carries a remix commission from offer to finished record and on to its weekly streaming pay. An
 * offer is built from the stage tables or a catalog track; accepting it copies it into the
 * player's active slot; the hand-in grades that copy, pays the fee share, writes the outcome back
 * to the listed offer and appends it to the finished remixes. The weekly hooks then report the
 * fees already paid and draw streams for the finished remixes. All state lives in the Player,
 * where the copies of one commission are tied together by id, so missing ids must be filled in
 * before lookups can work.
 */
#include "systems/music/remix.h"

#include <QDate>
#include <algorithm>
#include <cmath>
#include <string_view>
#include <utility>

#include "base/figures.h"
#include "base/format.h"
#include "base/lang.h"
#include "base/rng.h"
#include "base/text.h"
#include "data/player.h"
#include "systems/common/finance.h"
#include "systems/common/skill_bonuses.h"
#include "systems/common/week_context.h"
#include "systems/game_state.h"
#include "systems/music/catalog.h"
#include "systems/music/release_events.h"
#include "systems/music/remix_actions.h"

namespace mv {

namespace {

// ---------------------------------------------------------------- tables

// A commissioning artist of one career stage.
struct RemixArtist {
  const char* name;
  const char* label;
  const char* style;
  // Fallback tempo; a catalog track with a finite, positive tempo replaces it in the offer.
  double bpm;
  // Stays with the commission even when a catalog track replaces the artist, so the reward follows
  // the career stage. The hand-in multiplies it by the grade's factor.
  double rep_bonus;
};

// Commissioning artists by career stage 0 to 3; later stages reuse stage 3.
const std::vector<std::vector<RemixArtist>>& ARTISTS_BY_STAGE() {
  // Built on the first call and constant afterwards, so references into the rows stay valid while
  // the game runs.
  static const std::vector<std::vector<RemixArtist>> rows = {
      {{"Lokale Szene-Acts", "Kellerton Records", "Techno", 135, 5},
       {"Underground Kollektiv", "Hinterhof Tapes", "Minimal", 128, 4},
       {"Berliner Newcomer", "Spreeufer Digital", "Dark Techno", 140, 6}},
      {{"Nachtstrom", "Betonwerk Audio", "Techno", 138, 10},
       {"Säurebad", "Laborton", "Acid", 133, 12},
       {"Motorhalle", "Fließband Platten", "Detroit Techno", 140, 15},
       {"Eisenguss", "Rostfabrik", "Industrial", 145, 14}},
      {{"Vektor Null", "Tiefgang Music", "Techno", 138, 20},
       {"Stahlgewitter", "Hammerwerk", "Industrial", 148, 18},
       {"Kaltfront", "Körperstrom", "EBM", 142, 22},
       {"Schattenriss", "Nachtmahr Records", "Dark Techno", 140, 20}},
      {{"Aurora Axis", "Phosphor Global", "Acid", 130, 40},
       {"Monolith Prime", "Kathedrale Recordings", "Techno", 145, 35},
       {"Delta Origin", "Transmission Sound", "Detroit Techno", 140, 45},
       {"Halcyon Drift", "Orbit Eins", "Techno", 135, 38}},
  };
  return rows;
}

// Titles for commissions whose catalog track or request brings none. Two commissions may share a
// title, which is why they are told apart by id.
const std::vector<std::string>& TRACK_NAMES() {
  static const std::vector<std::string> names = {"Exhale", "Signal",  "Void",      "Pulse",    "Drift",    "Surge",
                                                 "Echo",   "Refract", "Flux",      "Iterate",  "Phase",    "Current",
                                                 "Rift",   "Cascade", "Resonance", "Fracture", "Catalyst", "Threshold"};
  return names;
}

// Indexed by the stage clamped to 0-3. The offered fee is drawn between 80 and 150 percent of the
// entry, so stage 1 gives 480 to 900.
constexpr int64_t FEE_BASE[] = {300, 600, 1200, 3000};
constexpr int STREAMING_PCTS[] = {10, 15, 20, 25};
// Value of a stream before any share: 1000 streams are worth 4 euros, of which a remix with a 15
// percent share brings 0.60.
constexpr double EURO_PER_STREAM = 0.004;
constexpr int64_t REMIX_STREAMS_MIN = 500;
constexpr int64_t REMIX_STREAMS_MAX = 3000;
// Equals the lower bound of grade C in remix_grade, which keeps grade D remixes from streaming.
// Moving one number without the other breaks that match.
constexpr int STREAMING_QUALITY = 40;  // a remix of this quality or more earns streams
constexpr int REMIX_BURNOUT = 2;       // burnout risk a handed-in remix adds

// The element bonus of the grading: the first row whose style word occurs in the
// offer's style and whose element is the chosen one.
struct ElementBonus {
  // Must be lower case, because it is searched for in the lower-cased style.
  const char* word;
  const char* element;
  int bonus;
};
// Row order matters, since the search stops at the first match: "Detroit Techno" with "drums" gets
// 13 from the techno row and never reaches the detroit row's 11, while with "synths" it gets
// detroit's 12.
constexpr ElementBonus ELEMENT_BONUSES[] = {
    {"vocal", "vocals", 15},    {"house", "vocals", 14},   {"melodic", "synths", 14}, {"ambient", "synths", 13},
    {"acid", "synths", 13},     {"acid", "bass", 12},      {"techno", "drums", 13},   {"industrial", "drums", 14},
    {"industrial", "bass", 12}, {"hard", "drums", 14},     {"schranz", "drums", 15},  {"ebm", "bass", 13},
    {"dub", "bass", 14},        {"detroit", "synths", 12}, {"detroit", "drums", 11},  {"minimal", "drums", 11},
    {"minimal", "bass", 12},
};
constexpr int ELEMENT_BONUS_NONE = 4;

// The two tables use the points differently: those of the mixing skills are summed to pick a tier,
// those of the production skills go straight into the quality.
struct SkillPoints {
  const char* id;
  int points;
};
// Mixing skills that make a creative structure pay off.
constexpr SkillPoints MIX_SKILLS[] = {
    {"legendary_set", 3}, {"peak_hour", 2}, {"harmonic_mix", 2}, {"beat_matching", 1}};
// Production skills, each adding to the quality.
constexpr SkillPoints PRODUCTION_SKILLS[] = {{"daw_basics", 4},    {"arrangement", 6},  {"sound_design", 6},
                                             {"remix_koenig", 12}, {"sample_kunst", 5}, {"synth_design", 5}};

// ---------------------------------------------------------------- helpers

bool holds_residency(const Player& p) { return !p.resident_contracts.empty(); }

// Looks at the listed, finished and active commissions alike, because each holds its own copy and
// a reused id would make lookups and write-backs hit the wrong one.
bool id_taken(const Player& p, const std::string& id) {
  auto same = [&](const RemixOffer& o) { return o.id == id; };
  return std::any_of(p.remix_offers.begin(), p.remix_offers.end(), same) ||
         std::any_of(p.completed_remixes.begin(), p.completed_remixes.end(), same) ||
         (p.active_remix && p.active_remix->id == id);
}

// "remix_<week>_<n>" with a drawn n of 1000-9999, drawn again while the player
// already has a commission of that id; a counter settles the rare case where
// every draw is taken.
std::string unique_offer_id(const Player& p, int week) {
  const std::string base = "remix_" + std::to_string(week) + "_";
  for (int i = 0; i < 20; ++i) {
    std::string id = base + std::to_string(rng().randint(1000, 9999));
    if (!id_taken(p, id)) return id;
  }
  // The "x" keeps these ids apart from the purely numeric drawn ones. The loop ends because the
  // player holds a finite number of commissions.
  for (int n = 1;; ++n)
    if (std::string id = base + "x" + std::to_string(n); !id_taken(p, id)) return id;
}

// The listed commission of that id, const or not as the player is.
template <class P>
auto* find_offer(P& p, const std::string& id) {
  // Takes its constness from the player: a const Player yields a pointer to const. decltype does
  // not evaluate front(), so an empty list is fine here. The returned pointer is good only until
  // the list grows or is rearranged.
  decltype(&p.remix_offers.front()) found = nullptr;
  // An empty id would otherwise match the first commission that has not been given one yet.
  if (id.empty()) return found;
  for (auto& o : p.remix_offers)
    if (o.id == id) return &o;
  return found;
}

const RemixArtist& draw_artist(int stage) {
  const auto& rows = ARTISTS_BY_STAGE();
  // Clamped here as well because remix_offer_for_request passes the player's stage unchecked.
  return rng().choice(rows[static_cast<size_t>(std::clamp(stage, 0, 3))]);
}

// The bounds are the first and last index of STREAMING_PCTS and must follow its length.
int draw_streaming_pct() { return STREAMING_PCTS[rng().randint(0, 3)]; }

// Marks the remix request whose commission this is, while it is still open.
void settle_request(Player& p, const std::string& offer_id, const char* status) {
  // Without this an empty id would settle every open request that carries no commission id.
  if (offer_id.empty()) return;
  for (RemixRequest& req : p.pending_remixes)
    if (req.offer_id == offer_id && req.status == "open") req.status = status;
}

// Quality as a fraction for the stream draw (50 when the record has none), and
// the fade with age: full in the week it was handed in, at its floor of 0.05
// from an age of 38 weeks.
double stream_factor(const RemixOffer& r, int weeks_played) {
  const double hype = (r.quality > 0 ? r.quality : 50.0) / 100.0;
  // A record from a later week than the player's count (an edited save) is new, not younger than new.
  const double age = std::max(0.0, static_cast<double>(weeks_played) - r.week_completed.value_or(0) + 1);
  // With quality 80, week_completed 10 and 19 weeks played, the age is 10, the fade 0.75 and the
  // factor 0.6. A record without a completion week counts from week 0.
  const double decay = std::max(0.05, 1.0 - age / 40.0);
  return hype * decay;
}

// Left unrounded so that fractions of a cent survive until the sum is rounded: 2000 streams at 25
// percent give 2 euros.
double remix_euros(const RemixOffer& r, int64_t streams) {
  return static_cast<double>(streams) * EURO_PER_STREAM * r.streaming_pct / 100.0;
}

std::string remix_line_name(const RemixOffer& r) { return "Remix: " + r.artist + " – " + r.track_name; }

// Counts tracks at their full stream value, before any label share. These euros are for the
// breakdown only; streaming_hook pays out just the remix lines.
void add_track_lines(const Player& p, StreamingWeek& w) {
  for (const auto& track : p.tracks) {
    // The list may hold null pointers, so the pointer is tested before the release flag.
    if (!track || !track->released) continue;
    const int64_t streams = std::max<int64_t>(0, track->weekly_streams);
    const double euros = static_cast<double>(streams) * EURO_PER_STREAM;
    w.streams = sat_add(w.streams, streams);
    w.earned += euros;
    // A track without streams gets no line. The empty last field is where a remix line carries its
    // percentage.
    if (streams > 0) w.lines.push_back(StreamingLine{"track", track->title, streams, euros, std::nullopt});
  }
}

void add_remix_line(StreamingWeek& w, const RemixOffer& r, int64_t streams) {
  const double euros = remix_euros(r, streams);
  w.streams = sat_add(w.streams, streams);
  w.earned += euros;
  if (streams > 0)
    w.lines.push_back(StreamingLine{"remix", remix_line_name(r), streams, euros, static_cast<double>(r.streaming_pct)});
}

// A missing flag counts as not streaming.
bool streams_now(const RemixOffer& r) { return r.streaming_active.value_or(false); }

// The id of a remix's record in the player's library: the first eight hex
// digits of an MD5 over the player, the remixed artist and the track, each
// preceded by its length so that no two different triples hash the same text.
std::string library_id(const std::string& player, const std::string& artist, const std::string& track, int salt) {
  // For player "DJ" and artist "Ohm" the hashed text begins "2:DJ3:Ohm".
  std::string key;
  for (const std::string* part : {&player, &artist, &track}) key += std::to_string(part->size()) + ":" + *part;
  key += "remix";
  // Salt 0 leaves the text unchanged, so the first try is the plain hash; only a clash brings
  // "#1", "#2" and so on.
  if (salt > 0) key += "#" + std::to_string(salt);
  return md5_hex(key).substr(0, 8);
}

// A repeat of the same artist and title leaves the existing record untouched, even if the new
// quality is higher, because the search returns before any field is filled.
void add_to_library(GameState& gs, Player& p, const RemixOffer& r, int quality) {
  const std::string title = (r.track_name.empty() ? std::string("?") : r.track_name) + " (Remix)";
  std::string id;
  for (int salt = 0;; ++salt) {
    id = library_id(p.name, r.artist, r.track_name, salt);
    auto it =
        std::find_if(p.music_library.begin(), p.music_library.end(), [&](const LibraryEntry& e) { return e.id == id; });
    if (it == p.music_library.end()) break;
    // The same remix handed in again adds no second record; a record that only
    // shares the id keeps it, and this remix takes the next free one.
    if (it->track_type == "remix" && it->title == title && it->original_artist == r.artist) return;
  }
  LibraryEntry e;
  e.title = title;
  e.artist = p.name;
  e.label = r.label;
  e.year = std::to_string(QDate::currentDate().year());
  e.style = r.style;
  e.genre = "Electronic";
  e.bpm = r.orig_bpm;
  // Quality 60 gives energy 0.75, hype 0.6 and a price of 14.99. Energy reaches its cap of 1 at
  // quality 80 already, hype only at 100.
  e.energy = round_half_even(std::min(1.0, quality / 80.0), 2);
  e.hype = round_half_even(std::min(1.0, quality / 100.0), 2);
  e.price = round_half_even(std::max(0.99, quality / 100.0 * 24.99), 2);
  e.have = 0;
  e.want = 0;
  for (const char* key : {"title", "artist", "label", "year", "style", "genre", "catno", "thumb", "cover_b64", "id"})
    e.keep_key(key);
  e.id = id;
  e.week_bought = gs.current_week;
  e.track_type = "remix";
  e.original_artist = r.artist;
  p.music_library.push_back(std::move(e));
}

}  // namespace

// ---------------------------------------------------------------- grades

RemixGrade remix_grade(int quality) {
  // Tested from the top down, so each line needs only its lower bound: 70 to 84 is an A. A fee of
  // 1000 with a bonus of 20 pays 1000 and 24 reputation for an A, but 850 and 20 for a B.
  if (quality >= 85) return {"S", 1.0, 1.5, "remix_feedback_s"};
  if (quality >= 70) return {"A", 1.0, 1.2, "remix_feedback_a"};
  if (quality >= 55) return {"B", 0.85, 1.0, "remix_feedback_b"};
  if (quality >= 40) return {"C", 0.6, 0.7, "remix_feedback_c"};
  return {"D", 0.3, 0.3, "remix_feedback_d"};
}

// ---------------------------------------------------------------- commissions

void init_remix_system(Player& p) {
  // Commissions from before ids were kept get one, numbered by their place.
  for (size_t i = 0; i < p.remix_offers.size(); ++i) {
    RemixOffer& o = p.remix_offers[i];
    // Existing ids are never changed, which makes repeated calls harmless.
    if (!o.id.empty()) continue;
    const std::string base = "remix_" + std::to_string(o.week_offered) + "_";
    // The third offer in the list, from week 12, tries "remix_12_1002" first and counts up until
    // an id is free. Each new id is stored before the next offer is handled, so the check sees it.
    int n = 1000 + static_cast<int>(i);
    while (id_taken(p, base + std::to_string(n))) ++n;
    o.id = base + std::to_string(n);
  }
  if (p.active_remix && p.active_remix->id.empty()) {
    RemixOffer& a = *p.active_remix;
    // The active commission is a copy of a listed one and has to share its id, or the hand-in
    // could not update the listed entry. This runs after the loop above so that the listed entry
    // already has an id to pass on.
    for (const RemixOffer& o : p.remix_offers)
      if (o.status == "accepted" && o.artist == a.artist && o.track_name == a.track_name &&
          o.week_offered == a.week_offered) {
        a.id = o.id;
        break;
      }
    // With no listed counterpart it gets an id of its own; the hand-in then simply finds no listed
    // entry to update.
    if (a.id.empty()) {
      const std::string base = "remix_" + std::to_string(a.week_offered) + "_";
      int n = 1000;
      while (id_taken(p, base + std::to_string(n))) ++n;
      a.id = base + std::to_string(n);
    }
  }
}

// The random draws come in a fixed order: artist, fee, share, deadline, catalog chance, then
// titles and id. Reordering them changes the offers a given random sequence yields.
RemixOffer generate_remix_offer(Player& p, int current_week) {
  const int stage = std::clamp(p.stage, 0, 3);
  const RemixArtist& row = draw_artist(stage);
  const int64_t base = FEE_BASE[stage];
  RemixOffer o;
  o.fee = rng().randint(whole(static_cast<double>(base) * 0.8), whole(static_cast<double>(base) * 1.5));
  o.streaming_pct = draw_streaming_pct();
  o.deadline = current_week + static_cast<int>(rng().randint(3, 6));

  o.artist = row.name;
  o.label = row.label;
  o.style = row.style;
  o.orig_bpm = row.bpm;
  // Holds a copy of the track, because the loaded catalog goes out of scope with the try block.
  std::optional<LibraryEntry> entry;
  // The catalog is loaded only in the 70 percent of cases that want it. A failed load or an empty
  // catalog ends in the same built-in path as the other 30 percent.
  if (rng().random() < 0.7) {
    try {
      auto catalog = load_catalog();
      if (catalog && !catalog->entries.empty()) entry = rng().choice(catalog->entries);
    } catch (const std::exception&) {
      // No catalog track: a built-in artist and title.
    }
  }
  if (entry) {
    // Each field is taken over separately, so a track with gaps gives a mix: an entry without a
    // label keeps the built-in artist's label, one without a title gets a built-in title.
    o.track_name = entry->title.empty() ? rng().choice(TRACK_NAMES()) : entry->title;
    if (!entry->artist.empty()) o.artist = entry->artist;
    if (!entry->style.empty()) o.style = entry->style;
    // Rejects a missing, infinite, NaN, zero or negative tempo; the tempo later decides part of
    // the quality.
    if (entry->bpm && std::isfinite(*entry->bpm) && *entry->bpm > 0) o.orig_bpm = *entry->bpm;
    if (!entry->label.empty()) o.label = entry->label;
    o.from_catalog = true;
  } else {
    o.track_name = rng().choice(TRACK_NAMES());
  }
  o.week_offered = current_week;
  o.rep_bonus = row.rep_bonus;
  o.id = unique_offer_id(p, current_week);
  return o;
}

RemixOffer remix_offer_for_request(Player& p, const std::string& requester, int64_t fee, int deadline,
                                   const std::optional<std::string>& cat_title,
                                   const std::optional<std::string>& cat_artist, int current_week) {
  // Supplies only the style, tempo and reputation bonus; artist, label, fee and deadline come from
  // the request.
  const RemixArtist& row = draw_artist(p.stage);
  RemixOffer o;
  // Without a catalog artist the requester stands as both artist and label.
  o.artist = cat_artist && !cat_artist->empty() ? *cat_artist : requester;
  o.label = requester;
  // Decided by the title alone: a catalog artist without a title does not mark the offer as a
  // catalog track.
  o.from_catalog = cat_title && !cat_title->empty();
  o.track_name = o.from_catalog ? *cat_title : rng().choice(TRACK_NAMES());
  o.style = row.style;
  o.orig_bpm = row.bpm;
  // A negative fee becomes 0, so the hand-in cannot take money from the player.
  o.fee = std::max<int64_t>(0, fee);
  o.streaming_pct = draw_streaming_pct();
  o.deadline = deadline;
  o.week_offered = current_week;
  o.rep_bonus = row.rep_bonus;
  o.id = unique_offer_id(p, current_week);
  return o;
}

// Touches only the commission. Unlike decline_remix it does not settle the request behind it,
// which is left to the caller.
bool lapse_request_offer(Player& p, const std::string& offer_id) {
  RemixOffer* o = find_offer(p, offer_id);
  if (!o || o->status != "open") return false;
  o->status = "expired";
  return true;
}

// Points into the player's active slot, so it must not be used after submit_remix has emptied that
// slot.
const RemixOffer* get_active_remix(const Player& p) { return p.active_remix ? &*p.active_remix : nullptr; }

// The pointers lead into the player's own list and go stale when offers are added or removed.
std::vector<const RemixOffer*> open_remix_offers(const Player& p) {
  std::vector<const RemixOffer*> out;
  for (const RemixOffer& o : p.remix_offers)
    if (o.status == "open") out.push_back(&o);
  return out;
}

const RemixOffer* find_remix_offer(const Player& p, const std::string& offer_id) { return find_offer(p, offer_id); }

ActionResult can_accept_remix(const GameState&, const Player& p, const std::string& offer_id) {
  // Comes before the lookup, so while a remix is in progress even an unknown id is answered with
  // this reason.
  if (p.active_remix) return ActionResult::failure("remix_already_active");
  const RemixOffer* o = find_remix_offer(p, offer_id);
  if (!o || o->status != "open") return ActionResult::failure("remix_offer_not_open");
  return ActionResult::success("");
}

ActionResult accept_remix(GameState& gs, Player& p, const std::string& offer_id) {
  if (ActionResult r = can_accept_remix(gs, p, offer_id); !r.ok) return r;
  // Cannot be null here, because the check above has just found an open commission of that id.
  RemixOffer* o = find_offer(p, offer_id);
  o->status = "accepted";
  // A copy, taken after the status change so that it reads "accepted" too. From here on the listed
  // offer and the active one are separate until the hand-in writes the result back. The request
  // behind it stays open until then.
  p.active_remix = *o;
  return ActionResult::success("remix_accepted", {{"artist", o->artist}}, Changed::Career);
}

ActionResult can_decline_remix(const GameState&, const Player& p, const std::string& offer_id) {
  const RemixOffer* o = find_remix_offer(p, offer_id);
  if (!o || o->status != "open") return ActionResult::failure("remix_offer_not_open");
  return ActionResult::success("");
}

ActionResult decline_remix(GameState& gs, Player& p, const std::string& offer_id) {
  if (ActionResult r = can_decline_remix(gs, p, offer_id); !r.ok) return r;
  RemixOffer* o = find_offer(p, offer_id);
  o->status = "declined";
  // Closes the request as well, so it does not stay open for a commission the player has turned
  // down.
  settle_request(p, o->id, "declined");
  return ActionResult::success("remix_declined", {{"artist", o->artist}}, Changed::Career);
}

// ---------------------------------------------------------------- grading

int calc_remix_quality(const RemixDecisions& d, const Player& p) {
  const std::string style = d.offer ? to_lower(d.offer->style) : std::string("techno");
  const double bpm = d.offer ? d.offer->orig_bpm : 128.0;
  // Worked example: a "Techno" offer at 138 BPM, original structure, tempo kept, "drums", and 80
  // of 100 points at normal effort give 40 + 8 + 8 + 13 + 12 = 81, before skills and gear.
  int q = 40;

  int mix = 0;
  for (const SkillPoints& s : MIX_SKILLS)
    if (has_skill(p, s.id)) mix += s.points;
  // The creative structure is a gamble on skills: peak_hour and harmonic_mix together make 4
  // points and earn 15, but beat_matching alone makes 1 and earns 2, less than the flat 8 for the
  // original structure.
  if (d.struktur == "kreativ")
    q += mix >= 4 ? 15 : mix >= 2 ? 8 : 2;
  else
    q += 8;

  // Changing the tempo beats keeping it only with a residency (12 against 8) or when the original
  // lies outside 118-150 BPM (5 against 3).
  if (d.bpm == "anpassen")
    q += holds_residency(p) ? 12 : 5;
  else
    q += bpm >= 118 && bpm <= 150 ? 8 : 3;

  int element = ELEMENT_BONUS_NONE;
  for (const ElementBonus& row : ELEMENT_BONUSES)
    if (style.find(row.word) != std::string::npos && d.element == row.element) {
      element = row.bonus;
      break;
    }
  q += element;

  // A mini-game score outside 0..max counts as its nearest end.
  double ratio = d.minigame_max > 0 && std::isfinite(d.minigame_score) ? d.minigame_score / d.minigame_max : 0.0;
  // The division itself can overflow with a tiny maximum; such a result counts as 0 instead of
  // reaching the integer conversion.
  ratio = std::isfinite(ratio) ? std::clamp(ratio, 0.0, 1.0) : 0.0;
  // Effort sets the ceiling and the mini-game fills it: "viel" at 60 percent gives 15, as much as
  // a perfect "normal".
  const double effort = d.zeit == "viel" ? 25 : d.zeit == "normal" ? 15 : 8;
  q += static_cast<int>(whole(effort * ratio));

  for (const SkillPoints& s : PRODUCTION_SKILLS)
    if (has_skill(p, s.id)) q += s.points;

  // Two points for each piece of equipment, with nothing more after the fourth.
  q += static_cast<int>(std::min<size_t>(8, 2 * p.prod_equipment.size()));

  // Only the first program whose id contains one of the two words counts, so owning several does
  // not add up.
  for (const std::string& id : p.software) {
    const std::string low = to_lower(id);
    if (low.find("suite") != std::string::npos) {
      q += 6;
      break;
    }
    if (low.find("standard") != std::string::npos) {
      q += 3;
      break;
    }
  }
  return std::clamp(q, 5, 100);
}

// ---------------------------------------------------------------- hand-in

ActionResult can_submit_remix(const GameState&, const Player& p) {
  if (!p.active_remix) return ActionResult::failure("remix_none_active");
  return ActionResult::success("");
}

RemixSubmission submit_remix(GameState& gs, Player& p, const RemixDecisions& decisions) {
  if (ActionResult r = can_submit_remix(gs, p); !r.ok) {
    RemixSubmission refused;
    refused.result = std::move(r);
    return refused;
  }
  // Works on a copy, which is filled in and stored in both lists, so emptying the active slot does
  // not affect it.
  RemixOffer remix = *p.active_remix;
  RemixDecisions d = decisions;
  // An offer passed in by the caller influences only the quality; fee, reputation and stream share
  // come from the active commission.
  if (!d.offer) d.offer = remix;

  const int quality = calc_remix_quality(d, p);
  const RemixGrade grade = remix_grade(quality);
  const std::string feedback = t(grade.feedback_key, {{"artist", remix.artist}});
  // A fee of 1200 at grade C pays 720.
  const int64_t money = whole(static_cast<double>(remix.fee) * grade.fee_share);
  const int64_t rep = whole(remix.rep_bonus * grade.rep_factor);

  // Reputation stops at 100, while the returned figure is the full award before that cap.
  p.reputation = std::min(100.0, p.reputation + static_cast<double>(rep));
  // A payment of 0 leaves no entry in the transaction log.
  if (money != 0) {
    p.money += static_cast<double>(money);
    p.total_earned += static_cast<double>(money);
    // The Remix category is what week_remix_income later sums. The money is already in the account
    // at this point, so the weekly hook must only report it.
    log_transaction(
        p, static_cast<double>(money), TxCategory::Remix,
        tx_key("remix_label_log",
               {{"track", remix.track_name.empty() ? std::string("?") : remix.track_name}, {"grade", grade.letter}}));
  }

  remix.quality = quality;
  remix.status = "completed";
  remix.grade = grade.letter;
  remix.feedback = feedback;
  // Starting point of the fade in stream_factor.
  remix.week_completed = gs.current_week;
  remix.streams_earned = 0;
  remix.streaming_active = quality >= STREAMING_QUALITY;
  // Matters for the list shown as commissions: without it the entry would stay "accepted". Weekly
  // streams are later added only to the copy in completed_remixes.
  if (RemixOffer* listed = find_offer(p, remix.id)) *listed = remix;
  p.completed_remixes.push_back(remix);
  p.active_remix.reset();
  if (quality >= STREAMING_QUALITY) p.rt.remix_done_this_week = true;
  settle_request(p, remix.id, "done");
  add_to_library(gs, p, remix, quality);
  p.burnout_risk = std::min(100, p.burnout_risk + REMIX_BURNOUT);

  return RemixSubmission{
      ActionResult::success(
          "remix_submitted",
          {{"grade", grade.letter}, {"quality", quality}, {"amount", fmt_money(static_cast<double>(money))}},
          Changed::Money | Changed::Career | Changed::Library | Changed::Stats),
      quality,
      grade.letter,
      feedback,
      money,
      rep,
      remix.streaming_pct};
}

// ---------------------------------------------------------------- streaming

StreamingWeek calc_weekly_streaming(Player& p) {
  StreamingWeek w;
  // Goes first, which puts the track lines ahead of the remix lines. It reads stored counts and
  // draws nothing.
  add_track_lines(p, w);
  for (RemixOffer& r : p.completed_remixes) {
    // Skipped before the draw, so a remix that does not stream uses up no random number.
    if (!streams_now(r)) continue;
    const double drawn = static_cast<double>(rng().randint(REMIX_STREAMS_MIN, REMIX_STREAMS_MAX));
    const int64_t streams = std::max<int64_t>(0, whole(stream_factor(r, p.weeks_played) * drawn));
    // Writes to the stored record, so a second call in the same week would count another week of
    // streams.
    r.streams_earned = sat_add(r.streams_earned, streams);
    add_remix_line(w, r, streams);
  }
  return w;
}

namespace {
// Follows the formula of the weekly draw with the mean of 1750 in place of the drawn number: a
// factor of 0.6 gives 1050 streams. Changes to the draw belong here too, or the preview drifts
// away from the payout.
int64_t mean_streams(const RemixOffer& r, const Player& p) {
  constexpr double mean = (REMIX_STREAMS_MIN + REMIX_STREAMS_MAX) / 2.0;
  return std::max<int64_t>(0, whole(stream_factor(r, p.weeks_played) * mean));
}
}  // namespace

double expected_remix_streaming(const RemixOffer& r, const Player& p) {
  if (!streams_now(r)) return 0.0;
  // 1050 streams at 20 percent come to 0.84 euros. The skill bonus applied by streaming_hook is
  // not included.
  const double euros = round_half_even(remix_euros(r, mean_streams(r, p)), 2);
  return std::isfinite(euros) ? std::max(0.0, euros) : 0.0;
}

double week_remix_income(const Player& p) {
  double sum = 0.0;
  // Counts only incoming amounts, so a negative entry of this category does not lower the sum.
  for (const TransactionEntry& tx : p.rt.week_transactions)
    if (tx.category == TxCategory::Remix && tx.amount > 0) sum += tx.amount;
  return sum;
}

// ---------------------------------------------------------------- hooks

void remix_fees_hook(WeekContext& c) {
  // Fees were credited at hand-in; this only copies their sum into the week's result and adds a
  // note.
  const double fees = week_remix_income(c.p);
  if (fees > 0) {
    c.r.finance.remix_income = fees;
    c.note(t("ev_remix_fee", {{"amount", fmt_money(fees)}}), "good");
  }
}

void streaming_hook(WeekContext& c) {
  Player& p = c.p;
  init_remix_system(p);
  StreamingWeek week = calc_weekly_streaming(p);
  // Leaves the week's result untouched and adds no note when nothing was earned. Track streams
  // alone are enough to go on.
  if (week.earned <= 0) return;
  const double mult = 1 + get_skill_bonuses(p).streaming_bonus;
  double remix = 0.0;
  for (const StreamingLine& l : week.lines)
    if (l.type == "remix") remix += l.earned;
  // Rounded once after summing and applying the bonus, so several remixes earning under a cent
  // each can still add up to a payment. A bonus of 0.1 multiplies by 1.1.
  remix = round_half_even(remix * mult, 2);
  if (remix > 0) {
    // Track streams were paid with the track income; only the remix share is new money.
    p.money += remix;
    p.total_earned += remix;
    log_transaction(p, remix, TxCategory::Streaming, tx_key("tx_remix_streams"));
  }
  // The week's streaming is what the streams paid the player: the track income as the
  // label contract and a stream cut left it, and the remix share. The same sum is the
  // week summary's streaming row, so the note never names a second amount (the
  // streams' value before the label's share was never the player's).
  const double earned = whole_cents(c.r.finance.track_income + remix);
  c.r.finance.streaming_earned = earned;
  c.r.streaming_streams = week.streams;
  // The lines keep their amounts before the skill bonus and, for tracks, before the label's share,
  // so they need not add up to streaming_earned.
  c.r.streaming_breakdown = std::move(week.lines);
  c.note(t("ev_streaming", {{"streams", week.streams}, {"amount", fmt_money(earned)}}), "good");
}

}  // namespace mv
