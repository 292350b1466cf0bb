#include "tabs/page_base.h"

#include "app/qstr.h"
#include "app/styles.h"
#include "tabs/tab_kit.h"

namespace mv {

PageBase::PageBase(const PageContext& ctx, QWidget* parent) : BgWidget(parent), ctx(ctx) {}

PlaceholderTab::PlaceholderTab(const PageContext& ctx, std::string tab_id)
    : PageBase(ctx), tab_id_(std::move(tab_id)) {}

void PlaceholderTab::build() { fill_stub_page(this, qs(tab_id_).toUpper(), colors().GRAY2); }

}  // namespace mv
