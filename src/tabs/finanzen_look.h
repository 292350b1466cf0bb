#pragma once
// The finance page's own look: the inner pages' tabs (BG2 with GRAY2 text, the chosen
// one PANEL with YELLOW text and a YELLOW line under it), the balance box with its
// YELLOW edge, a loan's card with its RED edge, and a loan offer's card in PANEL2 while
// it can be taken, BG2 while not.
#include <QString>

namespace mv {

// The page's rules for the application style sheet (its registry row gives them).
QString finanzen_sheet();

}  // namespace mv
