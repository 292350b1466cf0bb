#pragma once
// The record library page's own look: the hot style's box outlined in ORANGE and the
// filter row's chooser, search field and box on the panel ground.
#include <QString>

namespace mv {

// The page's rules for the application style sheet (its row among the page builders gives them).
QString library_sheet();

}  // namespace mv
