#pragma once
// The world map page's own look: the colours painted on the map (regions, markers,
// reputation rings, locked cities, name shields, journeys and the route preview), the
// legend's dots and the map's dark ground. The map keeps
// these shades under every theme: they are the map's own, like the picture under them.
#include <QColor>
#include <QString>

#include "systems/world/world_map.h"

namespace mv {

struct WorldMapShades {
  QColor ground;                                              // around and behind the picture
  QColor local, regional, national, international;            // region squares
  QColor other_region;                                        // a region the map does not name
  QColor current, planned, gig;                               // markers of the player's city, journeys, gigs
  QColor planned_line, preview_line;                          // journeys (solid) and the route preview (dashed)
  QColor rep_high, rep_mid, rep_low;                          // rings and numbers from 60, from 30, below
  QColor locked_fill, locked_edge;                            // a city the stage does not open
  QColor shield, shield_current, shield_planned, shield_gig;  // name shields' fill
  QColor shield_text, cross;                                  // shield texts; the cross on the player's city
};
const WorldMapShades& world_map_shades();

// The colour of a region, a band of reputation, and a city's fill, outline and shield.
QColor region_color(MapRegion region);
QColor rep_color(RepBand band);
QColor marker_fill(const CityMarker& m);
QColor marker_edge(const CityMarker& m);
QColor shield_fill(const CityMarker& m);

// The page's rules for the application style sheet (its row among the page builders gives them).
QString world_map_sheet();

}  // namespace mv
