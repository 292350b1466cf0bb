#pragma once
// The press page's own look: an article's card with a CYAN edge at the left (a news
// entry is a painted card with its edge in the entry's tone).
#include <QString>

namespace mv {

// The page's rules for the application style sheet (its row among the page builders gives them).
QString press_sheet();

}  // namespace mv
