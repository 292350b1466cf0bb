/*
 * Builds the style rules for the studio page's inner tabs, status strip and choosers from the
 * palette.
 */
#include "pages/production/production_look.h"

#include "ui/palette.h"

namespace mv {

QString production_sheet() {
  const Palette& c = colors();
  // One arg call fills %1 to %6 in order, so %3 is PANEL wherever it appears. Choosers match by
  // their prod property, not by object name.
  return QString(
             "QTabWidget#prod_tabs::pane { border: none; background: transparent; }\n"
             "QTabWidget#prod_tabs > QTabBar::tab { background-color: %1; color: %2; padding: 6px 16px;"
             " border: none; margin-right: 2px; }\n"
             "QTabWidget#prod_tabs > QTabBar::tab:selected { background-color: %3; color: %4; font-weight: bold;"
             " border-bottom: 2px solid %5; }\n"
             "QFrame#prod_status { background-color: %3; border: none; border-left: 4px solid %5; }\n"
             "QComboBox[prod=\"1\"] { background-color: %1; color: %4; border: 1px solid %6; padding: 3px 8px; }\n")
      .arg(c.PANEL2, c.GRAY3, c.PANEL, c.WHITE, c.PURPLE, c.BORDER);
}

}  // namespace mv
