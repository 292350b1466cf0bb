// Page switches as a player makes them: through the window's own navigation (the
// navigation bar's signal, the window's switch with its badge and bar bookkeeping),
// in the window of the late-career game, each switch coming from another page.
// Every page of the navigation table is timed, the credits and the booking page with
// the late career's offers among them, the remix and mixtape pages the window opens
// on their own, and the inner pages a player opens by a click inside a page: the
// studio's mixtape and remix tabs, the label page's sections and the own label's tabs
// (target: below 16 ms each).
#include <benchmark/benchmark.h>

#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <string>
#include <string_view>

#include "app/shell/morvane_app.h"
#include "app/shell/navbar.h"
#include "bench_shell.h"
#include "data/player.h"
#include "pages/label/label_tab.h"
#include "pages/label/own_label_tab.h"
#include "pages/page_table.h"
#include "pages/production/production_tab.h"
#include "systems/career/label/label_actions.h"
#include "systems/game_state.h"

namespace {

using mvbench::open_window;

// A click in the navigation: the bar names the page, the window builds and shows it,
// and the next frame is painted.
[[gnu::noinline]] QWidget* navigate(mv::MorvaneApp& w, const char* tab_id) {
  emit w.navbar()->sig_tab(QString::fromUtf8(tab_id));
  mvbench::settle_and_paint(w.stack()->currentWidget());
  return w.stack()->currentWidget();
}

void BM_NavigateTo(benchmark::State& state, const char* tab_id) {
  mvbench::LateCareerWindow window;
  mv::MorvaneApp& w = window.w;
  open_window(w);
  // Each switch comes from another page, as a player's does.
  const char* from = std::string_view(tab_id) == "dashboard" ? "plan" : "dashboard";
  for (auto _ : state) {
    state.PauseTiming();
    navigate(w, from);
    state.ResumeTiming();
    benchmark::DoNotOptimize(navigate(w, tab_id));
  }
  const mv::Player& p = *w.current_player();
  state.counters["widgets"] = static_cast<double>(w.stack()->currentWidget()->findChildren<QWidget*>().size());
  state.counters["offers"] = static_cast<double>(p.booking_offers.size());
}

// A click on an inner page inside the page shown: `inner` names the studio's inner tab
// ("mixtape", "remix"), a section of the label page, or an own label's tab by its
// number ("own_label/1" to "own_label/5"). Returns false when the page has no such
// inner page.
bool click_inner(QWidget* page, std::string_view inner) {
  if (auto* studio = qobject_cast<mv::ProductionTab*>(page)) {
    for (int i = 1; i < studio->tabs->count(); ++i)
      if (studio->tabs->widget(i)->property("inner_tab").toString().toStdString() == inner) {
        studio->tabs->tabBar()->setCurrentIndex(i);
        return true;
      }
    return false;
  }
  if (inner.starts_with("own_label/")) {
    auto* own = page->findChild<mv::OwnLabelTab*>();
    const int index = inner.back() - '0';
    if (!own || !own->tabs || index >= own->tabs->count()) return false;
    own->tabs->tabBar()->setCurrentIndex(index);
    return true;
  }
  auto* label = qobject_cast<mv::LabelTab*>(page);
  QPushButton* button = label ? label->section_button(std::string(inner)) : nullptr;
  if (!button) return false;
  button->click();
  return true;
}

// An inner page as a player opens it: on the page, just switched to through the
// navigation and showing another inner page, the click on the inner page's tab or
// button, and the next frame painted. Only the click is timed; the switch to the page
// is its own case above.
void BM_NavigateToInner(benchmark::State& state, const char* tab_id, const char* inner) {
  mvbench::LateCareerWindow window;
  mv::MorvaneApp& w = window.w;
  open_window(w);
  const std::string_view wanted(inner);
  // The label page opens on the section shown last: it is first shown on another one
  // (an own label's tab on the own label's section).
  const char* before = nullptr;
  if (std::string_view(tab_id) == "label")
    before = wanted.starts_with("own_label/")          ? mv::LABEL_SECTION_OWN_LABEL
             : wanted == mv::LABEL_SECTION_DISTRIBUTOR ? mv::LABEL_SECTION_DEMO
                                                       : mv::LABEL_SECTION_DISTRIBUTOR;
  for (auto _ : state) {
    state.PauseTiming();
    navigate(w, "dashboard");
    QWidget* page = navigate(w, tab_id);
    if (before) {
      click_inner(page, before);
      mvbench::settle_and_paint(page);
    }
    state.ResumeTiming();
    if (!click_inner(page, wanted)) {
      state.SkipWithError("the page has no such inner page");
      break;
    }
    mvbench::settle_and_paint(page);
    benchmark::DoNotOptimize(page);
  }
  state.counters["widgets"] = static_cast<double>(w.stack()->currentWidget()->findChildren<QWidget*>().size());
}

// One case for every page of the navigation, in the page table's order: a page added
// to the table is timed with the others. The remix page (its letter key) and the
// mixtape page are opened by the window outside the navigation.
const bool kRegistered = [] {
  for (const mv::PageRow& row : mv::page_table()) {
    const std::string_view id = row.id;
    if (row.group == mv::PageGroup::Hidden && id != "remix" && id != "mixtape") continue;
    benchmark::RegisterBenchmark((std::string("BM_NavigateTo/") + row.id).c_str(), BM_NavigateTo, row.id)
        ->Unit(benchmark::kMillisecond);
  }
  const std::pair<const char*, const char*> inner_pages[] = {
      {"produktion", "mixtape"},
      {"produktion", "remix"},
      {"label", mv::LABEL_SECTION_DISTRIBUTOR},
      {"label", mv::LABEL_SECTION_DEMO},
      {"label", mv::LABEL_SECTION_CONTRACT},
      {"label", mv::LABEL_SECTION_OWN_LABEL},
      {"label", "own_label/1"},
      {"label", "own_label/2"},
      {"label", "own_label/3"},
      {"label", "own_label/4"},
      {"label", "own_label/5"},
  };
  for (const auto& [page, inner] : inner_pages)
    benchmark::RegisterBenchmark((std::string("BM_NavigateToInner/") + page + "/" + inner).c_str(), BM_NavigateToInner,
                                 page, inner)
        ->Unit(benchmark::kMillisecond);
  return true;
}();

}  // namespace
