/*
 * Fills the credits page with the tab widget from make_credits_tabs in its page look, without
 * margins or spacing around it.
 */
#include "tabs/credits_tab.h"

#include <QTabWidget>
#include <QVBoxLayout>

#include "app/credits_content.h"

namespace mv {

CreditsTab::CreditsTab(const PageContext& ctx) : PageBase(ctx) { setObjectName("credits_page"); }

void CreditsTab::build() {
  auto* lay = new QVBoxLayout(this);
  lay->setContentsMargins(0, 0, 0, 0);
  lay->setSpacing(0);
  tabs = make_credits_tabs(CreditsLook::Page);
  lay->addWidget(tabs, 1);
}

}  // namespace mv
