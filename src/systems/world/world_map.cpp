/*
 * Turns the player's state, the city table and a zoom into plain values for drawing, and pointer
 * positions into a city or a scroll value; player and game state are only read. map_scene projects
 * each city with city_pixel, and city_at measures clicks with the same projection, so a drawn
 * marker and its click area stay together. MapDrag is the one part that keeps state between calls
 * and expects press, then move, then release. For the panel, journey_preview gets its route and
 * booking answer from the travel code, and that route can go to map_scene as the preview line.
 */
#include "systems/world/world_map.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "base/figures.h"
#include "base/lang.h"
#include "base/text.h"
#include "data/player.h"
#include "data/world.h"
#include "systems/game_state.h"
#include "systems/world/travel.h"
#include "systems/world/travel_actions.h"

namespace mv {

// ---------------------------------------------------------------- the picture

MapPos map_size(const Zoom& zoom) { return {zoom.scaled(MAP_W), zoom.scaled(MAP_H)}; }

// At zoom 1 a city at table position (500, 250) lands on pixel (2400, 1200), the middle of the
// picture. The product is formed in 64 bits before the division, so a large zoom cannot overflow
// it.
MapPos city_pixel(const CityRow& city, const Zoom& zoom) {
  const MapPos size = map_size(zoom);
  // Whole pixels toward zero, as the table's coordinates are never negative.
  return {static_cast<int>(static_cast<int64_t>(city.x) * size.x / 1000),
          static_cast<int>(static_cast<int64_t>(city.y) * size.y / 500)};
}

// ---------------------------------------------------------------- marking the cities

MapRegion map_region(const std::string& region) {
  // The match is exact and case-sensitive; any unlisted text, the empty one included, becomes
  // Other.
  if (region == "local") return MapRegion::Local;
  if (region == "regional") return MapRegion::Regional;
  if (region == "national") return MapRegion::National;
  if (region == "international") return MapRegion::International;
  return MapRegion::Other;
}

RepBand rep_band(double reputation) {
  // Tested from the top down, so each bound belongs to the higher band: 60 is High, 59.9 is Mid,
  // and 0.5 is already Low.
  if (reputation >= 60) return RepBand::High;
  if (reputation >= 30) return RepBand::Mid;
  if (reputation > 0) return RepBand::Low;
  return RepBand::None;
}

int marker_half(const Zoom& zoom, bool locked, bool emphasised) {
  // The floors keep markers visible when zoomed out: at zoom 0.5 a locked city would shrink to 2
  // and is held at 3.
  if (locked) return std::max(3, zoom.scaled(5));
  return emphasised ? std::max(6, zoom.scaled(11)) : std::max(4, zoom.scaled(7));
}

// Reputation 10 gives 0 and is raised to 1, 80 gives 3, and 100 reaches the cap of 4.
int ring_width(double reputation) { return std::max(1, std::min(4, static_cast<int>(reputation / 25))); }

int click_radius(const Zoom& zoom) { return std::max(20, zoom.scaled(30)); }

bool shows_shields(const Zoom& zoom) { return zoom.at_least(150); }

bool shows_numbers(const Zoom& zoom) { return zoom.at_least(200); }

int number_font_px(const Zoom& zoom) { return std::max(6, zoom.scaled(10)); }

// Growth stops at zoom 2, unlike the number font: zoom 1.5 gives 15 pixels, and zoom 2 or more
// gives 20.
int label_font_px(const Zoom& zoom) { return std::max(8, 10 * std::min(zoom.hundredths(), 200) / 100); }

MapPos label_offset(const std::string& city_id) {
  // Hand-placed so that the shields of the close European cities do not cover each other.
  static const std::map<std::string, MapPos> offsets = {
      {"stockholm", {14, -55}}, {"hamburg", {-135, -55}},  {"berlin", {14, -42}},    {"london", {-135, -32}},
      {"amsterdam", {16, -94}}, {"brussels", {-135, -18}}, {"koeln", {-135, -42}},   {"frankfurt", {-135, -75}},
      {"paris", {-135, -18}},   {"prag", {100, -22}},      {"wien", {14, -55}},      {"muenchen", {14, -70}},
      {"zuerich", {14, -32}},   {"warschau", {55, -18}},   {"budapest", {55, -55}},  {"barcelona", {-135, -18}},
      {"ibiza", {-110, -18}},   {"tbilisi", {14, -18}},    {"new_york", {14, -32}},  {"chicago", {-120, -52}},
      {"detroit", {14, -32}},   {"miami", {14, -32}},      {"sao_paulo", {14, -32}}, {"tokyo", {14, -32}},
      {"seoul", {-120, -32}},   {"melbourne", {14, -32}},
  };
  const auto it = offsets.find(city_id);
  // A city without an entry gets its shield slightly right of and above its marker.
  return it == offsets.end() ? MapPos{14, -32} : it->second;
}

std::vector<std::pair<MapPos, MapPos>> dash_pieces(MapPos from, MapPos to) {
  const double dx = to.x - from.x, dy = to.y - from.y;
  // A leg of 100 pixels gets 6 steps, and steps 0, 2 and 4 are drawn. The minimum of 1 avoids a
  // division by zero for very short legs, which come out as one solid piece.
  const int steps = std::max(1, static_cast<int>(std::hypot(dx, dy) / 15));
  std::vector<std::pair<MapPos, MapPos>> out;
  for (int i = 0; i < steps; i += 2) {
    // Each end is computed from the leg's start, so rounding does not add up along the line. As i
    // stays below steps, i + 1 never passes the leg's end.
    auto at = [&](int k) {
      return MapPos{static_cast<int>(from.x + dx * k / steps), static_cast<int>(from.y + dy * k / steps)};
    };
    out.emplace_back(at(i), at(i + 1));
  }
  return out;
}

std::string map_city_name(const CityRow& city) { return world_city_name(city.id); }

namespace {

MapRouteLine route_line(const std::vector<RouteLeg>& legs, const Zoom& zoom, bool preview) {
  MapRouteLine line;
  line.preview = preview;
  for (const RouteLeg& l : legs) {
    const CityRow* a = find_city(l.from);
    const CityRow* b = find_city(l.to);
    // A leg with an end missing from the city table is left out; the rest of the route is still
    // drawn.
    if (a && b) line.legs.emplace_back(city_pixel(*a, zoom), city_pixel(*b, zoom));
  }
  return line;
}

bool has_accepted_gig(const Player& p, const std::string& city_id) {
  for (const BookingOffer& o : p.booking_offers)
    if (o.accepted && o.city_id == city_id) return true;
  return false;
}

bool is_planned_destination(const Player& p, const std::string& city_id) {
  for (const TravelPlan& j : p.travel_plan)
    if (j.planned() && j.destination == city_id) return true;
  return false;
}

double reputation_in(const Player& p, const std::string& city_id) {
  // A player without city reputation data counts as 0 everywhere, which means no ring and no
  // number.
  return p.city_rep ? p.city_rep->get(city_id) : 0.0;
}

}  // namespace

MapScene map_scene(const Player& p, const std::optional<std::string>& selected,
                   const std::optional<std::vector<RouteLeg>>& preview, const Zoom& zoom) {
  MapScene scene;
  scene.size = map_size(zoom);
  for (const TravelPlan& j : p.travel_plan)
    if (j.planned()) scene.routes.push_back(route_line(j.route, zoom, false));
  if (preview) scene.routes.push_back(route_line(*preview, zoom, true));

  const std::string current = p.current_city.value_or(HOME_CITY);
  scene.cities.reserve(WORLD_CITIES().size());
  for (const CityRow& c : WORLD_CITIES()) {
    CityMarker m;
    m.city = &c;
    m.at = city_pixel(c, zoom);
    m.region = map_region(c.region);
    // Both flags are set before the lock check, so a locked city still reports being current or
    // selected.
    m.current = c.id == current;
    m.selected = selected && *selected == c.id;
    const bool locked = c.stage_min > p.stage;
    if (locked) {
      m.mark = CityMark::Locked;
      m.half = marker_half(zoom, true, false);
      scene.cities.push_back(std::move(m));
      // A locked city stops here and keeps the defaults for the rest: no ring, number, selection
      // circle or shield.
      continue;
    }
    // Only one mark fits, but the selection is not lost under a stronger one: the selected flag
    // still enlarges the marker and gives it a circle.
    if (m.current)
      m.mark = CityMark::Current;
    else if (is_planned_destination(p, c.id))
      m.mark = CityMark::Planned;
    else if (has_accepted_gig(p, c.id))
      m.mark = CityMark::Gig;
    else if (m.selected)
      m.mark = CityMark::Selected;
    const bool emphasised = m.selected || m.current;
    m.half = marker_half(zoom, false, emphasised);
    m.border_width = emphasised ? 2 : 1;
    m.reputation = reputation_in(p, c.id);
    m.band = rep_band(m.reputation);
    if (m.reputation > 0) {
      m.ring_width = ring_width(m.reputation);
      // The ring stays outside the square: half side 7 with reputation 80 (width 3) gives radius
      // 13.
      m.ring_radius = m.half + 3 + m.ring_width;
    }
    if (m.selected) m.selection_radius = m.half + 6;
    m.number = m.reputation > 0 && (m.selected || shows_numbers(zoom));
    m.shield = shows_shields(zoom);
    if (m.shield) {
      m.shield_text = to_upper(map_city_name(c));
      m.label_offset = label_offset(c.id);
      // Works out at 1.5 × zoom, with the zoom capped at 2. Since shields start at zoom 1.5, the
      // line is 2 pixels wide there and 3 from zoom 2.
      m.leader_width = std::max(1, 150 * std::min(zoom.hundredths(), 200) / 10000);
    }
    scene.cities.push_back(std::move(m));
  }
  return scene;
}

// ---------------------------------------------------------------- the pointer

std::optional<std::string> city_at(const Player& p, MapPos point, const Zoom& zoom) {
  double radius = click_radius(zoom);
  const CityRow* best = nullptr;
  for (const CityRow& c : WORLD_CITIES()) {
    // Locked cities cannot be hit, so they never take a click from an open neighbour.
    if (c.stage_min > p.stage) continue;
    const MapPos at = city_pixel(c, zoom);
    const double d = std::hypot(static_cast<double>(point.x - at.x), static_cast<double>(point.y - at.y));
    // The radius shrinks to the best distance so far. The strict comparison keeps the earlier city
    // on a tie, and a point exactly on the click radius hits nothing.
    if (d < radius) {
      best = &c;
      radius = d;
    }
  }
  if (!best) return std::nullopt;
  return best->id;
}

void MapDrag::press(MapPos screen, MapPos scroll) {
  active_ = true;
  moved_ = false;
  press_ = screen;
  scroll_ = scroll;
}

MapPos MapDrag::move(MapPos screen) {
  if (!active_) return scroll_;
  const int dx = screen.x - press_.x, dy = screen.y - press_.y;
  // Once set, this holds until the next press, so dragging away and back to the start is still no
  // click.
  if (std::abs(dx) > CLICK_SLOP || std::abs(dy) > CLICK_SLOP) moved_ = true;
  // Measured from the press, not from the last move: scroll (500, 300) and a pointer moved by (10,
  // -5) give (490, 305). The result is not limited to the scroll range and can be negative.
  return {scroll_.x - dx, scroll_.y - dy};
}

bool MapDrag::release() {
  // A release without a preceding press is no click.
  const bool click = active_ && !moved_;
  active_ = false;
  return click;
}

int keep_share(int value, int old_max, int new_max) {
  // Value 500 of 1000 becomes 1500 of 3000. An old range of 0 is treated as 1 to avoid dividing by
  // zero.
  return static_cast<int>(static_cast<int64_t>(value) * new_max / std::max(1, old_max));
}

int keep_point(int value, int pointer, const Zoom& before, const Zoom& after) {
  const int64_t point = static_cast<int64_t>(value) + pointer;
  // Value 400 with the pointer at 200 is map point 600; from zoom 1 to 2 it moves to 1200, so the
  // bar goes to 1000. There is no upper limit here, as the new range is not known.
  return std::max(0, static_cast<int>(point * after.hundredths() / before.hundredths() - pointer));
}

// A map smaller than its view may give a negative max; it is raised to 0 because std::clamp needs
// its upper bound not below the lower.
int centred(int pos, int view, int max) { return std::clamp(pos - view / 2, 0, std::max(0, max)); }

// ---------------------------------------------------------------- the city panel

CityStanding city_standing(const Player& p, const std::string& city_id) {
  CityStanding s;
  if (!p.city_rep) return s;
  // Cut to a whole number before the tone is chosen, so colour and shown figure agree: 59.9 shows
  // as 59 and is yellow.
  s.reputation = static_cast<int>(p.city_rep->get(city_id));
  if (s.reputation >= 60)
    s.tone = Tone::Green;
  else if (s.reputation >= 30)
    s.tone = Tone::Yellow;
  else if (s.reputation > 0)
    s.tone = Tone::Orange;
  s.fee_multiplier = p.city_rep->get_fee_multiplier(city_id);
  s.fee_tone = s.fee_multiplier >= 1.0 ? Tone::Green : Tone::Yellow;
  s.crowd_bonus = p.city_rep->get_crowd_bonus(city_id);
  return s;
}

std::vector<ClubCard> city_club_cards(const Player& p, const std::string& city_id) {
  std::vector<const ClubRow*> rows;
  // Must stay in scope until the cards are built, because rows holds pointers rather than copies.
  const ClubMap clubs = get_world_clubs();
  for (const ClubRow& c : clubs.clubs(city_id)) rows.push_back(&c);
  // The stable sort keeps table order among equals; a club without a minimum reputation sorts as
  // 0.
  std::stable_sort(rows.begin(), rows.end(), [](const ClubRow* a, const ClubRow* b) {
    if (a->custom != b->custom) return a->custom;
    return a->min_rep.value_or(0) < b->min_rep.value_or(0);
  });
  std::vector<ClubCard> out;
  out.reserve(rows.size());
  for (const ClubRow* c : rows) {
    ClubCard card;
    card.name = c->display_name();
    card.fee = c->fee_or(0);
    card.custom = c->custom;
    card.open = reputation_reaches(p.reputation, c->min_rep.value_or(0)) && p.stage >= c->min_stage.value_or(0);
    out.push_back(std::move(card));
  }
  return out;
}

// In week 10 the panel offers weeks 11 to 22.
std::pair<int, int> arrival_weeks(const GameState& gs) { return {gs.current_week + 1, gs.current_week + 12}; }

JourneyPreview journey_preview(const GameState& gs, const Player& p, const std::string& city_id, int arrive_week) {
  JourneyPreview v;
  v.origin = city_in_week(p, arrive_week);
  // If the player is already there by then, or the city is unknown, no route is searched and hours
  // and cost stay 0.
  if (v.origin != city_id && find_city(city_id)) {
    v.route = find_route(v.origin, city_id, travel::PAGE_MAX_STOPS);
    const auto [hours, cost] = route_totals(v.route);
    v.hours = hours;
    // The plain route cost; the fare charged on completion also applies the skill factor
    // (journey_fare).
    v.cost = cost;
    if (v.route) v.description = route_description(v.route);
  }
  // Asked even without a route, so the panel has the reason for the refusal.
  v.can_book = can_start_journey(gs, p, city_id, arrive_week);
  return v;
}

}  // namespace mv
