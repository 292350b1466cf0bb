#pragma once
// The rivals page's own look: the ground of a rival's card, its inner lines and the
// ground of its fan-share bars, from the theme's colours.
#include <QColor>

namespace mv {

struct RivalCardColors {
  QColor ground;      // the card (PANEL)
  QColor line;        // the lines between its parts (BORDER)
  QColor bar_ground;  // the empty part of a share bar (PANEL2)
};
RivalCardColors rival_card_colors();

}  // namespace mv
