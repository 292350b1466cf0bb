#pragma once
// What the world map shows and how it answers the pointer, decided without a window:
// where each city sits on the map picture at a zoom, how it is marked (locked, where
// the player is, a journey's destination, a gig's city, selected), its reputation ring
// and number, its name shield, the journeys and the route preview as lines; which city
// a click hits, when a press is a click and when a drag; how the view keeps its place
// when the zoom changes; and the city panel beside the map with the player's standing
// in the city, the journey that booking would plan and the city's clubs.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/tone.h"
#include "data/travel_records.h"
#include "systems/action_result.h"
#include "systems/zoom_steps.h"

namespace mv {

class GameState;
class Player;
struct CityRow;

// ---- the picture and its projection

// The map picture at zoom 1: the table's x (0..1000) and y (0..500) fall linearly on it.
inline constexpr int MAP_W = 4800;
inline constexpr int MAP_H = 2400;
// The picture is a plain longitude/latitude map from 180° west to 180° east and from
// 85° north to 85° south (the poles carry no city).
inline constexpr double MAP_LAT_TOP = 85.0;
inline constexpr double MAP_LAT_BOTTOM = -85.0;

struct MapPos {
  int x = 0;
  int y = 0;
  bool operator==(const MapPos&) const = default;
};

// The map's size in pixels at a zoom: (4800, 2400) × zoom.
MapPos map_size(const Zoom& zoom);
// A city's pixel at a zoom: (int(x × W / 1000), int(y × H / 500)) for the map's size W × H.
MapPos city_pixel(const CityRow& city, const Zoom& zoom);

// ---- marking the cities

enum class MapRegion { Local, Regional, National, International, Other };
MapRegion map_region(const std::string& region);

// How a city is marked, first match wins: locked by the player's stage, the player's
// city, a planned journey's destination, a city with an accepted gig, the selected
// city, any other.
enum class CityMark { Locked, Current, Planned, Gig, Selected, Plain };
// The reputation's band for rings and numbers: none at 0, then below 30, from 30, from 60.
enum class RepBand { None, Low, Mid, High };
RepBand rep_band(double reputation);

struct CityMarker {
  const CityRow* city = nullptr;
  MapPos at;
  CityMark mark = CityMark::Plain;
  MapRegion region = MapRegion::Other;
  bool selected = false;
  bool current = false;   // the player's city (also when it is locked after a stage loss)
  int half = 4;           // half the square's side
  int border_width = 1;   // the square's outline
  double reputation = 0;  // the player's reputation in the city, 0..100
  RepBand band = RepBand::None;
  int ring_width = 0;        // 0: no ring
  int ring_radius = 0;       // the ring's radius
  int selection_radius = 0;  // 0: no circle of the selection
  bool number = false;       // the reputation as a number under the square
  bool shield = false;       // the name shield beside the city
  std::string shield_text;
  MapPos label_offset;  // from the city's centre to the shield's centre, not scaled
  int leader_width = 1;
};

// The square's half side: max(3, int(5 × zoom)) for a locked city, max(6, int(11 × zoom))
// for the selected or the current city, else max(4, int(7 × zoom)).
int marker_half(const Zoom& zoom, bool locked, bool emphasised);
// A reputation ring's width: max(1, min(4, int(reputation / 25))).
int ring_width(double reputation);
// The radius within which a click finds a city: max(20, int(30 × zoom)).
int click_radius(const Zoom& zoom);
// Name shields show from zoom 1.5; numbers under every city with reputation from 2.0.
bool shows_shields(const Zoom& zoom);
bool shows_numbers(const Zoom& zoom);
// The fonts' pixel sizes: numbers max(6, int(10 × zoom)), shields max(8, int(10 × min(zoom, 2))).
int number_font_px(const Zoom& zoom);
int label_font_px(const Zoom& zoom);
// From a city's centre to its name shield's centre (not scaled with the zoom).
MapPos label_offset(const std::string& city_id);

// A route drawn on the map: its legs between cities of the table, in pixels.
struct MapRouteLine {
  std::vector<std::pair<MapPos, MapPos>> legs;
  bool preview = false;  // the route to the selected city, dashed; else a planned journey
};
// The dashed pieces of a leg: it is cut into max(1, int(length / 15)) equal steps and
// the steps 0, 2, 4, ... are drawn.
std::vector<std::pair<MapPos, MapPos>> dash_pieces(MapPos from, MapPos to);

// Everything the map draws over the picture at one zoom.
struct MapScene {
  MapPos size;
  std::vector<MapRouteLine> routes;  // planned journeys first, the preview last
  std::vector<CityMarker> cities;    // in table order
};
MapScene map_scene(const Player& player, const std::optional<std::string>& selected,
                   const std::optional<std::vector<RouteLeg>>& preview, const Zoom& zoom);

// A city's name in the display language; its shield shows it in upper case.
std::string map_city_name(const CityRow& city);

// ---- the pointer

// The unlocked city nearest to a point of the map (picture pixels at this zoom) within
// the click radius, the earlier city on equal distance; none when no city is that near.
std::optional<std::string> city_at(const Player& player, MapPos point, const Zoom& zoom);

// A press with the left button: the map follows the pointer from the first pixel; the
// gesture stays a click while it never moved more than 3 pixels in either direction.
inline constexpr int CLICK_SLOP = 3;
class MapDrag {
 public:
  void press(MapPos screen, MapPos scroll);
  // The scroll values for the pointer at `screen`; the press's values while inactive.
  MapPos move(MapPos screen);
  // Ends the gesture; whether it was a click.
  bool release();
  bool active() const { return active_; }
  bool moved() const { return moved_; }

