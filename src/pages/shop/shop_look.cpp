/*
 * Builds the shop page's style rules from the current palette as one text. The selectors go by
 * object names and the owned property, so the names set in shop_tab.cpp must stay the same as here
 * or the widgets lose their look.
 */
#include "pages/shop/shop_look.h"

#include "ui/palette.h"

namespace mv {

QString shop_sheet() {
  const Palette& c = colors();
  QString q;
  q += QString("QFrame#shop_status { background-color: %1; border: none; border-radius: 4px; }\n").arg(c.BG2);
  q += QString(
           "QTabWidget#shop_tabs::pane { border: none; background: transparent; }\n"
           "QTabWidget#shop_tabs > QTabBar { qproperty-drawBase: 0; }\n"
           "QTabWidget#shop_tabs > QTabBar::tab { background-color: %1; color: %2; padding: 6px 16px; border: none; "
           "margin-right: 2px; }\n"
           "QTabWidget#shop_tabs > QTabBar::tab:selected { background-color: %3; color: %4; font-weight: bold; "
           "border-bottom: 2px solid %4; }\n")
           .arg(c.PANEL, c.GRAY2, c.PANEL2, c.ORANGE);
  // The two card rules exclude each other; the bool property is compared as the text true or
  // false.
  q += QString("QFrame#shop_item[owned=\"true\"] { background-color: %1; border: 1px solid %2; border-radius: 4px; }\n")
           .arg(c.PANEL2, c.GREEN);
  q +=
      QString("QFrame#shop_item[owned=\"false\"] { background-color: %1; border: 1px solid %2; border-radius: 4px; }\n")
          .arg(c.PANEL, c.BORDER);
  return q;
}

}  // namespace mv
