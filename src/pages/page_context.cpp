/*
 * Passes an action's outcome to the window; the footer line and the top bar refresh are decided
 * separately.
 */
#include "pages/page_context.h"

#include "systems/action_result.h"
#include "ui/qstr.h"

namespace mv {

void ShellActions::message(const ActionResult& result) {
  if (!result.key.empty()) set_msg(qs(result.text()), result.tone);
  if (any(result.changed, Changed::Money) || any(result.changed, Changed::Stats)) update_topbar();
}

}  // namespace mv
