#pragma once
// The finance page's own look: the inner pages' tabs (BG2 with GRAY2 text, the chosen
// one PANEL with YELLOW text and a YELLOW line under it) and the balance box with its
// YELLOW edge. The loan and offer cards paint themselves.
#include <QString>

namespace mv {

// The page's rules for the application style sheet (its row among the page builders gives them).
QString finance_sheet();

}  // namespace mv
