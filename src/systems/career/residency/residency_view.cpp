/*
 * Turns a player's residency state into rows of finished text, colours and permission results that
 * a page can show as they are. resident_page_view drives it: it walks the running contracts, then
 * the applications still under way, then the clubs on offer, and asks the matching can_ check for
 * each button instead of deciding the rule itself. The clubs on offer are fetched once and handed
 * to each card, so the apply checks all judge against the same list. Player and game state are
 * taken as const, so building the page changes neither.
 */
#include "systems/career/residency/residency_view.h"

#include <algorithm>

#include "base/figures.h"
#include "base/format.h"
#include "base/lang.h"
#include "data/player.h"
#include "systems/career/residency/mixtape_view.h"
#include "systems/career/residency/residency.h"
#include "systems/career/residency/residency_actions.h"
#include "systems/game_state.h"

namespace mv {

int resident_rotation_weeks(int weeks_played) {
  // The cycle is weeks_played / 4, so a new one starts when the count reaches the next
  // multiple of four: in the first week of a cycle that is four weeks away.
  const int w = std::max(0, weeks_played);
  // The result stays in 1..4 and is never 0: 5 weeks played give 4 - 1 = 3, and 8 give 4 - 0 = 4.
  return 4 - w % 4;
}

int resident_locked_clubs(const Player& player) {
  const auto& rows = RESIDENT_CLUBS();
  return static_cast<int>(std::count_if(rows.begin(), rows.end(), [&](const ResidentClub& c) {
    // A club that fails both tests still counts once. Clubs added by the user are not in this
    // table and so never count as locked.
    return c.min_stage > player.stage || !reputation_reaches(player.reputation, c.min_rep);
  }));
}

std::string resident_personality_text(const std::string& personality) {
  if (personality == "generous") return t("resident_personality_generous");
  if (personality == "tough") return t("resident_personality_tough");
  if (personality == "very_tough") return t("resident_personality_very_tough");
  return t("resident_personality_fair");
}

namespace {

ResidentClubCard club_card(const GameState& gs, const Player& player, const ResidentClub& c,
                           const std::vector<ResidentClub>& on_offer) {
  ResidentClubCard card;
  card.club_id = c.key();
  card.club_name = c.club_name;
  card.urgent = c.urgent;
  card.fee_range = t("resident_fee_range", {{"min", fmt_money(c.base_fee)}, {"max", fmt_money(c.max_fee)}});
  const ClubProfile& profile = get_club_profile(card.club_id);
  card.bpm_min = profile.bpm_min;
  card.bpm_max = profile.bpm_max;
  const int middle = (profile.bpm_min + profile.bpm_max) / 2;
  // The scale starts at 80 and is 120 wide: a range of 120 to 150 has its middle at 135, so the
  // share is 55 / 120, about 0.46. The clamp holds a club outside the scale at its end.
  card.bpm_share = std::clamp((middle - 80) / 120.0, 0.0, 1.0);
  // The cast cuts off decimals, and a product such as 0.29 * 100 lands just below 29 in floating
  // point. The tiny addend keeps it from showing as 28.
  card.energy_pct = static_cast<int>(profile.energy_min * 100 + 1e-9);
  card.energy_tone = card.energy_pct >= 70 ? Tone::Green : card.energy_pct >= 50 ? Tone::Yellow : Tone::Gray3;
  for (size_t i = 0; i < profile.preferred.size() && i < 4; ++i) card.styles.push_back(profile.preferred[i]);
  card.operator_line = t("resident_operator_line", {{"personality", resident_personality_text(c.personality)},
                                                    {"rep", fmt_reputation(c.min_rep)}});
  card.can_apply = can_apply_for_residency(gs, player, card.club_id, on_offer);
  return card;
}

}  // namespace

ResidentPageView resident_page_view(const GameState& gs, const Player& player) {
  ResidentPageView v;
  for (const ResidentContract& c : get_resident_contracts(player)) {
    ResidentContractRow row;
    row.club_id = c.club_id;
    row.club_name = c.club_name.empty() ? std::string("?") : c.club_name;
    row.fee = fmt_money(c.fee);
    row.since_week = c.since_week;
    row.can_quit = can_quit_residency(gs, player, c.club_id);
    v.contracts.push_back(std::move(row));
  }
  for (const ResidentApplication& a : get_resident_applications(player)) {
    // An application without a mixtape yet ("open") and those already settled are left out.
    if (a.status != "pending" && a.status != "probeset" && a.status != "invited") continue;
    ResidentApplicationRow row;
    row.club_id = a.club_id;
    row.club_name = a.club_name;
    const ApplicationStatusLook look = application_status_look(a.status);
    row.status_text = look.text;
    row.tone = look.tone;
    if (a.mixtape)
      row.mixtape = t("resident_mixtape_grade", {{"name", a.mixtape->name}, {"grade", a.mixtape->quality.grade}});
    row.probe_set = a.status == "probeset";
    // For the other statuses can_book keeps its default value, so read it only where probe_set is
    // true.
    if (row.probe_set) row.can_book = can_book_probe_set(gs, player, a.club_id);
    v.applications.push_back(std::move(row));
  }
  const std::vector<ResidentClub> on_offer = available_resident_clubs(player);
  for (const ResidentClub& c : on_offer) v.clubs.push_back(club_card(gs, player, c, on_offer));
  v.rotation_weeks = resident_rotation_weeks(player.weeks_played);
  v.locked = resident_locked_clubs(player);
  return v;
}

}  // namespace mv
