// The world map without a window: every city where it lies on the picture, the zoom
// in whole hundredths with its label and wheel steps, the sizes that follow the zoom,
// the click that finds the nearest open city, the press that turns into a drag, the
// view keeping its place, how each city is marked, and the city panel's standing,
// clubs and the journey that booking plans.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <stdexcept>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "base/lang.h"
#include "base/paths.h"
#include "data/player.h"
#include "data/world.h"
#include "systems/game_state.h"
#include "systems/world/travel.h"
#include "systems/world/travel_actions.h"
#include "systems/world/travel_mechanics.h"
#include "systems/world/world_map.h"
#include "systems/zoom_steps.h"
#include "test_support.h"

namespace {

using mv::CityMark;
using mv::MapPos;
using mv::Zoom;

// Goes through step() from the starting zoom, so the limits of MAP_ZOOM apply: zoom_at(100) steps
// +50 from the start of 50, and a value outside 25..400 would stop at the bound.
Zoom zoom_at(int hundredths) {
  Zoom z(mv::MAP_ZOOM);
  z.step(hundredths - z.hundredths());
  return z;
}

// ---------------------------------------------------------------- the picture

struct Place {
  // Real coordinates kept apart from the city table, so that the table is checked against
  // something other than itself.
  const char* id;
  double lat, lon;
};
// Where a longitude and latitude fall in the table's coordinates (x 0..1000, y 0..500).
std::pair<double, double> table_point(double lon, double lat) {
  // Longitude runs evenly from -180 at 0 to 180 at 1000. Berlin: (13.405 + 180) / 360 * 1000 is
  // about 537.
  const double x = (lon + 180.0) / 360.0 * 1000.0;
  // Latitude is counted downward from the top edge of the picture, so MAP_LAT_TOP gives 0 and
  // MAP_LAT_BOTTOM gives 500, evenly in between.
  const double y = (mv::MAP_LAT_TOP - lat) / (mv::MAP_LAT_TOP - mv::MAP_LAT_BOTTOM) * 500.0;
  return {x, y};
}
// Where the cities are (degrees north and east).
const std::vector<Place> PLACES = {
    {"berlin", 52.52, 13.405},        {"hamburg", 53.55, 9.99},
    {"koeln", 50.94, 6.96},           {"muenchen", 48.14, 11.58},
    {"frankfurt", 50.11, 8.68},       {"amsterdam", 52.37, 4.90},
    {"wien", 48.21, 16.37},           {"zuerich", 47.38, 8.54},
    {"prag", 50.08, 14.44},           {"brussels", 50.85, 4.35},
    {"london", 51.51, -0.13},         {"paris", 48.86, 2.35},
    {"barcelona", 41.39, 2.17},       {"stockholm", 59.33, 18.07},
    {"warschau", 52.23, 21.01},       {"budapest", 47.50, 19.04},
    {"ibiza", 38.91, 1.43},           {"tbilisi", 41.72, 44.79},
    {"new_york", 40.71, -74.01},      {"tokyo", 35.68, 139.69},
    {"chicago", 41.88, -87.63},       {"detroit", 42.33, -83.05},
    {"miami", 25.76, -80.19},         {"melbourne", -37.81, 144.96},
    {"seoul", 37.57, 126.98},         {"sao_paulo", -23.55, -46.63},
    {"kapstadt", -33.92, 18.42},      {"dubai", 25.20, 55.27},
    {"buenos_aires", -34.60, -58.38}, {"mexico_city", 19.43, -99.13},
    {"mumbai", 19.08, 72.88},         {"lagos", 6.52, 3.38},
    {"riad", 24.71, 46.68},           {"bogota", 4.71, -74.07},
    {"shanghai", 31.23, 121.47},      {"sydney", -33.87, 151.21},
};

TEST(WorldMapPicture, EveryCitySitsWhereItLiesOnTheMap) {
  // The loop below walks PLACES, so a city added to the world table without coordinates here would
  // go unchecked without this comparison.
  ASSERT_EQ(PLACES.size(), mv::WORLD_CITIES().size());
  const Zoom one = zoom_at(100);
  for (const Place& place : PLACES) {
    SCOPED_TRACE(place.id);
    const mv::CityRow* c = mv::find_city(place.id);
    ASSERT_NE(c, nullptr);
    const auto [tx, ty] = table_point(place.lon, place.lat);
    const MapPos at = mv::city_pixel(*c, one);
    // At zoom 1.0 the map is 4800 by 2400 pixels, so one table unit is 4.8 pixels and the
    // tolerance is less than two units.
    EXPECT_NEAR(at.x, tx * mv::MAP_W / 1000, 8.0);
    EXPECT_NEAR(at.y, ty * mv::MAP_H / 500, 8.0);
  }
}

TEST(WorldMapPicture, CityPixelsFollowTheZoom) {
  const mv::CityRow& berlin = *mv::find_city("berlin");
  const mv::CityRow& sydney = *mv::find_city("sydney");
  struct Case {
    int zoom;
    MapPos size, berlin, sydney;
  };
  // Pixels come from the table coordinates and are cut to whole numbers at each zoom. An x of 537
  // gives 537 * 4.8 = 2577.6, so 2577, and at 4.0 it gives 537 * 19.2 = 10310.4, so 10310. Scaling
  // the already cut 2577 by four would give 10308 and fail.
  for (const Case& c : std::vector<Case>{{25, {1200, 600}, {644, 114}, {1104, 420}},
                                         {100, {4800, 2400}, {2577, 456}, {4416, 1680}},
                                         {400, {19200, 9600}, {10310, 1824}, {17664, 6720}}}) {
    SCOPED_TRACE(c.zoom);
    EXPECT_EQ(mv::map_size(zoom_at(c.zoom)), c.size);
    EXPECT_EQ(mv::city_pixel(berlin, zoom_at(c.zoom)), c.berlin);
    EXPECT_EQ(mv::city_pixel(sydney, zoom_at(c.zoom)), c.sydney);
  }
}

// ---------------------------------------------------------------- the zoom

TEST(MapZoom, StepsAddUpInWholeHundredthsAndStopAtTheBounds) {
  struct Case {
    const char* what;
    std::vector<int> buttons;  // +1 in, -1 out
    int wheel_steps;
    int hundredths;
    const char* label;
  };
  // A wheel step is 15 hundredths and a button 25, so button then wheel gives 50 + 25 - 15 = 60.
  // The label shows twice the hundredths, because the starting zoom of 50 is called 100%.
  for (const Case& c : std::vector<Case>{
           {"start", {}, 0, 50, "100%"},
           {"one wheel step in", {}, 1, 65, "130%"},
           {"seven wheel steps in", {}, 7, 155, "310%"},
           {"ten wheel steps reach 2.0", {}, 10, 200, "400%"},
           {"out to the least", {-1, -1, -1}, 0, 25, "50%"},
           {"in to the most", std::vector<int>(20, 1), 0, 400, "800%"},
           {"button then wheel", {1}, -1, 60, "120%"},
           {"wheel past the bottom", {}, -5, 25, "50%"},
       }) {
    SCOPED_TRACE(c.what);
    Zoom z(mv::MAP_ZOOM);
    for (int b : c.buttons) z.button(b > 0);
    // Steps are taken one by one, so the bound applies to each: five steps out go 50, 35, 25 and
    // then stay at 25.
    for (int i = 0; i < std::abs(c.wheel_steps); ++i) z.wheel(c.wheel_steps > 0 ? 1 : -1);
    EXPECT_EQ(z.hundredths(), c.hundredths);
    EXPECT_EQ(mv::map_zoom_label(z), c.label);
  }
  Zoom ten(mv::MAP_ZOOM);
  // Ten steps of 15 from 50 make exactly 200, the least zoom at which numbers appear.
  for (int i = 0; i < 10; ++i) ten.wheel(1);
  EXPECT_TRUE(mv::shows_numbers(ten));  // a float sum stopped just below 2.0
  Zoom top = zoom_at(400);
  // The false result tells the caller that the zoom did not change.
  EXPECT_FALSE(top.button(true));
  EXPECT_EQ(top.hundredths(), 400);
}

TEST(MapZoom, WheelDeltasGatherIntoWholeSteps) {
  struct Case {
    const char* what;
    std::vector<int> deltas;
    std::vector<int> steps;
  };
  // A step is 120 units, and smaller deltas are carried over: 40 + 40 + 39 = 119 gives nothing
  // yet, and 1 more completes the step. When the direction turns, the 100 gathered so far is
  // dropped, so -30 and -90 reach -120 and give one step back.
  for (const Case& c : std::vector<Case>{
           {"one notch each way", {120, -120}, {1, -1}},
           {"a touchpad's small deltas", {40, 40, 39, 1}, {0, 0, 0, 1}},
           {"two notches at once", {240}, {2}},
           {"no delta", {0, 0}, {0, 0}},
           {"a turn back drops the gathered part", {100, -30, -90}, {0, 0, -1}},
       }) {
    SCOPED_TRACE(c.what);
    // A new one for each case, since it carries the gathered part from one call to the next.
    mv::WheelSteps wheel;
    for (size_t i = 0; i < c.deltas.size(); ++i) EXPECT_EQ(wheel.add(c.deltas[i]), c.steps[i]) << i;
  }
}

TEST(MapZoom, SizesFollowTheZoom) {
  struct Case {
    int zoom;
    int locked, plain, emphasised, radius, number_px, label_px;
    bool shields, numbers;
  };
  // Sizes grow with the zoom, are cut to whole pixels and have a least value: the plain half is 7
  // at 1.0 and 7 * 1.49 = 10.43, so 10, at 1.49, but stays 4 at 0.25. The label font also has an
  // upper limit of 20, while the number font goes on to 40. 149 and 199 lie just below the zooms
  // where shields and numbers begin.
  for (const Case& c : std::vector<Case>{
           {25, 3, 4, 6, 20, 6, 8, false, false},
           {50, 3, 4, 6, 20, 6, 8, false, false},
           {100, 5, 7, 11, 30, 10, 10, false, false},
           {149, 7, 10, 16, 44, 14, 14, false, false},
           {150, 7, 10, 16, 45, 15, 15, true, false},
           {199, 9, 13, 21, 59, 19, 19, true, false},
           {200, 10, 14, 22, 60, 20, 20, true, true},
           {400, 20, 28, 44, 120, 40, 20, true, true},
       }) {
    SCOPED_TRACE(c.zoom);
    const Zoom z = zoom_at(c.zoom);
    EXPECT_EQ(mv::marker_half(z, true, false), c.locked);
    EXPECT_EQ(mv::marker_half(z, false, false), c.plain);
    EXPECT_EQ(mv::marker_half(z, false, true), c.emphasised);
    EXPECT_EQ(mv::click_radius(z), c.radius);
    EXPECT_EQ(mv::number_font_px(z), c.number_px);
    EXPECT_EQ(mv::label_font_px(z), c.label_px);
    EXPECT_EQ(mv::shows_shields(z), c.shields);
    EXPECT_EQ(mv::shows_numbers(z), c.numbers);
  }
  // The width follows the reputation divided by 25 and cut, but is at least 1: 99 gives 3, and 1
  // still gives a visible ring.
  for (auto [rep, width] : std::vector<std::pair<double, int>>{{1, 1}, {49, 1}, {50, 2}, {75, 3}, {99, 3}, {100, 4}})
    EXPECT_EQ(mv::ring_width(rep), width) << rep;
}

TEST(MapZoom, DashedLegsDrawEveryOtherStep) {
  EXPECT_EQ(mv::dash_pieces({0, 0}, {10, 0}).size(), 1u);  // shorter than a step: one piece
  const auto pieces = mv::dash_pieces({0, 0}, {100, 0});   // six steps of 16.7
  ASSERT_EQ(pieces.size(), 3u);
  // Ends are cut to whole pixels: the drawn steps run from 0 to 16.7, 33.3 to 50 and 66.7 to 83.3,
  // which leaves the gaps between them.
  EXPECT_EQ(pieces[0], std::make_pair(MapPos{0, 0}, MapPos{16, 0}));
  EXPECT_EQ(pieces[2], std::make_pair(MapPos{66, 0}, MapPos{83, 0}));
}

// ---------------------------------------------------------------- the pointer

class WorldMapTest : public mvtest::OnePlayerTest {
 protected:
  // The player and game state belong to the base class, so its SetUp has to run before they are
  // filled in here.
  void SetUp() override {
    OnePlayerTest::SetUp();
    gs.phase = "playing";
    gs.current_week = 10;
    mv::init_travel(*p);
    // Stage 4 opens every city. Tests that need locked ones lower the stage themselves.
    p->stage = 4;
    p->money = 100000;
  }
  MapPos at(const char* id, int zoom) { return mv::city_pixel(*mv::find_city(id), zoom_at(zoom)); }
  // Returns a reference into the scene, so the scene must be kept in a variable while the marker
  // is used. An id without a marker throws, which fails the test with that id as the message.
  const mv::CityMarker& marker(const mv::MapScene& s, const char* id) {
    for (const mv::CityMarker& m : s.cities)
      if (m.city->id == id) return m;
    throw std::runtime_error(id);
  }
};

TEST_F(WorldMapTest, AClickFindsTheNearestOpenCityWithinTheRadius) {
  // Points are measured from here at zoom 1.0, where the click radius is 30 pixels.
  const MapPos ny = at("new_york", 100);
  struct Case {
    const char* what;
    MapPos point;
    int stage;
    std::optional<std::string> city;
  };
  // The distance must be less than the radius: 29 pixels still hits and 30 does not. Whether a
  // city is open is judged by the player's stage at the moment of the click, so the same point
  // finds New York at stage 4 and nothing at stage 2.
  for (const Case& c : std::vector<Case>{
           {"on the city", ny, 4, "new_york"},
           {"just inside the radius", {ny.x + 29, ny.y}, 4, "new_york"},
           {"on the radius", {ny.x + 30, ny.y}, 4, std::nullopt},
           {"in the open sea", {10, 2390}, 4, std::nullopt},
           {"a locked city", ny, 2, std::nullopt},
           // Detroit and Chicago lie 63 px apart: the nearer one wins.
           {"nearer to Detroit", {at("detroit", 100).x - 20, at("detroit", 100).y}, 4, "detroit"},
       }) {
    SCOPED_TRACE(c.what);
    p->stage = c.stage;
    EXPECT_EQ(mv::city_at(*p, c.point, zoom_at(100)), c.city);
  }
  // At zoom 0.25 the radius stays 20 pixels, and in the crowded middle of Europe the
  // nearest city wins: 19 px below Berlin lies 7 px from Munich.
  p->stage = 4;
  const MapPos berlin = at("berlin", 25);
  EXPECT_EQ(mv::city_at(*p, berlin, zoom_at(25)), "berlin");
  EXPECT_EQ(mv::city_at(*p, {berlin.x, berlin.y + 19}, zoom_at(25)), "muenchen");
}

TEST(MapDragTest, APressStaysAClickUpToThreePixels) {
  struct Case {
    std::vector<MapPos> moves;
    bool click;
    MapPos scroll;  // after the last move
  };
  // The scroll is its value at the press plus the press point minus the pointer: for 103, 97 that
  // is 500 + 100 - 103 = 497 and 300 + 100 - 97 = 303. The three pixels count for each axis alone,
  // since 3 across and 3 down, over 4 pixels in a straight line, is still a click.
  for (const Case& c : std::vector<Case>{
           {{}, true, {500, 300}},
           {{{103, 97}}, true, {497, 303}},
           {{{104, 100}}, false, {496, 300}},
           {{{100, 96}}, false, {500, 304}},
           // Once moved, coming back to the press does not make it a click again.
           {{{110, 100}, {100, 100}}, false, {500, 300}},
       }) {
    mv::MapDrag drag;
    drag.press({100, 100}, {500, 300});
    MapPos scroll{500, 300};
    // move() already returns a shifted scroll while the press still counts as a click, and it
    // measures from the press, not from the last move, so returning to the start restores the
    // first scroll.
    for (MapPos m : c.moves) scroll = drag.move(m);
    EXPECT_EQ(scroll, c.scroll);
    EXPECT_EQ(drag.release(), c.click);
    // release() also ends the press, so later pointer moves belong to no drag.
    EXPECT_FALSE(drag.active());
  }
  mv::MapDrag idle;
  EXPECT_FALSE(idle.release());  // a release without a press is no click
}

TEST(MapDragTest, TheViewKeepsItsPlaceWhenTheZoomChanges) {
  // The position keeps its share of the scroll range: 300 of 600 is half, so 900 of 1800.
  EXPECT_EQ(mv::keep_share(300, 600, 1800), 900);
  // With an old range of 0 there is no share to compute, and the result is 0 instead of a division
  // by zero.
  EXPECT_EQ(mv::keep_share(0, 0, 1800), 0);
  // The point under the pointer (scroll 1000 + pointer 200) at 0.5 lies at 1560 at
  // 0.65, so the view scrolls to 1360.
  EXPECT_EQ(mv::keep_point(1000, 200, zoom_at(50), zoom_at(65)), 1360);
  // 10 * 50 / 65 is about 7.7, less the pointer's 10 would be negative, so the scroll stops at 0.
  EXPECT_EQ(mv::keep_point(0, 10, zoom_at(65), zoom_at(50)), 0);
  // The point less half the view: 2577 - 500 = 2077. The next two lines hit the ends of the range,
  // where 100 - 500 becomes 0 and 4700 - 500 = 4200 becomes 3800.
  EXPECT_EQ(mv::centred(2577, 1000, 3800), 2077);
  EXPECT_EQ(mv::centred(100, 1000, 3800), 0);
  EXPECT_EQ(mv::centred(4700, 1000, 3800), 3800);
}

// ---------------------------------------------------------------- marking the cities

TEST_F(WorldMapTest, CitiesAreMarkedFirstMatchWins) {
  p->current_city = "london";
  // Planned while the stage is still 4. The stage drops to 2 further down, just before the scene
  // is built, so that New York is locked.
  mv::plan_travel(*p, "paris", 12, *mv::find_route("london", "paris", 3));
  mv::BookingOffer gig;
  gig.accepted = true;
  gig.city_id = "paris";
  // push_back copies the offer, so the same object can be given another city for the next one.
  p->booking_offers.push_back(gig);
  gig.city_id = "wien";
  p->booking_offers.push_back(gig);
  gig.city_id = "london";
  p->booking_offers.push_back(gig);
  p->stage = 2;

  const mv::MapScene s = mv::map_scene(*p, std::string("wien"), std::nullopt, zoom_at(50));
  ASSERT_EQ(s.cities.size(), mv::WORLD_CITIES().size());
  struct Case {
    const char* id;
    CityMark mark;
    int half;
  };
  // Cities that fit several marks show the order: London is current and has a gig, Paris is
  // planned and has a gig, Wien has a gig and is selected. Being planned does not enlarge a
  // marker: Paris keeps the plain half of 4, where London and Wien get 6.
  for (const Case& c : std::vector<Case>{{"london", CityMark::Current, 6},
                                         {"paris", CityMark::Planned, 4},
                                         {"wien", CityMark::Gig, 6},  // gig before selection, still emphasised
                                         {"berlin", CityMark::Plain, 4},
                                         {"new_york", CityMark::Locked, 3}}) {
    SCOPED_TRACE(c.id);
    EXPECT_EQ(marker(s, c.id).mark, c.mark);
    EXPECT_EQ(marker(s, c.id).half, c.half);
  }
  EXPECT_TRUE(marker(s, "wien").selected);
  EXPECT_EQ(marker(s, "wien").selection_radius, 12);
  ASSERT_EQ(s.routes.size(), 1u);
  EXPECT_FALSE(s.routes[0].preview);
  // Legs use the same pixels as the markers, so a line ends exactly on its cities.
  EXPECT_EQ(s.routes[0].legs.front(), std::make_pair(at("london", 50), at("paris", 50)));
}

TEST_F(WorldMapTest, ACurrentCityLockedAfterAStageLossIsDrawnLocked) {
  p->current_city = "new_york";
  p->stage = 2;
  // At 2.0 shields are normally shown, so a missing one here is due to the lock and not to the
  // zoom.
  const mv::MapScene s = mv::map_scene(*p, std::nullopt, std::nullopt, zoom_at(200));
  EXPECT_EQ(marker(s, "new_york").mark, CityMark::Locked);
  // The current flag is kept apart from the mark, so the scene still knows where the player is
  // although the city is drawn as locked.
  EXPECT_TRUE(marker(s, "new_york").current);
  EXPECT_FALSE(marker(s, "new_york").shield);
  EXPECT_EQ(marker(s, "new_york").ring_width, 0);
}

TEST_F(WorldMapTest, RingsNumbersAndShieldsFollowReputationAndZoom) {
  // The city reputation is optional and has to be created before anything can be added to it.
  p->city_rep.emplace();
  p->city_rep->add("paris", 55);
  p->city_rep->add("berlin", 80);
  struct Case {
    int zoom;
    std::optional<std::string> selected;
    bool paris_number, berlin_number, shields;
  };
  // A selected city shows its number at any of these zooms, as Paris does at 0.5, while others
  // wait for 2.0. Shields come earlier, at 1.5, so the third case has shields without numbers.
  for (const Case& c : std::vector<Case>{{50, std::nullopt, false, false, false},
                                         {50, std::string("paris"), true, false, false},
                                         {150, std::nullopt, false, false, true},
                                         {200, std::nullopt, true, true, true}}) {
    SCOPED_TRACE(c.zoom);
    const mv::MapScene s = mv::map_scene(*p, c.selected, std::nullopt, zoom_at(c.zoom));
    EXPECT_EQ(marker(s, "paris").number, c.paris_number);
    EXPECT_EQ(marker(s, "berlin").number, c.berlin_number);
    EXPECT_EQ(marker(s, "london").number, false);  // no reputation, no number
    EXPECT_EQ(marker(s, "paris").shield, c.shields);
  }
  const mv::MapScene s = mv::map_scene(*p, std::nullopt, std::nullopt, zoom_at(150));
  EXPECT_EQ(marker(s, "paris").band, mv::RepBand::Mid);
  EXPECT_EQ(marker(s, "paris").ring_width, 2);
  EXPECT_EQ(marker(s, "paris").ring_radius, marker(s, "paris").half + 3 + 2);
  EXPECT_EQ(marker(s, "berlin").band, mv::RepBand::High);
  EXPECT_EQ(marker(s, "berlin").label_offset, (MapPos{14, -42}));
  EXPECT_EQ(marker(s, "kapstadt").label_offset, (MapPos{14, -32}));
  EXPECT_EQ(marker(s, "paris").leader_width, 2);

  p->city_rep.reset();  // a player without any city reputation: no rings anywhere
  // Zoom 2.0 would show numbers for cities with a reputation, so their absence here comes from the
  // missing reputation alone.
  for (const mv::CityMarker& m : mv::map_scene(*p, std::nullopt, std::nullopt, zoom_at(200)).cities) {
    EXPECT_EQ(m.ring_width, 0) << m.city->id;
    EXPECT_FALSE(m.number) << m.city->id;
  }
}

TEST_F(WorldMapTest, ShieldsNameTheCitiesInTheGameLanguage) {
  // Upper case has to work beyond ASCII: a conversion byte by byte would leave the ö and the ã
  // small.
  for (auto [lang, koeln, sao_paulo] : std::vector<std::tuple<const char*, const char*, const char*>>{
           {"de", "KÖLN", "SÃO PAULO"}, {"en", "COLOGNE", "SÃO PAULO"}}) {
    mv::load_language(lang);
    // The scene is built anew for each language because the shield text is stored in its markers.
    const mv::MapScene s = mv::map_scene(*p, std::nullopt, std::nullopt, zoom_at(150));
    EXPECT_EQ(marker(s, "koeln").shield_text, koeln) << lang;
    EXPECT_EQ(marker(s, "sao_paulo").shield_text, sao_paulo) << lang;
  }
  // The language is shared by the whole program, so it is set back for the tests that run
  // afterwards.
  mv::load_language("de");
}

// ---------------------------------------------------------------- the city panel

TEST_F(WorldMapTest, StandingTonesFollowTheReputation) {
  EXPECT_EQ(mv::city_standing(*p, "paris").reputation, 0);  // no city reputation at all
  EXPECT_EQ(mv::city_standing(*p, "paris").tone, mv::Tone::Gray3);
  p->city_rep.emplace();
  struct Case {
    double rep;
    mv::Tone tone, fee_tone;
    double crowd;
  };
  // The two tones change at different points: at 45 the fee tone is already green while the
  // standing is still yellow. The crowd bonus is the reputation divided by 700, so 45 gives about
  // 0.064 and the full 100 about 0.143.
  for (const Case& c : std::vector<Case>{{0, mv::Tone::Gray3, mv::Tone::Yellow, 0},
                                         {10, mv::Tone::Orange, mv::Tone::Yellow, 10.0 / 700},
                                         {30, mv::Tone::Yellow, mv::Tone::Yellow, 30.0 / 700},
                                         {45, mv::Tone::Yellow, mv::Tone::Green, 45.0 / 700},
                                         {60, mv::Tone::Green, mv::Tone::Green, 60.0 / 700},
                                         {100, mv::Tone::Green, mv::Tone::Green, 100.0 / 700}}) {
    SCOPED_TRACE(c.rep);
    // Set directly instead of added, so that no case builds on the one before.
    p->city_rep->reps["paris"] = c.rep;
    const mv::CityStanding s = mv::city_standing(*p, "paris");
    EXPECT_EQ(s.reputation, static_cast<int>(c.rep));
    EXPECT_EQ(s.tone, c.tone);
    EXPECT_EQ(s.fee_tone, c.fee_tone);
    EXPECT_DOUBLE_EQ(s.crowd_bonus, c.crowd);
  }
}

TEST_F(WorldMapTest, ClubsListTheUsersOwnFirstThenByTheReputationTheyAsk) {
  // Its asked reputation of 90 is far above the player's 20. Sorted by reputation alone it would
  // not lead the list, so its first place comes from being the user's own.
  write_text(mv::userdata_path("custom_clubs.json"),
             R"([{"city_id": "berlin", "id": "mein", "name": "Mein Keller", "min_rep": 90, "base_fee": 50,
                  "_custom": true}])");
  p->reputation = 20;
  p->stage = 0;
  std::vector<std::string> names;
  std::vector<bool> open;
  for (const mv::ClubCard& c : mv::city_club_cards(*p, "berlin")) {
    names.push_back(c.name);
    open.push_back(c.open);
  }
  EXPECT_EQ(names, (std::vector<std::string>{"Mein Keller", "OHM", "About Blank", "Kater Blau", "KatzKlub", "Sisyphos",
                                             "Flusstor", "Reaktor", "Bergwerk"}));
  // In the order of the names above: being listed first does not open a club. The user's own stays
  // closed, and of the built-in clubs the first three are open at reputation 20 and stage 0.
  EXPECT_EQ(open, (std::vector<bool>{false, true, true, true, false, false, false, false, false}));
  EXPECT_TRUE(mv::city_club_cards(*p, "atlantis").empty());
}

