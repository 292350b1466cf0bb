// The finance page built in the late-career game with three open loans, 200 logged
// movements and 260 weekly records (the newest five years of ten): each
// switch builds the page with its four inner pages, lays them out and paints every one
// of them (target: below 16 ms).
#include <benchmark/benchmark.h>

#include <QStackedWidget>
#include <QTabWidget>
#include <memory>

#include "app/morvane_app.h"
#include "bench_shell.h"
#include "data/player.h"
#include "late_career.h"
#include "pages/finance/finance_tab.h"
#include "pages/page_factory.h"
#include "systems/economy/finance.h"
#include "systems/economy/loans.h"
#include "systems/game_state.h"
#include "systems/gigs/calendar.h"
#include "systems/week/week_finance.h"

namespace {

using mvbench::flush_events;

void BM_PageSwitch(benchmark::State& state, const char* tab_id) {
  mvbench::LateCareerWindow window;
  mv::MorvaneApp& w = window.w;
  mv::GameState& gs = *w.gs();
  mv::Player& p = *w.current_player();
  p.loans.clear();
  for (const mv::LoanOption& o : mv::get_loan_options()) {
    if (p.loans.size() == 3) break;
    p.loans.push_back(mv::LoanEntry{o.id, o.name, o.total_repay(), o.weekly_payment(), o.weeks, o.amount});
  }
  p.rt.all_transactions.clear();
  p.rt.week_transactions.clear();
  for (int i = 0; i < 200; ++i)
    mv::log_transaction(p, i % 2 ? 120.0 + i : -80.0 - i, i % 2 ? mv::TxCategory::Gig : mv::TxCategory::Rent, "Club");
  p.finance_history.clear();
  p.finance_years.clear();
  for (int week = 1; week <= 520; ++week) {
    mv::FinanceHistoryEntry e;
    e.week = week;
    e.year = (week - 1) / 52 + 1;
    e.week_in_year = (week - 1) % 52 + 1;
    e.gig_income = e.total_in = 800 + week;
    e.rent = e.total_out = 600;
    e.net = e.total_in - e.total_out;
    mv::file_finance_history(p, e);
  }
  if (p.loans.size() != 3 || p.finance_history.size() != 260u) {
    state.SkipWithError("the records are not as the case needs");
    return;
  }
  w.resize(1280, 800);
  w.show();
  flush_events();
  const mv::PageContext ctx{gs, p, w};
  for (auto _ : state) {
    w.set_page(mv::make_tab(tab_id, ctx, w.stack()));
    auto* page = static_cast<mv::FinanceTab*>(w.stack()->currentWidget());
    for (int i = 0; i < page->tabs()->count(); ++i) {
      page->tabs()->setCurrentIndex(i);
      page->repaint();
    }
    flush_events();
    benchmark::DoNotOptimize(page);
  }
  state.counters["widgets"] = static_cast<double>(w.stack()->currentWidget()->findChildren<QWidget*>().size());
  state.counters["loans"] = static_cast<double>(p.loans.size());
  state.counters["transactions"] = static_cast<double>(p.rt.all_transactions.size());
  state.counters["history"] = static_cast<double>(p.finance_history.size());
}
BENCHMARK_CAPTURE(BM_PageSwitch, finanzen, "finanzen")->Unit(benchmark::kMillisecond);

}  // namespace
