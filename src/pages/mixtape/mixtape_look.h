#pragma once
// The mixtape page's own look: its three bordered columns, the analysis box and the
// gold of the top grade.
#include <QColor>
#include <QString>

namespace mv {

// The colour of a mixtape grade: the top grade in gold, the others in their tone's colour.
QColor mixtape_grade_color(const QString& grade);

// The page's rules for the application style sheet (its row among the page builders gives them).
QString mixtape_sheet();

}  // namespace mv
