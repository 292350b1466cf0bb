// Tours: templates, stop generation, playing a stop, the tour actions and the
// weekly hook.
#include "systems/world/tours.h"

#include <algorithm>

#include "base/format.h"
#include "base/rng.h"
#include "base/text.h"
#include "data/booking_offer.h"
#include "data/player.h"
#include "data/saved_ranges.h"
#include "data/stage_names.h"
#include "data/tables.h"
#include "data/world.h"
#include "systems/common/finance.h"
#include "systems/common/week_context.h"
#include "systems/game_state.h"
#include "systems/world/tour_actions.h"
#include "systems/world/tour_mechanics.h"
#include "systems/world/travel.h"

namespace mv {

namespace {
// Hands the key back unchanged. The table below is built only once, so it holds keys and make_tour
// and tour_offers translate them when they run.
constexpr const char* KEY(const char* k) { return k; }
}  // namespace

// Built on the first call and kept until the program ends, so pointers and references into it stay
// valid. The row order matters: tour_offers lists the templates in it, and make_tour falls back to
// the first row.
const std::vector<TourTemplate>& TOUR_TEMPLATES() {
  static const std::vector<TourTemplate> table = {
      {"weekend", KEY("tour_weekend"), 3, 2, 0, 1.0, 1.1},   {"regional", KEY("tour_regional"), 5, 4, 1, 1.2, 1.25},
      {"national", KEY("tour_national"), 8, 6, 2, 1.5, 1.4}, {"eu_tour", KEY("tour_eu"), 12, 8, 3, 2.0, 1.6},
      {"world", KEY("tour_world"), 20, 16, 4, 3.0, 2.0},
  };
  return table;
}

// Null for an unknown id. Inside the loop `t` is the row and hides the translation function of
// that name.
const TourTemplate* find_tour_template(const std::string& id) {
  for (const TourTemplate& t : TOUR_TEMPLATES())
    if (t.id == id) return &t;
  return nullptr;
}

const std::vector<TourCity>& TOUR_CITIES() {
  static const std::vector<TourCity> table = {
      {"Berlin", "lokal", 1.3},           {"Hamburg", "regional", 1.1},    {"Frankfurt", "regional", 1.1},
      {"Köln", "regional", 1.0},          {"München", "regional", 1.15},   {"Leipzig", "regional", 1.05},
      {"Wien", "national", 1.2},          {"Zürich", "national", 1.4},     {"Amsterdam", "national", 1.3},
      {"London", "international", 1.5},   {"Paris", "international", 1.4}, {"Detroit", "international", 1.6},
      {"New York", "international", 1.7}, {"Tokyo", "international", 1.8}, {"Ibiza", "international", 2.0},
  };
  return table;
}

// A "lokal" stop, like an unknown scope, costs nothing to reach.
int64_t tour_travel_cost(const std::string& scope) {
  if (scope == "regional") return 150;
  if (scope == "national") return 400;
  if (scope == "international") return 1200;
  return 0;
}

// The near scopes drop out as the stage rises: from stage 3 on "lokal" is gone, at stage 4
// "regional" too, so there each stop costs at least 400 in travel. Stage 0 and a stage outside 1
// to 4 get "lokal" alone.
std::vector<std::string> tour_scopes(int stage) {
  switch (stage) {
    case 1:
      return {"lokal", "regional"};
    case 2:
      return {"lokal", "regional", "national"};
    case 3:
      return {"regional", "national", "international"};
    case 4:
      return {"national", "international"};
    default:
      return {"lokal"};
  }
}

// Spreads the stops from the start week to the end week without passing it. With few stops they
// stand a fixed number of weeks apart, at least one: 3 stops over a duration of 2 fall on weeks
// +0, +1 and +2. With more stops than weeks some share one: 8 stops over a duration of 6 have 7
// weeks, and i * 7 / 8 gives +0, +0, +1, +2 up to +6. Multiplying before dividing is what keeps
// the spread even.
int tour_stop_week(int start_week, int i, int slot_count, int duration_weeks) {
  const int weeks = std::max(0, duration_weeks) + 1;  // start week to end week, both included
  if (slot_count <= weeks) return start_week + i * std::max(1, duration_weeks / std::max(1, slot_count));
  return start_week + i * weeks / slot_count;
}

// Builds the tour without touching the player. An unknown id takes the first template's values but
// is still stored as the tour's id; book_tour refuses such an id beforehand. Venues come from the
// player's stage and the one below, cities from the stage's scopes. The name is translated here
// and stays in that language.
Tour make_tour(const std::string& template_id, const Player& player, int start_week) {
  const TourTemplate& tpl =
      find_tour_template(template_id) ? *find_tour_template(template_id) : TOUR_TEMPLATES().front();
  Tour tour;
  tour.id = template_id;
  tour.name = t(tpl.name_key);
  tour.player_name = player.name;
  tour.start_week = start_week;
  tour.end_week = start_week + tpl.duration_weeks;
  tour.slot_count = tpl.slot_count;
  tour.fan_bonus = tpl.fan_bonus;
  tour.cost_mult = tpl.cost_mult;

  const int stage = player.stage;
  std::vector<const VenueRow*> venues;
  for (const VenueRow& v : VENUES())
    if (v.min_stage <= stage && v.min_stage >= std::max(0, stage - 1)) venues.push_back(&v);
  const std::vector<std::string> scopes = tour_scopes(stage);
  std::vector<const TourCity*> cities;
  for (const TourCity& c : TOUR_CITIES())
    if (std::find(scopes.begin(), scopes.end(), c.scope) != scopes.end()) cities.push_back(&c);

  for (int i = 0; i < tpl.slot_count; ++i) {
    // With nothing to draw from the tour ends up without stops; tour_week_hook closes it at its
    // end week.
    if (venues.empty() || cities.empty()) break;
    const VenueRow& v = *rng().choice(venues);
    const TourCity& c = *rng().choice(cities);
    TourStop stop;
    stop.city = c.name;
    stop.scope = c.scope;
    stop.venue_id = v.id;
    stop.week = tour_stop_week(start_week, i, tpl.slot_count, tpl.duration_weeks);
    // cost_mult raises the fee, not the travel cost. A base fee of 200 with a city factor of 1.3
    // and a cost_mult of 1.1 gives 286, which the draw spreads between about 229 and 372.
    stop.fee = whole(v.base_fee * c.fee_factor * tpl.cost_mult * rng().uniform(0.8, 1.3) * 1.0);
    stop.travel_cost = tour_travel_cost(c.scope);
    tour.stops.push_back(std::move(stop));
  }
  return tour;
}

std::string tour_stop_city_name(const std::string& stored) {
  // Stops keep the name they were made with; a world city is shown by its own name.
  for (const CityRow& c : WORLD_CITIES())
    if (c.name == stored) return world_city_name(c.id);
  return stored;
}

// Settles one stop: result, money, career counts, fans and reputation, and after the last stop the
// end of the tour. It checks neither the week nor whether the tour is active; tour_week_hook does
// both.
std::optional<TourStopOutcome> play_stop(Tour& tour, size_t idx, double crowd, Player& p) {
  if (idx >= tour.stops.size() || tour.stops[idx].played) return std::nullopt;
  TourStop& stop = tour.stops[idx];
  // Set before stops_remaining is asked below, so that the last stop counts as played and the tour
  // can complete.
  stop.played = true;
  // Both limits are exclusive: a crowd of exactly 0.7 is "ok", exactly 0.4 is "bad".
  const std::string result = crowd > 0.7 ? "great" : crowd > 0.4 ? "ok" : "bad";
  stop.result = result;

  int64_t fee = stop.fee;
  // Only the local copy shrinks. With a fee of 200 and a cut of 0.15 the player and the tour's
  // total get 170, while stop.fee stays 200.
  if (p.has_agent) fee = whole(static_cast<double>(fee) * (1 - p.agent_cut));
  p.money += static_cast<double>(fee - stop.travel_cost);
  if (fee != 0)
    log_transaction(p, static_cast<double>(fee), TxCategory::Gig,
                    tx_key("tx_tour", {{"city", tour_stop_city_name(stop.city)}}));
  if (stop.travel_cost != 0)
    log_transaction(p, -static_cast<double>(stop.travel_cost), TxCategory::Travel,
                    tx_key("tx_tour", {{"city", tour_stop_city_name(stop.city)}}));
  p.total_earned += static_cast<double>(fee);
  tour.total_earned += static_cast<double>(fee);
  // A tour stop is a gig like any other for the career's counts.
  count_up(p.gigs_played, 1, COUNT_BOUND);
  count_up(p.gigs_this_month, 1, COUNT_BOUND);
  p.rt.gig_played_this_week = true;
  tour.total_costs += static_cast<double>(stop.travel_cost);

  // A crowd of 0.8 with a fan_bonus of 1.5 gives 60 fans, 30 for each of the two groups.
  const int64_t fans = whole(crowd * 50 * tour.fan_bonus);
  p.fans_festival = sat_add(p.fans_festival, fans / 2);
  p.fans_social = sat_add(p.fans_social, fans / 2);
  stop.fans_gain = fans;

  if (result == "great") p.reputation = std::min(100.0, p.reputation + 1.5);
  if (result == "bad") p.reputation = std::max(0.0, p.reputation - 2);

  TourStopOutcome out;
  // The last stop returns early with only `completed` and the bonus fans filled in, so a caller
  // must read its fee, fans and result from the stop itself. The 3 reputation come on top of the
  // stop's own change: a great last stop brings 4.5.
  if (tour.stops_remaining() == 0) {
    tour.completed = true;
    tour.active = false;
    out.completed = true;
    out.bonus_fans = whole(tour.fan_bonus * 500);
    p.fans_social = sat_add(p.fans_social, out.bonus_fans);
    p.reputation = std::min(100.0, p.reputation + 3);
    return out;
  }
  out.fee = fee;
  out.fans = fans;
  out.result = result;
  return out;
}

// Four unplayed stops cost 200 euros and 20 reputation. Money may go below zero, reputation may
// not. Unlike abort_tour it leaves the tour with the player, marked inactive.
int64_t cancel_tour(Tour& tour, Player& p) {
  const int64_t penalty = 50 * tour.stops_remaining();
  if (penalty > 0) {
    p.money -= static_cast<double>(penalty);
    log_transaction(p, -static_cast<double>(penalty), TxCategory::Gig, tx_key("tx_tour_abort"));
  }
  p.reputation = std::max(0.0, p.reputation - static_cast<double>(penalty / 10));
  tour.active = false;
  return penalty;
}

// Despite the name this also returns a tour that has ended, so callers test `active` or use
// on_tour. The pointer leads into the player and is void once active_tour is reset.
Tour* get_active_tour(Player& p) { return p.active_tour ? &*p.active_tour : nullptr; }
const Tour* get_active_tour(const Player& p) { return p.active_tour ? &*p.active_tour : nullptr; }
bool on_tour(const Player& p) { return p.active_tour && p.active_tour->active; }

// Counts missed stops of earlier weeks as well, by the same test tour_week_hook uses to pick the
// stops it plays.
int tour_stops_due(const Player& p, int week) {
  if (!on_tour(p)) return 0;
  return static_cast<int>(std::count_if(p.active_tour->stops.begin(), p.active_tour->stops.end(),
                                        [week](const TourStop& s) { return !s.played && s.week <= week; }));
}

bool tour_stop_due(const Player& p, int week) { return tour_stops_due(p, week) > 0; }

// Both end weeks count. Returns the first match in list order, which need not be the earliest gig;
// the pointer leads into the player's offers, so use it before that list changes.
const BookingOffer* gig_in_tour_weeks(const Player& p, int start_week, int end_week) {
  for (const BookingOffer& o : p.booking_offers)
    if (o.accepted && o.week >= start_week && o.week <= end_week) return &o;
  return nullptr;
}

// The weeks tested are those make_tour would fill: a "weekend" tour booked in week 10 is refused
// for an accepted gig in weeks 10 to 12. An unknown template is reported with the name of stage 0.
ActionResult can_book_tour(const GameState& gs, const Player& p, const std::string& template_id) {
  // A mild refusal: the running tour is to be finished first.
  if (on_tour(p)) return ActionResult::failure("reise_end_tour").with_tone(Tone::Yellow);
  const TourTemplate* tpl = find_tour_template(template_id);
  if (!tpl) return ActionResult::failure("tour_locked_stage", {{"stage", stage_display_name(0)}});
  if (p.stage < tpl->min_stage)
    return ActionResult::failure("tour_locked_stage", {{"stage", stage_display_name(tpl->min_stage)}});
  // A tour would take the weeks of a gig already booked: the gig keeps them.
  if (const BookingOffer* gig = gig_in_tour_weeks(p, gs.current_week, gs.current_week + tpl->duration_weeks))
    return ActionResult::failure("tour_gig_conflict", {{"venue", offer_venue_name(*gig)}, {"week", gig->week}});
  return ActionResult::success("");
}

ActionResult book_tour(GameState& gs, Player& p, const std::string& template_id) {
  if (ActionResult r = can_book_tour(gs, p, template_id); !r.ok) return r;
  // Replaces an ended tour that is still stored; a running one was refused above.
  p.active_tour = make_tour(template_id, p, gs.current_week);
  const Tour& tour = *p.active_tour;
  return ActionResult::success("tour_booked_msg",
                               {{"name", tour.name}, {"stops", static_cast<unsigned long>(tour.stops.size())}},
                               Changed::Career | Changed::Offers);
}

ActionResult can_abort_tour(const GameState&, const Player& p) {
  if (!on_tour(p)) return ActionResult::failure("tour_no_active");
  return ActionResult::success("");
}

ActionResult abort_tour(GameState& gs, Player& p) {
  if (ActionResult r = can_abort_tour(gs, p); !r.ok) return r;
  // Removes the tour altogether, so no later week plays its stops. What played stops already
  // brought stays with the player.
  p.active_tour.reset();
  p.reputation = std::max(0.0, p.reputation - 10);
  // The reputation it cost is news the player should not miss: RED, and the top bar
  // shows the lower standing at once (Stats).
  return ActionResult::success("tour_cancelled", {}, Changed::Career | Changed::Stats | Changed::Offers)
      .with_tone(Tone::Red);
}

// Plays each stop that is due, so two stops sharing a week are both played in one call, as are any
// left from earlier weeks. play_stop moves the money; the rest here only reports it.
void tour_week_hook(WeekContext& c) {
  Player& p = c.p;
  Tour* tour = get_active_tour(p);
  if (!tour || !tour->active) return;
  for (size_t i = 0; i < tour->stops.size(); ++i) {
    if (tour->stops[i].played || tour->stops[i].week > c.gs.current_week) continue;
    // A skill of 60 gives a crowd between 0.45 and 0.75, so "ok" or "great". The lower bound of
    // 0.1 means even a beginner draws a few fans.
    const double crowd = std::clamp(p.skill_djing / 100.0 + rng().uniform(-0.15, 0.15), 0.1, 1.0);
    std::optional<TourStopOutcome> out = play_stop(*tour, i, crowd, p);
    if (!out) continue;
    // Read from the stop, not from `out`, which carries no result or fee for the last stop.
    const TourStop& stop = tour->stops[i];
    const std::string result = stop.result.value_or("");
    const TArgs args{{"city", tour_stop_city_name(stop.city)},
                     {"result", to_upper(result)},
                     {"fee", fmt_money(stop.fee)},
                     {"travel", fmt_money(stop.travel_cost)}};
    const std::string text = t("news_tour_stop", args);
    c.note(text, result == "great" ? "good" : "neutral");
    c.gs.add_news(p.name + ": " + text, &p, "good");
    // The week's summary shows what a stop left after its travel.
    const double net = static_cast<double>(stop.fee - stop.travel_cost);
    if (net > 0) c.r.finance.gig_income += net;
    if (out->completed) c.note(t("news_tour_done", {{"name", tour->name}, {"fans", out->bonus_fans}}), "good");
  }
  // play_stop has already ended a tour whose last stop was played. As make_tour puts no stop after
  // the end week, one of its tours still active here has no stops; it closes as completed, without
  // bonus fans.
  if (c.gs.current_week >= tour->end_week && tour->active) {
    tour->active = false;
    tour->completed = tour->stops_remaining() == 0;
  }
}

}  // namespace mv
