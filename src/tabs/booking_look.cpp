/*
 * Supplies the booking page's shades and style sheet: the shades come from the built-in palette,
 * the text and edge colours from `colors()`, and the selectors match object names and the
 * `lacks_journey` property set on the accepted cards.
 */
#include "tabs/booking_look.h"

#include "ui/palette.h"

namespace mv {

// Built on the first call and kept, so the returned reference stays valid for later callers.
const BookingShades& booking_shades() {
  static const BookingShades s = [] {
    const Palette& b = builtin_palette();
    return BookingShades{b.GREEN, b.BORDER, b.OK_BG, b.ERROR_BG};
  }();
  return s;
}

QString booking_sheet() {
  const Palette& c = colors();
  const BookingShades& w = booking_shades();
  QString q;
  q += QString("QFrame#booked_card[lacks_journey=\"false\"] { background-color: %1; border-left: 4px solid %2; }\n")
           .arg(w.GIG_READY_BG, c.GREEN);
  q += QString("QFrame#booked_card[lacks_journey=\"true\"] { background-color: %1; border-left: 4px solid %2; }\n")
           .arg(w.GIG_MISSING_BG, c.RED);
  // The one-click journey: red on the card's dark red ground.
  q += QString(
           "QPushButton#quick_travel { background-color: %1; color: %2; border: 1px solid %2; min-height: 24px; "
           "max-height: 24px; padding: 0px 10px; }\n")
           .arg(w.GIG_MISSING_BG, c.RED);
  q += QString("QPushButton#quick_travel:disabled { color: %1; border-color: %1; }\n").arg(c.GRAY);
  return q;
}

}  // namespace mv
