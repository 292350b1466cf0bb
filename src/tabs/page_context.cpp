/*
 * Reports an action's result: the footer line depends on its key, the top bar update only on what
 * changed.
 */
#include "tabs/page_context.h"

#include "app/qstr.h"
#include "app/styles.h"
#include "systems/action_result.h"

namespace mv {

void ShellActions::message(const ActionResult& result) {
  if (!result.key.empty()) set_msg(qs(result.text()), result.ok ? colors().GREEN : colors().RED);
  if (any(result.changed, Changed::Money) || any(result.changed, Changed::Stats)) update_topbar();
}

}  // namespace mv