TEST_F(WorldMapTest, ThePanelShowsTheRouteBookingWillTake) {
  // A journey to London arrives this week: from next week on the player sets out from there.
  ASSERT_TRUE(mv::start_journey(gs, *p, "london", 10).ok);
  // The range starts one week after the current week 10 and ends twelve weeks after it.
  EXPECT_EQ(mv::arrival_weeks(gs), std::make_pair(11, 22));
  // The origin follows from the journeys planned before the asked week, so week 11 starts in
  // London although the player has not travelled yet.
  const mv::JourneyPreview v = mv::journey_preview(gs, *p, "paris", 11);
  EXPECT_EQ(v.origin, "london");
  ASSERT_TRUE(v.route);
  EXPECT_EQ(v.route->size(), 1u);
  EXPECT_EQ(v.description, "LONDON → PARIS");
  EXPECT_TRUE(v.can_book.ok);
  // Booking plans exactly that route, and only this route's cost counts against the money.
  p->money = static_cast<double>(v.cost);
  ASSERT_TRUE(mv::start_journey(gs, *p, "paris", 11).ok);
  ASSERT_EQ(p->travel_plan.size(), 2u);
  EXPECT_EQ(p->travel_plan.back().route.front().from, "london");
  // The preview and the booking must agree on the price, since the player decides by the one and
  // pays the other.
  EXPECT_EQ(p->travel_plan.back().total_cost, v.cost);
  EXPECT_EQ(p->money, static_cast<double>(v.cost));  // nothing is paid before the journey

  struct Case {
    const char* city;
    int week;
    bool route;
    const char* refusal;
  };
  // By week 13 the player is in Paris. Lagos has no route from there, Paris is the city itself,
  // and Tokyo has a route but costs more than the money left, which was set to the Paris fare. A
  // refusal for money therefore still comes with a route to show.
  for (const Case& c : std::vector<Case>{{"lagos", 13, false, "reise_no_route"},
                                         {"paris", 13, false, "reise_already_there"},
                                         {"tokyo", 13, true, "not_enough_money_cost"}}) {
    SCOPED_TRACE(c.city);
    const mv::JourneyPreview r = mv::journey_preview(gs, *p, c.city, c.week);
    EXPECT_EQ(r.route.has_value(), c.route);
    EXPECT_FALSE(r.can_book.ok);
    EXPECT_EQ(r.can_book.key, c.refusal);
    if (r.route) {
      // A journey has at most four legs.
      EXPECT_LE(r.route->size(), 4u);
    }
  }
}

}  // namespace
