/*
 * Builds the style rules that give a card its border: one for each of two tone names, and one for
 * the value "none".
 */
#include "pages/endgame/endgame_look.h"

#include "base/tone.h"
#include "ui/palette.h"

namespace mv {

QString endgame_sheet() {
  const Palette& c = colors();
  const QString rule("QFrame[egcard=\"%1\"] { background-color: %2; border: 1px solid %3; border-radius: 4px; }\n");
  QString s;
  for (const Tone tone : {Tone::Green, Tone::Orange}) s += rule.arg(tone_name(tone), c.PANEL, c.tone(tone));
  s += rule.arg("none", c.PANEL, c.BORDER);
  return s;
}

}  // namespace mv
