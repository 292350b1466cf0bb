#pragma once
// The studio mini-game's rules: the set-up a session starts from, the three play
// phases (beat, melody, mixing), the studio incidents between them, the four
// production decisions and the finish step that turns the running quality into a
// produced track and its record. The studio dialog only shows these and feeds the
// player's clicks in; nothing here needs a window.
//
// A session changes the game in one place only: finish_production. Everything before
// it (phases, incidents, a refused confirmation) works on the dialog's running
// values, so a session abandoned half-way leaves neither a track nor a charge.
#include <optional>
#include <string>
#include <vector>

#include "base/tone.h"
#include "systems/action_result.h"
#include "systems/music/harmony.h"

namespace mv {

class GameState;
class Player;
class Track;

// ---------------------------------------------------------------- set-up

// The DAW a session works with.
struct StudioDaw {
  std::string id;                  // software id; "" under the pirated fallback
  std::string name;                // shown name; the pirated fallback's text otherwise
  double quality = 0.3;            // enters the mixing score
  double crash_chance = 0.5;       // chance of the crash incident (drawn only under the fallback)
  double shown_crash_risk = 0.15;  // what the production page shows; display only
  bool pirated = true;
};
inline constexpr double PIRATED_DAW_QUALITY = 0.3;
inline constexpr double PIRATED_CRASH_CHANCE = 0.5;
inline constexpr double SHOWN_CRASH_RISK_DEFAULT = 0.15;

// The DAW in use: among the owned rows of the merged software catalog with a
// production quality above 0, the one with the highest quality (the first listed
// among equals), which is the DAW the player's production quality counts. Without
// one the player works with the pirated fallback.
StudioDaw studio_daw(const Player& player);

// Gear bonus of the studio: per owned production gear id 0.12 for "synth", 0.10 for
// "drum", 0.08 for "monitor" and 0.06 for "audio" (parts of the id; one id may match
// several).
double studio_gear_bonus(const std::vector<std::string>& prod_equipment);

// The genre of a session: the player's choice, else the market's trend genre, else a
// random known genre ("Techno" when none is known).
std::string studio_genre(const GameState& gs, const Player& player);

// The values fixed when a session opens.
struct StudioSetup {
  StudioDaw daw;
  double gear_bonus = 0.0;
  int gear_count = 0;  // production gear items owned
  std::string genre;
  std::string style = "standard";  // lower case
};
StudioSetup studio_setup(const GameState& gs, const Player& player);

// Under the pirated fallback a session fails to start with this chance.
inline constexpr double PIRATED_START_FAIL_CHANCE = 0.3;
// Draws whether the session fails to start (never with a DAW in use).
bool draw_start_failure(const StudioSetup& setup);
// A failed start uses up the week's production: use_up_production_week
// (systems/music/studio_actions.h).

// ---------------------------------------------------------------- beat phase

inline constexpr int BEAT_CLICKS = 3;
inline constexpr int BEAT_TICK_MS = 28;
inline constexpr int BEAT_STEP = 4;

// The rating of a click at a bar value: 35..65 perfect (1.0), 20..80 good (0.6),
// else a miss (0.2); both bounds of each zone count to it.
enum class BeatGrade { Perfect, Good, Miss };
BeatGrade beat_grade(int bar_value);
double beat_rating(BeatGrade grade);
// Translation key of what a click's grade says ("studio_beat_perfect", "..._good",
// "..._miss").
const char* beat_grade_key(BeatGrade grade);

// The bar that runs up and down between 0 and 100 in steps of 4.
struct BeatBar {
  int value = 0;
  int direction = 1;
  void tick();
};

// What the beat phase adds: the mean rating x 0.25 x (1 + gear bonus).
double beat_gain(const std::vector<double>& ratings, double gear_bonus);

// ---------------------------------------------------------------- melody phase

// Notes of a sequence: 4, plus one per whole 20 points of production skill, at most 7.
int melody_length(double skill_production);
// The five notes a sequence is drawn from, in button order.
const std::vector<std::string>& MELODY_NOTES();
// A random sequence of n notes (repeats allowed).
std::vector<std::string> draw_melody(int n);
// Positions at which the entry agrees with the sequence.
int melody_correct(const std::vector<std::string>& sequence, const std::vector<std::string>& entered);
// What the melody phase adds: correct / n x 0.3 x (1 + gear bonus); 0 for n <= 0.
double melody_gain(int correct, int n, double gear_bonus);
// Translation key of what the phase says of an entry (its values `correct` and `n`):
// "set_score_perfekt" with every note right, "studio_seq_correct" with more than
// half of them, else "wavecut_hit_bad".
const char* melody_verdict_key(int correct, int n);

// ---------------------------------------------------------------- mixing phase

inline constexpr int MIX_ZONE = 8;
inline constexpr int MIX_BAND_COUNT = 5;
struct MixBand {
  std::string name;  // "SUB", "BASS", "MID", "HIGH", "AIR"
  Tone tone = Tone::White;
  int start = 50;   // the slider's first value, 5..95
  int target = 50;  // 38..62
};
// The five bands in order with random start values and targets.
std::vector<MixBand> draw_mix_bands();
// A slider within 8 of its target (inclusive).
bool band_in_zone(int value, int target);
// min(1, DAW quality x 0.5 + gear bonus x 0.2 + bands in zone / 5 x 0.3).
double mix_score(double daw_quality, double gear_bonus, int bands_in_zone);
// What the mixing phase adds: the mix score x 0.35.
double mix_gain(double daw_quality, double gear_bonus, int bands_in_zone);

// ---------------------------------------------------------------- incidents

struct StudioIncident {
  std::string id;         // "crash", "hdd", "inspiration", "equip_fail", "phone"
  std::string title_key;  // translation key of the title
  std::string text_key;   // translation key of the text
  Tone tone = Tone::White;
  double delta = 0.0;  // added to the running quality
  double chance = 0.0;
};
// The incident table in its order (the crash's chance is the session's crash chance).
const std::vector<StudioIncident>& STUDIO_INCIDENTS();
// Tests every incident on its own against its chance and condition (the crash only
// under the pirated fallback, the gear failure only with production gear) and picks
// one of those that passed with equal weight; none when none passed.
std::optional<StudioIncident> draw_incident(const StudioSetup& setup);
// The running quality after an incident: running + delta, kept within 0..1.
double apply_incident(double running_quality, double delta);

// ---------------------------------------------------------------- decisions

struct StudioOption {
  std::string key;  // translation key of the option
  double quality = 0.0;
  double hype = 0.0;
  double money = 0.0;  // 0 or a cost below 0
};
struct StudioDecisionGroup {
  std::string label_key;
  std::vector<StudioOption> options;
};
// Sample, structure and mastering, in that order; the key decision is the harmony
// service's key choice.
const std::vector<StudioDecisionGroup>& PRODUCTION_DECISIONS();

// The key choices offered at a production skill, in the studio's order.
std::vector<KeyChoiceEffect> offered_key_choices(double skill_production);
// Translation key of a key choice's option ("prod_key_random", ...).
std::string key_choice_label_key(const std::string& choice_id);
// The effect part of a key option's label in percentage points, as the quality bar
// reads: "(Q:+4%  Hype:+2%)"; "±10%" for a hype that is drawn.
std::string key_choice_effect_text(const KeyChoiceEffect& effect);

// The selected option of each group (indices into PRODUCTION_DECISIONS) and the key choice.
struct StudioDecisions {
  int sample = 0;
  int structure = 0;
  int master = 0;
  std::string key_choice = "random";
};
struct DecisionSums {
  double quality = 0.0;
  double hype = 0.0;
  double cost = 0.0;  // 0 or below
};
// Sums of the sample, structure and mastering options (out-of-range indices count as
// the first option).
DecisionSums decision_sums(const StudioDecisions& d);
// The preview line: running quality + decision quality kept within 0.1..1, 0.7 +
// decision hype kept within 0.3..1, and the cost. The key decision is not included.
DecisionSums decision_preview(double running_quality, const StudioDecisions& d);

// ---------------------------------------------------------------- finish

// The final quality: production quality x 0.4 + running x 0.6; "experimental" times
// `experimental_factor`, "commercial" times 1.1 capped at 1; plus the skill-tree bonus
// capped at 1; at least 0.05; then plus the decisions and the key, kept within 0.05..1.
double final_quality(double prod_quality, double running_quality, const std::string& style, double experimental_factor,
                     double track_quality_bonus, double decision_quality, double key_quality);
// The final hype: q x 0.8 plus the skill-tree bonus, the decisions and the key,
// capped at 1; plus the trend popularity x 0.25 when the track is in the trend genre;
// never below 0.
double final_hype(double quality, double release_hype_bonus, double decision_hype, double key_hype,
                  std::optional<double> trend_popularity);
// The range of an experimental track's random quality factor.
inline constexpr double EXPERIMENTAL_FACTOR_MIN = 0.8;
inline constexpr double EXPERIMENTAL_FACTOR_MAX = 1.4;

// The quality a session's track is expected to come out at, by final_quality's own
// rule: the player's production quality, the running quality as it stands (after any
// incident), the skill-tree bonus, the selected sample, structure and mastering and the
// key choice's fixed quality effect; an experimental track at the middle of its random
// factor's range. What the studio's preview shows, labelled as an estimate.
double expected_track_quality(const Player& player, const StudioSetup& setup, double running_quality,
                              const StudioDecisions& decisions);

// The hype a track of that expected quality is expected at, by final_hype's rule: the
// skill-tree bonus, the decisions, the key choice's hype (a drawn one at its mean, 0)
// and the trend genre's popularity when the session's genre is the market's trend.
double expected_track_hype(const GameState& gs, const Player& player, const StudioSetup& setup, double quality,
                           const StudioDecisions& decisions);

// The qualities a session can bring before it is played, by the same rule: from a
// session whose three phases score nothing to one that scores every point, with the
// decisions and key the session preselects. What the production page shows as its
// estimate; low <= high.
struct QualityRange {
  double low = 0.0;
  double high = 0.0;
};
QualityRange session_quality_range(const GameState& gs, const Player& player);
// "31%–58%" (one figure when both ends show alike).
std::string fmt_quality_range(const QualityRange& range);

// Tempo range of an own production's record by genre (120..150 for any other genre).
std::pair<double, double> own_production_bpm_range(const std::string& genre);
// Translation key of the grade of a final quality.
std::string quality_grade_key(double quality);

inline constexpr size_t TRACK_NAME_MAX = 60;

struct ProductionOutcome {
  ActionResult result;  // failure: shop_no_money, and nothing changed
  Track* track = nullptr;
  double quality = 0.0;
  double hype = 0.0;
  std::string key;
};
// What finishing a session gave; finishing and naming the track are the dialog's
// actions (systems/music/studio_actions.h).

}  // namespace mv
