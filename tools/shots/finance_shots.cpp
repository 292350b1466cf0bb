// Pictures of the finance page's four inner pages in German and English, in the
// late-career game: open loans, the latest movements and five years of weekly records
// with the years before them summed.
#include <gtest/gtest.h>

#include <QTabWidget>

#include "base/lang.h"
#include "late_career.h"
#include "page_support.h"
#include "pages/finance/finance_tab.h"
#include "pages/page_factory.h"
#include "shot_support.h"
#include "systems/gigs/calendar.h"

namespace {

class FinanceShots : public mvtest::ShotTest {};

TEST_F(FinanceShots, EveryInnerPageInBothLanguages) {
  const QString dir = shots_dir();
  mv::MorvaneApp w;
  open_late_career(w);
  mvtest::RecordingShell shell;
  const mv::PageContext ctx{*w.gs(), *w.current_player(), shell};
  const char* inner[] = {"overview", "weeks", "months", "years"};
  each_language(w, [&](const QString& tag) {
    for (int i = 0; i < 4; ++i) {
      w.set_page(mv::make_tab("finanzen", ctx, w.stack()));
      auto* page = qobject_cast<mv::FinanceTab*>(w.stack()->currentWidget());
      ASSERT_NE(page, nullptr);
      page->tabs()->setCurrentIndex(i);
      save_shot(&w, dir, tag + "finanzen_" + inner[i]);
    }
  });
  // Without loans the overview offers every kind, open or closed.
  mv::Player& p = *w.current_player();
  const std::vector<mv::LoanEntry> loans = std::move(p.loans);
  const double money = p.money;
  p.loans.clear();
  p.stage = 1;
  p.money = 20;
  for (const char* lang : {"de", "en"}) {
    mv::load_language(lang);
    w.retranslate_shell();
    w.set_page(mv::make_tab("finanzen", ctx, w.stack()));
    save_shot(&w, dir, QString(lang) + "_finanzen_offers");
  }
  p.loans = loans;
  p.money = money;
  mv::load_language("de");
}

}  // namespace
