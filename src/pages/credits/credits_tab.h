#pragma once
// The credits page inside a running game (tab id "credits"): the same four inner tabs
// as the start menu's credits dialog, in the page's look. Read-only; its only actions
// are the link buttons.
#include "pages/page_base.h"

class QTabWidget;

namespace mv {

class CreditsTab : public PageBase {
  Q_OBJECT
 public:
  explicit CreditsTab(const PageContext& ctx);
  void build() override;

  QTabWidget* tabs = nullptr;
};

}  // namespace mv
