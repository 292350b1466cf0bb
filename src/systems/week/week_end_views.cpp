/*
 * Turns game records into finished texts, icons and colours, so the window only has to lay them
 * out. Gig results, a new stage, the new week and the end of the game each get a view struct
 * filled from the state at the time of the call. The new-week part runs in two stages: the rules
 * pick offer indices, then the content resolves them against the same player's offers. Apart from
 * open_new_week, which may mark offers seen, the functions here take their input as const.
 */
#include "systems/week/week_end_views.h"

#include "base/format.h"
#include "base/lang.h"
#include "base/text.h"
#include "data/player.h"
#include "data/stage_names.h"
#include "systems/game_state.h"
#include "systems/gigs/booking_actions.h"
#include "systems/gigs/booking_offers.h"
#include "systems/week/turn.h"

namespace mv {

// ---------------------------------------------------------------- the animation

std::string day_night_title(int week_in_year) { return t("week_anim_done", {{"week", week_in_year}}); }

// ---------------------------------------------------------------- gig results

namespace {

// A factor without a translation here shows its raw key, so a new factor needs a line of its own.
std::string factor_label(const std::string& key) {
  if (key == "venue_rep") return t("gigres_factor_venue_rep");
  if (key == "city_rep") return t("gigres_factor_city_rep");
  if (key == "skill") return t("gigres_factor_skill");
  if (key == "agent") return t("gigres_factor_agent");
  if (key == "label_360") return t("gigres_factor_label_360");
  return key;
}

}  // namespace

GigResultView gig_result_view(const GigResult& r) {
  GigResultView v;
  // The fallbacks are applied before the icon, title and heading are derived, so an empty result
  // is shown as "OK" throughout.
  v.venue = r.venue.empty() ? "Club" : r.venue;
  v.result = r.result.empty() ? "OK" : r.result;
  if (v.result == "GREAT") {
    v.icon = "🔥";
    v.tone = Tone::Green;
  } else if (v.result == "OK") {
    v.icon = "✓";
    v.tone = Tone::Cyan;
  } else {
    // Anything but "GREAT" and "OK" lands here, unknown results included.
    v.icon = "✗";
    v.tone = Tone::Red;
  }
  v.probe_gig = r.is_probe_gig;
  v.title = t("gigres_title", {{"venue", v.venue}});
  v.heading = v.icon + "  " + to_upper(v.venue);
  v.summary = t("gigres_summary", {{"result", gig_rating_text(v.result)},
                                   {"crowd", percent(r.crowd_score)},
                                   {"fans", static_cast<long long>(r.fans_gain)}});
  v.offer = fmt_money(static_cast<double>(offered_fee(r)));
  for (const auto& [key, pct] : r.fee_breakdown.factors) {
    // The crowd already has its place in the summary line above.
    if (key == "crowd") continue;
    // Only the plus has to be added, as to_string brings the minus itself: 12 becomes "+12%", -5
    // becomes "-5%", and 0 stays "0%" and doesn't count as positive.
    v.factors.push_back({"  " + factor_label(key), (pct > 0 ? "+" : "") + std::to_string(pct) + "%", pct > 0});
  }
  v.no_deductions = paid_without_deductions(r);
  v.paid = fmt_money(static_cast<double>(r.fee));
  return v;
}

GigPhaseView gig_phase_view(const DueGigs& gigs) {
  GigPhaseView v;
  for (const GigResult& r : gigs.no_shows) v.no_shows.push_back(no_show_message(r));
  for (const GigResult& r : results_in_dialog_order(gigs.played)) v.results.push_back(gig_result_view(r));
  return v;
}

// ---------------------------------------------------------------- a new stage

StageUpView stage_up_view(const StageUp& s) {
  StageUpView v;
  v.banner = t("stage_up");
  v.name = s.name;
  v.description = s.desc;
  v.step = stage_display_name(s.old_stage) + "   →   " + stage_display_name(s.new_stage);
  v.perks = t("stage_up_perks");
  v.button = "🎉  " + t("btn_main_stage");
  v.color = s.color;
  return v;
}

// ---------------------------------------------------------------- the new week

NewWeekContent new_week_content(const Player& p, const NewWeekView& view, int week_in_year, int year) {
  NewWeekContent c;
  c.week_in_year = week_in_year;
  c.year = year;
  // Years count from 1, so week 3 of year 1 is week 3 and week 3 of year 2 is WEEKS_PER_YEAR + 3.
  c.current_week = (year - 1) * WEEKS_PER_YEAR + week_in_year;
  c.title = new_week_title(week_in_year, year);
  c.header = t("week_header_start", {{"wiy", week_in_year}, {"yr", year}});
  for (size_t index : view.offers) {
    // The index is kept beside the texts so that a row can later be passed to new_week_toggle. The
    // offers must not have changed since the view was made, or it would point at another offer.
    const BookingOffer offer = offer_at(p, index);
    c.offers.push_back({index, offer_venue(offer), new_week_offer_line(offer)});
  }
  c.burnout_hint = view.burnout_hint;
  return c;
}

std::optional<NewWeekContent> open_new_week(Player& p, int week_in_year, int year) {
  const NewWeekView view = new_week_view(p);
  if (view.shows()) return new_week_content(p, view, week_in_year, year);
  // With no dialog to open, an offer still unseen can only be an accepted one, and it is marked
  // here. When the dialog does open, this function marks nothing.
  mark_all_offers_seen(p);
  return std::nullopt;
}

NewWeekToggle new_week_toggle(const Player& p, size_t index, int current_week) {
  NewWeekToggle out;
  out.accepted = offer_at(p, index).accepted;
  out.label = out.accepted ? t("week_accepted_btn") : t("week_accept_btn");
  // The label follows the accepted state, but whether the button works is decided by the booking
  // rules for the given week; the reason is filled only when they refuse.
  const ActionResult r = can_take_offer_at(p, index, current_week);
  out.enabled = r.ok;
  if (!r.ok) out.reason = r.text();
  return out;
}

// ---------------------------------------------------------------- the end of the game

GameOverView game_over_view(const GameState& gs) {
  GameOverView v;
  // Bankruptcy is tested first and hides any winner. With neither set, the view goes back with its
  // defaults.
  if (gs._bankrupt_player) {
    v.content = GameOverContent::Bankrupt;
    v.bankrupt_line = t("bankrupt_player", {{"name", *gs._bankrupt_player}});
    return v;
  }
  if (!gs.winner) return v;
  v.content = GameOverContent::Won;
  const Player& w = *gs.winner;
  const StageRow& stage = w.get_stage_data();
  v.winner = w.name;
  v.winner_color = w.color;
  v.stage = stage.name;
  v.stage_color = stage.color;
  v.fans = t("gameover_fans", {{"fans", fmt_count(w.total_fans())}});
  v.reputation = t("gameover_rep", {{"rep", fmt_reputation(w.reputation)}});
  v.money = t("fin_col_netto") + ": " + fmt_money(w.money);
  return v;
}

}  // namespace mv
