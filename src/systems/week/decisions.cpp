/*
 * Keeps a fixed table of weekly dilemmas, draws at most one per call and carries out the option
 * that was picked. A draw filters the rows by stage, burnout risk and a short memory of recent ids
 * stored on the player, then returns a translated copy whose options carry their effect as a JSON
 * object. That object has two readers: one turns it into short texts, the other into changes of
 * the player's money, fans, skills and bookings. Both look keys up by name and scale them
 * separately, so a changed scale has to be changed in both.
 */
#include "systems/week/decisions.h"

#include <algorithm>
#include <cmath>

#include "base/format.h"
#include "base/lang.h"
#include "base/rng.h"
#include "base/text.h"
#include "data/player.h"
#include "systems/common/finance.h"

namespace mv {

namespace {

// How many drawn ids the player's memory holds. A dilemma comes back into the normal pool once
// five later draws have pushed it out.
constexpr size_t RECENT_DILEMMAS_MAX = 5;
// Reputation points a promoter deal brings in the current city, or costs overall
// when the promoter walks away.
constexpr double BOOKING_BONUS_CITY_REP = 5.0;
constexpr double BOOKING_RISK_REP_LOSS = 2.0;
// Used by both the effect text and the choice itself, so the points shown are the points given.
constexpr double COLLAB_PRODUCTION_SKILL = 3.0;

// Marks a translation key that a table stores and looks up later.
constexpr const char* KEY(const char* k) { return k; }

// The effect maps key names to amounts, read by apply_dilemma_choice. An empty object is a choice
// that changes nothing.
struct OptionRow {
  const char* label_key;
  Json effect;
};

// The burnout minimum comes last and has a default, so rows that do not depend on burnout can
// leave it out.
struct DecisionRow {
  const char* id;
  const char* text_key;
  const char* context;
  int min_stage;
  std::vector<OptionRow> options;
  std::optional<int> min_burnout = std::nullopt;
};

// The table with its keys; texts are looked up when a decision is handed out.
const std::vector<DecisionRow>& decision_rows() {
  // Amounts are in each key's own unit, not always in points: networking is scaled by 0.1, so 15
  // means 1.5 skill points, and prod_quality by 100, so 0.05 means 5 points.
  static const std::vector<DecisionRow> rows = {
      {"afterhour_invite",
       KEY("dilemma_afterhour"),
       "networking",
       0,
       {{KEY("choice_afterhour_yes"), {{"networking", 15}, {"burnout", 5}}},
        {KEY("choice_no_sleep"), {{"rest_bonus", 5}}}}},
      {"studio_or_gig",
       KEY("dilemma_spontan_gig"),
       "production",
       0,
       {{KEY("choice_gig_play"), {{"money", 120}, {"rep_delta", 1}, {"skip_track", true}}},
        {KEY("choice_stay_studio"), {{"prod_quality_bonus", 0.1}}}}},
      {"journalist_interview",
       KEY("dilemma_journalist"),
       "social",
       0,
       {{KEY("choice_interview"), {{"rep_delta", 4}, {"fans_social", 200}}}, {KEY("btn_decline"), Json::object()}}},
      {"equipment_deal",
       KEY("dilemma_equipment"),
       "business",
       0,
       {{KEY("choice_buy_equip"), {{"money", -150}, {"prod_quality", 0.05}}}, {KEY("btn_decline"), Json::object()}}},
      {"free_gig",
       KEY("dilemma_free_gig"),
       "social",
       0,
       {{KEY("choice_do_free_gig"), {{"rep_delta", 3}, {"fans_social", 150}}}, {KEY("btn_decline"), Json::object()}}},
      {"health_party",
       KEY("dilemma_health_party"),
       "burnout",
       0,
       {{KEY("choice_take_break"), {{"burnout", -20}, {"rest_bonus", 10}}},
        {KEY("choice_push_through"), {{"burnout", 15}, {"money", 80}}}}},
      {"studio_partner",
       KEY("dilemma_studio_partner"),
       "production",
       0,
       {{KEY("choice_studio_deal"), {{"prod_quality_bonus", 0.15}, {"rep_delta", -1}}},
        {KEY("choice_solo_track"), Json::object()}}},
      {"remix_deadline",
       KEY("dilemma_remix_deadline"),
       "production",
       0,
       {{KEY("choice_submit_now"), {{"money", 200}, {"prod_quality_bonus", -0.1}}},
        {KEY("choice_more_time"), {{"burnout", 8}}}}},
      {"promoter_callback",
       KEY("dilemma_booker"),
       "business",
       1,
       {{KEY("choice_book_now"), {{"money", -30}, {"booking_bonus", true}}},
        {KEY("choice_negotiate"), {{"money", 80}, {"booking_risk", 0.3}}},
        {KEY("btn_decline"), {{"rep_delta", -1}}}}},
      {"collab_request",
       KEY("dilemma_collab"),
       "networking",
       1,
       {{KEY("choice_collab_yes"), {{"collab_started", true}, {"rep_delta", 2}}},
        {KEY("choice_maybe_later"), Json::object()}}},
      {"rival_beef",
       KEY("dilemma_rival_beef"),
       "social",
       1,
       {{KEY("choice_respond_public"), {{"rep_delta", 2}, {"fans_social", 300}}},
        {KEY("choice_ignore"), {{"rep_delta", -1}}}}},
      {"press_article",
       KEY("dilemma_press_article"),
       "social",
       1,
       {{KEY("choice_do_interview"), {{"rep_delta", 5}, {"fans_social", 400}}},
        {KEY("choice_decline_interview"), Json::object()}}},
      {"burnout_warning",
       KEY("dilemma_burnout_warning"),
       "burnout",
       1,
       {{KEY("choice_take_break"), {{"burnout", -30}, {"rest_bonus", 20}}},
        {KEY("choice_push_through"), {{"burnout", 10}}}},
       40},
      {"social_viral",
       KEY("dilemma_social_viral"),
       "social",
       1,
       {{KEY("choice_ride_viral"), {{"fans_social", 800}, {"burnout", 5}}},
        {KEY("choice_ignore"), {{"fans_social", 200}}}}},
      {"label_advance",
       KEY("dilemma_label_advance"),
       "business",
       2,
       {{KEY("choice_accept_advance"), {{"money", 800}, {"label_exclusive", 6}, {"stream_cut", Json::array({0.3, 4})}}},
        {KEY("choice_stay_independent"), Json::object()}}},
      {"festival_lastmin",
       KEY("dilemma_festival_lastmin"),
       "booking",
       2,
       {{KEY("choice_accept_festival"), {{"rep_delta", 5}, {"fans_social", 500}, {"burnout", 12}}},
        {KEY("btn_decline"), Json::object()}}},
      {"scene_beef_public",
       KEY("dilemma_scene_beef_public"),
       "social",
       2,
       {{KEY("choice_respond_public"), {{"rep_delta", 3}, {"fans_social", 600}}},
        {KEY("choice_ignore"), {{"rep_delta", -2}}}}},
      {"resident_conflict",
       KEY("dilemma_resident_conflict"),
       "booking",
       2,
       {{KEY("choice_fix_conflict"), {{"money", -100}, {"rep_delta", 2}}},
        {KEY("btn_decline"), {{"rep_delta", -3}, {"booking_lock", 2}}}}},
      {"manager_offer",
       KEY("dilemma_manager_offer"),
       "business",
       3,
       {{KEY("choice_accept_manager"), {{"has_agent", true}, {"agent_cut", 0.2}}},
        {KEY("choice_stay_independent"), Json::object()}}},
      {"tour_offer",
       KEY("dilemma_tour_offer"),
       "booking",
       3,
       {{KEY("choice_accept_tour"), {{"money", 3000}, {"burnout", 25}, {"rep_delta", 8}}},
        {KEY("choice_decline_tour"), Json::object()}}},
  };
  return rows;
}

// The result stands apart from the table. Its texts are settled at this moment, so a later change
// of language does not alter a decision already handed out.
WeeklyDecision translated(const DecisionRow& r) {
  WeeklyDecision d;
  d.id = r.id;
  d.text = t(r.text_key);
  d.context = r.context;
  d.min_stage = r.min_stage;
  d.min_burnout = r.min_burnout;
  for (const auto& o : r.options) d.options.push_back({t(o.label_key), o.effect});
  return d;
}

// Lets a flag be given in other forms than a boolean: a number other than 0, a text that is not
// empty or a filled list or object counts as true, null as false. The text "false" is therefore
// true.
bool truthy(const Json& v) {
  if (v.is_boolean()) return v.get<bool>();
  if (v.is_number()) return to_number(v, 0.0) != 0.0;
  if (v.is_string()) return !v.get<std::string>().empty();
  return !v.is_null() && !v.empty();
}

// A loss larger than the count leaves 0 fans, never a negative number.
void add_fans(int64_t& count, const Json& v) { count = std::max<int64_t>(0, sat_add(count, whole(to_number(v, 0.0)))); }

// The sum is clamped to 0..100 before it is narrowed to int, so a huge change cannot wrap around.
// A risk of 10 with a change of -20 ends at 0.
void add_burnout(Player& p, double delta) {
  p.burnout_risk = static_cast<int>(std::clamp<int64_t>(sat_add(p.burnout_risk, whole(delta)), 0, 100));
}

void add_production_skill(Player& p, double points) {
  p.skill_production = std::clamp(p.skill_production + points, 0.0, 100.0);
}

// The track the player is working on: the newest own track not yet released.
Track* track_in_progress(const Player& p) {
  // Searches from the back because the newest track is expected at the end of the list. Empty
  // entries are passed over, and the player keeps ownership of the track returned.
  for (auto it = p.tracks.rbegin(); it != p.tracks.rend(); ++it)
    if (*it && !(*it)->released) return it->get();
  return nullptr;
}

// A number as an effect names it: whole numbers without decimals, else one or two,
// in the language's digits, "+" before a positive one.
std::string signed_number(double v) {
  // Multiplying by ten tests whether one decimal is enough: 1.5 becomes 15, a whole number, and
  // gets one; 0.25 becomes 2.5 and gets two.
  const int decimals = v == std::trunc(v) ? 0 : v * 10 == std::trunc(v * 10) ? 1 : 2;
  const std::string body = fmt_decimal(v, decimals);
  return v > 0 ? "+" + body : body;
}

// A missing key reads as 0, the same as no effect, so callers need only one test.
double effect_number(const Json& effect, const char* key) {
  const auto it = effect.find(key);
  if (it == effect.end()) return 0.0;
  return to_number(*it, 0.0);
}

}  // namespace

std::vector<WeeklyDecision> get_weekly_decisions() {
  std::vector<WeeklyDecision> out;
  for (const auto& r : decision_rows()) out.push_back(translated(r));
  return out;
}

std::optional<WeeklyDecision> draw_weekly_decision(Player& player) {
  // About four calls in five end here, before the memory is touched, so a week without a dilemma
  // does not push an older one out.
  if (rng().random() > 0.2) return std::nullopt;
  const auto& all = decision_rows();
  // A reference, so the id added below is stored on the player and shapes the next draw.
  auto& recent = player.rt.recent_dilemmas;
  auto stage_allows = [&](const DecisionRow& d) { return d.min_stage <= player.stage; };

  std::vector<const DecisionRow*> candidates;
  for (const auto& d : all)
    if (stage_allows(d) && d.min_burnout.value_or(0) <= player.burnout_risk &&
        std::find(recent.begin(), recent.end(), d.id) == recent.end())
      candidates.push_back(&d);
  // If burnout and memory leave nothing, only the stage still counts and a repeat is allowed. The
  // table has eight rows for stage 0 without a burnout minimum, so with five ids remembered at
  // least three remain and this step is not reached.
  if (candidates.empty())
    for (const auto& d : all)
      if (stage_allows(d)) candidates.push_back(&d);
  if (candidates.empty()) return std::nullopt;

  const DecisionRow& chosen = *rng().choice(candidates);
  recent.push_back(chosen.id);
  // Cuts from the front, where the oldest ids are. A list that is longer for some other reason is
  // brought down to five in one step.
  if (recent.size() > RECENT_DILEMMAS_MAX)
    recent.erase(recent.begin(), recent.end() - static_cast<std::ptrdiff_t>(RECENT_DILEMMAS_MAX));
  return translated(chosen);
}

std::optional<WeeklyDecision> get_random_dilemma(Player& player, GameState& /*gs*/) {
  return draw_weekly_decision(player);
}

std::vector<std::string> dilemma_effect_texts(const Json& effect, const Player* player) {
  // The order of the parts is fixed by the code below, not by the effect's keys. An amount of 0
  // adds no part.
  std::vector<std::string> parts;
  if (!effect.is_object()) return parts;
  if (const double m = effect_number(effect, "money"); m != 0.0) parts.push_back((m > 0 ? "+" : "") + fmt_money(m));
  // "rep" is a second name for the same effect, asked only when "rep_delta" is missing or 0.
  double rep = effect_number(effect, "rep_delta");
  if (rep == 0.0) rep = effect_number(effect, "rep");
  if (rep != 0.0) parts.push_back(t("dilemma_eff_rep", {{"value", signed_number(rep)}}));
  if (const double f = effect_number(effect, "fans_social"); f != 0.0)
    parts.push_back(t("dilemma_eff_fans", {{"value", signed_number(f)}}));
  // The skills by the points they change by, as the skill bars count them.
  double production = effect_number(effect, "prod_quality") * 100.0;
  // Both sources of production skill are merged into one text: 0.05 quality shows as 5 points, and
  // a started collaboration adds 3. The key is checked first because a lookup in a const object
  // cannot create a missing one.
  if (effect.contains("collab_started") && truthy(effect["collab_started"])) production += COLLAB_PRODUCTION_SKILL;
  if (production != 0.0) parts.push_back(t("dilemma_eff_production", {{"value", signed_number(production)}}));
  if (const double n = effect_number(effect, "networking") * 0.1; n != 0.0)
    parts.push_back(t("dilemma_eff_networking", {{"value", signed_number(n)}}));
  // Strain and rest act on the same risk, so only the net change is shown: burnout -20 with a rest
  // bonus of 10 reads as -30.
  if (const double b = effect_number(effect, "burnout") - effect_number(effect, "rest_bonus"); b != 0.0)
    parts.push_back(t("dilemma_eff_burnout", {{"value", signed_number(b)}}));
  // The track in progress, named only where there is one.
  if (const double q = effect_number(effect, "prod_quality_bonus"); q != 0.0 && (!player || track_in_progress(*player)))
    parts.push_back(t("dilemma_eff_track", {{"value", (q > 0 ? "+" : "") + fmt_percent(q)}}));
  return parts;
}

void apply_dilemma_choice(Player& player, const Json& effect) {
  if (!effect.is_object()) return;
  // Each key takes effect on its own and is clamped at its own step. A key without a branch below
  // is passed over.
  for (auto it = effect.begin(); it != effect.end(); ++it) {
    const std::string& key = it.key();
    const Json& v = it.value();
    // Used by the plain numeric branches. Flags and the list form of "stream_cut" are read from
    // the value itself.
    const double num = to_number(v, 0.0);
    if (key == "money") {
      // A zero amount would only add an empty entry to the transactions.
      if (num == 0.0) continue;
      // The balance sets no limit: a cost of 150 with 100 in hand leaves -50. Only gains count
      // towards the total earned, so a cost never lowers it.
      player.money += num;
      if (num > 0) player.total_earned += num;
      log_transaction(player, num, TxCategory::Business, tx_key("dilemma_tx_desc"));
    } else if (key == "rep_delta" || key == "rep") {
      player.reputation = std::clamp(player.reputation + num, 0.0, 100.0);
    } else if (key == "fans_local") {
      add_fans(player.fans_local, v);
    } else if (key == "fans_social") {
      add_fans(player.fans_social, v);
    } else if (key == "fans_streaming") {
      add_fans(player.fans_streaming, v);
    } else if (key == "networking") {
      player.skill_networking = std::clamp(player.skill_networking + num * 0.1, 0.0, 100.0);
    } else if (key == "burnout") {
      add_burnout(player, num);
    } else if (key == "rest_bonus") {
      add_burnout(player, -num);
    } else if (key == "stream_cut") {
      // The list form holds the share and then the weeks: [0.3, 4] takes 0.3 for 4 weeks. A
      // missing length, like a plain number, means 4 weeks, and an empty list means a share of 0.
      if (v.is_array()) {
        player.stream_cut = v.size() > 0 ? to_number(v[0], 0.0) : 0.0;
        player.stream_cut_weeks = v.size() > 1 ? static_cast<int>(whole(to_number(v[1], 0.0))) : 4;
      } else {
        player.stream_cut = num;
        player.stream_cut_weeks = 4;
      }
      // Placed after both forms so that either one ends up between 0 and 1.
      player.stream_cut = std::clamp(player.stream_cut, 0.0, 1.0);
    } else if (key == "booking_lock") {
      const int64_t weeks = whole(num);
      player.booking_lock = true;
      // The lock needs a length as well as its flag; a missing or negative number of weeks becomes
      // 2.
      player.booking_lock_weeks = weeks > 0 ? static_cast<int>(weeks) : 2;
    } else if (key == "has_agent") {
      player.has_agent = truthy(v);
    } else if (key == "agent_cut") {
      player.agent_cut = std::clamp(num, 0.0, 1.0);
    } else if (key == "prod_quality") {
      add_production_skill(player, num * 100.0);
    } else if (key == "prod_quality_bonus") {
      // A bonus or a cost to the work in progress; without a track in progress the
      // choice has nothing to act on (it never weighs on the skill itself).
      if (Track* track = track_in_progress(player)) track->quality = std::clamp(track->quality + num, 0.01, 1.0);
    } else if (key == "skip_track") {
      if (truthy(v)) player.rt.prod_done_this_week = false;
    } else if (key == "booking_bonus") {
      if (!truthy(v)) continue;
      // The city reputation is optional and may not exist yet, so it is created before the points
      // are added.
      if (!player.city_rep) player.city_rep.emplace();
      player.city_rep->add(player.current_city.value_or("berlin"), BOOKING_BONUS_CITY_REP);
    } else if (key == "booking_risk") {
      // The risk is settled at the moment of choice. With 0.3, about three choices in ten cost the
      // 2 points, while a risk of 0 is not rolled at all.
      if (num > 0 && rng().chance(num))
        player.reputation = std::clamp(player.reputation - BOOKING_RISK_REP_LOSS, 0.0, 100.0);
    } else if (key == "collab_started") {
      if (truthy(v)) add_production_skill(player, COLLAB_PRODUCTION_SKILL);
    }
  }
}

}  // namespace mv