 private:
  bool active_ = false;
  bool moved_ = false;
  MapPos press_;
  MapPos scroll_;
};

// Where a scroll bar goes when the map's size changes under a button step: the same
// share of its range, int(value / max(1, old max) × new max).
int keep_share(int value, int old_max, int new_max);
// Where a scroll bar goes so that the map point under the pointer stays there after a
// wheel step: int((value + pointer) × new zoom / old zoom − pointer), at least 0.
int keep_point(int value, int pointer, const Zoom& before, const Zoom& after);
// The scroll value that puts a map position in the middle of a view of `view` pixels.
int centred(int pos, int view, int max);

// ---- the city panel

struct CityStanding {
  int reputation = 0;            // whole, 0..100 (0 without any city reputation)
  Tone tone = Tone::Gray3;       // GREEN from 60, YELLOW from 30, ORANGE above 0, else GRAY3
  double fee_multiplier = 0.65;  // what the reputation does to the fees there
  Tone fee_tone = Tone::Yellow;  // GREEN from ×1.0
  double crowd_bonus = 0;        // share of extra crowd, 0..0.15
};
CityStanding city_standing(const Player& player, const std::string& city_id);

// A club of the city as its card shows it: the user's own clubs first, then by the
// reputation they ask, equal ones in table order.
struct ClubCard {
  std::string name;
  double fee = 0;
  bool open = false;  // the player's reputation and stage reach the club's minimums
  bool custom = false;
};
std::vector<ClubCard> city_club_cards(const Player& player, const std::string& city_id);

// The arrival weeks the panel offers: the next week to twelve weeks ahead.
std::pair<int, int> arrival_weeks(const GameState& gs);

// The journey booking would plan to a city for an arrival week: it starts where the
// player is by then (a journey already planned may have moved them), so the panel shows
// the very route start_journey takes. The route is none when no route of at most
// travel::PAGE_MAX_STOPS stops exists (or the player is there by then).
struct JourneyPreview {
  std::string origin;
  std::optional<std::vector<RouteLeg>> route;
  int hours = 0;
  int64_t cost = 0;
  std::string description;  // "BERLIN → FRANKFURT → LONDON"
  ActionResult can_book;    // can_start_journey for this city and week
};
JourneyPreview journey_preview(const GameState& gs, const Player& player, const std::string& city_id, int arrive_week);

}  // namespace mv
