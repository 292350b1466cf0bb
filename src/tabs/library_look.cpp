/*
 * Joins the library page's style rules from the current palette; each rule names its widgets by
 * object name, so renaming one there loses its look.
 */
#include "tabs/library_look.h"

#include "ui/palette.h"

namespace mv {

QString library_sheet() {
  const Palette& c = colors();
  QString q;
  q += QString("QFrame#lib_hot { background-color: %1; border: 1px solid %2; border-radius: 4px; }\n")
           .arg(c.PANEL, c.ORANGE);
  q += QString(
           "QComboBox#lib_sort, QLineEdit#lib_search { background-color: %1; color: %2; border: 1px solid %3; "
           "padding: 3px 8px; }\n")
           .arg(c.PANEL2, c.WHITE, c.BORDER);
  q += QString("QCheckBox#lib_old_only { color: %1; }\n").arg(c.GRAY2);
  return q;
}

}  // namespace mv
