/*
 * Supplies the style rules for the club list and its heading row, with the border colour taken
 * from the current palette.
 */
#include "pages/resident/resident_look.h"

#include "ui/palette.h"

namespace mv {

QString resident_sheet() {
  const Palette& c = colors();
  return QString(
             "QScrollArea#resident_list { background: transparent; border: none; }\n"
             "QWidget#resident_slots_row { background: transparent; border-bottom: 1px solid %1; }\n")
      .arg(c.BORDER);
}

}  // namespace mv
