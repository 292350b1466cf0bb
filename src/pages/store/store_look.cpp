/*
 * Builds the style rules for the store page's named widgets from the current palette.
 */
#include "pages/store/store_look.h"

#include "ui/palette.h"

namespace mv {

QString store_sheet() {
  const Palette& c = colors();
  QString q;
  // Rules match by object name, so each name here must equal the one StoreTab gives with
  // setObjectName().
  q += QString("QFrame#store_hint { background-color: %1; border: 2px solid %2; }\n").arg(c.PANEL, c.ORANGE);
  q += QString("QFrame#store_search_bar { background-color: %1; border: 1px solid %2; }\n").arg(c.PANEL, c.ORANGE);
  q += QString("QLineEdit#store_query { background-color: %1; color: %2; border: 1px solid %3; padding: 4px 8px; }\n")
           .arg(c.PANEL2, c.WHITE, c.BORDER);
  q += QString("QComboBox#store_style { background-color: %1; color: %2; border: 1px solid %3; padding: 3px 8px; }\n")
           .arg(c.PANEL2, c.WHITE, c.BORDER);
  // %2 stands twice: text and border share one colour.
  q += QString(
           "QPushButton#store_more { background-color: %1; color: %2; border: 1px solid %2; font-weight: bold; "
           "padding: 0px 12px; }\n")
           .arg(c.PANEL, c.CYAN);
  // Hovering changes the ground only; the rest stays from the rule above.
  q += QString("QPushButton#store_more:hover { background-color: %1; }\n").arg(c.PANEL2);
  return q;
}

}  // namespace mv
