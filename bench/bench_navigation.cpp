// Page switches as a player makes them: through the window's own navigation (the
// navigation bar's signal, the window's switch with its badge and bar bookkeeping),
// in the window of the late-career game, each switch coming from another page.
// Every page of the navigation table is timed, the credits and the booking page with
// the late career's offers among them, the remix and mixtape pages the window opens
// on their own, and the inner pages a player opens by a click inside a page: the
// studio's mixtape and remix tabs, the label page's sections and the own label's tabs
// (target: below 16 ms each).
//
// The same pages again in a career a player loads: the late-career game written as a
// save and loaded through the load dialog's own path into a window of its own, once
// after its first year and once after ten, so a page's cost in the tenth year reads
// beside its cost in the first (target: below 16 ms each, the tenth year within 1.5x
// of the first). Each game is built, saved and loaded once for all its pages.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/flows/game_flow.h"
#include "app/shell/morvane_app.h"
#include "app/shell/navbar.h"
#include "bench_shell.h"
#include "data/player.h"
#include "dialogs/modal_runner.h"
#include "pages/label/label_tab.h"
#include "pages/label/own_label_tab.h"
#include "pages/page_table.h"
#include "pages/production/production_tab.h"
#include "systems/career/label/label_actions.h"
#include "systems/game_state.h"
#include "systems/gigs/calendar.h"
#include "systems/save/save_files.h"
#include "ui/ui_timing.h"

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

// The pages a player opens: the navigation's, the remix page (its letter key) and the
// mixtape page, which the window opens outside the navigation.
std::vector<const char*> navigation_pages() {
  std::vector<const char*> pages;
  for (const mv::PageRow& row : mv::page_table()) {
    const std::string_view id = row.id;
    if (row.group == mv::PageGroup::Hidden && id != "remix" && id != "mixtape") continue;
    pages.push_back(row.id);
  }
  return pages;
}

// The saves of the two careers, written at the first call and kept in a folder of
// their own, out of the save list the other benchmarks read. A game built in the
// process before it leaves the other game a little different, so both are always
// built in the same order, the ten years first: a case's game is the same whichever
// cases run.
std::string saved_career(int weeks) {
  static QTemporaryDir folder;
  static const std::pair<std::string, std::string> paths = [] {
    std::pair<std::string, std::string> out;
    for (const int n : {520, 52}) {
      std::unique_ptr<mv::GameState> gs = mvtest::late_career_game(n);
      const mv::GameCalendar calendar(gs->current_year());
      const std::string written = mv::save_game(*gs, &calendar, "Bench career " + std::to_string(n));
      const QString kept = folder.filePath(QString("career_%1.json").arg(n));
      QFile::rename(QString::fromStdString(written), kept);
      (n == 520 ? out.first : out.second) = kept.toStdString();
    }
    return out;
  }();
  return weeks == 520 ? paths.first : paths.second;
}

// A career loaded as a player loads it: the late-career game played for `weeks`
// weeks, written as a save, and loaded from the start menu through the path the load
// dialog takes (the load's progress, the game handed to the window, the dashboard
// and the welcome-back summary, answered at once), in the window at 1280x800.
struct LoadedCareer : mvbench::PreparedShell {
  int weeks;
  mv::MorvaneApp w;
  bool loaded = false;
  std::map<std::string, double> first_visit_ms;  // each page's first visit after the load

  explicit LoadedCareer(int weeks_played) : weeks(weeks_played) {
    w.resize(1280, 800);
    w.show();
    mvbench::flush_events();
    const std::string path = saved_career(weeks);
    mv::set_ui_time_scale(0);
    mv::set_modal_runner(mv::accept_at_once);
    loaded = mv::load_save_file(w.services(), path);
    mvbench::flush_events();  // the dashboard, then the summary
    mvbench::flush_events();
    mv::set_modal_runner({});
    mv::set_ui_time_scale(1);
    w.tutorial().active = false;
    // Every page once, as in a game under way: the pictures a page decodes at its first
    // visit in a run are kept, and no case times that first visit alone; each first
    // visit is reported beside its case.
    if (loaded)
      for (const char* id : navigation_pages()) {
        QElapsedTimer clock;
        clock.start();
        navigate(w, id);
        first_visit_ms[id] = static_cast<double>(clock.nsecsElapsed()) / 1e6;
      }
  }
};

