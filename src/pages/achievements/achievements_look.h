#pragma once
// The achievements page's own look: an unlocked achievement and the box of the next
// goal stand on a dark yellow ground.
#include <QColor>
#include <QString>

namespace mv {

struct AchievementsShades {
  QString UNLOCKED_BG;  // an unlocked card and the next goal's box
};
const AchievementsShades& achievements_shades();
// A locked card's ground: the theme's PANEL.
QColor achievement_locked_ground();

// The page's rules for the application style sheet (its row among the page builders gives them).
QString achievements_sheet();

}  // namespace mv
