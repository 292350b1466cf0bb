/*
 * Runs the week-by-week figures of a player: track hype and streams, city reputation, fans,
 * skills, gear quality, stage and burnout. Fans are held twice, as four pools by source that make
 * up total_fans, and as three loyalty tiers that are derived from that total until a setter stores
 * them. Week methods read their hours through active_plan, so a locked plan takes the place of the
 * editable one. Many results use the shared rng(), so adding, dropping or reordering a draw
 * changes what follows for the same seed. Counts go through saturating sums and finite checks so
 * that extreme values cannot overflow.
 */
#include "data/player.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>

#include "base/figures.h"
#include "base/rng.h"
#include "base/text.h"
#include "data/saved_ranges.h"
#include "data/styles.h"
#include "data/track_week.h"
#include "data/user_content.h"

namespace mv {

namespace {

// Atomic, so tracks built on different threads still get different serials.
std::atomic<uint64_t> g_next_track_serial{1};

// Fixed studio bonus of the built-in studio gear; users' studio items add nothing.
double studio_bonus(const Player& p) {
  // All five items together give exactly 0.48, the cap below; a new or raised entry has no full
  // effect unless the cap is raised too.
  static const std::vector<std::pair<const char*, double>> bonus = {
      {"monitors", 0.10}, {"synth", 0.08}, {"sampler", 0.06}, {"studio_full", 0.20}, {"interface", 0.04}};
  double b = 0.0;
  for (const auto& [id, v] : bonus)
    if (p.owns_prod_equipment(id)) b += v;
  return std::min(b, 0.48);
}

// The best owned DAW (pirated one excluded, the sample service included): its row and
// value. The first owned row with the highest value wins. nullptr and 0.0 when none.
std::pair<const SoftwareRow*, double> best_daw(const Player& p, const std::vector<SoftwareRow>& catalog) {
  const SoftwareRow* best = nullptr;
  double value = 0.0;
  for (const auto& row : catalog) {
    if (row.id == "pirated_daw" || !p.owns_software(row.id)) continue;
    // The first owned row is taken whatever its value, so one with a quality of 0 or less still
    // counts as a DAW. The strict comparison keeps the earlier row on a tie.
    if (!best || row.prod_quality > value) {
      value = row.prod_quality;
      best = &row;
    }
  }
  return {best, best ? value : 0.0};
}

// Rounds first and limits second, so a negative product becomes 0 fans. Callers with untrusted
// doubles check finite() beforehand.
int64_t non_negative_whole(double x) { return std::max<int64_t>(0, whole(x)); }

}  // namespace

// ---------------------------------------------------------------- PressMention

const FieldTable<PressMention>& fields_of(const PressMention*) {
  using R = PressMention;
  static const FieldTable<R> table({
      field::text("outlet", &R::outlet),
      field::text("text", &R::text),
      field::flag("positive", &R::positive),
      field::week("week", &R::week),
  });
  return table;
}

Json press_mention_to_json(const PressMention& m) { return fields_of(&m).write(m); }
PressMention press_mention_from_json(const Json& j) { return read_record<PressMention>(j); }

// ---------------------------------------------------------------- Track

void Track::restart_serials_for_tests() { g_next_track_serial = 1; }

// Takes the next serial on construction. Hype starts at 80% of the quality: a track of 0.5 begins
// at 0.4.
Track::Track(std::string title_, std::string genre_, double quality_, std::string owner_, int week)
    : serial(g_next_track_serial.fetch_add(1)) {
  title = std::move(title_);
  genre = std::move(genre_);
  quality = quality_;
  owner = std::move(owner_);
  week_created = week;
  hype = 0.8 * quality_;
}

namespace {
// Bounds of the weekly random draw. tick_week and expected_track_week_earnings both use them,
// which keeps the forecast in line with the real payout.
constexpr int64_t WEEK_STREAM_DRAW_MIN = 200;
constexpr int64_t WEEK_STREAM_DRAW_MAX = 2000;
constexpr double EUROS_PER_STREAM = 0.004;
}  // namespace

// Computes without changing the track, so the forecast and the real tick share it. Hype grows 5% a
// week below age 4, loses 4% below 12 and 8% after that: 0.5 becomes 0.525, 0.48 or 0.46. A track
// without a release week counts as age 0.
double track_hype_after_week(const Track& track, int current_week) {
  double h = track.hype;
  const int age = current_week - track.release_week.value_or(current_week);
  if (age < 4)
    h = std::min(1.0, h * 1.05);
  else if (age < 12)
    h *= 0.96;
  else
    h *= 0.92;
  // Past 104 weeks the small gain works against the 8% loss, and hype drifts towards 0.025, where
  // 0.025 * 0.92 + 0.002 is 0.025 again. The cap of 0.5 applies from here on as well.
  if (age > 104) h = std::min(0.5, h + 0.002);
  return std::max(0.01, h);
}

// Replaces the random draw by its mean of 1100 and uses no random number. With a hype of 0.5 after
// the week's step and a quality of 0.8 it expects 440 streams, or 1.76 euros.
double expected_track_week_earnings(const Track& track, int current_week) {
  if (!track.released) return 0.0;
  constexpr double mean_draw = (WEEK_STREAM_DRAW_MIN + WEEK_STREAM_DRAW_MAX) / 2.0;
  return static_cast<double>(whole(track_hype_after_week(track, current_week) * track.quality * mean_draw)) *
         EUROS_PER_STREAM;
}

// Returns the week's euros for the caller to book; no player's money is touched here. An
// unreleased track leaves before the draw, so it uses up no random number.
double Track::tick_week(int current_week) {
  if (!released) return 0.0;
  // Hype moves before the streams are drawn, the same order the forecast assumes.
  hype = track_hype_after_week(*this, current_week);
  weekly_streams =
      whole(hype * quality * static_cast<double>(rng().randint(WEEK_STREAM_DRAW_MIN, WEEK_STREAM_DRAW_MAX)));
  streams = sat_add(streams, weekly_streams);
  const double earned = static_cast<double>(weekly_streams) * EUROS_PER_STREAM;
  earned_total += earned;
  return earned;
}

// ---------------------------------------------------------------- CityReputation

double CityReputation::get(const std::string& city_id) const {
  // Looks up with find and not with [], so asking about an unknown city adds no entry.
  auto it = reps.find(city_id);
  return it == reps.end() ? 0.0 : it->second;
}

// An unknown city starts from 0 and gets its entry here, even when the result is 0.
void CityReputation::add(const std::string& city_id, double delta) {
  reps[city_id] = std::clamp(get(city_id) + delta, 0.0, 100.0);
}

// Exactly 0 is a step of its own, below any positive reputation. A value on a border belongs to
// the higher step: 20 gives 0.9 and 60 gives 1.2.
double CityReputation::get_fee_multiplier(const std::string& city_id) const {
  const double r = get(city_id);
  if (r == 0.0) return 0.65;
  if (r < 20) return 0.75;
  if (r < 40) return 0.9;
  if (r < 60) return 1.0;
  if (r < 80) return 1.2;
  return 1.5;
}

// Grows linearly: a reputation of 70 gives 0.1, and a full 100 gives about 0.143.
double CityReputation::get_crowd_bonus(const std::string& city_id) const {
  return std::min(0.15, get(city_id) / 700.0);
}

Json CityReputation::to_dict() const {
  Json j = Json::object();
  for (const auto& [k, v] : reps) j[k] = v;
  return j;
}

// Replaces all cities, so input that is not an object leaves none. Entries that are not finite
// numbers are left out and read as 0 later; the rest become whole numbers, so fractions gained in
// play do not survive a reload.
CityReputation& CityReputation::from_dict(const Json& d) {
  reps.clear();
  if (!d.is_object()) return *this;
  for (auto it = d.begin(); it != d.end(); ++it) {
    if (!it.value().is_number()) continue;
    const double v = it.value().get<double>();
    if (!std::isfinite(v)) continue;
    // A tampered save cannot push a city outside 0-100.
    reps[it.key()] = std::clamp(static_cast<double>(whole(v)), 0.0, 100.0);
  }
  return *this;
}

// ---------------------------------------------------------------- Player

Player::Player(std::string name_, std::string color_, bool is_human_, std::optional<std::string> ai_profile_) {
  name = std::move(name_);
  color = std::move(color_);
  is_human = is_human_;
  ai_profile = std::move(ai_profile_);
}

Player::~Player() = default;

int64_t Player::total_fans() const {
  return sat_add(sat_add(fans_local, fans_social), sat_add(fans_streaming, fans_festival));
}

// Empty slots in tracks are skipped, and the sum stops at the integer limit instead of wrapping.
int64_t Player::all_streams() const {
  int64_t sum = 0;
  for (const auto& track : tracks)
    if (track) sum = sat_add(sum, track->streams);
  return sum;
}

// Once a value is stored it wins and no longer follows the fan total. Until then the tiers are
// derived: 1000 fans give 50 hardcore, 300 regular and 650 casual.
int64_t Player::fans_hardcore() const {
  if (fans_hardcore_) return *fans_hardcore_;
  return std::max<int64_t>(10, whole(static_cast<double>(total_fans()) * 0.05));
}

int64_t Player::fans_regular() const {
  if (fans_regular_) return *fans_regular_;
  return std::max<int64_t>(30, whole(static_cast<double>(total_fans()) * 0.3));
}

// The minimums of 10 and 30 can exceed a small total. With 20 fans the rest would be -20, hence
// the floor at 0.
int64_t Player::fans_casual() const {
  if (fans_casual_) return *fans_casual_;
  return std::max<int64_t>(0, sat_sub(sat_sub(total_fans(), fans_hardcore()), fans_regular()));
}

// Setting a tier ends its derivation from the total, even when the value is unchanged. A value
// that is not finite is stored as 0.
void Player::set_fans_hardcore(double v) { fans_hardcore_ = finite(v) ? non_negative_whole(v) : 0; }
void Player::set_fans_regular(double v) { fans_regular_ = finite(v) ? non_negative_whole(v) : 0; }
void Player::set_fans_casual(double v) { fans_casual_ = finite(v) ? non_negative_whole(v) : 0; }

bool Player::owns_software(const std::string& id) const {
  return std::find(software.begin(), software.end(), id) != software.end();
}

bool Player::owns_prod_equipment(const std::string& id) const {
  return std::find(prod_equipment.begin(), prod_equipment.end(), id) != prod_equipment.end();
}

// The reference points into the player, so it must not be used after either plan has been
// replaced.
const WeekPlan& Player::active_plan() const { return locked_week_plan ? *locked_week_plan : week_plan; }

// Half comes from the gear and half from the skill. Without a known deck the gear counts 0.3, so a
// skill of 40 gives 0.15 + 0.20 = 0.35; has_technics and "serato" would lift that to 0.465.
double Player::dj_quality() const {
  const auto catalog = shared_equipment_catalog();
  const EquipmentRow* gear = find_row(*catalog, dj_equipment);
  const double gear_q = gear ? gear->quality : 0.3;
  double q = 0.5 * gear_q + 0.5 * skill_djing / 100.0;
  if (has_technics) q += 0.1;
  if (owns_software("serato")) q += 0.015;
  return std::min(1.0, q);
}

// Software is scaled by skill, from half effect at skill 0 to full effect at 100, and the studio
// bonus is added unscaled. A best DAW of 0.6 with skill 50 and the monitors, without "splice",
// gives 0.6 * 0.75 + 0.10 = 0.55.
double Player::prod_quality() const {
  const auto rows = shared_software_catalog();
  const auto& catalog = *rows;
  double value = best_daw(*this, catalog).second;
  // The pirated DAW counts only when no other owned software gives a value.
  if (owns_software("pirated_daw") && value == 0.0) value = -0.15;
  value = std::clamp(value, -0.15, 1.0);
  if (owns_software("splice")) {
    if (const SoftwareRow* s = find_row(catalog, std::string("splice")))
      value = std::min(1.0, value + s->prod_quality / 2.0);
  }
  // The floor of 0.05 keeps the product positive, so a player with no DAW, or with the pirated
  // one's -0.15, can still produce a little.
  const double q = std::max(0.05, value) * (0.5 + 0.5 * skill_production / 100.0) + studio_bonus(*this);
  return std::clamp(q, 0.0, 1.0);
}

Player::ProdQualityBreakdown Player::prod_quality_breakdown() const {
  const auto rows = shared_software_catalog();
  const auto& catalog = *rows;
  auto [row, value] = best_daw(*this, catalog);
  ProdQualityBreakdown b;
  if (row) {
    // The name is resolved while rows still holds the catalog; the result keeps no pointer to the
    // row.
    b.software = {loc_name(*row), value};
  } else if (owns_software("pirated_daw")) {
    const SoftwareRow* fallback = find_row(catalog, std::string("pirated_daw"));
    // If the catalog has no such row, the id itself is shown. The listed value is the raw -0.15,
    // while the total below uses the floor of 0.05.
    b.software = {fallback ? loc_name(*fallback) : std::string("pirated_daw"), -0.15};
  } else {
    b.software = {"Keine DAW", 0.0};
  }
  b.skill = {"Produktion-Skill", skill_production / 100.0};
  b.equipment = {"Equipment-Bonus", studio_bonus(*this)};
  b.total = std::clamp(std::max(0.05, b.software.value) * (0.5 + 0.5 * skill_production / 100.0) + b.equipment.value,
                       0.0, 1.0);
  return b;
}

const StageRow& Player::get_stage_data() const {
  const auto& stages = STAGES();
  const int64_t fans = total_fans();
  // Searches from the last stage backwards, so STAGES must run from lowest to highest for this to
  // find the best one. Fans and reputation must both suffice; if no stage fits, the first is used,
  // so the table must not be empty.
  for (auto it = stages.rbegin(); it != stages.rend(); ++it)
    if (fans >= it->min_fans && reputation_reaches(reputation, it->min_rep)) return *it;
  return stages.front();
}

// Works from the current figures alone, so a loss of fans or reputation can also lower the stage.
void Player::update_stage() { stage = get_stage_data().id; }

bool Player::buy_track(LibraryEntry track_data) {
  const double price = track_data.price.value_or(2.0);
  // A refused purchase ends before any change or random draw. A track without a price costs 2.0.
  if (money < price) return false;
  money -= price;
  // "Techno" only stands in for choosing the tempo and energy ranges; the stored entry keeps its
  // empty style.
  const StyleFeel feel = style_feel(track_data.style.empty() ? std::string("Techno") : track_data.style);
  // A tempo or energy of 0 counts as missing, as in the library repair of a loaded game.
  if (!track_data.bpm || *track_data.bpm <= 0)
    track_data.bpm = round_half_even(rng().uniform(feel.bpm_lo, feel.bpm_hi), 1);
  if (!track_data.energy || *track_data.energy == 0) {
    const double hype = track_data.hype.value_or(0.5);
    // Hype adds up to 0.2 for values up to 1 and the draw shifts the result by at most 0.1. With
    // the default hype of 0.5 the energy lands between the style's base and 0.2 above it, before
    // the cap at 1.
    track_data.energy = round_half_even(std::min(1.0, feel.energy_base + 0.2 * hype + rng().uniform(-0.1, 0.1)), 2);
  }
  music_library.push_back(std::move(track_data));
  return true;
}

// The pools shrink first because tiers not yet stored are derived from their total. Each tier is
// then stored before the next is read: with 1000 fans, a gig this month and no festival fans,
// hardcore goes from 50 to 49 and regular from 300 to 285, so casual starts from 666 and keeps 586
// at the 0.88 rate.
void Player::fan_churn() {
  auto scaled = [](int64_t v, double f) { return non_negative_whole(static_cast<double>(v) * f); };
  if (gigs_this_month == 0) {
    fans_social = scaled(fans_social, 0.93);
    fans_local = scaled(fans_local, 0.97);
  }
  fans_festival = scaled(fans_festival, 0.85);
  set_fans_hardcore(static_cast<double>(fans_hardcore()) * 0.98);
  set_fans_regular(static_cast<double>(fans_regular()) * (is_burned_out ? 0.85 : 0.95));
  set_fans_casual(static_cast<double>(fans_casual()) * (active_plan().social >= 5 ? 0.93 : 0.88));
}

int64_t Player::gain_fans_from_gig(int64_t capacity, int min_stage, double crowd_score) {
  if (!finite(crowd_score)) crowd_score = 0.0;
  // A capacity of 200, a score of 1.0 and a draw of 0.2 give 40 fans. At min_stage 1 that is 20
  // local and 20 social, and the score adds 2 hardcore and 6 regular fans on top.
  const int64_t gain = non_negative_whole(static_cast<double>(capacity) * crowd_score * rng().uniform(0.10, 0.25));
  if (min_stage >= 3) {
    // Integer halves: an odd gain loses one fan, and a gain of 1 adds none to the pools.
    fans_festival = sat_add(fans_festival, gain / 2);
    fans_social = sat_add(fans_social, gain / 2);
  } else if (min_stage >= 1) {
    fans_local = sat_add(fans_local, gain / 2);
    fans_social = sat_add(fans_social, gain / 2);
  } else {
    fans_local = sat_add(fans_local, gain);
  }
  int64_t hardcore_gain = 0;
  // The return value is this hardcore gain and not the total, and it is 0 below a score of 0.8. At
  // or above that, at least one fan is won even in a tiny venue.
  if (crowd_score >= 0.8) {
    hardcore_gain = std::max<int64_t>(1, whole(static_cast<double>(gain) * 0.05));
    set_fans_hardcore(static_cast<double>(sat_add(fans_hardcore(), hardcore_gain)));
  }
  if (crowd_score >= 0.55) {
    set_fans_regular(
        static_cast<double>(sat_add(fans_regular(), std::max<int64_t>(1, whole(static_cast<double>(gain) * 0.15)))));
  } else if (crowd_score < 0.35) {
    // A weak night costs regular fans; the setter stops the count at 0. Scores from 0.35 up to
    // 0.55 leave the regulars alone.
    set_fans_regular(static_cast<double>(sat_sub(fans_regular(), whole(static_cast<double>(gain) * 0.10))));
  }
  return hardcore_gain;
}

int64_t Player::gain_fans_from_gig(const VenueRow& venue, double crowd_score) {
  return gain_fans_from_gig(venue.capacity, venue.min_stage, crowd_score);
}

int64_t Player::gain_fans_from_gig(const Json& venue, double crowd_score) {
  // A venue record without these keys counts as 100 places at stage 0, so the whole gain goes to
  // local fans.
  return gain_fans_from_gig(jint(venue, "capacity", 100), static_cast<int>(jint(venue, "min_stage", 0)), crowd_score);
}

void Player::apply_skill_training() {
  // Cleared before the burnout check, so a burned-out week does not show the fans of the week
  // before.
  rt.social_fans_gained = 0;
  rt.social_week_idle = false;
  if (is_burned_out) return;
  const WeekPlan& plan = active_plan();
  // A plan read from a rival's map carries networking under "network"; week_plan_from_json
  // folds both into `networking`.
  const int networking_hours = plan.networking;

  auto train = [](double& skill, int hours) {
    if (hours <= 0) return;
    const double c = skill;
    // Progress slows as the skill rises: 10 hours at skill 60 give 10 * 0.4 * 0.5 = 2 points,
    // times a draw around 1. Zero hours return earlier and use no random number.
    skill = std::min(100.0, c + hours * 0.4 * std::max(0.1, 1.0 - c / 120.0) * rng().uniform(0.8, 1.2));
  };
  train(skill_djing, plan.djing);
  train(skill_production, plan.production);
  train(skill_networking, networking_hours);
  train(skill_social, plan.social);
  train(skill_business, plan.business);

  // Training above counts in any week, but the fans and reputation below need at least one real
  // action. social_week_idle records that social hours were planned and earned nothing for that
  // reason.
  const bool active = rt.gig_played_this_week || rt.post_done_this_week || rt.prod_done_this_week ||
                      rt.remix_done_this_week || rt.network_done_this_week;
  if (!active) {
    rt.social_week_idle = plan.social > 0;
    return;
  }
  if (plan.social > 0) {
    // Uses the social skill already raised by this week's training. Ten hours at skill 50 with a
    // draw of 1.0 give 150 * 2 = 300 fans, and 40% of them, 120, are added to the casual tier.
    const int64_t gain = whole(plan.social * 15 * (1.0 + 0.02 * skill_social) * rng().uniform(0.7, 1.3));
    rt.social_fans_gained = std::max<int64_t>(0, gain);
    fans_social = std::max<int64_t>(0, sat_add(fans_social, gain));
    set_fans_casual(static_cast<double>(sat_add(fans_casual(), whole(static_cast<double>(gain) * 0.4))));
  }
  if (networking_hours > 0)
    reputation = std::min(100.0, reputation + networking_hours * 0.02 * rng().uniform(0.5, 1.5));
}

bool Player::calculate_burnout(int gigs_this_week) {
  const WeekPlan& plan = active_plan();
  const int rest = plan.rest;
  // A week of 40 or more hours of rest is a holiday: risk falls by 25, the gigs are not counted
  // and no collapse can start.
  if (rest >= 40) {
    burnout_risk = std::max(0, burnout_risk - 25);
    rt.on_vacation = true;
    return false;
  }
  rt.on_vacation = false;
  int risk = burnout_risk;
  if (plan.djing > 0 || plan.production > 0) risk += 3;
  risk += 2 * std::max(0, gigs_this_week);
  // Capped before the rest is applied, so with 10 or more hours of rest the risk ends at 95 at
  // most. A collapse therefore needs a week with less than 10.
  risk = std::min(100, risk);
  if (rest < 10)
    risk = std::min(100, risk + std::max(5, 3 * (10 - rest)));
  else if (rest < 20)
    risk = std::max(0, risk - 5);
  else
    risk = std::max(0, risk - 8);
  burnout_risk = risk;

  // Someone already burned out is skipped, so a running collapse is neither prolonged nor reported
  // again. True is returned only in the week it begins.
  if (burnout_risk >= 100 && !is_burned_out) {
    is_burned_out = true;
    burnout_weeks_left = static_cast<int>(rng().randint(2, 5));
    // The player's own plan is overwritten and not kept; tick_burnout later puts the default plan
    // in its place.
    week_plan = WeekPlan{0, 0, 0, 0, 0, 60};
    return true;
  }
  return false;
}

void Player::tick_burnout() {
  if (!is_burned_out) return;
  // Either a week is counted down or, with none left, the collapse ends: a collapse of
  // n weeks keeps the player out for n ticks and ends on tick n + 1.
  if (burnout_weeks_left > 0) {
    burnout_weeks_left -= 1;
  } else {
    is_burned_out = false;
    // Starts again well below 100, so the next busy week does not bring on another collapse at
    // once.
    burnout_risk = 20;
    burnout_survived = true;
    week_plan = DEFAULT_WEEK_PLAN();
  }
}

void Player::add_press_mention(const std::string& outlet_id, const std::string& text, bool positive, int week) {
  // New mentions go to the back, so trimming from the front drops the oldest and keeps the latest
  // 20.
  press_mentions.push_back(PressMention{outlet_id, text, positive, week});
  while (press_mentions.size() > 20) press_mentions.erase(press_mentions.begin());
}

}  // namespace mv
