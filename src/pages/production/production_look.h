#pragma once
// The studio page's own look: its inner tab bar, the status strip and the choosers (the
// track cards paint themselves).
#include <QString>

namespace mv {

// The page's rules for the application style sheet (its row among the page builders gives them).
QString production_sheet();

}  // namespace mv
