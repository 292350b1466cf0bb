#pragma once
// The charts page's own look: the grounds and left edges of its rows (the player's own
// entries, the top ten and the rest in two alternating shades) and the box with the
// player's best position. They keep their values under every theme.
#include <QString>

namespace mv {

struct ChartsShades {
  QString OWN_BG;     // the player's own rows and the position box
  QString TOP_BG;     // ranks 1-10
  QString EVEN_BG;    // other even ranks
  QString ODD_BG;     // other odd ranks
  QString REST_EDGE;  // the left edge of rows that are neither own nor top ten
};
const ChartsShades& charts_shades();

// The page's rules for the application style sheet (its row among the page builders gives them): the
// position box framed in the position's tone, or a plain box without a position.
QString charts_sheet();

}  // namespace mv
