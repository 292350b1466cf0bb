#pragma once
// The studio page's own look: its inner tab bar, the status strip, the choosers, the
// track cards by their quality's tone and the promotion button.
#include <QString>

namespace mv {

// The page's rules for the application style sheet (its registry row gives them).
QString production_sheet();

}  // namespace mv
