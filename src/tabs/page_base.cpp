#include "tabs/page_base.h"

#include "ui/kit.h"

namespace mv {

PageBase::PageBase(const PageContext& ctx, QWidget* parent) : BgWidget(parent), ctx(ctx) {}

PlaceholderTab::PlaceholderTab(const PageContext& ctx, std::string tab_id)
    : PageBase(ctx), tab_id_(std::move(tab_id)) {}

void PlaceholderTab::build() { kit::placeholder_frame(this, qs(tab_id_).toUpper(), Tone::Gray2); }

}  // namespace mv
