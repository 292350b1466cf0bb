/*
 * Writes the style rules for the finance page's tabs and balance box, matched by object name.
 */
#include "pages/finance/finance_look.h"

#include "ui/palette.h"

namespace mv {

QString finance_sheet() {
  const Palette& c = colors();
  QString q;
  // Each arg call fills the lowest markers still open: first %1 to %3, then %4 with the font size,
  // then %5 and %6. Reordering the calls would swap the values.
  q += QString(
           "QTabWidget#finanzen_tabs::pane { border: none; background-color: %1; }\n"
           "QTabWidget#finanzen_tabs > QTabBar { qproperty-drawBase: 0; }\n"
           "QTabWidget#finanzen_tabs > QTabBar::tab { background-color: %2; color: %3; padding: 8px 14px; "
           "border: none; min-width: 100px; font-size: %4px; }\n"
           "QTabWidget#finanzen_tabs > QTabBar::tab:selected { background-color: %5; color: %6; "
           "border-bottom: 2px solid %6; }\n")
           .arg(c.BG, c.BG2, c.GRAY2)
           .arg(sc(11))
           .arg(c.PANEL, c.YELLOW);
  q += QString("QFrame#finanzen_balance_box { background-color: %1; border: none; border-left: 4px solid %2; }\n")
           .arg(c.PANEL, c.YELLOW);
  return q;
}

}  // namespace mv
