/*
 * Keeps the button's two colours in one constant, shared instance.
 */
#include "pages/events/events_look.h"

namespace mv {

const EventsShades& events_shades() {
  static const EventsShades s{"#3A1A1A", "#5A2A2A"};
  return s;
}

}  // namespace mv
