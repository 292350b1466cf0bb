#pragma once
// The merch page's own look: a merch line's card on PANEL with a GREEN frame once the
// line is owned, a BORDER frame before.
#include <QString>

namespace mv {

// The page's rules for the application style sheet (its row among the page builders gives them).
QString merch_sheet();

}  // namespace mv
