/*
 * Supplies the remix page's colours in two forms: a table of fixed shades for code that paints,
 * and a style sheet for the framed boxes and buttons. The sheet mixes both sources, taking most
 * colours from colors() and two button grounds from the table.
 */
#include "pages/remix/remix_look.h"

#include "systems/music/remix_view.h"
#include "ui/kit.h"
#include "ui/palette.h"
#include "ui/qstr.h"

namespace mv {

const RemixShades& remix_shades() {
  // Filled once, on the first call, and by position: the values must follow the field order of
  // RemixShades. All fields are strings, so two swapped entries would still compile and only show
  // as wrong colours.
  static const RemixShades s{"#1A0500",
                             builtin_palette().GOLD,
                             builtin_palette().BG,
                             "#1A1A2A",
                             "#3A3A5A",
                             "#4A7AAA",
                             "#1A3A5A",
                             "#FF6622",
                             "#00FF88",
                             "#FFCC00",
                             "#FF4444",
                             "#FF2200",
                             "#1A1A00",
                             "#002A14",
                             "#001A1A",
                             "#0A0A18"};
  return s;
}

QColor remix_grade_color(const QString& grade) {
  // A grade for which remix_grade_tone() gives no tone falls through to the gold.
  const std::optional<Tone> tone = remix_grade_tone(ss(grade));
  return tone ? kit::tone_color(*tone) : QColor(remix_shades().TOP_GRADE);
}

QString remix_sheet() {
  // The markers are numbered in the order of the arg() list, so %1 is PANEL and %8 is
  // CHOICE_ON_BG; a new colour is best appended there.
  const Palette& c = colors();
  const RemixShades& s = remix_shades();
  // The commission cards paint themselves.
  return QString(
             "QFrame#remix_column { background-color: %1; border: 1px solid %2; border-radius: 4px; }\n"
             "QFrame#remix_wave_box { background-color: %3; border: 1px solid %2; }\n"
             "QPushButton#remix_start { color: %5; background-color: %6; border: 1px solid %5; "
             "border-radius: 3px; padding: 4px 14px; font-weight: bold; }\n"
             "QPushButton#remix_start:disabled { color: %4; border-color: %4; }\n"
             "QPushButton[remixchoice=\"1\"] { color: %4; background-color: %3; border: 1px solid %2; "
             "border-radius: 3px; padding: 0 8px; min-height: 24px; max-height: 24px; }\n"
             "QPushButton[remixchoice=\"1\"]:checked { color: %7; background-color: %8; border: 1px "
             "solid %7; font-weight: bold; }\n")
      .arg(c.PANEL, c.BORDER, c.PANEL2, c.GRAY3, c.YELLOW, s.START_BG, c.CYAN, s.CHOICE_ON_BG);
}

}  // namespace mv
