// The finance page in the late-career game with three open loans, 200 logged
// movements and 260 weekly records (the newest five years of ten). A switch to the page
// builds and paints it with its overview; each inner page (weeks, months, years) is
// built when its tab is first clicked, a step of its own. Target: below 16 ms each.
#include <benchmark/benchmark.h>

#include <QStackedWidget>
#include <QTabWidget>
#include <memory>

#include "app/shell/morvane_app.h"
#include "bench_shell.h"
#include "data/player.h"
#include "late_career.h"
#include "pages/finance/finance_tab.h"
#include "pages/page_factory.h"
#include "systems/common/finance.h"
#include "systems/economy/loans.h"
#include "systems/game_state.h"
#include "systems/gigs/calendar.h"
#include "systems/week/week_finance.h"

namespace {

using mvbench::flush_events;

// `inner` 0: the switch to the page; 1 to 3: the first visit of that inner page.
void BM_Finance(benchmark::State& state, int inner) {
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
    if (inner == 0) {
      benchmark::DoNotOptimize(mvbench::switch_page_once(w, "finanzen", ctx));
      continue;
    }
    // The page as a switch leaves it, then the click on the inner page's tab.
    state.PauseTiming();
    mvbench::switch_page_once(w, "finanzen", ctx);
    auto* page = static_cast<mv::FinanceTab*>(w.stack()->currentWidget());
    state.ResumeTiming();
    page->tabs()->setCurrentIndex(inner);
    mvbench::settle_and_paint(page);
    benchmark::DoNotOptimize(page);
  }
  state.counters["widgets"] = static_cast<double>(w.stack()->currentWidget()->findChildren<QWidget*>().size());
  state.counters["loans"] = static_cast<double>(p.loans.size());
  state.counters["transactions"] = static_cast<double>(p.rt.all_transactions.size());
  state.counters["history"] = static_cast<double>(p.finance_history.size());
}
void BM_PageSwitch(benchmark::State& state, const char*) { BM_Finance(state, 0); }
void BM_FinanceInnerPage(benchmark::State& state, int inner) { BM_Finance(state, inner); }
BENCHMARK_CAPTURE(BM_PageSwitch, finanzen, "finanzen")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FinanceInnerPage, weeks, 1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FinanceInnerPage, months, 2)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FinanceInnerPage, years, 3)->Unit(benchmark::kMillisecond);

}  // namespace
