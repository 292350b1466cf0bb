/*
 * Builds a rival card's three colours from the palette at each call.
 */
#include "pages/rivals/rivals_look.h"

#include "ui/palette.h"

namespace mv {

RivalCardColors rival_card_colors() {
  const Palette& c = colors();
  return RivalCardColors{QColor(c.PANEL), QColor(c.BORDER), QColor(c.PANEL2)};
}

}  // namespace mv
