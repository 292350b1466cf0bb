/*
 * Builds the style rules of the library page from the palette's current colours. The selectors go
 * by object name, so they must match the names LibraryTab::build() sets.
 */
#include "pages/library/library_look.h"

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
  // %4 colours both the ground and the border of a ticked box, so its state shows by colour.
  q += QString(
           "QCheckBox#lib_old_only { color: %1; spacing: 6px; }\n"
           "QCheckBox#lib_old_only::indicator { width: 12px; height: 12px; border: 1px solid %2; background-color: "
           "%3; }\n"
           "QCheckBox#lib_old_only::indicator:checked { background-color: %4; border-color: %4; }\n")
           .arg(c.GRAY2, c.GRAY3, c.PANEL2, c.ORANGE);
  return q;
}

}  // namespace mv