// The career of the case running; one game at a time, each made once for its cases,
// and the last one closed with the application (whose end closes no window itself).
LoadedCareer*& current_career() {
  static LoadedCareer* career = nullptr;
  return career;
}

LoadedCareer* loaded_career(int weeks) {
  LoadedCareer*& career = current_career();
  if (!career || career->weeks != weeks) {
    static const bool closed_at_end = [] {
      qAddPostRoutine([] {
        delete current_career();
        current_career() = nullptr;
      });
      return true;
    }();
    (void)closed_at_end;
    delete career;
    career = nullptr;
    mvbench::flush_events();
    career = new LoadedCareer(weeks);
  }
  return career->loaded ? career : nullptr;
}

// A page of the navigation, or an inner page (`inner` set), in the loaded career:
// timed as BM_NavigateTo and BM_NavigateToInner time them.
void BM_LoadedGame(benchmark::State& state, int weeks, const char* tab_id, const char* inner) {
  LoadedCareer* career = loaded_career(weeks);
  if (!career) {
    state.SkipWithError("the saved career did not load");
    return;
  }
  mv::MorvaneApp& w = career->w;
  const std::string_view wanted(inner ? inner : "");
  const char* from = std::string_view(tab_id) == "dashboard" ? "plan" : "dashboard";
  const char* before = nullptr;
  if (inner && std::string_view(tab_id) == "label")
    before = wanted.starts_with("own_label/")          ? mv::LABEL_SECTION_OWN_LABEL
             : wanted == mv::LABEL_SECTION_DISTRIBUTOR ? mv::LABEL_SECTION_DEMO
                                                       : mv::LABEL_SECTION_DISTRIBUTOR;
  for (auto _ : state) {
    state.PauseTiming();
    navigate(w, from);
    QWidget* page = nullptr;
    if (inner) {
      page = navigate(w, tab_id);
      if (before) {
        click_inner(page, before);
        mvbench::settle_and_paint(page);
      }
    }
    state.ResumeTiming();
    if (!inner) {
      page = navigate(w, tab_id);
    } else if (!click_inner(page, wanted)) {
      state.SkipWithError("the page has no such inner page");
      break;
    } else {
      mvbench::settle_and_paint(page);
    }
    benchmark::DoNotOptimize(page);
  }
  const mv::Player& p = *w.current_player();
  state.counters["widgets"] = static_cast<double>(w.stack()->currentWidget()->findChildren<QWidget*>().size());
  state.counters["tracks"] = static_cast<double>(p.tracks.size());
  state.counters["mixtapes"] = static_cast<double>(p.mixtapes.size());
  if (!inner) state.counters["first_ms"] = career->first_visit_ms[tab_id];
  // Widgets with a window of their own: each costs a switch round trips to the window system.
  int native = 0;
  for (const QWidget* c : w.findChildren<QWidget*>()) native += c->internalWinId() != 0;
  state.counters["native"] = native;
}

// One case for every page of the navigation, in the page table's order: a page added
// to the table is timed with the others.
const bool kRegistered = [] {
  const std::vector<const char*> pages = navigation_pages();
  for (const char* id : pages)
    benchmark::RegisterBenchmark((std::string("BM_NavigateTo/") + id).c_str(), BM_NavigateTo, id)
        ->Unit(benchmark::kMillisecond);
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
  // The loaded careers: the first year's cases, then the tenth's (the own label's
  // tabs only there: a first-year player has no label of their own).
  for (const auto& [weeks, year] : {std::pair{52, "year1"}, std::pair{520, "year10"}}) {
    const std::string prefix = std::string("BM_LoadedGame/") + year + "/";
    for (const char* id : pages)
      benchmark::RegisterBenchmark((prefix + id).c_str(), BM_LoadedGame, weeks, id, nullptr)
          ->Unit(benchmark::kMillisecond)
          ->MinTime(0.2);
    for (const auto& [page, inner] : inner_pages) {
      if (weeks < 520 && std::string_view(inner).starts_with("own_label")) continue;
      benchmark::RegisterBenchmark((prefix + page + "/" + inner).c_str(), BM_LoadedGame, weeks, page, inner)
          ->Unit(benchmark::kMillisecond)
          ->MinTime(0.2);
    }
  }
  return true;
}();

}  // namespace
