/*
 * Supplies the mixtape page's colours: one function picks the colour of a grade, the other builds
 * the style rules from the current palette.
 */
#include "pages/mixtape/mixtape_look.h"

#include "systems/career/residency/mixtape_view.h"
#include "ui/kit.h"
#include "ui/palette.h"
#include "ui/qstr.h"

namespace mv {

QColor mixtape_grade_color(const QString& grade) {
  const std::optional<Tone> tone = mixtape_grade_tone(ss(grade));
  // A grade without a tone of its own falls back to GOLD from the built-in palette, which does not
  // follow the theme.
  return tone ? kit::tone_color(*tone) : QColor(builtin_palette().GOLD);
}

QString mixtape_sheet() {
  const Palette& c = colors();
  return QString(
             "QFrame#mixtape_column { background-color: %1; border: 1px solid %2; border-radius: 4px; }\n"
             "QFrame#mixtape_analysis { background-color: %3; border: 1px solid %2; }\n"
             "QScrollArea[mixtapelist=\"1\"] { background: transparent; border: none; }\n"
             "QWidget#mixtape_send_row { background-color: %1; }\n")
      .arg(c.PANEL, c.BORDER, c.PANEL2);
}

}  // namespace mv
