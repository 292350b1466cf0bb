/*
 * Keeps a player's prepared sets under booking keys, scores a set against a venue's sound and lets
 * that score shift a gig's base value. Offers and raw ids are first reduced to a key by
 * booking_key, and storing, reading and dropping a set all go through that key. apply_set_to_gig
 * reads the set for an offer, scores it with calc_set_score against the profile from
 * get_venue_profile, and returns the adjusted value with a feedback text. The actions at the end
 * check that the key belongs to a current booking and the records to the library before
 * save_set_for_booking changes anything.
 */
#include "systems/gigs/sets.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "base/format.h"
#include "base/lang.h"
#include "base/text.h"
#include "data/booking_offer.h"
#include "data/library_entry_saved.h"
#include "data/player.h"
#include "data/set_records.h"
#include "data/world.h"
#include "systems/common/career_reads.h"
#include "systems/gigs/set_actions.h"
#include "systems/music/harmony.h"

namespace mv {

// ---------------------------------------------------------------- keys

std::string booking_key(const Json& id) {
  // A string id is taken as it is, since dumping it as JSON would put quotes into the key.
  if (id.is_string()) return id.get<std::string>();
  if (id.is_number_integer()) return id.dump();
  if (id.is_number_float()) {
    const double x = id.get<double>();
    // NaN and infinity have no usable key; the empty result is one key_is_bookable refuses.
    if (!std::isfinite(x)) return "";
    // Whole floats get the same key as the integer: 42.0 gives "42", as 42 does, while 42.5 goes
    // to float_repr. The bound keeps the value well inside the int64_t range before the cast.
    if (x == std::trunc(x) && std::fabs(x) < 9e15) return std::to_string(static_cast<int64_t>(x));
    return float_repr(x);
  }
  return "";
}

std::string resident_set_key(const std::string& club_id) { return RESIDENT_SET_PREFIX + club_id; }

bool is_resident_offer(const BookingOffer& offer) {
  // The lookup happens only on a JSON object; anything else yields end() and counts as not
  // resident. The flag must be a real boolean true, so a 1 or the text "true" doesn't count.
  const auto it = offer.extra.is_object() ? offer.extra.find("is_resident") : offer.extra.end();
  return offer.extra.is_object() && it != offer.extra.end() && it->is_boolean() && it->get<bool>();
}

// Tries the most specific key first. A resident offer uses its club's key even if it has an id, so
// each night at that club reads the same set. Otherwise the offer's id is used, then its venue id;
// offers with neither share "unknown".
std::string booking_key(const BookingOffer& offer) {
  const std::string venue = offer.venue_id.empty() ? std::string("_default") : offer.venue_id;
  if (is_resident_offer(offer)) return resident_set_key(venue);
  if (!offer.id.empty()) return offer.id;
  if (!offer.venue_id.empty()) return offer.venue_id;
  return "unknown";
}

// ---------------------------------------------------------------- storage

void init_booking_sets(Player& player) {
  // Creates the container only when there is none, so calling this repeatedly keeps the stored
  // sets.
  if (!player.booking_sets) player.booking_sets.emplace();
}

// Returns a copy of the records, so changing the result leaves the stored set alone. No container
// and no set under the key both give an empty list.
std::vector<LibraryEntry> get_set_for_booking(const Player& player, const std::string& booking_id) {
  if (!player.booking_sets) return {};
  const BookingSet* set = find_booking_set(*player.booking_sets, booking_id);
  return set ? set->tracks : std::vector<LibraryEntry>{};
}

std::vector<LibraryEntry> get_set_for_booking(const Player& player, const Json& booking_id) {
  return get_set_for_booking(player, booking_key(booking_id));
}

void save_set_for_booking(Player& player, const std::string& booking_id, const std::vector<LibraryEntry>& tracks) {
  // Saving an empty list means removal, so no empty set is stored and no container is created just
  // to clear something.
  if (tracks.empty()) {
    if (player.booking_sets)
      std::erase_if(*player.booking_sets, [&](const BookingSet& s) { return s.key == booking_id; });
    return;
  }
  init_booking_sets(player);
  // A set keeps the records as its saved form holds them: without their cover pictures.
  std::vector<LibraryEntry> kept;
  kept.reserve(tracks.size());
  for (const LibraryEntry& e : tracks) kept.push_back(library_entry_read_back(e, "cover_b64"));
  // An existing set is overwritten in place, which keeps one entry per key; a new entry is
  // appended only when the key isn't found.
  for (BookingSet& s : *player.booking_sets)
    if (s.key == booking_id) {
      s.tracks = std::move(kept);
      return;
    }
  player.booking_sets->push_back({booking_id, std::move(kept)});
}

void cleanup_old_sets(Player& player, const std::vector<std::string>& active_booking_ids) {
  if (!player.booking_sets) return;
  // Residency sets stay even if their key isn't in the active list. Other sets go unless their key
  // is listed exactly, so the list must hold keys as booking_key builds them.
  std::erase_if(*player.booking_sets, [&](const BookingSet& s) {
    return !starts_with(s.key, RESIDENT_SET_PREFIX) &&
           std::find(active_booking_ids.begin(), active_booking_ids.end(), s.key) == active_booking_ids.end();
  });
}

void drop_played_set(Player& player, const BookingOffer& offer) {
  // A residency set is shared by all nights at the club, so playing one night must not remove it.
  if (is_resident_offer(offer)) return;
  save_set_for_booking(player, booking_key(offer), {});
}

// ---------------------------------------------------------------- profiles

const std::vector<std::pair<std::string, VenueProfile>>& VENUE_GENRE_PROFILES() {
  // Row keys must be in the form normalised_venue_id produces, lower case with underscores, or
  // builtin_profile won't find them. The "_default" row has to stay: get_venue_profile
  // dereferences it as its last resort. Its empty style list means any style fits.
  static const std::vector<std::pair<std::string, VenueProfile>> rows = {
      {"berghain", {{"Industrial", "Dark Techno", "Industrial Techno"}, 135, 150}},
      {"tresor", {{"Techno", "Detroit Techno", "Acid Techno"}, 130, 148}},
      {"about_blank", {{"Techno", "EBM", "Industrial"}, 128, 145}},
      {"watergate", {{"Melodic Techno", "Tech House", "House"}, 122, 138}},
      {"kater_blau", {{"Melodic Techno", "Deep House", "House"}, 118, 135}},
      {"ohm", {{"Techno", "Minimal Techno", "Detroit Techno"}, 125, 140}},
      {"kiezkeller", {{"Techno", "House", "Minimal Techno"}, 118, 138}},
      {"rote_sonne", {{"Techno", "Minimal Techno", "House"}, 120, 138}},
      {"hafenklang", {{"Techno", "House", "Minimal Techno"}, 120, 138}},
      {"club_bahnhof", {{"Techno", "House", "Minimal Techno"}, 120, 140}},
      {"_default", {{}, 100, 180}},
  };
  return rows;
}

namespace {

// The pointer refers to the function's static table, so it stays valid after the call; null means
// no row has that id.
const VenueProfile* builtin_profile(const std::string& id) {
  for (const auto& [key, profile] : VENUE_GENRE_PROFILES())
    if (key == id) return &profile;
  return nullptr;
}

// Turns a display-like id such as "About Blank" or "about-blank" into the table key "about_blank".
std::string normalised_venue_id(const std::string& venue_id) {
  std::string id = to_lower(venue_id);
  std::replace(id.begin(), id.end(), ' ', '_');
  std::replace(id.begin(), id.end(), '-', '_');
  return id;
}

}  // namespace

VenueProfile get_venue_profile(const std::string& venue_id) { return get_venue_profile(venue_id, {}); }

// The first source that has an answer wins: styles passed by the caller, the built-in table, a
// world club with styles of its own, then "_default". Caller styles therefore override the table
// even for a venue listed there, and bpm_range is used only together with them.
VenueProfile get_venue_profile(const std::string& venue_id, const std::vector<std::string>& venue_styles,
                               std::pair<int, int> bpm_range) {
  if (!venue_styles.empty()) return VenueProfile{venue_styles, bpm_range.first, bpm_range.second};
  if (const VenueProfile* p = builtin_profile(normalised_venue_id(venue_id))) return *p;
  if (!venue_id.empty()) {
    // A world club (the user's included) may bring a sound of its own; a file that
    // cannot be read counts as no such club.
    try {
      const auto clubs = shared_world_clubs();
      // The club is looked up by the id as given, not the normalised one. A club without styles
      // falls through to the default row even if it has a tempo range.
      if (const ClubRow* c = clubs->find_club(venue_id); c && c->styles && !c->styles->empty()) {
        const auto range = c->bpm_range.value_or(std::array<int, 2>{125, 145});
        return VenueProfile{*c->styles, range[0], range[1]};
      }
    } catch (const std::exception&) {
    }
  }
  return *builtin_profile("_default");
}

// ---------------------------------------------------------------- scoring

namespace {

std::string first_word(const std::string& s) {
  const size_t blank = s.find(' ');
  return blank == std::string::npos ? s : s.substr(0, blank);
}

// "techno (peak time)" matches "techno"; "deep tech" matches "deep house".
bool style_matches(const std::string& track_style, const std::string& allowed) {
  const std::string a = to_lower(trim(track_style));
  const std::string b = to_lower(trim(allowed));
  // An empty text is found in every string, so without this line a blank style would match
  // everything; here a blank matches only another blank.
  if (a.empty() || b.empty()) return a == b;
  return a == b || a.find(b) != std::string::npos || b.find(a) != std::string::npos || first_word(a) == first_word(b);
}

// A record with neither key is scored as Techno, whereas track_style in the set planner would give
// an empty string for it.
std::string style_of(const LibraryEntry& e) {
  if (e.has_key("style")) return e.style;
  if (e.has_key("genre")) return e.genre;
  return "Techno";
}

SetScore labelled(double score, const char* key, std::vector<std::string> warnings) {
  return SetScore{score, key, t(key), std::move(warnings)};
}

}  // namespace

SetScore calc_set_score(const std::vector<LibraryEntry>& tracks, const std::string& venue_id) {
  return calc_set_score(tracks, get_venue_profile(venue_id));
}

// Below five records the score is fixed. From five on it is a weighted sum of style fit, tempo
// fit, hype, tempo coherence and harmony. For example, full style and tempo fit with 0.5 for the
// other three gives 0.4 + 0.25 + 0.1 + 0.025 + 0.05 = 0.825, labelled "set_lbl_stark". The order
// in which warnings are added matters, because apply_set_to_gig shows only the first.
SetScore calc_set_score(const std::vector<LibraryEntry>& tracks, const VenueProfile& profile) {
  if (tracks.empty()) return labelled(0.0, "set_lbl_kein_set", {t("set_warn_no_tracks")});
  const size_t n = tracks.size();
  if (n < 5) return labelled(0.15, "set_lbl_zu_wenig", {fmt_plural("set_warn_min_tracks", static_cast<int64_t>(n))});

  const double lo = profile.bpm_lo, hi = profile.bpm_hi;
  std::vector<std::string> warnings;

  size_t matching = 0;
  for (const LibraryEntry& e : tracks) {
    const std::string style = style_of(e);
    if (std::any_of(profile.styles.begin(), profile.styles.end(),
                    [&](const std::string& a) { return style_matches(style, a); }))
      ++matching;
  }
  // A profile without styles counts as a full fit; matching is 0 in that case, so the ratio would
  // wrongly give 0.
  const double genre_fit = profile.styles.empty() ? 1.0 : static_cast<double>(matching) / static_cast<double>(n);

  std::vector<double> tempos;
  for (const LibraryEntry& e : tracks)
    if (e.bpm && *e.bpm != 0.0) tempos.push_back(*e.bpm);
  std::optional<double> mean_bpm;
  double tempo_fit = 0.5;
  if (!tempos.empty()) {
    mean_bpm = std::accumulate(tempos.begin(), tempos.end(), 0.0) / static_cast<double>(tempos.size());
    // Inside the range the fit is 1; outside, it falls with the distance from the middle, not from
    // the edge. For 130 to 148 the middle is 139, so a mean of 150 gives 1 - 11/20 = 0.45, and a
    // mean 20 or more away gives 0.
    tempo_fit =
        (*mean_bpm >= lo && *mean_bpm <= hi) ? 1.0 : std::max(0.0, 1.0 - std::fabs(*mean_bpm - (lo + hi) / 2) / 20);
  } else {
    warnings.push_back(t("set_warn_bpm_unknown"));
  }

  double hype = 0.0;
  // A missing hype counts as a middling 0.5 here, while the planner's sorting treats it as 0.
  for (const LibraryEntry& e : tracks) hype += e.hype.value_or(0.5);
  hype /= static_cast<double>(n);

  double coherence = 0.5;
  if (tempos.size() >= 2) {
    double diff = 0.0;
    // Sums the jumps between neighbours, so the running order counts. Tempos 130, 134, 132 jump by
    // 4 and 2, on average 3, giving 1 - 3/20 = 0.85. With fewer than two known tempos the neutral
    // 0.5 stays.
    for (size_t i = 1; i < tempos.size(); ++i) diff += std::fabs(tempos[i] - tempos[i - 1]);
    coherence = std::max(0.0, 1.0 - diff / static_cast<double>(tempos.size() - 1) / 20);
  }

  const SetHarmony harmony_of_set = set_harmony(tracks);
  const double harmony = harmony_of_set.score;
  const auto& harmony_notes = harmony_of_set.warnings;
  // A coherent set's notes open with their praise, which set_praise gives apart.
  const size_t first_warning = harmony_of_set.score >= HARMONY_COHERENT ? 1 : 0;
  // Index 2 is the limit in both cases: a coherent set contributes at most one note, any other set
  // at most two.
  for (size_t i = first_warning; i < harmony_notes.size() && i < 2; ++i) warnings.push_back(harmony_notes[i]);

  // The weights add up to 1, so changing one means rebalancing the others to keep the label
  // thresholds meaningful.
  const double score = 0.4 * genre_fit + 0.25 * tempo_fit + 0.2 * hype + 0.05 * coherence + 0.1 * harmony;

  if (genre_fit < 0.5) warnings.push_back(t("set_warn_genre", {{"n", static_cast<int64_t>(n - matching)}}));
  if (mean_bpm && *mean_bpm < lo)
    warnings.push_back(t("set_warn_bpm_low", {{"bpm", whole(*mean_bpm)}, {"lo", static_cast<int64_t>(lo)}}));
  else if (mean_bpm && *mean_bpm > hi)
    warnings.push_back(t("set_warn_bpm_high", {{"bpm", whole(*mean_bpm)}, {"hi", static_cast<int64_t>(hi)}}));

  // The label is chosen from the unrounded score: 0.8496 is labelled "set_lbl_stark" although the
  // returned score is 0.85.
  const char* key = score >= 0.85   ? "set_lbl_perfekt"
                    : score >= 0.7  ? "set_lbl_stark"
                    : score >= 0.55 ? "set_lbl_solide"
                    : score >= 0.35 ? "set_lbl_schwach"
                                    : "set_lbl_unpassend";
  return labelled(round_half_even(score, 3), key, std::move(warnings));
}

// Relies on the same convention as calc_set_score: from HARMONY_COHERENT up, the first harmony
// note is the praise. Both must use the same threshold, or the praise would turn up among the
// warnings or get lost.
std::vector<std::string> set_praise(const std::vector<LibraryEntry>& tracks) {
  if (tracks.size() < 5) return {};
  const SetHarmony harmony = set_harmony(tracks);
  if (harmony.score < HARMONY_COHERENT || harmony.warnings.empty()) return {};
  return {harmony.warnings.front()};
}

// Blends the base value with the set score, in bands that also choose the feedback text. With a
// base of 0.6, no set gives 0.27 and a set of under five records 0.39. For longer sets, a score of
// 0.8 gives 0.33 + 0.36 + 0.05 = 0.74, 0.6 gives 0.6, 0.4 gives 0.54 and 0.2 gives 0.37.
std::pair<double, std::string> apply_set_to_gig(Player& player, const BookingOffer& offer, double base,
                                                const VenueRow&) {
  const std::string venue_id = offer.venue_id.empty() ? std::string("_default") : offer.venue_id;
  init_booking_sets(player);
  const std::vector<LibraryEntry> set = get_set_for_booking(player, booking_key(offer));
  if (set.empty()) return {std::max(0.05, base * 0.45), t("set_fb_none")};

  const SetScore s = calc_set_score(set, venue_id);
  // This has to come before the score bands: a short set scores a fixed 0.15 and would otherwise
  // land in the lowest one.
  if (set.size() < 5)
    return {std::max(0.1, base * 0.65), t("set_fb_too_few", {{"n", static_cast<int64_t>(set.size())}})};
  const std::string first_warning = s.warnings.empty() ? std::string() : s.warnings.front();
  // The best band adds a 0.05 bonus, so the result is capped at 1.0.
  if (s.score >= 0.75) {
    const std::string shown = offer_venue_name(offer);
    const std::string venue = shown.empty() ? t("set_fb_the_club") : shown;
    return {round_half_even(std::min(1.0, base * 0.55 + s.score * 0.45 + 0.05), 3),
            t("set_fb_perfect", {{"venue", venue}, {"label", s.label}})};
  }
  if (s.score >= 0.5) return {round_half_even(base * 0.6 + s.score * 0.4, 3), t("set_fb_ok", {{"label", s.label}})};
  if (s.score >= 0.3)
    return {round_half_even(std::max(0.1, base * 0.7 + s.score * 0.3), 3),
            t("set_fb_weak", {{"warning", first_warning}})};
  return {round_half_even(std::max(0.05, base * 0.55 + s.score * 0.2), 3),
          t("set_fb_wrong", {{"warning", first_warning}})};
}

// ---------------------------------------------------------------- actions

namespace {

bool key_is_bookable(const Player& player, const std::string& key) {
  if (key.empty()) return false;
  // A residency key is judged by the contracts alone; an accepted resident offer doesn't make it
  // bookable once no contract names the club.
  if (starts_with(key, RESIDENT_SET_PREFIX)) {
    const std::string club = key.substr(std::string(RESIDENT_SET_PREFIX).size());
    for (const ResidentContract& c : get_resident_contracts(player))
      if (c.club_id == club) return true;
    return false;
  }
  for (const BookingOffer& o : player.booking_offers)
    if (o.accepted && booking_key(o) == key) return true;
  return false;
}

// Follows the same identity rule as same_record: the id if the record has one, otherwise title and
// artist, compared only with library records that have no id either.
bool in_library(const Player& player, const LibraryEntry& e) {
  for (const LibraryEntry& own : player.music_library) {
    if (!e.id.empty() && own.id == e.id) return true;
    if (e.id.empty() && own.id.empty() && own.title == e.title && own.artist == e.artist) return true;
  }
  return false;
}

}  // namespace

ActionResult can_store_booking_set(const GameState& gs, const Player& player, const std::string& booking_id,
                                   const std::vector<LibraryEntry>& tracks) {
  // The booking is checked before the records, so an unknown key is reported even when a record is
  // missing from the library too. After that the first record not owned supplies the title.
  if (ActionResult r = can_clear_booking_set(gs, player, booking_id); !r.ok) return r;
  for (const LibraryEntry& e : tracks)
    if (!in_library(player, e)) return ActionResult::failure("set_msg_not_owned", {{"title", e.title}});
  return ActionResult::success("");
}

ActionResult store_booking_set(GameState& gs, Player& player, const std::string& booking_id,
                               const std::vector<LibraryEntry>& tracks) {
  // An empty list passes the ownership check, and the save then removes the set, which is why the
  // message depends on tracks.
  if (ActionResult r = can_store_booking_set(gs, player, booking_id, tracks); !r.ok) return r;
  save_set_for_booking(player, booking_id, tracks);
  if (tracks.empty()) return ActionResult::success("set_msg_cleared", {}, Changed::Career);
  return ActionResult::success("set_msg_saved", {{"n", static_cast<int64_t>(tracks.size())}}, Changed::Career);
}

ActionResult can_clear_booking_set(const GameState&, const Player& player, const std::string& booking_id) {
  if (!key_is_bookable(player, booking_id)) return ActionResult::failure("set_msg_no_booking");
  return ActionResult::success("");
}

ActionResult clear_booking_set(GameState& gs, Player& player, const std::string& booking_id) {
  // Only the key is checked, so clearing a valid booking that has no set succeeds as well.
  if (ActionResult r = can_clear_booking_set(gs, player, booking_id); !r.ok) return r;
  save_set_for_booking(player, booking_id, {});
  return ActionResult::success("set_msg_cleared", {}, Changed::Career);
}

}  // namespace mv
