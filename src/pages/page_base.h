#pragma once
// The base of every game page.
#include <exception>
#include <utility>

#include "pages/common/bg_widget.h"
#include "pages/page_context.h"

namespace mv {

// Shows an exception an action threw as a red footer line.
void report_action_failure(ShellActions& shell, const std::exception& e);
// Runs what a click asks for; an exception it throws becomes a red footer line
// instead of leaving the click handler.
template <class Action>
void run_guarded(ShellActions& shell, Action&& action) {
  try {
    action();
  } catch (const std::exception& e) {
    report_action_failure(shell, e);
  }
}

// A game page: the shared background and the context the page is built from. A page
// class takes the context in its constructor and lays itself out in build(), which the
// page factory calls once, right after construction (the constructor of this base cannot
// reach the page's own build). Pages are built afresh on every switch and keep no state
// of their own between builds.
class PageBase : public BgWidget {
  Q_OBJECT
 public:
  explicit PageBase(const PageContext& ctx, QWidget* parent = nullptr);
  virtual void build() = 0;

 protected:
  template <class Action>
  void guarded(Action&& action) {
    run_guarded(ctx.shell, std::forward<Action>(action));
  }
  // Shows an action's result in the footer and rebuilds the page when it went through.
  void show_and_refresh(const ActionResult& r);

  PageContext ctx;
};

}  // namespace mv
