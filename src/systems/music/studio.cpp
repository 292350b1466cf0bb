/*
 * Runs a home-studio session from set-up to finished track, mostly as small rules that a caller
 * strings together. StudioSetup is worked out first and passed on, since its genre may be drawn at
 * random. The beat, melody and mixing phases each give a gain, incidents shift a running quality
 * between 0 and 1, and the player's decisions are summed separately. finish_production checks the
 * money, mixes all of this into quality and hype, and changes the player and both collections. The
 * preview functions share final_quality and final_hype with it, so a change to either formula
 * moves the forecast and the result together.
 */
#include "systems/music/studio.h"

#include <algorithm>
#include <cmath>

#include "base/format.h"
#include "base/rng.h"
#include "base/text.h"
#include "data/player.h"
#include "data/user_content.h"
#include "systems/common/skill_bonuses.h"
#include "systems/game_state.h"
#include "systems/music/catalog.h"
#include "systems/music/market.h"
#include "systems/music/studio_actions.h"

namespace mv {

// ---------------------------------------------------------------- set-up

StudioDaw studio_daw(const Player& player) {
  // Picks the owned program with the highest prod_quality. Rows whose quality is not above zero
  // are skipped, and on a tie the earlier row stays because the comparison is strict. With no such
  // program owned, the pirated fallback is filled in, and its flag is what later opens the start
  // failure and the crash incident.
  StudioDaw daw;
  const SoftwareRow* best = nullptr;
  // Kept for the whole function: `best` points into it.
  const auto rows = shared_software_catalog();
  const std::vector<SoftwareRow>& catalog = *rows;
  for (const SoftwareRow& row : catalog) {
    if (!(row.prod_quality > 0.0) || !player.owns_software(row.id)) continue;
    if (!best || row.prod_quality > best->prod_quality) {
      daw.id = row.id;
      daw.name = loc_name(row);
      daw.quality = row.prod_quality;
      best = &row;
    }
  }
  if (best) {
    daw.pirated = false;
    // A DAW in use never crashes the session; its own risk is only shown. A row
    // without a risk shows the usual 0.15; a risk of 0.0 is a risk of none.
    daw.shown_crash_risk = best->crash_risk.value_or(SHOWN_CRASH_RISK_DEFAULT);
    daw.crash_chance = best->crash_risk.value_or(PIRATED_CRASH_CHANCE);
    return daw;
  }
  // The fallback goes by the name the shop lists for it: one name for one program.
  const SoftwareRow* fallback = find_row(catalog, std::string("pirated_daw"));
  daw.name = fallback ? loc_name(*fallback) : t("equip_name_pirated");
  daw.quality = PIRATED_DAW_QUALITY;
  daw.crash_chance = PIRATED_CRASH_CHANCE;
  daw.shown_crash_risk = SHOWN_CRASH_RISK_DEFAULT;
  daw.pirated = true;
  return daw;
}

double studio_gear_bonus(const std::vector<std::string>& prod_equipment) {
  // Matches parts of ids, so one item can count for several kinds and repeated items add up
  // without a cap. An id containing both "audio" and "monitor" gives 0.06 + 0.08 = 0.14, and two
  // ids containing "synth" give 0.24. Unmatched gear adds nothing here, though studio_setup still
  // counts it in gear_count.
  static const std::pair<const char*, double> parts[] = {
      {"synth", 0.12}, {"drum", 0.10}, {"monitor", 0.08}, {"audio", 0.06}};
  double bonus = 0.0;
  for (const std::string& id : prod_equipment)
    for (const auto& [part, value] : parts)
      if (id.find(part) != std::string::npos) bonus += value;
  return bonus;
}

std::string studio_genre(const GameState& gs, const Player& player) {
  // The player's own choice wins, then the market's trend, then a random genre. The last case
  // draws anew on every call, so two calls may disagree; a session must keep the genre of its one
  // StudioSetup.
  if (player.rt.prod_genre && !player.rt.prod_genre->empty()) return *player.rt.prod_genre;
  if (gs.market) {
    const std::string trend = gs.market->get_trending_genre().first;
    if (!trend.empty()) return trend;
  }
  const std::vector<std::string> genres = get_all_genres();
  return genres.empty() ? std::string("Techno") : rng().choice(genres);
}

StudioSetup studio_setup(const GameState& gs, const Player& player) {
  StudioSetup s;
  s.daw = studio_daw(player);
  s.gear_bonus = studio_gear_bonus(player.prod_equipment);
  s.gear_count = static_cast<int>(player.prod_equipment.size());
  s.genre = studio_genre(gs, player);
  // The style is lower-cased because final_quality compares it with lower-case names exactly.
  s.style = player.rt.prod_style.empty() ? std::string("standard") : to_lower(player.rt.prod_style);
  return s;
}

bool draw_start_failure(const StudioSetup& setup) {
  // The pirated test comes first, so an owned DAW neither fails here nor uses up a random draw.
  return setup.daw.pirated && rng().chance(PIRATED_START_FAIL_CHANCE);
}

void use_up_production_week(const GameState& gs, Player& player) { player.prod_done_week = gs.current_week; }

// ---------------------------------------------------------------- beat phase

BeatGrade beat_grade(int v) {
  // Both bounds belong to the zone: 35 and 65 are still Perfect, 34 is Good, 19 is a Miss. The
  // zones are centred on 50, the middle of the 0 to 100 range BeatBar moves in.
  if (v >= 35 && v <= 65) return BeatGrade::Perfect;
  if (v >= 20 && v <= 80) return BeatGrade::Good;
  return BeatGrade::Miss;
}

const char* beat_grade_key(BeatGrade grade) {
  switch (grade) {
    case BeatGrade::Perfect:
      return "studio_beat_perfect";
    case BeatGrade::Good:
      return "studio_beat_good";
    case BeatGrade::Miss:
      break;
  }
  return "studio_beat_miss";
}

double beat_rating(BeatGrade grade) {
  switch (grade) {
    case BeatGrade::Perfect:
      return 1.0;
    case BeatGrade::Good:
      return 0.6;
    case BeatGrade::Miss:
      break;
  }
  return 0.2;
}

void BeatBar::tick() {
  // The value is set back to the end it reached and the direction flips, so it never leaves 0 to
  // 100 between ticks, whatever the step size.
  value += BEAT_STEP * direction;
  if (value >= 100) {
    value = 100;
    direction = -1;
  } else if (value <= 0) {
    value = 0;
    direction = 1;
  }
}

double beat_gain(const std::vector<double>& ratings, double gear_bonus) {
  // The mean of the ratings counts, not their sum, so more beats do not earn more. Ratings 1.0,
  // 0.6 and 0.2 average 0.6; with a gear bonus of 0.2 the gain is 0.6 * 0.25 * 1.2 = 0.18. The
  // empty case is caught before the division.
  if (ratings.empty()) return 0.0;
  double sum = 0.0;
  for (double r : ratings) sum += r;
  return sum / static_cast<double>(ratings.size()) * 0.25 * (1.0 + gear_bonus);
}

// ---------------------------------------------------------------- melody phase

int melody_length(double skill) {
  // One more note for every 20 full skill points, from 4 up to 7 notes: skill 45 gives 4 + 2 = 6,
  // and 60 or more gives 7. A negative or non-finite skill falls back to 4.
  const int64_t steps = finite(skill) ? std::max<int64_t>(0, whole(std::floor(skill)) / 20) : 0;
  return 4 + static_cast<int>(std::min<int64_t>(steps, 3));
}

const std::vector<std::string>& MELODY_NOTES() {
  static const std::vector<std::string> notes = {"C", "D", "E", "G", "A"};
  return notes;
}

std::vector<std::string> draw_melody(int n) {
  std::vector<std::string> seq;
  for (int i = 0; i < n; ++i) seq.push_back(rng().choice(MELODY_NOTES()));
  return seq;
}

int melody_correct(const std::vector<std::string>& sequence, const std::vector<std::string>& entered) {
  int correct = 0;
  // Notes are compared place by place, so one skipped note can make all later ones wrong. Missing
  // notes count as not correct and surplus ones are ignored.
  for (size_t i = 0; i < sequence.size() && i < entered.size(); ++i)
    if (sequence[i] == entered[i]) ++correct;
  return correct;
}

double melody_gain(int correct, int n, double gear_bonus) {
  if (n <= 0) return 0.0;
  return static_cast<double>(correct) / n * 0.3 * (1.0 + gear_bonus);
}

const char* melody_verdict_key(int correct, int n) {
  if (n > 0 && correct == n) return "set_score_perfekt";
  // Exactly half is not enough: 2 of 4 gets the bad verdict, 3 of 4 the middle one.
  if (n > 0 && static_cast<double>(correct) / n > 0.5) return "studio_seq_correct";
  return "wavecut_hit_bad";
}

// ---------------------------------------------------------------- mixing phase

std::vector<MixBand> draw_mix_bands() {
  static const std::pair<const char*, Tone> bands[] = {
      {"SUB", Tone::Cyan}, {"BASS", Tone::Green}, {"MID", Tone::Yellow}, {"HIGH", Tone::Orange}, {"AIR", Tone::Purple}};
  std::vector<MixBand> out;
  for (const auto& [name, tone] : bands) {
    MixBand b;
    b.name = name;
    b.tone = tone;
    // The start range covers the whole target range, so a band may already be in its zone before
    // the player touches it. The target stays near the middle.
    b.start = static_cast<int>(rng().randint(5, 95));
    b.target = static_cast<int>(rng().randint(38, 62));
    out.push_back(b);
  }
  return out;
}

bool band_in_zone(int value, int target) { return std::abs(value - target) <= MIX_ZONE; }

double mix_score(double daw_quality, double gear_bonus, int bands_in_zone) {
  // The divisor matches the five bands draw_mix_bands returns; adding a band there means changing
  // it here too. With DAW quality 0.8, gear bonus 0.36 and 4 bands in the zone, the score is 0.4 +
  // 0.072 + 0.24 = 0.712, which mix_gain turns into about 0.249.
  const double ratio = static_cast<double>(bands_in_zone) / 5.0;
  return std::min(1.0, daw_quality * 0.5 + gear_bonus * 0.2 + ratio * 0.3);
}

double mix_gain(double daw_quality, double gear_bonus, int bands_in_zone) {
  return mix_score(daw_quality, gear_bonus, bands_in_zone) * 0.35;
}

// ---------------------------------------------------------------- incidents

const std::vector<StudioIncident>& STUDIO_INCIDENTS() {
  // The chance in each row is for its own roll in draw_incident, not a share of one common roll,
  // so the rows need not add up to 1. The ids "crash" and "equip_fail" are tested by name there.
  static const std::vector<StudioIncident> rows = {
      {"crash", "studio_incident_crash_title", "studio_dilemma_crash", Tone::Red, -0.15, PIRATED_CRASH_CHANCE},
      {"hdd", "studio_dilemma_title_hdd", "hdd_full_msg", Tone::Yellow, -0.08, 0.06},
      {"inspiration", "studio_incident_flow_title", "event_inspiration", Tone::Green, 0.20, 0.04},
      {"equip_fail", "studio_incident_equip_title", "studio_dilemma_equip", Tone::Yellow, -0.05, 0.05},
      {"phone", "studio_incident_phone_title", "studio_dilemma_label", Tone::Gray3, -0.03, 0.03},
  };
  return rows;
}

std::optional<StudioIncident> draw_incident(const StudioSetup& setup) {
  // Each row that applies is rolled on its own, then one of those that passed is picked at random.
  // At most one incident comes out, and a row shows up less often than its chance says whenever
  // others pass as well. The pointers stay valid because the table is static.
  std::vector<const StudioIncident*> passed;
  for (const StudioIncident& row : STUDIO_INCIDENTS()) {
    double chance = row.chance;
    if (row.id == "crash") {
      // Only a pirated DAW crashes, and it crashes far more often in a session than
      // the software table's risk suggests: the studio keeps its own 0.5.
      if (!setup.daw.pirated) continue;
      chance = setup.daw.crash_chance;
    }
    // Without gear there is nothing to break.
    if (row.id == "equip_fail" && setup.gear_count <= 0) continue;
    if (rng().chance(chance)) passed.push_back(&row);
  }
  if (passed.empty()) return std::nullopt;
  return *rng().choice(passed);
}

// The clamp swallows what goes past the ends: 0.10 with a delta of -0.15 becomes 0.0, not a debt
// to be worked off in later phases.
double apply_incident(double running_quality, double delta) { return std::clamp(running_quality + delta, 0.0, 1.0); }

// ---------------------------------------------------------------- decisions

const std::vector<StudioDecisionGroup>& PRODUCTION_DECISIONS() {
  // The order of the groups matters: decision_sums reads them by position as sample, structure and
  // master. The order of options matters too, since StudioDecisions stores their indexes and an
  // invalid index falls back to the first. Money is negative for a cost.
  static const std::vector<StudioDecisionGroup> groups = {
      {"prod_sample_label",
       {{"prod_sample_original", 0.08, 0.0, 0.0},
        {"prod_sample_bought", -0.05, 0.05, 0.0},
        {"prod_sample_classic", 0.0, 0.03, 0.0}}},
      {"prod_structure_label",
       {{"prod_structure_minimal", 0.05, -0.05, 0.0},
        {"prod_structure_peak", -0.03, 0.10, 0.0},
        {"prod_structure_journey", 0.07, 0.02, 0.0}}},
      {"prod_master_label",
       {{"prod_master_self", -0.03, 0.0, 0.0},
        {"prod_master_studio", 0.10, 0.05, -50.0},
        {"prod_master_online", 0.03, 0.02, -20.0}}},
  };
  return groups;
}

std::vector<KeyChoiceEffect> offered_key_choices(double skill) {
  std::vector<KeyChoiceEffect> out;
  for (const KeyChoiceEffect& e : KEY_CHOICE_EFFECTS())
    if (skill >= e.min_skill) out.push_back(e);
  return out;
}

std::string key_choice_label_key(const std::string& choice_id) { return "prod_key_" + choice_id; }

namespace {
// Quality and hype read in percentage points everywhere the studio shows them.
std::string signed_text(double v) {
  if (v > 0) return "+" + fmt_percent(v);
  if (v < 0) return fmt_percent(v);
  return "0%";
}

const StudioOption& option_of(size_t group, int index) {
  const auto& options = PRODUCTION_DECISIONS()[group].options;
  if (index < 0 || static_cast<size_t>(index) >= options.size()) return options.front();
  return options[static_cast<size_t>(index)];
}
}  // namespace

std::string key_choice_effect_text(const KeyChoiceEffect& e) {
  // A choice without a fixed hype shows a spread instead of a number; expected_track_hype counts
  // the same case as 0.
  const std::string hype = e.hype ? signed_text(*e.hype) : std::string("±10%");
  return "(Q:" + signed_text(e.quality) + "  Hype:" + hype + ")";
}

DecisionSums decision_sums(const StudioDecisions& d) {
  DecisionSums s;
  // The cost keeps the sign of the table, so paying for the studio master gives -50. Callers test
  // for a value below zero and add it to the money.
  for (const StudioOption* o : {&option_of(0, d.sample), &option_of(1, d.structure), &option_of(2, d.master)}) {
    s.quality += o->quality;
    s.hype += o->hype;
    s.cost += o->money;
  }
  return s;
}

DecisionSums decision_preview(double running_quality, const StudioDecisions& d) {
  DecisionSums s = decision_sums(d);
  // The sums are replaced by absolute values for display: quality starts from the running quality
  // and hype from a fixed 0.7. The result is therefore no longer a set of changes and must not be
  // added to anything. The cost is passed through unchanged.
  s.quality = std::clamp(running_quality + s.quality, 0.1, 1.0);
  s.hype = std::clamp(0.7 + s.hype, 0.3, 1.0);
  return s;
}

ActionResult can_finish_production(const GameState&, const Player& player, const StudioDecisions& decisions) {
  const double cost = decision_sums(decisions).cost;
  // Having exactly the cost is enough: 50 pays for a cost of -50, 49 does not.
  if (cost < 0 && player.money < -cost) return ActionResult::failure("shop_no_money");
  return ActionResult::success("");
}

// ---------------------------------------------------------------- finish

double final_quality(double prod_quality, double running, const std::string& style, double experimental_factor,
                     double track_quality_bonus, double decision_quality, double key_quality) {
  // The order of the steps shapes the result. With production quality 0.5 and running quality 0.6,
  // q is 0.2 + 0.36 = 0.56; "commercial" makes it 0.616, a skill bonus of 0.05 makes it 0.666, and
  // decisions and key worth 0.10 together end at 0.766. The cap at 1.0 comes before the decisions
  // are added, so a penalty still lowers a track that had reached the top. The floor of 0.05 holds
  // at the end as well.
  double q = prod_quality * 0.4 + running * 0.6;
  if (style == "experimental")
    q *= experimental_factor;
  else if (style == "commercial")
    q = std::min(1.0, q * 1.1);
  q = std::min(1.0, q + track_quality_bonus);
  q = std::max(0.05, q);
  return std::max(0.05, std::min(1.0, q + decision_quality + key_quality));
}

double expected_track_quality(const Player& player, const StudioSetup& setup, double running_quality,
                              const StudioDecisions& decisions) {
  double key_quality = 0.0;
  // An id that matches no row leaves the key's share at 0.
  for (const KeyChoiceEffect& e : KEY_CHOICE_EFFECTS())
    if (e.id == decisions.key_choice) key_quality = e.quality;
  // finish_production draws the experimental factor at random; the forecast takes the middle of
  // the same range, so it stays the same from call to call.
  constexpr double middle_factor = (EXPERIMENTAL_FACTOR_MIN + EXPERIMENTAL_FACTOR_MAX) / 2.0;
  return final_quality(player.prod_quality(), running_quality, setup.style, middle_factor,
                       get_skill_bonuses(player).track_quality_bonus, decision_sums(decisions).quality, key_quality);
}

double expected_track_hype(const GameState& gs, const Player& player, const StudioSetup& setup, double quality,
                           const StudioDecisions& decisions) {
  double key_hype = 0.0;
  for (const KeyChoiceEffect& e : KEY_CHOICE_EFFECTS())
    if (e.id == decisions.key_choice) key_hype = e.hype.value_or(0.0);
  std::optional<double> trend_pop;
  if (gs.market) {
    const auto [trend_genre, popularity] = gs.market->get_trending_genre();
    if (trend_genre == setup.genre) trend_pop = popularity;
  }
  return final_hype(quality, get_skill_bonuses(player).release_hype_bonus, decision_sums(decisions).hype, key_hype,
                    trend_pop);
}

QualityRange session_quality_range(const GameState&, const Player& player) {
  // The setup's genre plays no part in the quality, and choosing it may draw: left out.
  StudioSetup setup;
  setup.daw = studio_daw(player);
  setup.gear_bonus = studio_gear_bonus(player.prod_equipment);
  setup.style = player.rt.prod_style.empty() ? std::string("standard") : to_lower(player.rt.prod_style);
  const double g = setup.gear_bonus;
  const int n = melody_length(player.skill_production);
  // The best case is a perfect beat, a flawless melody and all bands in the zone. One perfect
  // rating stands for any number of them, since beat_gain averages. Incidents are not counted. The
  // low end uses a running quality of 0, and both ends use the preselected decisions.
  const double best_running = beat_gain({beat_rating(BeatGrade::Perfect)}, g) + melody_gain(n, n, g) +
                              mix_gain(setup.daw.quality, g, MIX_BAND_COUNT);
  const StudioDecisions preselected{};
  QualityRange r;
  r.low = expected_track_quality(player, setup, 0.0, preselected);
  r.high = std::max(r.low, expected_track_quality(player, setup, best_running, preselected));
  return r;
}

std::string fmt_quality_range(const QualityRange& range) {
  // The texts are compared, not the numbers, so two ends that round to the same percentage show as
  // one value.
  const std::string low = fmt_percent(range.low), high = fmt_percent(range.high);
  return low == high ? low : low + "–" + high;
}

double final_hype(double quality, double release_hype_bonus, double decision_hype, double key_hype,
                  std::optional<double> trend_popularity) {
  // Quality 0.8 gives 0.64; if the genre is trending with popularity 0.8, another 0.2 makes 0.84.
  // The popularity is passed only when the track's genre is the trending one.
  double h = quality * 0.8;
  h = std::min(1.0, h + release_hype_bonus + decision_hype + key_hype);
  if (trend_popularity) h = std::min(1.0, h + *trend_popularity * 0.25);
  // A weak track with hype-lowering choices would go below zero; hype has no meaning there.
  return std::max(0.0, h);
}

std::pair<double, double> own_production_bpm_range(const std::string& genre) {
  static const std::vector<std::pair<std::string, std::pair<double, double>>> ranges = {
      {"Techno", {130, 150}},      {"Industrial", {140, 160}}, {"House", {118, 128}},
      {"Tech House", {122, 132}},  {"Minimal", {125, 135}},    {"Melodic Techno", {120, 135}},
      {"Dark Techno", {135, 150}}, {"Deep House", {118, 125}}, {"Acid", {125, 145}},
  };
  // The name must match exactly, including letter case; other genres get 120 to 150.
  for (const auto& [name, range] : ranges)
    if (name == genre) return range;
  return {120, 150};
}

std::string quality_grade_key(double q) {
  // The limits are strict, so exactly 0.85 still gets the second grade.
  if (q > 0.85) return "studio_quality_label";
  if (q > 0.7) return "studio_quality_top";
  if (q > 0.5) return "studio_quality_solid";
  return "studio_quality_mediocre";
}

ProductionOutcome finish_production(GameState& gs, Player& player, const StudioSetup& setup, double running_quality,
                                    const StudioDecisions& decisions) {
  ProductionOutcome out;
  // The check runs before any change, so a refused finish leaves the player's money, tracks and
  // week untouched.
  if (ActionResult r = can_finish_production(gs, player, decisions); !r.ok) {
    out.result = r;
    return out;
  }
  const DecisionSums sums = decision_sums(decisions);

  // The key is drawn now, as a plain result, and lands on the track and its record
  // below: nothing of it exists before the track does.
  TrendGenreQuery trend;
  if (gs.market) trend = [&gs] { return gs.market->get_trending_genre().first; };
  const KeyChoiceResult key =
      apply_key_choice_to_track(setup.genre, decisions.key_choice, whole(player.skill_production), trend);
  if (sums.cost < 0) player.money += sums.cost;

  const SkillBonuses bonuses = get_skill_bonuses(player);
  const double factor =
      setup.style == "experimental" ? rng().uniform(EXPERIMENTAL_FACTOR_MIN, EXPERIMENTAL_FACTOR_MAX) : 1.0;
  // The quality is worked out before the skill gain further down, so this track does not profit
  // from what the player learns by making it.
  const double q = final_quality(player.prod_quality(), running_quality, setup.style, factor,
                                 bonuses.track_quality_bonus, sums.quality, key.quality);
  std::optional<double> trend_pop;
  if (gs.market) {
    const auto [trend_genre, popularity] = gs.market->get_trending_genre();
    if (trend_genre == setup.genre) trend_pop = popularity;
  }
  const double h = final_hype(q, bonuses.release_hype_bonus, sums.hype, key.hype, trend_pop);

  auto track = std::make_unique<Track>(generate_track_title(), setup.genre, q, player.name, gs.current_week);
  track->hype = h;
  track->style = setup.style;
  track->key = key.key;
  // The track list owns the track. The plain pointer is taken before the move and stays good when
  // the list grows, because only the owning pointers are moved; it dies with the track.
  Track* made = track.get();
  player.tracks.push_back(std::move(track));

  player.prod_done_week = gs.current_week;
  player.rt.prod_done_this_week = true;
  player.burnout_risk = std::min(100, player.burnout_risk + 3);
  player.skill_production = std::min(100.0, player.skill_production + rng().uniform(0.3, 1.2));

  const auto [bpm_lo, bpm_hi] = own_production_bpm_range(setup.genre);
  LibraryEntry e;
  e.title = made->title;
  e.artist = player.name;
  e.genre = setup.genre;
  e.style = setup.style;
  e.quality = q;
  e.hype = h;
  e.bpm = round_half_even(rng().uniform(bpm_lo, bpm_hi), 1);
  // Energy follows hype but never falls below 0.1: hype 0.5 gives 0.55.
  e.energy = std::min(1.0, h * 0.9 + 0.1);
  e.label = "";
  e.year = std::to_string(gs.current_year());
  e.cover_b64 = "";
  e.price = 0.0;
  e.week_bought = gs.current_week;
  e.track_type = "own_production";
  e.key = key.key;
  e.keep_key("label");
  e.keep_key("cover_b64");
  // Links the library entry to its track; name_produced_track finds the entry by this pointer.
  e._track_ref = made;
  player.music_library.push_back(std::move(e));

  out.result = ActionResult::success("prod_track_done", {},
                                     Changed::Money | Changed::Tracks | Changed::Library | Changed::Stats);
  out.track = made;
  out.quality = q;
  out.hype = h;
  out.key = key.key;
  return out;
}

ActionResult name_produced_track(GameState&, Player& player, Track& track, const std::string& name) {
  std::string title = utf8_left(trim(name), TRACK_NAME_MAX);
  // Trimmed a second time because the cut to TRACK_NAME_MAX can leave a space at the end. A name
  // that is empty after that keeps the generated title.
  title = trim(title);
  if (title.empty()) title = track.title;
  track.title = title;
  // Only the newest library entry is looked at, so naming belongs directly after
  // finish_production, before another entry is appended. The pointer comparison keeps an unrelated
  // last entry from being renamed.
  if (!player.music_library.empty() && player.music_library.back()._track_ref == &track)
    player.music_library.back().title = title;
  return ActionResult::success("msg_track_produced", {{"title", title}, {"quality", percent(track.quality)}},
                               Changed::Tracks | Changed::Library);
}

}  // namespace mv
