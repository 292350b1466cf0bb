#include "pages/network/network_look.h"

#include "base/tone.h"
#include "ui/palette.h"

namespace mv {

QString network_sheet() {
  const Palette& c = colors();
  QString s;
  // A contact's card: PANEL ground, framed in the relationship's tone; a contact still
  // to meet in BORDER.
  const QString rule("QFrame[nwcard=\"%1\"] { background-color: %2; border: 1px solid %3; border-radius: 4px; }\n");
  for (const Tone tone : {Tone::Green, Tone::Yellow, Tone::Red}) s += rule.arg(tone_name(tone), c.PANEL, c.tone(tone));
  s += rule.arg("none", c.PANEL, c.BORDER);
  return s;
}

}  // namespace mv
