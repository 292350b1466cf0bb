#pragma once
// The record store's own look: the scan hint's and the search bar's orange frames and
// the load-more button's cyan one.
#include <QString>

namespace mv {

// The page's rules for the application style sheet (its row among the page builders gives them).
QString store_sheet();

}  // namespace mv
