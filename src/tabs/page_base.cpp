#include "tabs/page_base.h"

#include "systems/action_result.h"
#include "tabs/page_registry.h"
#include "ui/kit.h"
#include "ui/qstr.h"

namespace mv {

PageBase::PageBase(const PageContext& ctx, QWidget* parent) : BgWidget(parent), ctx(ctx) {}

void PageBase::show_and_refresh(const ActionResult& r) {
  ctx.shell.message(r);
  if (r.ok) ctx.shell.refresh_page();
}

void report_action_failure(ShellActions& shell, const std::exception& e) { shell.set_msg(qs(e.what()), Tone::Red); }

PlaceholderTab::PlaceholderTab(const PageContext& ctx, std::string tab_id)
    : PageBase(ctx), tab_id_(std::move(tab_id)) {}

void PlaceholderTab::build() {
  // A page of the navigation that is not built yet goes by its name in the current
  // language and says that it is coming; an unknown id has no name to show.
  const PageRow* row = find_page(tab_id_);
  const QString name = row && row->label_key ? tq(row->label_key) : tq("page_unknown");
  kit::placeholder_frame(this, name, Tone::Gray2, tq("page_not_ready"));
}

}  // namespace mv
