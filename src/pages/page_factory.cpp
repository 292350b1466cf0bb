#include "pages/page_factory.h"

#include "pages/page_table.h"
#include "ui/kit.h"
#include "ui/qstr.h"

namespace mv {

void place_page(QWidget* page, QWidget* host) {
  if (!host) return;
  page->hide();
  page->setParent(host);
}

PlaceholderTab::PlaceholderTab(const PageContext& ctx, std::string tab_id)
    : PageBase(ctx), tab_id_(std::move(tab_id)) {}

void PlaceholderTab::build() {
  // A page of the navigation that is not built yet goes by its name in the current
  // language and says that it is coming; an unknown id has no name to show.
  const PageRow* row = find_page(tab_id_);
  const QString name = row && row->label_key ? tq(row->label_key) : tq("page_unknown");
  kit::placeholder_frame(this, name, Tone::Gray2, tq("page_not_ready"));
}

BgWidget* make_tab(const std::string& page_id, const PageContext& ctx, const std::vector<PageBuild>& builds,
                   QWidget* host) {
  for (const PageBuild& row : builds)
    if (page_id == row.id && row.builder) return row.builder(ctx, host);
  auto page = std::make_unique<PlaceholderTab>(ctx, page_id);
  place_page(page.get(), host);
  page->build();
  return page.release();
}

BgWidget* make_tab(const std::string& page_id, const PageContext& ctx, QWidget* host) {
  return make_tab(page_id, ctx, page_builds(), host);
}

BgWidget* make_built_page(const std::string& page_id, const PageContext& ctx, QWidget* host) {
  PageBuilder builder = page_builder(page_id);
  return builder ? builder(ctx, host) : nullptr;
}

}  // namespace mv
