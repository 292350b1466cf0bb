/*
 * Holds the tour cards' fixed shades and builds the two card rules from them.
 */
#include "pages/tour/tour_look.h"

#include "ui/palette.h"

namespace mv {

const TourShades& tour_shades() {
  // Filled by position, so the values must keep the order of the struct's fields.
  static const TourShades s{"#0E0E20", "#090910", "#252535", builtin_palette().GRAY2, "#404060", "#505060", "#555570"};
  return s;
}

QString tour_sheet() {
  const Palette& c = colors();
  const TourShades& s = tour_shades();
  // offer_card() sets the tourcard property these selectors test.
  return QString(
             "QFrame[tourcard=\"open\"] { background-color: %1; border: none; border-left: 5px solid %2; }\n"
             "QFrame[tourcard=\"locked\"] { background-color: %3; border: none; border-left: 5px solid %4; }\n")
      .arg(s.OPEN_BG, c.CYAN, s.LOCKED_BG, s.LOCKED_EDGE);
}

}  // namespace mv
