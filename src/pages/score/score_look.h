#pragma once
// The score page's own look: the human's card stands on a ground of its own.
#include <QColor>
#include <QString>

namespace mv {

struct ScoreShades {
  QString HUMAN_BG;  // the human's card; a rival's card stands on PANEL
};
const ScoreShades& score_shades();
// A rival's card: the theme's PANEL ground and BORDER edge.
QColor score_rival_ground();
QColor score_rival_edge();

}  // namespace mv
