#pragma once
// The booking page's own look: the slot dots and the accepted gigs' grounds (green with
// their journey, red without).
#include <QColor>
#include <QString>

namespace mv {

struct BookingShades {
  QString SLOT_ON, SLOT_OFF;             // the week's gig slots, used and free
  QString GIG_READY_BG, GIG_MISSING_BG;  // accepted gigs with and without their journey
};
// Fixed shades: they keep their values under every theme.
const BookingShades& booking_shades();

// The open offers' strip (the edge colour of a plain card) and the one-click journey's
// ground under the mouse, from the theme.
QColor offer_edge_color();
QColor quick_travel_hover_ground();

// The page's rules for the application style sheet (its row among the page builders gives them); none
// since the cards paint themselves.
QString booking_sheet();

}  // namespace mv
