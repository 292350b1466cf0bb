/*
 * Small look helpers: tones mapped to colours of the current palette, a dialog centred over a
 * window, and style sheet fragments.
 */
#include "app/week_look.h"

#include <QWidget>
#include <algorithm>

#include "app/styles.h"

namespace mv {

QString tone_color(Tone tone) {
  const Palette& c = colors();
  switch (tone) {
    case Tone::Green:
      return c.GREEN;
    case Tone::Cyan:
      return c.CYAN;
    case Tone::Yellow:
      return c.YELLOW;
    case Tone::Red:
      return c.RED;
    case Tone::Orange:
      return c.ORANGE;
    case Tone::White:
      return c.WHITE;
    case Tone::Gray:
      return c.GRAY;
    case Tone::Gray2:
      return c.GRAY2;
    case Tone::Gray3:
      return c.GRAY3;
    case Tone::Purple:
      return c.PURPLE;
    case Tone::Pink:
      return c.PINK;
  }
  // Reached only when `tone` holds a value outside the cases above.
  return c.WHITE;
}

// Centres on the anchor's top-level window, not the anchor itself. The dialog needs its final size
// first: 400 px wide over a window at x = 100 and 800 wide, it lands at x = 300.
void center_over(QWidget* dialog, QWidget* anchor) {
  if (!dialog || !anchor) return;
  const QRect r = anchor->window()->geometry();
  dialog->move(r.x() + (r.width() - dialog->width()) / 2, r.y() + (r.height() - dialog->height()) / 2);
}

// Only sets the property; the rule from see_through_css() must be in a sheet that covers the
// widget.
QWidget* see_through(QWidget* widget) {
  if (widget) widget->setProperty("see_through", true);
  return widget;
}

QString see_through_css() { return "QWidget[see_through=\"true\"] { background: transparent; }"; }

QString header_font_css(int px) {
  // A size below 1 is raised to 1 px.
  return QString(
             "font-family: \"Orbitron\", \"Courier New\"; font-size: %1px; "
             "font-weight: bold;")
      .arg(std::max(1, px));
}

}  // namespace mv
