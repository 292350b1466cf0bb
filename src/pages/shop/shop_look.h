#pragma once
// The shop page's own look: the status line on the darker ground, the inner tabs (the
// chosen one ORANGE with a line under it) and the row cards, framed GREEN when owned.
#include <QString>

namespace mv {

// The page's rules for the application style sheet (its row among the page builders gives them).
QString shop_sheet();

}  // namespace mv
