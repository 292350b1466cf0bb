#pragma once
// The pages' own style rules, as the application style sheet takes them: the one thing
// of the pages the window's sheets read. Defined beside the page builders, which see
// every page's look (pages/page_builders.h).
#include <QString>

namespace mv {

// The pages' own style rules, joined in the page table's order (each page's once).
QString page_sheets();

}  // namespace mv
