/*
 * Builds the style rule for article cards from the palette's panel and cyan colours.
 */
#include "pages/press/press_look.h"

#include "ui/palette.h"

namespace mv {

QString press_sheet() {
  const Palette& c = colors();
  return QString("QFrame#presse_article { background-color: %1; border: none; border-left: 4px solid %2; }\n")
      .arg(c.PANEL, c.CYAN);
}

}  // namespace mv
