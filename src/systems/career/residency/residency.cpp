/*
 * Takes a DJ from a graded mixtape to a paid club residency and pays the weekly fees. Mixtapes and
 * applications live on the player; an application moves by its status string, and the actions here
 * write open, pending, invited, accepted and rejected while they only read probeset and
 * negotiating. An action that changes something first runs its can_ check, which takes the player
 * as const, and returns that failure untouched. The clubs on offer come from a draw per four-week
 * cycle kept in player.rt, shared by the offer lists, the application checks and the signing,
 * which discards it.
 */
#include "systems/career/residency/residency.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numeric>
#include <optional>

#include "base/figures.h"
#include "base/lang.h"
#include "base/rng.h"
#include "base/text.h"
#include "data/player.h"
#include "data/world.h"
#include "systems/career/residency/residency_actions.h"
#include "systems/economy/finance.h"
#include "systems/game_state.h"
#include "systems/gigs/sets.h"
#include "systems/week/week_context.h"

namespace mv {

// ---------------------------------------------------------------- tables

namespace {

ResidentClub builtin(const char* id, const char* name, int min_stage, double min_rep, double base_fee, double max_fee,
                     const char* personality, int prestige, const char* city) {
  // Fields not set here, such as id, styles and bpm_range, keep their ResidentClub defaults.
  ResidentClub c;
  c.club_id = id;
  c.club_name = name;
  c.min_stage = min_stage;
  c.min_rep = min_rep;
  c.base_fee = base_fee;
  c.max_fee = max_fee;
  c.personality = personality;
  c.prestige = prestige;
  c.city = city;
  return c;
}

}  // namespace

// The row order matters: the cycle draw shuffles the clubs by position, so moving or inserting a
// row changes which clubs a given player sees in a given cycle.
const std::vector<ResidentClub>& RESIDENT_CLUBS() {
  static const std::vector<ResidentClub> rows = {
      builtin("kiezkeller", "Kiezkeller Berlin", 0, 0, 40, 100, "generous", 1, "berlin"),
      builtin("rote_sonne", "Rote Sonne München", 0, 0, 50, 120, "fair", 1, "muenchen"),
      builtin("hafenklang", "Hafenklang Hamburg", 0, 5, 80, 200, "fair", 1, "hamburg"),
      builtin("club_bahnhof", "Club Bahnhof Ehrenfeld", 0, 5, 70, 160, "generous", 1, "koeln"),
      builtin("about_blank", "About Blank Berlin", 0, 15, 120, 280, "generous", 2, "berlin"),
      builtin("kater_blau", "Kater Blau Berlin", 1, 25, 150, 320, "fair", 2, "berlin"),
      builtin("ohm", "OHM Berlin", 1, 30, 180, 380, "tough", 3, "berlin"),
      builtin("watergate", "Flusstor Berlin", 2, 45, 280, 600, "fair", 3, "berlin"),
      builtin("tresor", "Reaktor Berlin", 2, 55, 350, 800, "tough", 4, "berlin"),
      builtin("berghain", "Bergwerk Berlin", 3, 75, 600, 2000, "very_tough", 5, "berlin"),
  };
  return rows;
}

// Each row starts with the id, the preferred styles and the lowest and highest fitting tempo. The
// "_default" row has to stay last, because get_club_profile falls back to the last row without
// looking at its id.
const std::vector<ClubProfile>& CLUB_PROFILES() {
  static const std::vector<ClubProfile> rows = {
      {"kiezkeller", {"Techno", "House", "Minimal"}, 118, 138, 0.4},
      {"rote_sonne", {"Techno", "Minimal", "House"}, 120, 138, 0.45},
      {"club_bahnhof", {"Techno", "House", "Minimal"}, 120, 140, 0.45},
      {"berghain", {"Industrial", "Dark Techno", "Techno"}, 135, 150, 0.75},
      {"tresor", {"Techno", "Detroit Techno", "Acid"}, 130, 148, 0.65},
      {"watergate", {"Melodic Techno", "Tech House", "Minimal"}, 122, 138, 0.5},
      {"sisyphos", {"Techno", "House", "Melodic Techno"}, 120, 140, 0.5},
      {"about_blank", {"Techno", "EBM", "Industrial"}, 128, 145, 0.6},
      {"ohm", {"Techno", "Minimal", "Detroit Techno"}, 125, 140, 0.55},
      {"kitkat", {"Techno", "EBM", "Industrial"}, 128, 145, 0.6},
      {"kater_blau", {"Melodic Techno", "House", "Minimal"}, 118, 135, 0.45},
      {"uebel", {"Techno", "Industrial"}, 130, 148, 0.65},
      {"hafenklang", {"Techno", "House", "Minimal"}, 120, 138, 0.5},
      {"bootshaus", {"Techno", "Tech House"}, 128, 145, 0.65},
      {"odonien", {"Techno", "Melodic Techno"}, 122, 140, 0.55},
      {"blitz", {"Techno", "Minimal", "Detroit Techno"}, 125, 142, 0.55},
      {"harry_klein", {"Techno", "Minimal", "Acid"}, 125, 140, 0.55},
      {"_default", {"Techno"}, 120, 150, 0.5},
  };
  return rows;
}

// An unknown or empty id is not an error: it yields the last row, so such a mixtape is graded
// against Techno at 120 to 150 BPM. The reference points into a static table and stays valid.
const ClubProfile& get_club_profile(const std::string& club_id) {
  const auto& rows = CLUB_PROFILES();
  for (const ClubProfile& p : rows)
    if (p.id == club_id) return p;
  return rows.back();
}

// ---------------------------------------------------------------- grading

namespace {

// A style name with the bounds between which a missing tempo is drawn.
struct StyleFeel {
  const char* style;
  double bpm_lo, bpm_hi;
};

// Tempo estimate of a record without a tempo.
std::pair<double, double> estimate_range(const std::string& style) {
  static const StyleFeel rows[] = {
      {"Techno", 135, 145},  {"Industrial", 145, 155},     {"Acid", 130, 140},
      {"Minimal", 128, 132}, {"Melodic Techno", 125, 132}, {"Dark Techno", 138, 148},
      {"House", 122, 126},   {"Deep House", 120, 124},     {"Tech House", 125, 130},
  };
  for (const auto& r : rows)
    if (style == r.style) return {r.bpm_lo, r.bpm_hi};
  // Styles without a row, such as "EBM" or "Detroit Techno", share this wide range.
  return {128, 145};
}

// The energy assumed for a record that has none, before its hype is added. Names must match
// exactly; a style without an entry, "Tech House" for example, gets 0.65.
double energy_base(const std::string& style) {
  static const std::map<std::string, double> rows = {
      {"Techno", 0.7},          {"Industrial", 0.85}, {"Acid", 0.75}, {"Minimal", 0.45},
      {"Melodic Techno", 0.55}, {"Dark Techno", 0.8}, {"House", 0.6},
  };
  const auto it = rows.find(style);
  return it != rows.end() ? it->second : 0.65;
}

// One estimate per record, drawn from a generator seeded by the record itself, so
// the same tracklist always gets the same grade.
double estimated_tempo(const LibraryEntry& e, const std::string& style) {
  const auto [lo, hi] = estimate_range(style);
  // The generator lives only for this call, so grading takes no draws from the shared rng(). The
  // seed includes the style after the empty one has become "Techno", so changing a record's style
  // changes both its range and its draw.
  LocalRng local(fnv1a(e.id + "|" + e.title + "|" + e.artist + "|" + style));
  return round_half_even(local.uniform(lo, hi), 1);
}

// Averages the half-open range from `from` up to but not including `to`; an empty range gives 0
// instead of a division by zero. The caller must keep `to` within the vector's size.
double mean(const std::vector<double>& v, size_t from, size_t to) {
  if (to <= from) return 0.0;
  return std::accumulate(v.begin() + static_cast<long>(from), v.begin() + static_cast<long>(to), 0.0) /
         static_cast<double>(to - from);
}

// Takes the already rounded score, so a total of 79.5 has become 80 by then and earns an A. Each
// bound belongs to the better grade.
const char* grade_of(int score) {
  if (score >= 90) return "S";
  if (score >= 80) return "A";
  if (score >= 70) return "B";
  if (score >= 60) return "C";
  if (score >= 50) return "D";
  return "F";
}

}  // namespace

// Builds six part scores between 0 and 100 and adds them with weights that sum to 1. The club
// matters only through its profile: its preferred styles and its tempo range.
MixtapeResult calc_mixtape_quality(const std::vector<LibraryEntry>& tracklist, const std::string& club_id) {
  MixtapeResult r;
  const size_t n = tracklist.size();
  // Returns with only the error set, so a caller has to look at it before using grade or details.
  // The guard also keeps the division by n - 1 further down away from zero.
  if (n < 4) {
    r.error = MIXTAPE_TOO_SHORT;
    return r;
  }
  const ClubProfile& profile = get_club_profile(club_id);

  // These three run parallel to the tracklist: index i is the same track in each, and its place in
  // the running order. Tempo jumps and the energy curve depend on that order.
  std::vector<double> tempos, energies;
  std::vector<std::string> styles;
  double hype_sum = 0.0;
  for (const LibraryEntry& e : tracklist) {
    const std::string style = e.style.empty() ? std::string("Techno") : e.style;
    const double hype = e.hype.value_or(0.5);
    // A tempo of zero or less counts as missing, just like an absent one.
    tempos.push_back(e.bpm && *e.bpm > 0 ? *e.bpm : estimated_tempo(e, style));
    // A missing energy is the style's base plus a tenth of the hype: Techno with the default hype
    // of 0.5 gives 0.7 + 0.05 = 0.75.
    energies.push_back(e.energy && *e.energy > 0 ? *e.energy : round_half_even(energy_base(style) + hype * 0.1, 2));
    styles.push_back(style);
    hype_sum += hype;
  }

  double diff = 0.0;
  for (size_t i = 1; i < n; ++i) diff += std::fabs(tempos[i] - tempos[i - 1]);
  // Each BPM of average jump between neighbouring tracks costs 8 points, so an average of 12.5 or
  // more leaves nothing. Tempos 130, 132, 131, 135 jump by 2, 1 and 4, 7 in all over three steps,
  // which gives 100 - 8 x 7 / 3, about 81.3.
  const double coherence = std::max(0.0, 100.0 - 8.0 * diff / static_cast<double>(n - 1));

  const auto preferred = [&](const std::string& s) {
    return std::find(profile.preferred.begin(), profile.preferred.end(), s) != profile.preferred.end();
  };
  // The share of tracks whose style is among the preferred ones. The order of the preferred list
  // has no weight, and names are compared exactly.
  const double genre =
      100.0 * static_cast<double>(std::count_if(styles.begin(), styles.end(), preferred)) / static_cast<double>(n);

  // Sets of four or five tracks keep this middling value, since thirds of one or two tracks say
  // little about a curve.
  double curve = 60.0;
  if (n >= 6) {
    // Integer division puts the odd tracks into the later parts: 8 tracks split into 2, 3 and 3.
    const size_t third = n / 3, two_thirds = 2 * n / 3;
    const double first = mean(energies, 0, third), middle = mean(energies, third, two_thirds),
                 last = mean(energies, two_thirds, n);
    // The branches run from best to worst and depend on that order. A middle above the start
    // scores 100 as long as the end is not much higher: 0.6, 0.7, 0.75 passes because 0.9 x 0.75
    // is 0.675, while an end of 0.8 needs 0.72 and drops to 75. A set that falls throughout gets
    // 60. A dip in the middle gets 35, and so does a completely flat set, as the comparisons are
    // strict.
    if (middle > first && middle >= 0.9 * last)
      curve = 100;
    else if (middle > first)
      curve = 75;
    else if (middle > last)
      curve = 60;
    else
      curve = 35;
  }

  // Both ends of the club's range count as inside.
  const double in_range = static_cast<double>(std::count_if(
      tempos.begin(), tempos.end(), [&](double b) { return b >= profile.bpm_min && b <= profile.bpm_max; }));
  const double club_tempo = 100.0 * in_range / static_cast<double>(n);
  // The factor 120 lets an average hype of about 0.83 reach the full 100; the default hype of 0.5
  // gives 60.
  const double rarity = std::min(100.0, 120.0 * hype_sum / static_cast<double>(n));
  // Eight to fifteen tracks are ideal at 100; five to seven give 70, more than fifteen 85, and the
  // minimum of four 40.
  const double length = n >= 8 && n <= 15 ? 100 : n >= 5 && n <= 7 ? 70 : n > 15 ? 85 : 40;

  // Example: four tracks with coherence 81.3, full genre and club tempo, curve 60, rarity 60 and
  // length 40 make 16.3 + 30 + 12 + 15 + 6 + 2 = 81.3, so a score of 81 and an A.
  const double total = std::clamp(
      0.2 * coherence + 0.3 * genre + 0.2 * curve + 0.15 * club_tempo + 0.1 * rarity + 0.05 * length, 0.0, 100.0);
  r.score = static_cast<int>(round_half_even(total));
  r.grade = grade_of(r.score);
  // The details are rounded one by one while the total uses the unrounded parts, so adding up the
  // shown values with their weights can differ slightly from the score.
  const auto part = [](double v) { return static_cast<int>(round_half_even(v)); };
  r.details = {{"BPM-Kohärenz", part(coherence)},    {"Genre-Match", part(genre)}, {"Energie-Kurve", part(curve)},
               {"Club-BPM-Match", part(club_tempo)}, {"Seltenheit", part(rarity)}, {"Länge", part(length)}};
  r.avg_bpm = round_half_even(mean(tempos, 0, n), 1);
  r.avg_energy = round_half_even(mean(energies, 0, n), 2);
  // The most frequent style; of equally frequent ones the first to appear.
  size_t best = 0;
  // Strictly greater is what keeps the first style on a tie: a later style with the same count
  // does not replace it.
  for (const std::string& s : styles) {
    const size_t count = static_cast<size_t>(std::count(styles.begin(), styles.end(), s));
    if (count > best) {
      best = count;
      r.dominant_style = s;
    }
  }
  return r;
}

namespace {

std::string club_city(const ResidentClub& club) { return club.city.empty() ? std::string(HOME_CITY) : club.city; }

// A player without city reputation data counts as unknown everywhere, at 0.
double city_reputation(const Player& p, const std::string& city) { return p.city_rep ? p.city_rep->get(city) : 0.0; }

// Compares the venue id of the gig history with the club id, so a gig counts for a club only when
// both use the same id.
int64_t gigs_at(const Player& p, const std::string& club_id) {
  int64_t n = 0;
  for (const GigHistoryEntry& g : p.gig_history)
    if (g.venue_id == club_id) ++n;
  return n;
}

int64_t gigs_played(const Player& p) { return static_cast<int64_t>(p.gig_history.size()); }

}  // namespace

int calc_resident_chance(const Player& player, const ResidentClub& club, const MixtapeResult& mixtape) {
  // Example: score 80, city reputation 40, reputation 50 and three gigs at the club give 28 + 12 +
  // 10 + 6.75 = 56.75, so 57. Gigs at the club are worth 15 each before weighting and reach their
  // cap of 100 with the seventh.
  const double chance = 0.35 * mixtape.score + 0.3 * city_reputation(player, club_city(club)) +
                        0.2 * player.reputation +
                        0.15 * std::min(100.0, 15.0 * static_cast<double>(gigs_at(player, club.club_id)));
  // The clamp keeps an application from being hopeless or certain: the result stays between 5 and
  // 95.
  return static_cast<int>(round_half_even(std::clamp(chance, 5.0, 95.0)));
}

// ---------------------------------------------------------------- the player's records

namespace {

// Position in the list of the last application to that club whose status is one of
// `statuses` (any status when empty); -1 when none.
long find_application(const Player& p, const std::string& club_id, std::initializer_list<const char*> statuses) {
  // The scan runs on to the end, so a later match overwrites an earlier one and the newest
  // application wins. Callers get a position and not a pointer, because adding to the list may
  // move its elements.
  long found = -1;
  const auto& list = p.resident_applications;
  for (size_t i = 0; i < list.size(); ++i) {
    const ResidentApplication& a = list[i];
    if (a.club_id != club_id) continue;
    const std::string& status = a.status;
    if (statuses.size() == 0 ||
        std::any_of(statuses.begin(), statuses.end(), [&](const char* s) { return status == s; }))
      found = static_cast<long>(i);
  }
  return found;
}

// Statuses that keep a club from being offered or applied to again.
constexpr std::initializer_list<const char*> ACTIVE = {"open",    "pending",     "probeset",
                                                       "invited", "negotiating", "accepted"};

// Whether the club said no in the player's current cycle: it takes a new application
// only from the next cycle on. The cycle of a no follows from the week of its answer:
// the week counter and the player's weeks played advance together, and the answer is
// read once the step has counted its week.
bool rejected_this_cycle(const GameState& gs, const Player& p, const std::string& club_id) {
  const int cycle = resident_cycle(p);
  return std::any_of(p.resident_applications.begin(), p.resident_applications.end(), [&](const ResidentApplication& a) {
    // A rejection without a response week cannot be placed in a cycle and blocks nothing.
    if (a.club_id != club_id || a.status != "rejected" || !a.response_week) return false;
    // Works back from now to the weeks played when the answer was read. With 10 weeks played in
    // week 30 and a no from week 29 this gives 10 - 1 + 1 = 10, cycle 2, the current one, so the
    // club is blocked. In week 32 with 12 played it is still 10, but the current cycle is 3 and
    // the club is free again.
    const int64_t played_when_read = int64_t{p.weeks_played} - (int64_t{gs.current_week} - *a.response_week) + 1;
    // The test against zero is needed because integer division truncates toward zero: -3 / 4 is 0
    // and would pass as the first cycle.
    return played_when_read >= 0 && played_when_read / 4 >= cycle;
  });
}

}  // namespace

// This and the contract getter below return references into the player, so adding or removing
// entries can invalidate iterators taken from them.
const std::vector<ResidentApplication>& get_resident_applications(const Player& player) {
  return player.resident_applications;
}
const std::vector<ResidentContract>& get_resident_contracts(const Player& player) { return player.resident_contracts; }

// ---------------------------------------------------------------- clubs on offer

std::vector<ResidentClub> get_all_resident_clubs() {
  // Starts from a copy of the built-in table, so changes a caller makes to its result do not reach
  // the table.
  std::vector<ResidentClub> out = RESIDENT_CLUBS();
  try {
    const auto world = shared_world_clubs();  // held: a range-for would drop the temporary
    for (const auto& [city, clubs] : *world) {
      for (const ClubRow& row : clubs) {
        // Only custom rows are taken over, and one without an id is skipped, since the id is what
        // offers and applications are matched by.
        if (!row.custom || row.id.empty()) continue;
        // Checked against the list as it grows, so a custom club cannot replace a built-in one,
        // and of two custom rows with the same id the first is kept.
        if (std::any_of(out.begin(), out.end(), [&](const ResidentClub& c) { return c.key() == row.id; })) continue;
        ResidentClub c;
        c.id = c.club_id = row.id;
        // The names fall back in turn: club_name, then the German name, then the plain name. The
        // two language names then fall back to this result.
        c.club_name = !row.club_name.empty() ? row.club_name : !row.name_de.empty() ? row.name_de : row.name;
        c.club_name_de = row.name_de.empty() ? c.club_name : row.name_de;
        c.club_name_en = row.name_en.empty() ? c.club_name : row.name_en;
        c.city = city;
        c.min_rep = row.min_rep.value_or(5);
        c.min_stage = row.min_stage.value_or(0);
        c.base_fee = row.fee_or(100);
        // Without a top fee of its own the club pays up to one and a half times its base fee: 100
        // becomes 150.
        c.max_fee = row.max_fee.value_or(c.base_fee * 1.5);
        c.prestige = row.prestige.value_or(1);
        c.personality = row.personality.empty() ? "fair" : row.personality;
        c.styles = row.styles.value_or(std::vector<std::string>{"Techno"});
        const auto range = row.bpm_range.value_or(std::array<int, 2>{125, 145});
        c.bpm_range = std::pair<int, int>{range[0], range[1]};
        c.custom = true;
        out.push_back(std::move(c));
      }
    }
  } catch (const std::exception&) {
    // A club file that cannot be read adds nothing more.
  }
  return out;
}

namespace {

// A club can be listed twice, once for its contract and once for its accepted application. That
// does no harm, as the list is only searched.
std::vector<std::string> active_club_ids(const Player& p) {
  std::vector<std::string> ids;
  for (const ResidentContract& c : get_resident_contracts(p)) ids.push_back(c.club_id);
  for (const ResidentApplication& a : p.resident_applications)
    if (std::any_of(ACTIVE.begin(), ACTIVE.end(), [&](const char* s) { return a.status == s; }))
      ids.push_back(a.club_id);
  return ids;
}

std::vector<ResidentClub> without_active(const std::vector<ResidentClub>& clubs, const std::vector<std::string>& ids) {
  std::vector<ResidentClub> out;
  for (const ResidentClub& c : clubs)
    if (std::find(ids.begin(), ids.end(), c.key()) == ids.end()) out.push_back(c);
  return out;
}

// A cycle is four weeks played: weeks 0 to 3 are cycle 0, weeks 4 to 7 cycle 1. It follows the
// player's own count and not the calendar week.
int cycle_of(const Player& p) { return p.weeks_played / 4; }

// The clubs the player's current cycle offers, before the active ones are taken
// out: drawn from the player's name and the cycle, so the same player gets the same
// draw. None when no club qualifies (nothing is kept then).
std::optional<std::vector<ResidentClub>> draw_cycle_clubs(const Player& player,
                                                          const std::vector<std::string>& active) {
  // First filters by stage, reputation and gigs, then removes the active clubs, then draws. Taking
  // the active ones out before the draw means they do not use up places.
  const int cycle = cycle_of(player);
  const int64_t gigs = gigs_played(player);
  std::vector<ResidentClub> qualified;
  for (const ResidentClub& c : get_all_resident_clubs()) {
    if (c.min_stage > player.stage || !reputation_reaches(player.reputation, c.min_rep)) continue;
    // The top clubs look for names known in their own city.
    if (c.prestige >= 4 && (gigs < 20 || city_reputation(player, club_city(c)) < 40)) continue;
    // With the check above, the prestige steps ask for 5 gigs at level 2, 10 at level 3, and 20
    // plus a city reputation of 40 from level 4. After 12 gigs a level 3 club passes and a level 4
    // club does not.
    if (c.prestige >= 3 && gigs < 10) continue;
    if (c.prestige >= 2 && gigs < 5) continue;
    qualified.push_back(c);
  }
  const std::vector<ResidentClub> available = without_active(qualified, active);
  // Having nothing to offer is kept apart from a draw, so the caller stores nothing and a player
  // who qualifies later in the same cycle still gets one.
  if (available.empty()) return std::nullopt;

  const int places = player.stage == 0 ? 2 : player.stage == 1 ? 3 : player.stage == 2 ? 4 : 10;
  const std::string name = player.name.empty() ? std::string("?") : player.name;
  // Name and cycle fix the seed, but the result also depends on the list being shuffled, which can
  // change within a cycle. The stored draw is what keeps an offer steady once made. An extra call
  // to `local` anywhere below would shift the results after it.
  LocalRng local(fnv1a(name + "_" + std::to_string(cycle)) & 0xFFFFFFu);

  std::vector<ResidentClub> shown, others;
  // Custom clubs are shown without a draw, even when they exceed the places; the built-in ones
  // compete for what is left.
  for (const ResidentClub& c : available) (c.custom ? shown : others).push_back(c);
  // Shuffles from the back: each position swaps with a random one at or before it, so both ends of
  // randint must be included.
  for (size_t i = others.size(); i > 1; --i)
    std::swap(others[i - 1], others[static_cast<size_t>(local.randint(0, static_cast<int64_t>(i) - 1))]);
  // Computed signed on purpose: three custom clubs against two places give -1, which becomes 0. In
  // unsigned arithmetic it would wrap to a huge number and let all the others in.
  const size_t room = static_cast<size_t>(std::max<long>(0, places - static_cast<long>(shown.size())));
  for (size_t i = 0; i < others.size() && i < room; ++i) shown.push_back(others[i]);

  if (local.random() < 0.35 && !shown.empty()) {
    // Changes the copy in this draw only, so the raised fees last as long as the draw and the club
    // table keeps its values. Hafenklang's 80 to 200 becomes 100 to 240.
    ResidentClub& c = shown[static_cast<size_t>(local.randint(0, static_cast<int64_t>(shown.size()) - 1))];
    c.urgent = true;
    c.urgent_text = "URGENT";
    c.base_fee = static_cast<double>(whole(c.base_fee * 1.25));
    c.max_fee = static_cast<double>(whole(c.max_fee * 1.2));
  }
  return shown;
}

}  // namespace

// The const variant for checks: it reads the stored draw when it belongs to this cycle, otherwise
// draws and throws the result away. With unchanged inputs a later storing call draws the same
// clubs.
std::vector<ResidentClub> available_resident_clubs(const Player& player) {
  const std::vector<std::string> active = active_club_ids(player);
  if (player.rt.resident_club_cycle == cycle_of(player)) return without_active(player.rt.resident_club_cache, active);
  const auto shown = draw_cycle_clubs(player, active);
  return shown ? without_active(*shown, active) : std::vector<ResidentClub>{};
}

// Stores the draw on its first success in a cycle; later calls in that cycle reuse it even if the
// player's stage or reputation has changed since.
std::vector<ResidentClub> get_available_resident_clubs(Player& player) {
  const int cycle = cycle_of(player);
  const std::vector<std::string> active = active_club_ids(player);
  if (player.rt.resident_club_cycle == cycle) return without_active(player.rt.resident_club_cache, active);
  const auto shown = draw_cycle_clubs(player, active);
  if (!shown) return {};
  player.rt.resident_club_cache = *shown;
  player.rt.resident_club_cycle = cycle;
  // The stored list is filtered again on each read, because a club drawn earlier in the cycle may
  // have become active in the meantime.
  return without_active(*shown, active);
}

int resident_cycle(const Player& player) { return cycle_of(player); }

void reject_resident_application(ResidentApplication& application, int current_week) {
  application.status = "rejected";
  // Needed along with the status: rejected_this_cycle ignores a rejection that has no response
  // week.
  application.response_week = current_week;
}

void refresh_resident_club_cycle(Player& player) {
  if (player.rt.resident_club_cycle != cycle_of(player)) {
    player.rt.resident_club_cache.clear();
    // -1 marks that no draw is kept; it cannot match a cycle while weeks played is not negative.
    player.rt.resident_club_cycle = -1;
  }
}

// ---------------------------------------------------------------- the week

double weekly_resident_fees(const Player& player) {
  double sum = 0.0;
  // Agrees with what resident_fee_hook pays as long as no fee is negative, which
  // conclude_residency ensures for the contracts it writes.
  for (const ResidentContract& c : get_resident_contracts(player)) sum += c.fee;
  return sum;
}

// Pays each contract once per call. Money, lifetime earnings, the week's finance result and the
// transaction log must move by the same amount, or the figures shown to the player stop adding up.
void resident_fee_hook(WeekContext& c) {
  Player& p = c.p;
  for (const ResidentContract& contract : get_resident_contracts(p)) {
    // A contract agreed at 0 stays valid but leaves neither a transaction nor a note.
    if (contract.fee <= 0) continue;
    const std::string club = contract.club_name.empty() ? contract.club_id : contract.club_name;
    p.money += contract.fee;
    p.total_earned += contract.fee;
    c.r.finance.resident_income += contract.fee;
    log_transaction(p, contract.fee, TxCategory::Resident, club);
    c.note(t("ev_resident_fee", {{"club", club}, {"amount", fmt_money(contract.fee)}}), "good");
  }
}

// ---------------------------------------------------------------- actions

namespace {

// Must not fall below the minimum in calc_mixtape_quality, or mixtapes could be saved that carry
// an error and no grade.
constexpr size_t MIXTAPE_MIN_TRACKS = 4;
constexpr size_t MIXTAPE_MAX_TRACKS = 40;  // bounds what a save carries per mixtape
constexpr size_t MIXTAPE_NAME_MAX = 60;
constexpr int MIXTAPE_BURNOUT = 2;  // burnout risk a saved mixtape adds

// An entry with an id matches by id alone. Title and artist decide only when both sides lack an
// id, so an entry without one does not match a library record that has one.
bool owns_record(const Player& p, const LibraryEntry& e) {
  for (const LibraryEntry& own : p.music_library) {
    if (!e.id.empty() && own.id == e.id) return true;
    if (e.id.empty() && own.id.empty() && own.title == e.title && own.artist == e.artist) return true;
  }
  return false;
}

// Takes the player as non-const because looking the club up also stores the cycle's draw. The club
// is returned by copy, since the list it comes from ends with this function.
std::optional<ResidentClub> offered_club(Player& p, const std::string& club_id) {
  for (const ResidentClub& c : get_available_resident_clubs(p))
    if (c.key() == club_id) return c;
  return std::nullopt;
}

bool club_in(const std::vector<ResidentClub>& clubs, const std::string& club_id) {
  return std::any_of(clubs.begin(), clubs.end(), [&](const ResidentClub& c) { return c.key() == club_id; });
}

// The same club as a check sees it, keeping no draw.
bool club_on_offer(const Player& p, const std::string& club_id) {
  return club_in(available_resident_clubs(p), club_id);
}

bool has_mixtape(const Player& p, size_t index) { return index < p.mixtapes.size(); }

bool mixtape_named(const Player& p, const std::string& name) {
  return std::any_of(p.mixtapes.begin(), p.mixtapes.end(), [&](const SavedMixtape& m) { return m.name == name; });
}

bool mixtape_id_used(const Player& p, const std::string& id) {
  if (std::any_of(p.mixtapes.begin(), p.mixtapes.end(), [&](const SavedMixtape& m) { return m.id == id; })) return true;
  return std::any_of(p.resident_applications.begin(), p.resident_applications.end(),
                     [&](const ResidentApplication& a) { return a.mixtape && a.mixtape->id == id; });
}

// Unique among the kept mixtapes and the ones applications still carry, so a
// deleted mixtape's number is never handed out again while an application holds it.
std::string new_mixtape_id(const Player& p) {
  // Counts kept mixtapes and those carried by applications, then moves up until the id is free:
  // two kept and one carried start at "mix_4".
  size_t n = p.mixtapes.size() + 1;
  for (const ResidentApplication& a : p.resident_applications) n += a.mixtape ? 1 : 0;
  std::string id = "mix_" + std::to_string(n);
  while (mixtape_id_used(p, id)) id = "mix_" + std::to_string(++n);
  return id;
}

// Works on its own copy, so the records in the player's library keep their covers.
SavedMixtape without_covers(SavedMixtape m) {
  for (LibraryEntry& e : m.tracklist) e.cover_b64.clear();
  return m;
}

}  // namespace

std::string default_mixtape_name(const Player& player) {
  int64_t n = static_cast<int64_t>(player.mixtapes.size()) + 1;
  std::string name = t("mixtape_default_name", {{"n", n}});
  // After a delete the count can point at a name still kept.
  while (mixtape_named(player, name)) name = t("mixtape_default_name", {{"n", ++n}});
  return name;
}

ActionResult can_save_mixtape(const GameState&, const Player& player, const std::vector<LibraryEntry>& tracklist) {
  if (tracklist.size() < MIXTAPE_MIN_TRACKS)
    return ActionResult::failure("mixtape_msg_too_few", {{"n", static_cast<int64_t>(MIXTAPE_MIN_TRACKS)}});
  if (tracklist.size() > MIXTAPE_MAX_TRACKS)
    return ActionResult::failure("mixtape_msg_too_many", {{"n", static_cast<int64_t>(MIXTAPE_MAX_TRACKS)}});
  if (!std::all_of(tracklist.begin(), tracklist.end(), [&](const LibraryEntry& e) { return owns_record(player, e); }))
    return ActionResult::failure("mixtape_msg_not_owned");
  return ActionResult::success("");
}

ActionResult save_mixtape(GameState& gs, Player& player, const std::string& name,
                          const std::vector<LibraryEntry>& tracklist, const std::string& club_id) {
  // The check comes first so that a refused mixtape costs no burnout and uses no id.
  if (ActionResult r = can_save_mixtape(gs, player, tracklist); !r.ok) return r;
  SavedMixtape m;
  m.id = new_mixtape_id(player);
  m.name = utf8_left(trim(name), MIXTAPE_NAME_MAX);
  // A name of nothing but spaces is empty after trimming and gets the default. Only the default
  // name is made unique; a typed name may repeat one already kept.
  if (m.name.empty()) m.name = default_mixtape_name(player);
  m.tracklist = tracklist;
  // The grade is fixed at saving, against the profile of the club given here. Sending the mixtape
  // elsewhere later does not grade it anew in send_mixtape.
  m.quality = calc_mixtape_quality(tracklist, club_id);
  m.week = gs.current_week;
  player.mixtapes.push_back(without_covers(std::move(m)));
  // Putting a mixtape together is work on top of the week.
  player.burnout_risk = std::min(100, player.burnout_risk + MIXTAPE_BURNOUT);
  // Read back from the list because `m` has been moved from and may no longer hold its name.
  const SavedMixtape& saved = player.mixtapes.back();
  return ActionResult::success("mixtape_msg_saved",
                               {{"name", saved.name}, {"grade", saved.quality.grade}, {"score", saved.quality.score}},
                               Changed::Career | Changed::Stats);
}

ActionResult can_delete_mixtape(const GameState&, const Player& player, size_t index) {
  if (index >= player.mixtapes.size()) return ActionResult::failure("mixtape_msg_missing");
  return ActionResult::success("");
}

ActionResult delete_mixtape(GameState& gs, Player& player, size_t index) {
  if (ActionResult r = can_delete_mixtape(gs, player, index); !r.ok) return r;
  // Later mixtapes move down by one, so indexes held by a caller are stale afterwards.
  // Applications carry their own copy of a mixtape and lose nothing.
  player.mixtapes.erase(player.mixtapes.begin() + static_cast<long>(index));
  return ActionResult::success("mixtape_msg_deleted", {}, Changed::Career);
}

ActionResult can_apply_for_residency(const GameState& gs, const Player& player, const std::string& club_id) {
  return can_apply_for_residency(gs, player, club_id, available_resident_clubs(player));
}

// Takes the offer as a list, so a caller checking many clubs can fetch it once. The order of the
// checks decides the message: an active club is missing from the offer too, and would otherwise be
// reported as merely not offered.
ActionResult can_apply_for_residency(const GameState& gs, const Player& player, const std::string& club_id,
                                     const std::vector<ResidentClub>& on_offer) {
  if (find_application(player, club_id, ACTIVE) >= 0) return ActionResult::failure("resident_msg_already_applied");
  if (rejected_this_cycle(gs, player, club_id)) return ActionResult::failure("resident_msg_rejected_this_cycle");
  if (!club_in(on_offer, club_id)) return ActionResult::failure("resident_msg_not_offered");
  return ActionResult::success("");
}

ActionResult apply_for_residency(GameState& gs, Player& player, const std::string& club_id) {
  if (ActionResult r = can_apply_for_residency(gs, player, club_id); !r.ok) return r;
  // Fetched before the application is added: afterwards the club counts as active and is filtered
  // out of the offer. This call also stores the cycle's draw.
  const std::optional<ResidentClub> club = offered_club(player, club_id);
  if (!club) return ActionResult::failure("resident_msg_not_offered");
  ResidentApplication a;
  a.club_id = club->key();
  a.club_name = club->club_name;
  // A snapshot of the club, including the raised fees of an urgent one, which the application
  // keeps after the offer changes.
  a.club_data = *club;
  a.status = "open";
  player.resident_applications.push_back(a);
  return ActionResult::success("resident_msg_applied", {{"club", a.club_name}}, Changed::Career);
}

ActionResult can_send_mixtape(const GameState& gs, const Player& player, const std::string& club_id,
                              size_t mixtape_index) {
  if (!has_mixtape(player, mixtape_index)) return ActionResult::failure("mixtape_msg_missing");
  // An open application takes the mixtape; without one the mixtape applies itself.
  if (find_application(player, club_id, {"open"}) >= 0) return ActionResult::success("");
  // Must follow the test for "open", as that status is itself part of ACTIVE and would be refused
  // here.
  if (find_application(player, club_id, ACTIVE) >= 0) return ActionResult::failure("resident_msg_already_applied");
  if (rejected_this_cycle(gs, player, club_id)) return ActionResult::failure("resident_msg_rejected_this_cycle");
  if (!club_on_offer(player, club_id)) return ActionResult::failure("resident_msg_not_offered");
  return ActionResult::success("");
}

ActionResult send_mixtape(GameState& gs, Player& player, const std::string& club_id, size_t mixtape_index) {
  if (ActionResult r = can_send_mixtape(gs, player, club_id, mixtape_index); !r.ok) return r;
  ResidentApplication a;
  long at = find_application(player, club_id, {"open"});
  if (at >= 0) {
    // Edited as a copy and written back below, so both paths fill in the same fields.
    a = player.resident_applications[static_cast<size_t>(at)];
  } else {
    const std::optional<ResidentClub> club = offered_club(player, club_id);
    if (!club) return ActionResult::failure("resident_msg_not_offered");
    a.club_id = club->key();
    a.club_name = club->club_name;
    a.club_data = *club;
  }
  auto& list = player.resident_applications;
  // The application gets its own copy of the mixtape, so deleting the saved one later does not
  // affect it.
  a.mixtape = player.mixtapes[mixtape_index];
  a.status = "pending";
  a.week_sent = gs.current_week;
  // The answer falls two to four weeks ahead: sent in week 10, it is due in week 12, 13 or 14.
  // This draw uses the shared rng(), unlike the club draw.
  a.response_week = gs.current_week + static_cast<int>(rng().randint(2, 4));
  // An open application is replaced where it stands, so a club does not end up with two entries
  // for the same attempt.
  if (at >= 0)
    list[static_cast<size_t>(at)] = a;
  else
    list.push_back(a);
  return ActionResult::success("resident_msg_sent", {{"club", a.club_name}, {"name", a.mixtape->name}},
                               Changed::Career);
}

ActionResult can_book_probe_set(const GameState&, const Player& player, const std::string& club_id) {
  if (find_application(player, club_id, {"probeset"}) < 0) return ActionResult::failure("resident_msg_no_invitation");
  return ActionResult::success("");
}

ActionResult book_probe_set(GameState& gs, Player& player, const std::string& club_id) {
  if (ActionResult r = can_book_probe_set(gs, player, club_id); !r.ok) return r;
  const long at = find_application(player, club_id, {"probeset"});
  ResidentApplication& slot = player.resident_applications[static_cast<size_t>(at)];
  // Leaving "probeset" is also what prevents a second booking, since can_book_probe_set looks for
  // exactly that status.
  slot.status = "invited";
  slot.invite_week = gs.current_week;
  // Copied only after the status and invite week are set, so the offer's app_ref carries the
  // invited state. It is a snapshot and does not follow later changes to the application.
  const ResidentApplication a = slot;
  player.burnout_risk = std::min(100, player.burnout_risk + 2);

  BookingOffer probe;
  // Names the week of the gig, the one after booking: booked in week 12, the id ends in
  // "_probe_w13".
  probe.id = club_id + "_probe_w" + std::to_string(gs.current_week + 1);
  probe.venue_id = club_id;
  probe.venue_name = a.club_name + " (Probe-Gig)";
  probe.city_id = a.club_data.city.empty() ? std::string(HOME_CITY) : a.club_data.city;
  // Like any gig, a probe gig in another city needs the journey there.
  probe.needs_travel = probe.city_id != player.current_city.value_or(HOME_CITY);
  probe.fee = 0;
  probe.ttl = 2;
  probe.week = gs.current_week + 1;
  // Entered as already accepted, since the player agreed by booking; the trial is played without a
  // fee.
  probe.accepted = true;
  probe.is_probeset = true;
  probe.app_ref = a;
  player.booking_offers.push_back(std::move(probe));
  return ActionResult::success("resident_msg_probe_booked", {{"club", a.club_name}},
                               Changed::Career | Changed::Offers | Changed::Stats);
}

ActionResult can_conclude_residency(const GameState&, const Player& player, const std::string& club_id, double fee) {
  // The finite test is needed besides the sign test, because a NaN compares false with 0 and would
  // slip through. A fee of 0 is allowed.
  if (!std::isfinite(fee) || fee < 0) return ActionResult::failure("resident_msg_bad_fee");
  for (const ResidentContract& c : get_resident_contracts(player))
    if (c.club_id == club_id) return ActionResult::failure("resident_msg_already_resident");
  if (find_application(player, club_id, {"negotiating"}) < 0)
    return ActionResult::failure("resident_msg_no_negotiation");
  return ActionResult::success("");
}

// Turns the negotiating application into a contract. Both records stay: the application as
// accepted, the contract as the source of the weekly fee.
ActionResult conclude_residency(GameState& gs, Player& player, const std::string& club_id, double fee) {
  if (ActionResult r = can_conclude_residency(gs, player, club_id, fee); !r.ok) return r;
  const long at = find_application(player, club_id, {"negotiating"});
  ResidentApplication& slot = player.resident_applications[static_cast<size_t>(at)];
  slot.status = "accepted";
  const ResidentApplication a = slot;

  ResidentContract contract;
  contract.club_id = club_id;
  contract.club_name = a.club_name.empty() ? std::string("?") : a.club_name;
  // Contracts hold whole amounts, so a fee of 187.5 is written as 187.
  contract.fee = static_cast<double>(whole(fee));
  contract.since_week = gs.current_week;
  player.resident_contracts.push_back(contract);
  // Drops the draw so that the next look at the offer draws again, by then with this club counted
  // as active and with the raised reputation.
  player.rt.resident_club_cache.clear();
  player.rt.resident_club_cycle = -1;
  player.rt.resident_won_this_week = true;
  // The signing is good for the name, within the scale's top.
  player.reputation = std::min(100.0, player.reputation + 2.0);
  return ActionResult::success("msg_resident_accepted",
                               {{"club", contract.club_name}, {"fee", fmt_money(contract.fee)}},
                               Changed::Career | Changed::Stats);
}

ActionResult can_quit_residency(const GameState&, const Player& player, const std::string& club_id) {
  for (const ResidentContract& c : player.resident_contracts)
    if (c.club_id == club_id) return ActionResult::success("");
  return ActionResult::failure("resident_msg_no_contract");
}

ActionResult quit_residency(GameState& gs, Player& player, const std::string& club_id) {
  if (ActionResult r = can_quit_residency(gs, player, club_id); !r.ok) return r;
  auto& list = player.resident_contracts;
  std::string name;
  // Goes through the whole list and removes each contract with that club, continuing from the
  // iterator erase returns, as the old one is invalid.
  for (auto it = list.begin(); it != list.end();) {
    if (it->club_id == club_id) {
      // Saved before the erase, which destroys the contract the message still has to name.
      name = it->club_name;
      it = list.erase(it);
    } else {
      ++it;
    }
  }
  // A contract kept without a name is still ended, and named by its club.
  if (name.empty()) name = club_id;
  save_set_for_booking(player, resident_set_key(club_id), {});
  return ActionResult::success("resident_msg_quit", {{"club", name}}, Changed::Career);
}

}  // namespace mv
