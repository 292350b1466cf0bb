#pragma once
// The events page's own look: a planned event's card framed in CYAN, and the cancel
// button of such a card, RED on a dark red ground that lightens under the mouse.
#include <QString>

namespace mv {

struct EventsShades {
  QString CANCEL_BG, CANCEL_HOVER;  // the cancel button's ground, and under the mouse
};
const EventsShades& events_shades();

// The page's rules for the application style sheet (its registry row gives them).
QString events_sheet();

}  // namespace mv
