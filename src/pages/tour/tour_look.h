#pragma once
// The tour page's own look: a template's card in a dark ground with a CYAN left edge
// while the player's stage opens it, darker with a dim edge while it is locked, and
// the dim shades of a locked card's texts.
#include <QString>

namespace mv {

struct TourShades {
  QString OPEN_BG, LOCKED_BG, LOCKED_EDGE;                      // a card's ground and a locked card's edge
  QString LOCKED_NAME, LOCKED_STAGE, LOCKED_LINE, LOCKED_HINT;  // a locked card's texts
};
const TourShades& tour_shades();

// The page's rules for the application style sheet (its row among the page builders gives them).
QString tour_sheet();

}  // namespace mv
