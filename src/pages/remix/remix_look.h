#pragma once
// The remix page's own look: the cards of the open commissions (an ORANGE left edge,
// a RED one on a dark red ground when the deadline is near), the decision buttons, and
// the fixed shades of the waveform canvas and of the hand-in popup. The finished rows
// and the legend are painted (pages/remix/remix_rows.h).
#include <QColor>
#include <QString>

namespace mv {

struct RemixShades {
  QString URGENT_BG;                          // an urgent commission's ground
  QString TOP_GRADE;                          // the grade "S"
  QString CANVAS_BG, GRID;                    // the canvas ground and its three grid lines
  QString CENTRE;                             // the centre line during the countdown
  QString WAVE, WAVE_FILL;                    // the waveform's line and the area under it (drawn at alpha 90)
  QString FAKE;                               // a fake transient's tick and sign
  QString GOOD, NEAR, BAD, CUT_FAKE;          // the cut classes
  QString START_BG, ACCEPT_BG, CHOICE_ON_BG;  // the start, accept and chosen decision buttons' grounds
  QString POPUP_BG;                           // the hand-in popup
};
const RemixShades& remix_shades();

// The colour of a grade: the top grade in its gold, the others in their tone's colour.
QColor remix_grade_color(const QString& grade);

// The page's rules for the application style sheet (its row among the page builders gives them).
QString remix_sheet();

}  // namespace mv
