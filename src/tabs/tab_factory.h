#pragma once
// Every page of a running game is built afresh by one factory from its tab id and the
// page context. A page class (DashboardTab, PlanTab, ...) derives from PageBase, takes
// the context in its constructor and enters the table as {"dashboard",
// &build_page<DashboardTab>}.
#include <memory>
#include <string>
#include <vector>

#include "tabs/page_base.h"

namespace mv {

// A page builder: a new page laid out from the context. A `host` given is the
// widget the page will be shown in: the page is hidden and placed under it before
// it is laid out, so its widgets take their style once instead of again when the
// page moves into the window.
using TabBuilder = BgWidget* (*)(const PageContext&, QWidget* host);

// Puts a page not yet laid out under the widget that will show it.
void place_page(QWidget* page, QWidget* host);

// The builder of a page class: constructs the page from the context, then builds it.
template <class Page>
BgWidget* build_page(const PageContext& ctx, QWidget* host) {
  auto page = std::make_unique<Page>(ctx);
  place_page(page.get(), host);
  page->build();
  return page.release();
}

struct TabEntry {
  const char* id;
  TabBuilder builder;  // null: the page is not part of the program yet
};

// The tab ids and their builders, in the order of the navigation groups, then
// "remix" and "mixtape".
const std::vector<TabEntry>& tab_table();
bool is_tab_id(const std::string& tab_id);

// The page of a tab id, built by its builder in `table`. An id outside the table, or
// one whose page is not part of the program yet, gives a PlaceholderTab. A builder's
// error passes on to the caller (the half-built page is deleted).
BgWidget* make_tab(const std::string& tab_id, const PageContext& ctx, const std::vector<TabEntry>& table,
                   QWidget* host = nullptr);
// The same from the game's own table.
BgWidget* make_tab(const std::string& tab_id, const PageContext& ctx, QWidget* host = nullptr);

}  // namespace mv
