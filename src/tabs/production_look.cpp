/*
 * Builds the studio page's style rules: the fixed part is filled in one arg() call, then a card
 * rule is added for each of three tones. Widgets are matched by object name or by the `prod` and
 * `prodcard` properties, so those texts must stay the same here and in ProductionTab.
 */
#include "tabs/production_look.h"

#include "ui/palette.h"

namespace mv {

QString production_sheet() {
  const Palette& c = colors();
  // Markers are shared between rules: %5 colours both the selected tab's underline and the status
  // strip's edge, so changing one argument changes both.
  QString s = QString(
                  "QTabWidget#prod_tabs::pane { border: none; background: transparent; }\n"
                  "QTabWidget#prod_tabs > QTabBar::tab { background-color: %1; color: %2; padding: 6px 16px;"
                  " border: none; margin-right: 2px; }\n"
                  "QTabWidget#prod_tabs > QTabBar::tab:selected { background-color: %3; color: %4; font-weight: bold;"
                  " border-bottom: 2px solid %5; }\n"
                  "QFrame#prod_status { background-color: %3; border: none; border-left: 4px solid %5; }\n"
                  "QComboBox[prod=\"1\"] { background-color: %1; color: %4; border: 1px solid %6; padding: 3px 8px; }\n"
                  "QPushButton#promo_btn { background-color: %7; color: %8; border: 1px solid %8; border-radius: 3px;"
                  " font-weight: bold; padding: 2px 10px; }\n"
                  "QPushButton#promo_btn:disabled { color: %9; border-color: %9; }\n")
                  .arg(c.PANEL2, c.GRAY3, c.PANEL, c.WHITE, c.PURPLE, c.BORDER, c.BG2, c.YELLOW, c.GRAY);
  // A track card's edge in its quality's tone.
  for (const Tone tone : {Tone::Green, Tone::Yellow, Tone::Red})
    s += QString("QFrame[prodcard=\"%1\"] { background-color: %2; border: none; border-left: 3px solid %3; }\n")
             .arg(tone_name(tone), c.PANEL, c.tone(tone));
  return s;
}

}  // namespace mv
