/*
 * Builds the events page's style rules, filling palette colours and two shades of its own into one
 * string; widgets are matched by object name and by the kit and eventcard properties.
 */
#include "tabs/events_look.h"

#include "ui/palette.h"

namespace mv {

const EventsShades& events_shades() {
  static const EventsShades s{"#3A1A1A", "#5A2A2A"};
  return s;
}

QString events_sheet() {
  const Palette& c = colors();
  const EventsShades& s = events_shades();
  // %3 and %5 each colour both text and border.
  return QString(
             "QFrame[kit=\"card\"][eventcard=\"planned\"] { border: 1px solid %1; border-radius: 4px; }\n"
             "QPushButton#events_cancel { background-color: %2; color: %3; border: 1px solid %3; "
             "border-radius: 3px; padding: 3px 6px; font-weight: bold; }\n"
             "QPushButton#events_cancel:hover { background-color: %4; }\n"
             "QPushButton#events_cancel:disabled { color: %5; border-color: %5; }\n")
      .arg(c.CYAN, s.CANCEL_BG, c.RED, s.CANCEL_HOVER, c.GRAY2);
}

}  // namespace mv
