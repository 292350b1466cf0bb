#pragma once
// The endgame page's own look: a goal's card framed GREEN when achieved, ORANGE while
// within reach, BORDER otherwise.
#include <QString>

namespace mv {

// The page's rules for the application style sheet (its row among the page builders gives them).
QString endgame_sheet();

}  // namespace mv
