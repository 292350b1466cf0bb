/*
 * Shows the outcome of page actions in the footer: a result as its message, with a page refresh on
 * success, an exception in red.
 */
#include "pages/page_base.h"

#include "systems/action_result.h"
#include "ui/qstr.h"

namespace mv {

PageBase::PageBase(const PageContext& ctx, QWidget* parent) : BgWidget(parent), ctx(ctx) {}

void PageBase::show_and_refresh(const ActionResult& r) {
  ctx.shell.message(r);
  if (r.ok) ctx.shell.refresh_page();
}

void report_action_failure(ShellActions& shell, const std::exception& e) { shell.set_msg(qs(e.what()), Tone::Red); }

}  // namespace mv
