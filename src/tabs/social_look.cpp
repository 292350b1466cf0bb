/*
 * Builds the style sheet for the social cards and their post button from the palette and three
 * local shades. Its rules match the socialcard property and the object name social_post_btn, so
 * widgets must carry exactly those.
 */
#include "tabs/social_look.h"

#include "ui/palette.h"

namespace mv {

const SocialShades& social_shades() {
  static const SocialShades s{"#1A0A14", "#3A0A24", "#5A1038"};
  return s;
}

QString social_sheet() {
  const Palette& c = colors();
  const SocialShades& s = social_shades();
  QString q;
  q += QString(
           "QFrame[socialcard=\"active\"] { background-color: %1; border: none; border-left: 4px solid %2; }\n"
           "QFrame[socialcard=\"idle\"] { background-color: %3; border: none; border-left: 4px solid %4; }\n")
           .arg(s.ACTIVE_BG, c.PINK, c.PANEL2, c.GRAY);
  // The chained calls fill the lowest markers left: %1 to %3 first, then the scaled size as %4,
  // then %5.
  q += QString(
           "QPushButton#social_post_btn { background-color: %1; color: %2; border: 1px solid %2; border-radius: 4px; "
           "padding: 6px 14px; font-family: \"%3\"; font-size: %4px; font-weight: bold; }\n"
           "QPushButton#social_post_btn:hover { background-color: %5; }\n")
           .arg(s.BUTTON_BG, c.PINK, font_family())
           .arg(sc(12))
           .arg(s.BUTTON_HOVER);
  return q;
}

}  // namespace mv
