/*
 * Supplies the fixed shades of the record lists and the style rules that colour a key badge label
 * by its "mode" property. The shades are filled once, on the first call, while the rules read the
 * scale and the font family on each call, so the sheet has to be made again after either changes.
 */
#include "pages/common/record_look.h"

#include "ui/palette.h"

namespace mv {

const RecordShades& record_shades() {
  static const RecordShades s = [] {
    const Palette& b = builtin_palette();
    RecordShades r;
    r.KEY_BADGE_BG = "#050510";
    r.KEY_MINOR = "#00BFFF";
    r.KEY_MAJOR = "#00CC88";
    r.OWN_BADGE_BG = b.UPLOAD_BG;
    r.REMIX_BADGE_BG = b.ERROR_BG;
    r.LIB_MATCH_EDGE = "#1A3A1A";
    r.LIB_MISS_EDGE = b.RED_DIM;
    return r;
  }();
  return s;
}

QString record_sheet() {
  const RecordShades& k = record_shades();
  QString q;
  // The key badge as a label (the record lists' painted cards draw the same look).
  q += QString(
           "QLabel[kit=\"keybadge\"] { background-color: %1; border-radius: 2px; padding: 0px 3px; "
           "font-size: %2px; font-weight: bold; font-family: \"%3\"; }\n")
           .arg(k.KEY_BADGE_BG)
           .arg(sc(9))
           .arg(font_family());
  // One argument fills both %1 places, so the text and its border share a shade.
  q += QString("QLabel[kit=\"keybadge\"][mode=\"minor\"] { color: %1; border: 1px solid %1; }\n").arg(k.KEY_MINOR);
  q += QString("QLabel[kit=\"keybadge\"][mode=\"major\"] { color: %1; border: 1px solid %1; }\n").arg(k.KEY_MAJOR);
  return q;
}

}  // namespace mv
