/*
 * Builds the press page's style rules: one for the article frame and one per tone for the news
 * cards, picked by matching a card's `edge` property with the tone's name.
 */
#include "tabs/presse_look.h"

#include "base/tone.h"
#include "ui/palette.h"

namespace mv {

QString presse_sheet() {
  const Palette& c = colors();
  QString s = QString("QFrame#presse_article { background-color: %1; border: none; border-left: 4px solid %2; }\n")
                  .arg(c.PANEL, c.CYAN);
  const QString rule(
      "QFrame#presse_news_card[edge=\"%1\"] { background-color: %2; border: none; border-left: 3px solid %3; }\n");
  for (const Tone tone : {Tone::Green, Tone::Red, Tone::Gray3}) s += rule.arg(tone_name(tone), c.PANEL, c.tone(tone));
  return s;
}

}  // namespace mv
