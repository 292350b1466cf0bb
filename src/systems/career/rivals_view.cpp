/*
 * Builds one display card for each computer-run player, comparing it with the player who is
 * looking. rival_cards walks the game's player list in order, skips empty slots and humans, and
 * fills each card from the rival's current state: threat, figures, fan segments and the gaps in
 * fans and reputation. Last week's results are joined in by the rival's name and become a short
 * list of lines. A missing set of results is kept apart from a week in which the rival did
 * nothing. Nothing in the game state is changed.
 */
#include "systems/career/rivals_view.h"

#include <algorithm>

#include "base/format.h"
#include "base/json_io.h"
#include "base/lang.h"
#include "base/text.h"
#include "data/player.h"
#include "data/stage_names.h"
#include "data/tables.h"
#include "systems/common/week_records.h"
#include "systems/game_state.h"

namespace mv {

namespace {

constexpr size_t STAGE_NAME_CHARS = 10;

// Halves go to the even neighbour, so 0.5 becomes 0 and 1.5 becomes 2.
long long rounded(double x) { return static_cast<long long>(whole(round_half_even(x))); }

std::string profile_text(const Player& rival) {
  const std::string profile = rival.ai_profile.value_or("");
  if (profile == "grinder") return t("rivals_profile_grinder");
  if (profile == "networker") return t("rivals_profile_networker");
  if (profile == "producer") return t("rivals_profile_producer");
  return t("rivals_profile_default");
}

// The limits themselves belong to the milder colour: 60 is still yellow and 30 still green.
Tone burnout_tone(int risk) { return risk > 60 ? Tone::Red : risk > 30 ? Tone::Yellow : Tone::Green; }

std::vector<RivalSegment> segments(const Player& rival) {
  // The order here must match the tones below, since both arrays are read with the same index.
  const int64_t parts[] = {rival.fans_hardcore(), rival.fans_regular(), rival.fans_casual()};
  const Tone tones[] = {Tone::Red, Tone::Yellow, Tone::Cyan};
  // The floor of 1 prevents a division by zero for a rival without fans, whose three shares all
  // become 0.
  const double sum = static_cast<double>(std::max<int64_t>(1, sat_add(sat_add(parts[0], parts[1]), parts[2])));
  std::vector<RivalSegment> out;
  for (int i = 0; i < 3; ++i) {
    const double share = static_cast<double>(std::max<int64_t>(0, parts[i])) / sum;
    // Each share is rounded on its own, so the labels need not add up to 100: three equal groups
    // read 33% each.
    out.push_back(RivalSegment{percent(share), std::to_string(rounded(share * 100)) + "%", tones[i]});
  }
  return out;
}

// What the rival did in the week of `result`, in the card's order.
std::vector<RivalLine> week_lines(const Player& rival, const WeekResult* result, bool week_known) {
  std::vector<RivalLine> lines;
  if (result) {
    static const Json no_actions = Json::object();
    // Actions that are not a JSON object are replaced by an empty one, so the lookups below find
    // nothing to show.
    const Json& a = result->ai_actions.is_object() ? result->ai_actions : no_actions;
    if (const int64_t gigs = jint(a, "gigs"); gigs > 0) {
      std::string text = "🎛  " + t("rivals_gig", {{"n", static_cast<long long>(gigs)}});
      // Income appears only together with gigs, and only when its whole amount is not 0, so a gig
      // without earnings shows just the count.
      if (const int64_t income = whole(jdouble(a, "gig_income")); income != 0)
        text += " · " + fmt_money_change(static_cast<double>(income));
      lines.push_back({text, Tone::Yellow});
    }
    if (const int64_t n = jint(a, "tracks_bought"); n > 0)
      lines.push_back({"🛒  " + t("rivals_track_bought", {{"n", static_cast<long long>(n)}}), Tone::Cyan});
    if (const int64_t n = jint(a, "tracks_produced"); n > 0)
      lines.push_back({"🎵  " + t("rivals_track_produced", {{"n", static_cast<long long>(n)}}), Tone::Cyan});
    // The stage a rival rose to is in its week result, written by the stage check.
    if (result->stage_up)
      lines.push_back(
          {"⬆  " + t("rivals_stage_up") + " → " + stage_display_name(result->stage_up->new_stage), Tone::Orange});
    if (const std::string club = jstr(a, "new_resident"); !club.empty())
      lines.push_back({"🏠  " + t("rivals_new_resident") + ": " + club, Tone::Green});
  }
  // This reads the rival's present risk, not the week's result, so the warning can appear even
  // when no week is known.
  if (rival.burnout_risk >= RIVAL_BURNOUT_WARNING)
    lines.push_back({t("rivals_burnout_status", {{"pct", rival.burnout_risk}}), Tone::Red});
  // The missing-week note goes to the front because a burnout line may already be there. The idle
  // line is different: it is added only when nothing else was, so a burnout warning also
  // suppresses it.
  if (!week_known)
    lines.insert(lines.begin(), RivalLine{"  " + t("rivals_no_week"), Tone::Gray2});
  else if (lines.empty())
    lines.push_back({"  " + t("rivals_idle"), Tone::Gray2});
  return lines;
}

}  // namespace

Threat rival_threat(const Player& player, const Player& rival) {
  const int64_t d = sat_sub(player.total_fans(), rival.total_fans());
  const double r = player.reputation - rival.reputation;
  // High is tested first and needs only one of its conditions, while Low needs both. A player
  // 5,000 fans ahead but 11 reputation points behind is therefore still facing a high threat.
  // Exactly 500 fans and 10 points behind is even.
  if (d < -500 || r < -10) return Threat::High;
  if (d > 2000 && r > 5) return Threat::Low;
  return Threat::Even;
}

const char* threat_key(Threat threat) {
  switch (threat) {
    case Threat::High:
      return "rivals_threat_high";
    case Threat::Low:
      return "rivals_threat_low";
    case Threat::Even:
      break;
  }
  // The return stands after the switch, so a value outside the three cases also reads as even.
  return "rivals_threat_even";
}

Tone threat_tone(Threat threat) {
  switch (threat) {
    case Threat::High:
      return Tone::Red;
    case Threat::Low:
      return Tone::Green;
    case Threat::Even:
      break;
  }
  return Tone::Yellow;
}

std::vector<RivalCardView> rival_cards(const GameState& gs, const Player& player, const WeekResults* last_week) {
  std::vector<RivalCardView> cards;
  for (const auto& rp : gs.players) {
    if (!rp || rp->is_human) continue;
    const Player& rival = *rp;
    RivalCardView c;
    c.name = rival.name;
    c.color = rival.color;
    c.threat = rival_threat(player, rival);
    c.threat_text = t(threat_key(c.threat));
    c.profile = profile_text(rival);
    const StageRow& stage = rival.get_stage_data();
    c.figures = {
        {t("rivals_stage_lbl"), utf8_left(stage.name, STAGE_NAME_CHARS), Tone::White, stage.color},
        {t("rivals_fans_lbl"), fmt_fans(rival.total_fans()), Tone::Cyan, ""},
        {t("rivals_rep_lbl"), fmt_reputation(rival.reputation), Tone::Orange, ""},
        {t("rivals_money_lbl"), fmt_money(rival.money), Tone::Yellow, ""},
        {t("rivals_burnout_lbl"), std::to_string(rival.burnout_risk) + "%", burnout_tone(rival.burnout_risk), ""},
    };
    c.segments = segments(rival);
    const int64_t fan_gap = sat_sub(player.total_fans(), rival.total_fans());
    // A gap that shows as 0 is no lead: "0 higher" would read as one.
    c.fans_gap = fan_gap == 0  ? RivalLine{t("rivals_equal_fans"), Tone::Yellow}
                 : fan_gap > 0 ? RivalLine{t("rivals_ahead_fans", {{"n", fmt_fans(fan_gap)}}), Tone::Green}
                               : RivalLine{t("rivals_behind_fans", {{"n", fmt_fans(-fan_gap)}}), Tone::Red};
    const double rep_gap = player.reputation - rival.reputation;
    // The size is rounded without its sign because the text chosen below states the direction.
    // Testing the rounded size makes a gap of 0.4 read as equal instead of as a lead of 0.
    const long long rep_size = rounded(rep_gap < 0 ? -rep_gap : rep_gap);
    c.rep_gap = rep_size == 0 ? RivalLine{t("rivals_equal_rep"), Tone::Yellow}
                : rep_gap > 0 ? RivalLine{t("rivals_ahead_rep", {{"n", rep_size}}), Tone::Green}
                              : RivalLine{t("rivals_behind_rep", {{"n", rep_size}}), Tone::Red};
    // Null can mean two things here: no results at all, or results without this rival. The flag
    // passed to week_lines separates them, so the first gives the missing-week note and the second
    // can read as idle.
    const WeekResult* result = last_week ? last_week->find(rival.name) : nullptr;
    c.week = week_lines(rival, result, last_week != nullptr);
    cards.push_back(std::move(c));
  }
  return cards;
}

}  // namespace mv
