/*
 * Carries the player's own events from booking through to the played night or the cancellation.
 * `plan_event` checks, builds the event, takes the full cost and appends it to the player's list;
 * later `simulate_event` brings in only the ticket income, or `cancel_event` takes a fee. The
 * event's status ties these together: both act only on a planned event and then move it on, so
 * neither can happen twice. The text functions read the result and profit that the played night
 * left on the event.
 */
#include "systems/gigs/own_events.h"

#include <algorithm>
#include <cmath>

#include "base/format.h"
#include "base/lang.h"
#include "base/rng.h"
#include "base/text.h"
#include "data/player.h"
#include "systems/common/finance.h"
#include "systems/game_state.h"
#include "systems/gigs/own_event_actions.h"
#include "systems/gigs/own_event_mechanics.h"
#include "systems/music/catalog.h"

namespace mv {

void to_json(Json& j, const EventOutcome& o) {
  j = Json{{"attendance", o.attendance},
           {"profit", o.profit},
           {"result", o.result},
           {"fan_gain", o.fan_gain},
           {"name", o.name}};
}

void from_json(const Json& j, EventOutcome& o) {
  o = EventOutcome{};
  o.attendance = jint(j, "attendance");
  o.profit = jdouble(j, "profit");
  o.result = jstr(j, "result");
  o.fan_gain = jint(j, "fan_gain");
  o.name = jstr(j, "name");
}

// An unknown format id is kept on the event but takes the figures of the first table row;
// `plan_event` refuses such an id beforehand. Nothing is paid here, that is the caller's part.
PlannedEvent make_planned_event(const std::string& format_id, const Player& player, int current_week,
                                const std::optional<SupportAct>& support_act, const std::optional<std::string>& genre,
                                double ticket_price) {
  const EventFormat* f = find_event_format(format_id);
  if (!f) f = &EVENT_FORMATS().front();
  PlannedEvent e;
  e.format_id = format_id;
  e.name = f->name;
  e.player_name = player.name;
  e.week_planned = current_week + EVENT_LEAD_WEEKS;
  e.capacity = f->capacity;
  e.venue_cost = f->cost;
  // No price given (0) takes the format's; a price below 0 is free entry, as the
  // saved event reads it back: nobody is paid to come.
  if (!std::isfinite(ticket_price) || ticket_price == 0.0)
    e.ticket_price = f->ticket;
  else
    e.ticket_price = std::max(0.0, ticket_price);
  e.risk = f->risk;
  if (genre && !genre->empty()) {
    e.genre = *genre;
  } else {
    const std::vector<std::string> genres = get_all_genres();
    // The shared generator is drawn from only when no genre was given, so passing one shifts every
    // later random result of the same seed.
    e.genre = genres.empty() ? std::string("Techno") : rng().choice(genres);
  }
  e.support_act = support_act;
  // Cost and draw are copied onto the event, where the cost total and the attendance read them.
  e.support_cost = support_act ? support_act->cost : 0.0;
  e.support_draw = support_act ? support_act->draw : 0;
  return e;
}

// With 2000 fans, reputation 40, an act drawing 20 and 200 places, the pull is 60 + 200 + 20 =
// 280, held to 200. A random part of 0.1 makes the share 0.2 + 0.1 = 0.3, so about 200 * 0.3 + 20
// = 80 come and the night is WEAK; trouble would leave 24 of them.
std::optional<EventOutcome> simulate_event(PlannedEvent& e, Player& player, GameState&) {
  if (!e.is_planned()) return std::nullopt;
  const int64_t capacity = std::max<int64_t>(0, e.capacity);

  // 1-3. Who comes.
  const double pull =
      static_cast<double>(player.total_fans()) * 0.03 + player.reputation * 5 + static_cast<double>(e.support_draw);
  const int64_t base_draw = std::min(capacity, whole(pull));
  // Reputation gives at most half of the share. At reputation 80 it tops out at 0.4 + 0.3 = 0.7,
  // so a GREAT night needs more than that.
  const double crowd_share = std::clamp(player.reputation / 100.0 * 0.5 + rng().uniform(-0.2, 0.3), 0.1, 1.0);
  int64_t attendance = whole(static_cast<double>(base_draw) * crowd_share + static_cast<double>(e.support_draw));
  // The capacity is applied last and wins over the floor of 10: a room for 6 gets 6.
  attendance = std::min(std::max<int64_t>(attendance, 10), capacity);

  // 4. Trouble, or the night's verdict.
  std::string result;
  if (rng().chance(e.risk)) {
    // Comes after the floor, so a troubled night can fall below 10 guests: 10 become 3. The crowd
    // share stays untouched and still sets the reputation gain if the night made a profit.
    attendance = whole(static_cast<double>(attendance) * 0.3);
    result = "PROBLEM";
  } else if (crowd_share > 0.7) {
    result = "GREAT";
  } else if (crowd_share > 0.4) {
    result = "OK";
  } else {
    result = "WEAK";
  }

  // 5-6. Tickets; the venue and the support act were paid at booking.
  const double income = static_cast<double>(attendance) * e.ticket_price;
  const double profit = income - e.total_cost();
  player.money += income;
  if (income > 0) log_transaction(player, income, TxCategory::Event, tx_key("tx_event_tickets", {{"name", e.name}}));
  // Only the profit counts as earned: 800 of tickets against 500 of costs add 800 to the money but
  // 300 here, and a loss takes nothing away.
  if (profit > 0) player.total_earned += profit;

  // 7. Fans.
  const int64_t fan_gain = whole(static_cast<double>(attendance) * rng().uniform(0.02, 0.08));
  // Integer halves, so a gain of 5 adds 2 to each group.
  player.fans_local = sat_add(player.fans_local, fan_gain / 2);
  player.fans_social = sat_add(player.fans_social, fan_gain / 2);

  // 8. Reputation.
  if (profit > 0)
    player.reputation = std::min(100.0, player.reputation + crowd_share * 3);
  else
    player.reputation = std::max(0.0, player.reputation - 2);

  // From here on the event is no longer planned, and a second call returns none at the top without
  // paying again.
  e.status = EVENT_PLAYED;
  e.result = result;
  e.profit = profit;
  return EventOutcome{attendance, profit, result, fan_gain, e.name};
}

std::optional<EventOutcome> execute_event(PlannedEvent& e, Player& player, GameState& gs) {
  return simulate_event(e, player, gs);
}

std::string event_verdict_text(const PlannedEvent& e) {
  const std::string r = e.result.value_or("");
  if (r == "GREAT") return t("event_result_great");
  if (r == "OK") return t("event_result_ok");
  if (r == "WEAK") return t("event_result_weak");
  if (r == "PROBLEM") return t("event_result_problem");
  return r.empty() ? std::string("?") : r;
}

// The event keeps its profit but not its income, so the income is worked back: a loss of 100 on
// costs of 500 means 400 of tickets.
double event_ticket_income(const PlannedEvent& e) { return std::max(0.0, e.profit + e.total_cost()); }

std::string event_profit_text(const PlannedEvent& e) {
  const double rounded = round_half_even(e.profit, 0);
  // The sign follows the rounded value: a loss of 0.4 rounds to negative zero, which equals 0, and
  // so gets the plus.
  return (rounded == 0 ? "+" : "") + fmt_money_change(rounded);
}

std::string event_result_text(const PlannedEvent& e) {
  if (e.status == EVENT_CANCELLED) return e.name + ": " + t("event_result_cancelled");
  // The week's money shows the night's ticket income (the venue and the support act were
  // paid at booking, weeks earlier), so the line names that income beside the result
  // after every cost: a night that only covered its costs reads as such, not as nothing.
  if (e.status == EVENT_PLAYED)
    return t("event_result_played", {{"name", e.name},
                                     {"verdict", event_verdict_text(e)},
                                     {"income", fmt_money_change(round_half_even(event_ticket_income(e), 0))},
                                     {"profit", event_profit_text(e)}});
  return e.name + ": " + t("plan_planned_events") + " (W" + std::to_string(e.week_planned) + ")";
}

EventCancelCost event_cancel_cost(const PlannedEvent& e, const Player& player) {
  EventCancelCost c;
  // Half the venue, cut to a whole amount: 375 gives 187. The support act's cost does not enter
  // the fee.
  c.fee = std::trunc(e.venue_cost * 0.5);
  // With 100 left, a fee of 187 charges 100. Without the test for money above 0, a debt would
  // become a negative charge, and subtracting that would wipe the debt out.
  c.charged = player.money > 0 ? std::min(c.fee, player.money) : 0.0;
  return c;
}

std::optional<EventCancelCost> cancel_event(PlannedEvent& e, Player& player) {
  if (!e.is_planned()) return std::nullopt;
  // Worked out before the money changes, since the charge depends on what the player holds.
  const EventCancelCost c = event_cancel_cost(e, player);
  player.money -= c.charged;
  if (c.charged > 0)
    log_transaction(player, -c.charged, TxCategory::Event, tx_key("tx_event_cancel", {{"name", e.name}}));
  e.status = EVENT_CANCELLED;
  return c;
}

// Returns every event whatever its status, so callers must check it themselves. The pointers reach
// into the player's list and last only until it changes size, as when `plan_event` appends to it.
std::vector<PlannedEvent*> get_planned_events(Player& player) {
  std::vector<PlannedEvent*> out;
  out.reserve(player.planned_events.size());
  for (PlannedEvent& e : player.planned_events) out.push_back(&e);
  return out;
}

// ---------------------------------------------------------------- actions

std::vector<const EventFormat*> event_formats_open(const Player& player) {
  std::vector<const EventFormat*> out;
  for (const EventFormat& f : EVENT_FORMATS())
    if (f.min_stage <= player.stage) out.push_back(&f);
  return out;
}

namespace {

// The result of one check, with the table rows and the total it found. The total is set only once
// format, stage and act have passed, so it means nothing after an earlier refusal.
struct Booking {
  ActionResult verdict;
  const EventFormat* format = nullptr;
  const SupportAct* act = nullptr;
  double total = 0.0;
};

Booking check_booking(const Player& player, const std::string& format_id, const std::string& support_act) {
  Booking b;
  b.format = find_event_format(format_id);
  if (!b.format) {
    b.verdict = ActionResult::failure("event_format_unknown");
    return b;
  }
  if (player.stage < b.format->min_stage) {
    b.verdict = ActionResult::failure("event_stage_too_low", {{"name", b.format->name}});
    return b;
  }
  if (!support_act.empty()) {
    b.act = find_support_act(support_act);
    if (!b.act) {
      b.verdict = ActionResult::failure("event_support_unknown");
      return b;
    }
  }
  b.total = b.format->cost + (b.act ? b.act->cost : 0.0);
  // Holding exactly the total is enough to book.
  if (player.money < b.total) {
    b.verdict = ActionResult::failure("shop_no_money");
    return b;
  }
  b.verdict = ActionResult::success("");
  return b;
}

}  // namespace

ActionResult can_plan_event(const GameState&, const Player& player, const std::string& format_id,
                            const std::string& support_act) {
  return check_booking(player, format_id, support_act).verdict;
}

ActionResult plan_event(GameState& gs, Player& player, const std::string& format_id, const std::string& support_act) {
  if (ActionResult r = can_plan_event(gs, player, format_id, support_act); !r.ok) return r;
  // Run a second time because the public check returns only the verdict, while the booking also
  // needs the act and the total.
  const Booking b = check_booking(player, format_id, support_act);
  std::optional<SupportAct> act;
  if (b.act) act = *b.act;
  PlannedEvent e = make_planned_event(format_id, player, gs.current_week, act);
  player.money -= b.total;
  log_transaction(player, -b.total, TxCategory::Event, tx_key("tx_event_booked", {{"name", e.name}}));
  const std::string name = b.act ? e.name + " + " + b.act->name : e.name;
  // Name and week are read before the event is moved into the list, since `e` must not be relied
  // on afterwards.
  const int week = e.week_planned;
  player.planned_events.push_back(std::move(e));
  return ActionResult::success("event_booked_msg", {{"name", name}, {"total", fmt_money(b.total)}, {"week", week}},
                               Changed::Money | Changed::Career);
}

ActionResult can_cancel_planned_event(const GameState&, const Player& player, size_t index) {
  if (index >= player.planned_events.size()) return ActionResult::failure("event_not_found");
  const PlannedEvent& e = player.planned_events[index];
  if (!e.is_planned()) return ActionResult::failure("event_not_planned", {{"name", e.name}});
  return ActionResult::success("");
}

ActionResult cancel_planned_event(GameState& gs, Player& player, size_t index) {
  if (ActionResult r = can_cancel_planned_event(gs, player, index); !r.ok) return r;
  // The event stays in the list and only its status changes, so the indices of the other events
  // remain valid.
  PlannedEvent& e = player.planned_events[index];
  // Holds a value here because the check above has already found the event planned, the one
  // condition under which `cancel_event` returns none.
  const std::optional<EventCancelCost> cost = cancel_event(e, player);
  // A notice rather than a success: the player paid for nothing.
  return ActionResult::success("event_cancelled_msg", {{"name", e.name}, {"fee", fmt_money(cost->charged)}},
                               Changed::Money | Changed::Career)
      .with_tone(Tone::Yellow);
}

}  // namespace mv
