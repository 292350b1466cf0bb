#include "pages/credits/credits_tab.h"

#include <QTabWidget>
#include <QVBoxLayout>

#include "ui_shell/credits_content.h"

namespace mv {

CreditsTab::CreditsTab(const PageContext& ctx) : PageBase(ctx) { setObjectName("credits_page"); }

void CreditsTab::build() {
  auto* lay = new QVBoxLayout(this);
  lay->setContentsMargins(0, 0, 0, 0);
  lay->setSpacing(0);
  // Made in its place: a tab widget placed after it was filled would be styled twice.
  tabs = make_credits_tabs(CreditsLook::Page, this);
  lay->addWidget(tabs, 1);
}

}  // namespace mv
