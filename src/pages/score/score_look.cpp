/*
 * Gives score cards their colours: one fixed shade for the human, palette colours for rivals.
 */
#include "pages/score/score_look.h"

#include "ui/palette.h"

namespace mv {

const ScoreShades& score_shades() {
  static const ScoreShades s{"#12122A"};
  return s;
}

QColor score_rival_ground() { return QColor(colors().PANEL); }
QColor score_rival_edge() { return QColor(colors().BORDER); }

}  // namespace mv
