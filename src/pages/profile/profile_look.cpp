#include "pages/profile/profile_look.h"

#include "data/tables.h"
#include "ui/kit.h"
#include "ui/palette.h"
#include "ui/qstr.h"

namespace mv {

QString profile_sheet() {
  const Palette& c = colors();
  QString s;
  // One rule per stage row, by the stage's id on the card and its line.
  for (const StageRow& row : STAGES()) {
    const QString color = safe_color(qs(row.color));
    s += QString(
             "QFrame#profil_card[stage=\"%1\"] { background-color: %2; border: 2px solid %3; border-radius: 6px; }\n")
             .arg(row.id)
             .arg(c.PANEL, color);
    s += QString("QFrame#profil_card_line[stage=\"%1\"] { background-color: %2; border: none; }\n")
             .arg(row.id)
             .arg(color);
  }
  return s;
}

}  // namespace mv
