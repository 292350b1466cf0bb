/*
 * Turns the player's own events into ready-to-draw cards and texts, reading the state without
 * changing it. `events_view` builds the whole page: it walks the player's event list forwards for
 * the planned cards and backwards for the played ones, then adds the support choices and the
 * format cards for the chosen act. What may be booked or cancelled, and what either costs, is
 * asked of the own-event rules, so a button's state and the action behind it rest on the same
 * check.
 */
#include "systems/gigs/events_view.h"

#include <algorithm>

#include "base/format.h"
#include "base/lang.h"
#include "data/player.h"
#include "data/tables.h"
#include "systems/game_state.h"
#include "systems/gigs/own_event_actions.h"
#include "systems/gigs/own_events.h"

namespace mv {

EventBreakEven event_break_even(const EventFormat& f, const SupportAct* act) {
  // The booked event's own rule, so the preview and the planned card agree.
  PlannedEvent e;
  // Only the figures that the break-even and the cost total need are filled in; this event is a
  // scratch value and never joins the player's list.
  e.capacity = f.capacity;
  e.venue_cost = f.cost;
  e.ticket_price = f.ticket;
  e.support_cost = act ? act->cost : 0.0;
  EventBreakEven b;
  b.attendance = e.break_even_attendance();
  // With 100 places at 10 and 500 for venue and act together, a full house leaves 100 * 10 - 500 =
  // 500. The figure is negative when even a full house cannot cover the costs.
  b.profit = static_cast<double>(f.capacity) * f.ticket - e.total_cost();
  return b;
}

std::vector<EventFormatCard> event_format_cards(const GameState& gs, const Player& player,
                                                const std::string& support_act) {
  const SupportAct* act = support_act.empty() ? nullptr : find_support_act(support_act);
  std::vector<EventFormatCard> out;
  for (const EventFormat* f : event_formats_open(player)) {
    EventFormatCard c;
    c.id = f->id;
    c.name = f->name;
    c.figures = event_break_even(*f, act);
    c.cost_info = t("events_cost_info", {{"cost", fmt_money(f->cost)},
                                         {"ticket", fmt_money(f->ticket)},
                                         {"capacity", fmt_count(f->capacity)},
                                         {"risk", fmt_percent_nearest(f->risk)}});
    c.break_even =
        t("events_breakeven", {{"be", fmt_count(c.figures.attendance)}, {"profit", fmt_money(c.figures.profit)}});
    c.can_book = can_plan_event(gs, player, f->id, support_act);
    out.push_back(std::move(c));
  }
  return out;
}

namespace {

std::string stage_name(int stage) {
  const std::vector<StageRow>& rows = STAGES();
  // Clamped so that a stage outside the table shows its nearest row instead of reading past the
  // end. The table needs at least one row, or the upper bound falls to -1.
  const size_t i = static_cast<size_t>(std::clamp<int64_t>(stage, 0, static_cast<int64_t>(rows.size()) - 1));
  return rows[i].name;
}

}  // namespace

std::optional<PlannedEventCard> planned_event_card(const GameState& gs, const Player& player, size_t index) {
  if (index >= player.planned_events.size()) return std::nullopt;
  const PlannedEvent& e = player.planned_events[index];
  if (!e.is_planned()) return std::nullopt;
  PlannedEventCard c;
  c.index = index;
  c.name = e.name;
  c.week = e.week_planned;
  // An event for week 12 shows 2 in week 10 and stays at 0 from week 12 on.
  c.weeks_left = std::max(0, e.week_planned - gs.current_week);
  c.break_even = e.break_even_attendance();
  c.line = fmt_plural("event_weeks_left", c.weeks_left, {{"w", c.week}, {"be", fmt_count(c.break_even)}});
  c.penalty = event_cancel_cost(e, player).charged;
  c.can_cancel = can_cancel_planned_event(gs, player, index);
  return c;
}

EventsView events_view(const GameState& gs, const Player& player, const std::string& support_act) {
  EventsView v;
  v.header = t("capital_stage", {{"money", fmt_money(player.money)}, {"stage", stage_name(player.stage)}});

  const std::vector<PlannedEvent>& events = player.planned_events;
  // `i` counts every event, the played and cancelled ones too, because the cancel action takes the
  // place in the full list and not the place among the cards.
  for (size_t i = 0; i < events.size(); ++i)
    if (std::optional<PlannedEventCard> c = planned_event_card(gs, player, i)) v.planned.push_back(std::move(*c));

  // Cancelled and planned events are passed over without using up one of the shown places.
  for (auto it = events.rbegin(); it != events.rend() && v.played.size() < EVENTS_SHOWN_PLAYED; ++it) {
    if (it->status != EVENT_PLAYED) continue;
    v.played.push_back(PlayedEventCard{it->name, event_verdict_text(*it), event_profit_text(*it),
                                       it->profit > 0 ? Tone::Green : Tone::Red});
  }

  v.support.push_back(SupportChoice{"", t("event_no_support")});
  for (const SupportAct& a : SUPPORT_ACTS())
    v.support.push_back(SupportChoice{
        a.name,
        t("event_support_option", {{"name", a.name}, {"cost", fmt_money(a.cost)}, {"draw", fmt_count(a.draw)}})});

  v.formats = event_format_cards(gs, player, support_act);
  return v;
}

}  // namespace mv
