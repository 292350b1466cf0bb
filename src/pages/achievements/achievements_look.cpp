/*
 * Builds the style rule for the next goal's box from one fixed dark yellow and the theme's YELLOW,
 * and reads the locked ground from the current theme.
 */
#include "pages/achievements/achievements_look.h"

#include "ui/palette.h"

namespace mv {

const AchievementsShades& achievements_shades() {
  static const AchievementsShades s{"#1A1A08"};
  return s;
}

QColor achievement_locked_ground() { return QColor(colors().PANEL); }

QString achievements_sheet() {
  return QString("QFrame#ach_next_box { background-color: %1; border: 1px solid %2; border-radius: 4px; }\n")
      .arg(achievements_shades().UNLOCKED_BG, colors().YELLOW);
}

}  // namespace mv
