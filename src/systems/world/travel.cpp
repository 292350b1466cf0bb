// Travel: the connection table, routes, journeys, hotel and second homes.
#include "systems/world/travel.h"

#include <algorithm>
#include <deque>
#include <iostream>
#include <limits>
#include <map>
#include <set>

#include "base/lang.h"
#include "base/text.h"
#include "data/player.h"
#include "data/world.h"
#include "systems/common/finance.h"
#include "systems/common/skill_bonuses.h"
#include "systems/common/week_context.h"
#include "systems/game_state.h"
#include "systems/world/travel_actions.h"
#include "systems/world/travel_mechanics.h"

namespace mv {

// ---------------------------------------------------------------- tables

const std::vector<RouteLeg>& DIRECT_ROUTES() {
  static const std::vector<RouteLeg> table = [] {
    // Each connection is listed in one direction only, as from, to, hours, cost and transport. A
    // new pair goes in once; adding its reverse by hand would double the leg.
    const std::vector<RouteLeg> listed = {
        {"berlin", "hamburg", 2, 35, "Zug"},
        {"berlin", "koeln", 4, 60, "Zug"},
        {"berlin", "muenchen", 6, 80, "Zug"},
        {"berlin", "frankfurt", 4, 55, "Zug"},
        {"hamburg", "koeln", 4, 50, "Zug"},
        {"hamburg", "frankfurt", 3, 50, "Zug"},
        {"muenchen", "frankfurt", 3, 45, "Zug"},
        {"koeln", "frankfurt", 1, 30, "Zug"},
        {"frankfurt", "amsterdam", 5, 80, "Zug/Flug"},
        {"frankfurt", "brussels", 3, 65, "Zug"},
        {"frankfurt", "zuerich", 3, 60, "Zug"},
        {"frankfurt", "wien", 7, 90, "Zug"},
        {"frankfurt", "prag", 5, 70, "Zug"},
        {"berlin", "prag", 5, 60, "Zug"},
        {"berlin", "wien", 9, 100, "Zug"},
        {"berlin", "warschau", 6, 70, "Zug"},
        {"amsterdam", "brussels", 2, 40, "Zug"},
        {"amsterdam", "london", 3, 120, "Flug/Eurostar"},
        {"frankfurt", "london", 2, 120, "Flug"},
        {"frankfurt", "paris", 1, 90, "Flug"},
        {"frankfurt", "barcelona", 2, 130, "Flug"},
        {"frankfurt", "stockholm", 2, 110, "Flug"},
        {"frankfurt", "budapest", 2, 95, "Flug"},
        {"frankfurt", "ibiza", 2, 150, "Flug"},
        {"frankfurt", "tbilisi", 4, 180, "Flug"},
        {"london", "paris", 1, 90, "Eurostar"},
        {"london", "barcelona", 2, 130, "Flug"},
        {"london", "ibiza", 2, 160, "Flug"},
        {"paris", "barcelona", 6, 90, "Zug/Flug"},
        {"amsterdam", "stockholm", 2, 100, "Flug"},
        {"amsterdam", "prag", 2, 80, "Flug"},
        {"amsterdam", "warschau", 2, 90, "Flug"},
        {"frankfurt", "new_york", 9, 650, "Flug"},
        {"london", "new_york", 8, 600, "Flug"},
        {"amsterdam", "new_york", 8, 620, "Flug"},
        {"new_york", "chicago", 2, 150, "Flug"},
        {"new_york", "detroit", 1, 120, "Flug"},
        {"new_york", "miami", 3, 180, "Flug"},
        {"new_york", "sao_paulo", 10, 800, "Flug"},
        {"frankfurt", "tokyo", 12, 900, "Flug"},
        {"london", "tokyo", 12, 880, "Flug"},
        {"frankfurt", "seoul", 11, 880, "Flug"},
        {"frankfurt", "singapore", 12, 750, "Flug"},
        {"singapore", "melbourne", 8, 600, "Flug"},
        {"singapore", "tokyo", 7, 500, "Flug"},
        {"singapore", "seoul", 6, 450, "Flug"},
        {"frankfurt", "melbourne", 21, 1400, "Flug"},
        {"dubai", "melbourne", 13, 900, "Flug"},
        {"dubai", "tokyo", 9, 700, "Flug"},
        {"dubai", "singapore", 7, 500, "Flug"},
        {"frankfurt", "dubai", 6, 400, "Flug"},
        {"london", "dubai", 7, 420, "Flug"},
    };
    // The mirrored legs go into a copy because appending to the vector being walked would
    // invalidate the loop's iterators. Listed legs come first and mirrored ones after, and
    // find_route scans in this order, so table order decides between routes with equally many
    // legs.
    std::vector<RouteLeg> all = listed;
    for (const RouteLeg& l : listed) all.push_back({l.to, l.from, l.hours, l.cost, l.transport});
    return all;
  }();
  return table;
}

// The price is charged once per week by travel_week_hook and is also the base of the second-home
// rent. A city missing from the table, such as seoul, costs 150, while berlin is listed with 0 and
// so costs nothing even for a player whose home is elsewhere.
double hotel_price(const std::string& city_id) {
  static const std::map<std::string, double> prices = {
      {"berlin", 0},      {"hamburg", 120},   {"koeln", 100},   {"frankfurt", 130},   {"muenchen", 140},
      {"amsterdam", 160}, {"wien", 130},      {"prag", 90},     {"warschau", 80},     {"budapest", 85},
      {"bukarest", 75},   {"kiew", 70},       {"london", 290},  {"paris", 260},       {"barcelona", 180},
      {"ibiza", 220},     {"stockholm", 170}, {"madrid", 160},  {"lissabon", 140},    {"new_york", 460},
      {"chicago", 380},   {"miami", 340},     {"detroit", 250}, {"los_angeles", 420}, {"tokyo", 310},
      {"melbourne", 280}, {"sydney", 295},    {"dubai", 350},   {"singapore", 320},   {"bangkok", 150},
  };
  auto it = prices.find(city_id);
  return it == prices.end() ? 150.0 : it->second;
}

// ---------------------------------------------------------------- names

std::string world_city_name(const std::string& city_id) {
  const std::string key = "cityname_" + city_id;
  std::string name = t(key);
  // An empty text or the key itself counts as no translation; the name in the world table comes
  // next, and the id in title case is the last resort.
  if (!name.empty() && name != key) return name;
  if (const CityRow* c = find_city(city_id)) return c->name;
  return title_case(city_id);
}

// An offer without a city id is a gig in HOME_CITY. Compare cities through this function, not
// through the raw field, or such offers never match the player's city.
std::string offer_city_id(const BookingOffer& offer) { return offer.city_id.empty() ? HOME_CITY : offer.city_id; }

std::string offer_city(const BookingOffer& offer) {
  // A world city is named by the one lookup, in the language on show; the stored
  // name was written in the language of the week the offer was made.
  const std::string id = offer_city_id(offer);
  const std::string name_key = "cityname_" + id;
  if (find_city(id) || t(name_key) != name_key) return world_city_name(id);
  // Only a city that has neither a world table row nor a translation gets this far. Its stored
  // name is used as it is, and without one the id is shown with a capital first letter, cut by
  // UTF-8 character so that a multi-byte letter stays whole.
  if (!offer.city_name.empty()) return offer.city_name;
  return to_upper(utf8_left(id, 1)) + to_lower(utf8_mid(id, 1));
}

// ---------------------------------------------------------------- routes

void init_travel(Player& p) {
  // Only unset fields are filled, so repeated calls change nothing. Code that dereferences
  // city_history, such as process_travel_week, relies on this having run first.
  if (!p.current_city) p.current_city = HOME_CITY;
  if (!p.home_city) p.home_city = HOME_CITY;
  if (!p.city_history) p.city_history = std::vector<std::string>{HOME_CITY};
  if (!p.is_traveling) p.is_traveling = false;
}

// Breadth-first search for the route with the fewest legs, not the cheapest or quickest one. An
// empty route means origin and destination are the same, while nullopt means no route within
// max_stops changes; callers have to tell the two apart.
std::optional<std::vector<RouteLeg>> find_route(const std::string& origin, const std::string& destination,
                                                int max_stops) {
  if (origin == destination) return std::vector<RouteLeg>{};
  const std::vector<RouteLeg>& links = DIRECT_ROUTES();
  // A direct leg wins even where a change would be faster: paris to barcelona takes the 6 hour
  // leg, although going through london would take 1 + 2 = 3 hours.
  for (const RouteLeg& l : links)
    if (l.from == origin && l.to == destination) return std::vector<RouteLeg>{l};

  // Stops are the cities in between, so a route has one leg more than stops: max_stops 1 allows
  // two legs. A negative value counts as 0.
  const size_t max_legs = static_cast<size_t>(std::max(0, max_stops)) + 1;
  std::deque<std::pair<std::string, std::vector<RouteLeg>>> queue;
  std::set<std::string> visited{origin};
  queue.emplace_back(origin, std::vector<RouteLeg>{});
  while (!queue.empty()) {
    // The entry is moved into local variables before pop_front destroys the queue's element; a
    // reference to the front would dangle in the loop below.
    auto [city, path] = std::move(queue.front());
    queue.pop_front();
    if (path.size() >= max_legs) continue;
    for (const RouteLeg& l : links) {
      if (l.from != city || visited.count(l.to)) continue;
      std::vector<RouteLeg> next = path;
      next.push_back(l);
      // The destination is tested as soon as a leg reaches it. Paths leave the queue in order of
      // length, so the first hit has the fewest legs.
      if (l.to == destination) return next;
      // Only a path that may still take another leg is queued. With max_stops 1 a one-leg path
      // goes on, but a two-leg path that has not reached the destination is dropped. Marking the
      // city as visited here keeps it from being queued twice.
      if (next.size() <= static_cast<size_t>(std::max(0, max_stops))) {
        visited.insert(l.to);
        queue.emplace_back(l.to, std::move(next));
      }
    }
  }
  return std::nullopt;
}

// A missing route and an empty one both total 0 hours and 0 cost, so a zero here does not show
// that a route exists. Example: berlin to frankfurt to new_york gives 4 + 9 = 13 hours and 55 +
// 650 = 705.
std::pair<int, int64_t> route_totals(const std::optional<std::vector<RouteLeg>>& route) {
  int hours = 0;
  int64_t cost = 0;
  if (route)
    for (const RouteLeg& l : *route) {
      hours += l.hours;
      cost += l.cost;
    }
  return {hours, cost};
}

std::string route_description(const std::optional<std::vector<RouteLeg>>& route) {
  if (!route || route->empty()) return t("route_already_there");
  // The origin comes from the first leg and each leg then adds only its target, which relies on
  // every leg starting where the one before it ended.
  std::string out = to_upper(world_city_name(route->front().from));
  for (const RouteLeg& l : *route) out += " → " + to_upper(world_city_name(l.to));
  return out;
}

// ---------------------------------------------------------------- the travel/gig rule

bool journey_covers_gig(int arrive_week, int gig_week) { return arrive_week < gig_week; }

// Counterpart of the strict comparison in journey_covers_gig: a gig in week 10 needs arrival in
// week 9 at the latest. Change both together.
int latest_arrival_for_gig(int gig_week) { return gig_week - 1; }

std::string city_in_week(const Player& p, int week) {
  // The journey that arrives last before that week decides, whatever the order the
  // journeys were planned in; of two arriving in the same week the one planned
  // later, as the weekly step completes them in list order.
  std::string city = p.current_city.value_or(HOME_CITY);
  std::optional<int> last_arrival;
  for (const TravelPlan& j : p.travel_plan) {
    // Completed journeys are skipped because current_city already holds their result. As the
    // comparison is strict, asking for week w gives the city in which that week's gig is played,
    // and asking for w + 1 gives the city in which week w ends.
    if (!j.planned() || j.destination.empty() || !journey_covers_gig(j.arrive_week, week)) continue;
    // Only an earlier arrival is skipped, so a tie goes to the later entry. With arrivals in weeks
    // 5, 7 and 5 the second journey decides; with 7 and 7 the last one does.
    if (last_arrival && j.arrive_week < *last_arrival) continue;
    last_arrival = j.arrive_week;
    city = j.destination;
  }
  return city;
}

bool gig_reached_in(const Player& p, const BookingOffer& offer, int week) {
  return city_in_week(p, week) == offer_city_id(offer);
}

bool gig_reached(const Player& p, const BookingOffer& offer) { return gig_reached_in(p, offer, offer.week); }

// ---------------------------------------------------------------- journeys

TravelPlan& plan_travel(Player& p, const std::string& destination, int arrive_week, const std::vector<RouteLeg>& route,
                        std::optional<std::string> gig_offer_id) {
  // Nothing is checked and no money is taken here; start_journey does the checks beforehand and
  // the fare falls due on arrival. The returned reference points into p.travel_plan, so do not
  // keep it while further journeys are added.
  TravelPlan plan;
  plan.destination = destination;
  plan.arrive_week = arrive_week;
  plan.depart_week = arrive_week - 1;
  plan.route = route;
  const auto [hours, cost] = route_totals(route);
  plan.total_hours = hours;
  // This is the full price of the route. The player's cost factor is applied later, in
  // journey_fare.
  plan.total_cost = cost;
  plan.gig_offer_id = std::move(gig_offer_id);
  plan.status = "planned";
  p.travel_plan.push_back(std::move(plan));
  p.is_traveling = true;
  return p.travel_plan.back();
}

namespace {

// Why a journey cannot be planned, or none.
std::optional<ActionResult> journey_refusal(const GameState& gs, const Player& p, const std::string& destination,
                                            int arrive_week, std::optional<std::vector<RouteLeg>>* route_out) {
  // Both ends of the window are allowed. Arrival in the current week is valid because the weekly
  // step completes journeys whose week has come, and travel_home depends on that.
  if (arrive_week < gs.current_week || arrive_week > gs.current_week + travel::MAX_PLAN_AHEAD)
    return ActionResult::failure("reise_bad_week");
  // The journey starts where the player is when its own week is played.
  const std::string origin = city_in_week(p, arrive_week);
  if (origin == destination) return ActionResult::failure("reise_already_there");
  // A city outside the world table (a probe offer's city comes from the application)
  // has no route to it.
  std::optional<std::vector<RouteLeg>> route;
  if (find_city(destination)) route = find_route(origin, destination, travel::PAGE_MAX_STOPS);
  if (!route || route->empty()) return ActionResult::failure("reise_no_route");
  // The balance is compared with the full route price, before any cost factor, and nothing is set
  // aside: the money leaves the account when the journey completes.
  const int64_t cost = route_totals(route).second;
  if (p.money < static_cast<double>(cost))
    return ActionResult::failure("not_enough_money_cost", {{"cost", fmt_money(static_cast<double>(cost))}});
  // The route is handed over only after every check has passed, so a refusal leaves the caller's
  // variable untouched. Callers that want just the verdict pass nullptr.
  if (route_out) *route_out = std::move(route);
  return std::nullopt;
}

// Offers not yet accepted are treated as not found. The pointer leads into p.booking_offers and
// holds only as long as that list is unchanged.
const BookingOffer* accepted_offer(const Player& p, const std::string& offer_id) {
  for (const BookingOffer& o : p.booking_offers)
    if (o.accepted && o.id == offer_id) return &o;
  return nullptr;
}

}  // namespace

ActionResult can_start_journey(const GameState& gs, const Player& p, const std::string& destination, int arrive_week) {
  if (auto refused = journey_refusal(gs, p, destination, arrive_week, nullptr)) return *refused;
  return ActionResult::success("");
}

ActionResult start_journey(GameState& gs, Player& p, const std::string& destination, int arrive_week,
                           std::optional<std::string> gig_offer_id) {
  if (ActionResult r = can_start_journey(gs, p, destination, arrive_week); !r.ok) return r;
  std::optional<std::vector<RouteLeg>> route;
  journey_refusal(gs, p, destination, arrive_week, &route);  // the route the check found
  init_travel(p);
  // Dereferencing the route is valid because the check above succeeded and nothing has changed
  // since, so the second call ran through to handing over the route.
  plan_travel(p, destination, arrive_week, *route, std::move(gig_offer_id));
  return ActionResult::success("msg_travel_planned_city",
                               {{"city", world_city_name(destination)}, {"arrive", arrive_week}}, Changed::Career);
}

// Arrives as late as the gig allows, but never in the past. In week 6 a gig in week 10 gives
// max(6, 9) = 9; in week 10 it gives 10, which is too late, so callers must still test the result
// with journey_covers_gig.
int quick_travel_arrival(int current_week, int gig_week) {
  return std::max(current_week, latest_arrival_for_gig(gig_week));
}

// Answers whether time and connections allow the gig, starting from the current city. Money is not
// considered, so a gig may pass here and still be refused by can_quick_travel for its cost.
ActionResult can_reach_gig(const Player& p, const BookingOffer& o, int current_week) {
  if (gig_reached(p, o)) return ActionResult::success("");
  const std::string city = offer_city_id(o);
  const std::string name = offer_city(o);
  if (!journey_covers_gig(quick_travel_arrival(current_week, o.week), o.week))
    return ActionResult::failure("fig_gig_unreachable_late", {{"city", name}});
  if (!find_route(p.current_city.value_or(HOME_CITY), city, travel::PAGE_MAX_STOPS))
    return ActionResult::failure("fig_gig_unreachable_route", {{"city", name}});
  return ActionResult::success("");
}

ActionResult can_quick_travel(const GameState& gs, const Player& p, const std::string& offer_id) {
  const BookingOffer* o = accepted_offer(p, offer_id);
  // A gig that the current city or a planned journey already covers needs no quick travel, so it
  // is refused just like an offer that is missing or not accepted.
  if (!o || gig_reached(p, *o)) return ActionResult::failure("booking_offer_gone");
  const int arrive = quick_travel_arrival(gs.current_week, o->week);
  if (!journey_covers_gig(arrive, o->week)) return ActionResult::failure("reise_too_late");
  return can_start_journey(gs, p, offer_city_id(*o), arrive);
}

QuickTravelButton quick_travel_button(const GameState& gs, const Player& p, const std::string& offer_id) {
  QuickTravelButton b;
  const ActionResult refused = can_quick_travel(gs, p, offer_id);
  if (refused.ok) {
    b.enabled = true;
    return b;
  }
  // Money and the route are worth a click: the footer then says what is missing.
  b.enabled = refused.key == "not_enough_money_cost" || refused.key == "reise_no_route";
  // What remains are refusals a click could not explain any better, so the button is disabled and
  // carries the reason as its tip. The late case gets a text of its own; the others keep the
  // refusal as it came.
  if (!b.enabled)
    b.tip = refused.key == "reise_too_late" ? ActionResult::failure("booking_quick_travel_late") : refused;
  return b;
}

ActionResult quick_travel(GameState& gs, Player& p, const std::string& offer_id) {
  if (ActionResult r = can_quick_travel(gs, p, offer_id); !r.ok) return r;
  const BookingOffer* o = accepted_offer(p, offer_id);
  // The successful check guarantees that the offer was found, so the pointer is not null. Passing
  // its id ties the journey to this gig.
  return start_journey(gs, p, offer_city_id(*o), quick_travel_arrival(gs.current_week, o->week), o->id);
}

namespace {

bool journey_planned(const Player& p) {
  return std::any_of(p.travel_plan.begin(), p.travel_plan.end(), [](const TravelPlan& j) { return j.planned(); });
}

}  // namespace

ActionResult can_travel_home(const GameState& gs, const Player& p) {
  // Any journey still planned, wherever it leads, blocks the trip home. That also stops a second
  // click from planning and charging the same trip twice.
  if (journey_planned(p)) return ActionResult::failure("reise_already_there");
  return can_start_journey(gs, p, p.home_city.value_or(HOME_CITY), gs.current_week);
}

ActionResult travel_home(GameState& gs, Player& p) {
  if (ActionResult r = can_travel_home(gs, p); !r.ok) return r;
  return start_journey(gs, p, p.home_city.value_or(HOME_CITY), gs.current_week);
}

// The fare is worked out at the time of the call, so a skill gained between planning and arrival
// still counts. A factor of 0.5, for example, turns a total of 650 into 325.
int64_t journey_fare(const Player& p, const TravelPlan& j) {
  double factor = 1.0;
  try {
    factor = travel_cost_factor(p);
  } catch (const std::exception&) {
    factor = 1.0;  // no skill factor known: the full fare
  }
  return whole(static_cast<double>(j.total_cost) * factor);
}

std::vector<EventNote> process_travel_week(Player& p, GameState& gs) {
  std::vector<EventNote> notes;
  init_travel(p);
  // Of several journeys completing now, the one arriving last leaves the player in its
  // city, as every page that plans the week counts it.
  const std::string ends_in = city_in_week(p, gs.current_week + 1);
  for (TravelPlan& j : p.travel_plan) {
    // Journeys whose week has already passed are completed as well, not just those due exactly
    // now.
    if (!j.planned() || gs.current_week < j.arrive_week) continue;
    // The status is set before the destination is tested, so that a broken entry is also closed
    // and does not keep is_traveling set for good.
    j.status = "completed";
    if (j.destination.empty()) continue;  // a broken entry moves nobody
    // Every completed journey writes the same final city, so the list order cannot leave the
    // player in the wrong place. History, notes and fares still follow each journey's own
    // destination.
    p.current_city = ends_in;
    auto& history = *p.city_history;
    // The history holds each city once, in order of first arrival; a return visit adds nothing.
    if (std::find(history.begin(), history.end(), j.destination) == history.end()) history.push_back(j.destination);
    const std::string city = world_city_name(j.destination);
    notes.emplace_back(t("ev_arrived", {{"city", city}}), "good");
    const double fare = static_cast<double>(journey_fare(p, j));
    if (fare > 0) {
      p.money -= fare;
      log_transaction(p, -fare, TxCategory::Travel, tx_key("tx_travel", {{"city", city}}));
      EventNote n(t("ev_arrived_city", {{"city", city}}), "travel");
      // The flag tells travel_week_hook to book this note as a travel cost instead of showing it
      // among the week's events.
      n.is_travel_cost = true;
      n.cost = fare;
      notes.push_back(std::move(n));
    }
  }
  // Recomputed from the list, since journeys due in later weeks may remain planned after this
  // step.
  p.is_traveling =
      std::any_of(p.travel_plan.begin(), p.travel_plan.end(), [](const TravelPlan& j) { return j.planned(); });
  return notes;
}

// ---------------------------------------------------------------- hotel and second homes

namespace {

const SecondHome* home_in(const Player& p, const std::string& city_id) {
  for (const SecondHome& h : p.second_homes)
    if (h.city_id == city_id) return &h;
  return nullptr;
}

}  // namespace

double get_hotel_cost(const Player& p, const std::string& city_id) {
  // No hotel is due in the home city or in a city with a rented second home; there the weekly rent
  // takes its place.
  if (city_id == p.home_city.value_or(HOME_CITY) || home_in(p, city_id)) return 0.0;
  return hotel_price(city_id);
}

double calc_weekly_hotel_cost(const Player& p) { return get_hotel_cost(p, p.current_city.value_or(HOME_CITY)); }

WeekStay week_stay(const Player& p, int week) {
  WeekStay s;
  // Looks at the end of the week, so a player arriving this week already pays for the new city.
  // The answer is the same before and after process_travel_week has run, which keeps a cost shown
  // in advance equal to the one charged.
  s.city_id = city_in_week(p, week + 1);
  s.hotel_cost = get_hotel_cost(p, s.city_id);
  return s;
}

std::optional<AwayStay> away_stay(const GameState& gs, const Player& p) {
  const std::string home = p.home_city.value_or(HOME_CITY);
  const WeekStay week = week_stay(p, gs.current_week);
  // Ending this week at home means no stay to report, even if a later journey leads away.
  if (week.city_id == home) return std::nullopt;
  AwayStay s;
  s.city_id = week.city_id;
  s.city_name = world_city_name(week.city_id);
  s.weekly_cost = week.hotel_cost;
  s.journey_planned = journey_planned(p);
  // Where the planned journeys leave the player in the end: a journey elsewhere is no
  // way home, and the stay goes on costing until one is planned.
  s.journey_home_planned = s.journey_planned && city_in_week(p, std::numeric_limits<int>::max()) == home;
  s.can_go_home = can_travel_home(gs, p).ok;
  return s;
}

std::vector<EventNote> process_second_home_costs(Player& p, GameState&) {
  std::vector<EventNote> notes;
  for (const SecondHome& h : p.second_homes) {
    // A home without rent produces neither a transaction nor a note.
    if (h.weekly_rent <= 0) continue;
    p.money -= h.weekly_rent;
    const std::string city = world_city_name(h.city_id);
    log_transaction(p, -h.weekly_rent, TxCategory::Rent, tx_key("tx_flat_rent", {{"city", city}}));
    EventNote n(t("ev_rent_city", {{"city", city}, {"amount", fmt_money(h.weekly_rent)}}), "neutral");
    n.cost = h.weekly_rent;
    notes.push_back(std::move(n));
  }
  return notes;
}

// Rent is 60 percent of the hotel price as a whole amount, and the deposit is four of these rents:
// hamburg gives 120 * 0.6 = 72 a week and 288 as deposit.
double second_home_rent(const std::string& city_id) { return static_cast<double>(whole(hotel_price(city_id) * 0.6)); }
double second_home_deposit(const std::string& city_id) { return 4 * second_home_rent(city_id); }

namespace {

std::optional<ActionResult> home_refusal(const Player& p, const std::string& city_id) {
  // One second home per city, never in the home city and only in cities of the world table. The
  // rent test also rules out a city whose hotel is free, such as berlin, where a second home would
  // save nothing.
  if (!find_city(city_id) || city_id == p.home_city.value_or(HOME_CITY) || home_in(p, city_id) ||
      second_home_rent(city_id) <= 0)
    return ActionResult::failure("home_not_possible");
  const double deposit = second_home_deposit(city_id);
  if (p.money < deposit) return ActionResult::failure("not_enough_money_cost", {{"cost", fmt_money(deposit)}});
  return std::nullopt;
}

}  // namespace

ActionResult can_rent_second_home(const GameState&, const Player& p, const std::string& city_id) {
  if (auto refused = home_refusal(p, city_id)) return *refused;
  return ActionResult::success("");
}

ActionResult rent_second_home(GameState& gs, Player& p, const std::string& city_id) {
  if (ActionResult r = can_rent_second_home(gs, p, city_id); !r.ok) return r;
  init_travel(p);
  SecondHome h;
  h.city_id = city_id;
  // Rent and deposit are stored with the home, so a later change to the price table does not alter
  // a running lease or the sum paid back.
  h.weekly_rent = second_home_rent(city_id);
  h.deposit = second_home_deposit(city_id);
  h.since_week = gs.current_week;
  p.money -= h.deposit;
  log_transaction(p, -h.deposit, TxCategory::Rent, tx_key("tx_flat_deposit", {{"city", world_city_name(city_id)}}));
  p.second_homes.push_back(h);
  return ActionResult::success("home_rented", {{"city", world_city_name(city_id)}, {"rent", fmt_money(h.weekly_rent)}},
                               Changed::Money | Changed::Career);
}

ActionResult can_give_up_second_home(const GameState&, const Player& p, const std::string& city_id) {
  if (!home_in(p, city_id)) return ActionResult::failure("home_none");
  return ActionResult::success("");
}

ActionResult give_up_second_home(GameState& gs, Player& p, const std::string& city_id) {
  if (ActionResult r = can_give_up_second_home(gs, p, city_id); !r.ok) return r;
  // The check above found a home in this city, so the search cannot end at end().
  auto it = std::find_if(p.second_homes.begin(), p.second_homes.end(),
                         [&](const SecondHome& h) { return h.city_id == city_id; });
  // The deposit is copied first because erase invalidates the iterator.
  const double deposit = it->deposit;
  p.second_homes.erase(it);
  if (deposit > 0) {
    p.money += deposit;
    log_transaction(p, deposit, TxCategory::Rent, tx_key("tx_flat_deposit_back", {{"city", world_city_name(city_id)}}));
  }
  return ActionResult::success("home_given_up", {{"city", world_city_name(city_id)}, {"amount", fmt_money(deposit)}},
                               Changed::Money | Changed::Career);
}

// ---------------------------------------------------------------- warnings

std::vector<TravelWarning> get_travel_warning(const Player& p, const GameState& gs) {
  std::vector<TravelWarning> out;
  for (const BookingOffer& o : p.booking_offers) {
    if (!o.accepted || gig_reached(p, o)) continue;
    TravelWarning w;
    // Points into the player's own offer list, so a warning must not outlive a change to that
    // list.
    w.offer = &o;
    w.city_id = offer_city_id(o);
    w.gig_week = o.week;
    w.weeks_left = o.week - gs.current_week;
    // One week left is the last chance: for a gig in week 10, arriving in week 9 still counts,
    // while arriving in week 10 does not. Zero or negative values are urgent too.
    w.urgent = w.weeks_left <= 1;
    out.push_back(std::move(w));
  }
  return out;
}

// ---------------------------------------------------------------- the weekly hook

void travel_week_hook(WeekContext& c) {
  Player& p = c.p;
  WeekFinance& f = c.r.finance;
  init_travel(p);
  // Journeys must be completed before the hotel is worked out. The fares have already left p.money
  // in process_travel_week, so they are only added to the week's finance figures here.
  for (const EventNote& n : process_travel_week(p, c.gs)) {
    if (n.is_travel_cost)
      f.travel_cost = f.travel_cost.value_or(0.0) + n.cost;
    else
      c.r.events.push_back(n);
  }
  const WeekStay stay = week_stay(p, c.gs.current_week);
  const double hotel = stay.hotel_cost;
  if (hotel > 0) {
    // Unlike fares and rents, the hotel is taken from the player's money in this function.
    p.money -= hotel;
    log_transaction(p, -hotel, TxCategory::Travel, tx_key("tx_hotel", {{"city", world_city_name(stay.city_id)}}));
    f.hotel_cost = f.hotel_cost.value_or(0.0) + hotel;
  }
  // The call has already deducted the rents, so the sum below is for the finance record only;
  // subtracting it again would charge them twice. Without any rent the field is left as it was.
  const std::vector<EventNote> rents = process_second_home_costs(p, c.gs);
  if (!rents.empty()) {
    double sum = 0.0;
    for (const EventNote& n : rents) sum += n.cost;
    f.second_home_rent = f.second_home_rent.value_or(0.0) + sum;
  }
}

}  // namespace mv
