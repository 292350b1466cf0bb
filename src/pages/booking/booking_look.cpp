#include "pages/booking/booking_look.h"

#include "ui/palette.h"

namespace mv {

const BookingShades& booking_shades() {
  static const BookingShades s = [] {
    const Palette& b = builtin_palette();
    return BookingShades{b.GREEN, b.BORDER, b.OK_BG, b.ERROR_BG};
  }();
  return s;
}

QColor offer_edge_color() { return QColor(colors().BORDER); }

QColor quick_travel_hover_ground() { return QColor(colors().PANEL2); }

QString booking_sheet() {
  // The cards paint their own grounds, strips and buttons (booking_cards.h): no rule
  // of the application's sheet is left for them to match.
  return QString();
}

}  // namespace mv
