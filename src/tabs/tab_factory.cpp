/*
 * Turns a page id into a laid-out page through the first matching row that has a builder, or else
 * a placeholder.
 */
#include "tabs/tab_factory.h"

namespace mv {

void place_page(QWidget* page, QWidget* host) {
  if (!host) return;
  page->hide();
  page->setParent(host);
}

BgWidget* make_tab(const std::string& page_id, const PageContext& ctx, const std::vector<PageRow>& rows,
                   QWidget* host) {
  for (const PageRow& row : rows)
    if (page_id == row.id && row.builder) return row.builder(ctx, host);
  auto page = std::make_unique<PlaceholderTab>(ctx, page_id);
  place_page(page.get(), host);
  // Until release() the unique_ptr owns the page, so an exception here deletes it.
  page->build();
  return page.release();
}

BgWidget* make_tab(const std::string& page_id, const PageContext& ctx, QWidget* host) {
  return make_tab(page_id, ctx, page_registry(), host);
}

}  // namespace mv
