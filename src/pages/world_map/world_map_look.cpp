/*
 * Maps the states of the world map to colours. One fixed table holds the shades, and the functions
 * below choose from it by region, reputation band or marker state. Fill, edge and shield are
 * chosen separately for the same marker, so a new state has to be considered in all three. Only
 * the style sheet also takes colours from the theme's palette.
 */
#include "pages/world_map/world_map_look.h"

#include "ui/palette.h"

namespace mv {

const WorldMapShades& world_map_shades() {
  // Filled by position with values of a single type: two swapped entries would still compile and
  // simply paint the wrong colours.
  static const WorldMapShades s{
      QColor(6, 6, 18),                                                                        // ground
      QColor(61, 220, 100),  QColor(0, 220, 200),  QColor(255, 220, 60), QColor(250, 76, 41),  // regions
      QColor(170, 170, 170),                                                                   // other region
      QColor(255, 255, 255), QColor(0, 220, 200),  QColor(250, 76, 41),                        // markers
      QColor(0, 220, 200),   QColor(255, 165, 0),                                              // lines
      QColor(61, 220, 100),  QColor(255, 220, 60), QColor(250, 76, 41),                        // reputation
      QColor(26, 26, 42),    QColor(50, 50, 70),                                               // locked
      QColor(20, 20, 50),    QColor(10, 40, 10),   QColor(10, 40, 40),   QColor(50, 10, 10),   // shields
      QColor(255, 255, 255), QColor(0, 0, 0),                                                  // shield text, cross
  };
  return s;
}

QColor region_color(MapRegion region) {
  const WorldMapShades& s = world_map_shades();
  switch (region) {
    case MapRegion::Local:
      return s.local;
    case MapRegion::Regional:
      return s.regional;
    case MapRegion::National:
      return s.national;
    case MapRegion::International:
      return s.international;
    // Shares the return after the switch, which also serves a value outside the enum.
    case MapRegion::Other:
      break;
  }
  return s.other_region;
}

QColor rep_color(RepBand band) {
  const WorldMapShades& s = world_map_shades();
  switch (band) {
    case RepBand::High:
      return s.rep_high;
    case RepBand::Mid:
      return s.rep_mid;
    case RepBand::Low:
    // No reputation is painted like a low one.
    case RepBand::None:
      break;
  }
  return s.rep_low;
}

// The state goes before the region: a city with a gig has the gig colour wherever it lies.
// Selected and plain cities keep their region's colour.
QColor marker_fill(const CityMarker& m) {
  const WorldMapShades& s = world_map_shades();
  switch (m.mark) {
    case CityMark::Locked:
      return s.locked_fill;
    case CityMark::Current:
      return s.current;
    case CityMark::Planned:
      return s.planned;
    case CityMark::Gig:
      return s.gig;
    case CityMark::Selected:
    case CityMark::Plain:
      break;
  }
  return region_color(m.region);
}

// A selected regional city keeps its regional fill and gets a white edge. In the default case edge
// and fill are equal, so no outline stands out.
QColor marker_edge(const CityMarker& m) {
  const WorldMapShades& s = world_map_shades();
  switch (m.mark) {
    case CityMark::Locked:
      return s.locked_edge;
    case CityMark::Selected:
      return s.current;  // white
    default:
      return marker_fill(m);
  }
}

QColor shield_fill(const CityMarker& m) {
  const WorldMapShades& s = world_map_shades();
  switch (m.mark) {
    case CityMark::Current:
      return s.shield_current;
    case CityMark::Planned:
      return s.shield_planned;
    case CityMark::Gig:
      return s.shield_gig;
    // Locked, selected and plain cities share the ordinary shield.
    default:
      return s.shield;
  }
}

QString world_map_sheet() {
  const Palette& c = colors();
  const WorldMapShades& s = world_map_shades();
  return QString(
             "QScrollArea#weltkarte_map, QScrollArea#weltkarte_map > QWidget { background-color: %1; border: none; }\n"
             "QFrame#weltkarte_panel { background-color: %2; border: 1px solid %3; }\n"
             "QPushButton#weltkarte_zoom_in, QPushButton#weltkarte_zoom_out { min-width: 28px; max-width: 28px;"
             " min-height: 28px; max-height: 28px; padding: 0px; }\n")
      .arg(s.ground.name(), c.PANEL, c.BORDER);
}

}  // namespace mv
