/*
 * Gives the merch cards their frames. The selectors test the merchcard property, which
 * MerchTab::card() sets to "owned" or "open".
 */
#include "pages/merch/merch_look.h"

#include "ui/palette.h"

namespace mv {

QString merch_sheet() {
  const Palette& c = colors();
  return QString(
             "QFrame[merchcard=\"owned\"] { background-color: %1; border: 1px solid %2; border-radius: 4px; }\n"
             "QFrame[merchcard=\"open\"] { background-color: %1; border: 1px solid %3; border-radius: 4px; }\n")
      .arg(c.PANEL, c.GREEN, c.BORDER);
}

}  // namespace mv
