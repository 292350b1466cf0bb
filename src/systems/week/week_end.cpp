/*
 * Works out what the player is told around the weekly step: gig results and no-show costs before
 * it, popups and rival toasts after it, then the new week's offers and notifications. Some
 * functions are paired across the step: the fan snapshot and the burnout state have to be taken
 * before it runs, because the step changes what they are compared with. Showing also leaves marks
 * on the player, the crisis week and the seen offers, so those calls are not repeatable queries.
 */
#include "systems/week/week_end.h"

#include <algorithm>

#include "base/lang.h"
#include "base/text.h"
#include "data/player.h"
#include "systems/career/dashboard.h"
#include "systems/common/finance.h"
#include "systems/game_state.h"
#include "systems/gigs/booking_offers.h"
#include "systems/gigs/calendar.h"
#include "systems/world/travel.h"

namespace mv {

// ---------------------------------------------------------------- gig phase

std::vector<GigResult> results_in_dialog_order(const std::vector<GigResult>& played) {
  std::vector<GigResult> out = played;
  // The predicate holds for ordinary gigs, which moves them to the front; the stable variant is
  // what keeps play order inside both groups.
  std::stable_partition(out.begin(), out.end(), [](const GigResult& r) { return !r.is_probe_gig; });
  return out;
}

// The fee of a penalised no-show is negative, so -150 gives 150, while a no-show with a fee of 0
// costs nothing.
int64_t no_show_penalty(const GigResult& r) { return r.is_no_show() && r.fee < 0 ? -r.fee : 0; }

std::string no_show_message(const GigResult& r) {
  return t("msg_no_show", {{"venue", r.venue_name}, {"fee", fmt_money(static_cast<double>(no_show_penalty(r)))}});
}

// ---------------------------------------------------------------- around the
// step

void remember_fans(Player& p) {
  // The segments as the pages count them, so the summary's changes lead to them.
  const FanSegments shown = shown_fan_segments(p);
  p.rt.fans_snapshot = FanSnapshot{shown.hardcore, shown.regular, shown.casual, p.total_fans()};
}

bool collapsed_this_week(bool burned_out_before, const Player& after) {
  return !burned_out_before && after.is_burned_out;
}

bool take_crisis_popup(Player& p, int current_week) {
  // Strictly below the line: exactly -500 opens nothing.
  if (!(p.money < CRISIS_MONEY_LINE)) return false;
  if (p.rt.krise_shown_week == current_week) return false;
  // Noted before returning, so a second call in the same week answers false even if the money is
  // still below the line.
  p.rt.krise_shown_week = current_week;
  return true;
}

int burnout_weeks_shown(const Player& player) { return player.burnout_weeks_left > 0 ? player.burnout_weeks_left : 3; }

Tone rival_toast_tone(const std::string& type) {
  if (type == "good") return Tone::Green;
  if (type == "neutral") return Tone::Gray2;
  return Tone::Yellow;
}

std::vector<ToastNote> rival_toasts(const GameState& gs, const WeekResults& results) {
  std::vector<ToastNote> out;
  for (const auto& player : gs.players) {
    if (!player || player->is_human) continue;
    // Results are looked up by player name; a rival without one adds no toasts.
    const WeekResult* r = results.find(player->name);
    if (!r) continue;
    if (r->stage_up)
      out.push_back(
          {"⚡", t("toast_rival_stage_up", {{"name", player->name}, {"stage", r->stage_up->name}}), Tone::Red});
    if (r->rival_events)
      for (const RivalToast& note : *r->rival_events)
        out.push_back({note.icon.empty() ? "⚠" : note.icon, note.text, rival_toast_tone(note.color)});
  }
  return out;
}

const char* season_icon(int week_in_year) {
  const std::string key = season_key(week_in_year);
  if (key == "season_summer") return "☀️";
  if (key == "season_winter") return "❄️";
  if (key == "season_spring") return "🌱";
  return "🍂";
}

// ---------------------------------------------------------------- the new week

NewWeekView new_week_view(const Player& p) {
  NewWeekView v;
  const std::vector<BookingOffer> offers = read_offers(p);
  // The indices are positions in the offer list as it stands now, so they hold only until offers
  // are added or removed. Build this view before week_notifications, which marks offers seen and
  // would leave nothing to list.
  for (size_t i = 0; i < offers.size(); ++i)
    if (!offers[i].seen && !offers[i].accepted) v.offers.push_back(i);
  if (p.burnout_risk >= NEW_WEEK_BURNOUT_HINT) v.burnout_hint = t("week_burnout_warning", {{"pct", p.burnout_risk}});
  return v;
}

std::string new_week_title(int week_in_year, int year) {
  return replace_all(t("week_header", {{"wiy", week_in_year}, {"yr", year}}), "  ·  ", " · ");
}

std::string new_week_offer_line(const BookingOffer& offer) {
  std::vector<std::string> parts{offer_city(offer)};
  if (const std::string genre = offer_genre(offer); !genre.empty()) parts.push_back(genre);
  parts.push_back("+" + fmt_money(static_cast<double>(offer.fee)));
  std::string line;
  for (const std::string& part : parts) line += (line.empty() ? "" : "  ·  ") + part;
  return line;
}

std::vector<ToastNote> week_notifications(Player& p, int current_week) {
  std::vector<ToastNote> notes;
  for (const RemixRequest& request : p.pending_remixes) {
    if (request.status != "open") continue;
    // Subtracted in 64 bits so that an extreme deadline can't overflow. With a deadline of 12,
    // week 11 gives 1 (due next week), week 12 gives 0 and week 13 gives -1 (missed); two or more
    // weeks left make no note.
    const int64_t weeks_left = static_cast<int64_t>(request.deadline) - current_week;
    const std::string& name = request.requester;
    if (weeks_left == 1)
      notes.push_back({"⚠️", t("toast_remix_deadline", {{"name", name}}), Tone::Yellow});
    else if (weeks_left == 0)  // still open to the end of this week's step
      notes.push_back({"⚠️", t("toast_remix_due", {{"name", name}}), Tone::Yellow});
    else if (weeks_left < 0)
      notes.push_back({"❌", t("toast_remix_missed", {{"name", name}}), Tone::Red});
  }
  if (p.burnout_risk > BURNOUT_TOAST_RISK)
    notes.push_back({"🔴", t("toast_burnout_critical", {{"pct", p.burnout_risk}}), Tone::Red});
  if (const size_t unseen = unseen_offer_count(p); unseen > 0) {
    notes.push_back({"🎤", t("toast_new_bookings", {{"n", static_cast<unsigned long>(unseen)}}), Tone::Cyan});
    mark_all_offers_seen(p);
  }
  // Cuts from the end, so earlier notes win: three remix notes push out both the burnout and the
  // offers note.
  if (notes.size() > MAX_WEEK_NOTIFICATIONS) notes.resize(MAX_WEEK_NOTIFICATIONS);
  return notes;
}

}  // namespace mv
