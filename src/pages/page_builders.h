#pragma once
// What builds each page of a running game, and each page's own style rules: the half of
// the page table that sees the pages themselves. Only the page factory and the window
// read it; the shell's navigation, letter keys and badges read pages/page_table.h.
#include <QString>
#include <string_view>
#include <vector>

class QWidget;

namespace mv {

class BgWidget;
struct PageContext;

// A page builder: a new page laid out from the context. A `host` given is the widget
// the page will be shown in: the page is hidden and placed under it before it is laid
// out, so its widgets take their style once instead of again when it moves in.
using PageBuilder = BgWidget* (*)(const PageContext& ctx, QWidget* host);

struct PageBuild {
  const char* id;       // the page's id in the page table
  PageBuilder builder;  // builds the page
  QString (*sheet)();   // the page's own style rules; null for none
};

// Every page the program builds, in the page table's order. A page of the table without
// a row here is not part of the program yet and shows a placeholder.
const std::vector<PageBuild>& page_builds();
// The builder of an id; null when the program has no page for it.
PageBuilder page_builder(std::string_view id);

}  // namespace mv
