/*
 * Holds the fixed row shades of the chart and writes the style rules for the position box, which
 * are chosen by its pos_tone property.
 */
#include "pages/charts/charts_look.h"

#include "base/tone.h"
#include "ui/palette.h"

namespace mv {

const ChartsShades& charts_shades() {
  static const ChartsShades shades{"#1A1A2E", "#111118", "#0E0E0E", "#0A0A0A", "#1A1A1A"};
  return shades;
}

QString charts_sheet() {
  const Palette& c = colors();
  const QString rule(
      "QFrame#charts_pos[pos_tone=\"%1\"] { background-color: %2; border: 2px solid %3; "
      "border-radius: 6px; }\n");
  QString s;
  // Each pass fills the same template anew; a position tone missing from this list would leave the
  // box without a frame.
  for (const Tone tone : {Tone::Orange, Tone::Green, Tone::Yellow, Tone::Gray2})
    s += rule.arg(tone_name(tone), charts_shades().OWN_BG, c.tone(tone));
  s += QString(
           "QFrame#charts_pos[pos_tone=\"none\"] { background-color: %1; border: 1px solid %2; "
           "border-radius: 6px; }\n")
           .arg(c.PANEL, c.BORDER);
  return s;
}

}  // namespace mv
