#pragma once
// The events page's own look: the cancel button of a planned event's card, RED on a
// dark red ground that lightens under the mouse.
#include <QString>

namespace mv {

struct EventsShades {
  QString CANCEL_BG, CANCEL_HOVER;  // the cancel button's ground, and under the mouse
};
const EventsShades& events_shades();

}  // namespace mv
