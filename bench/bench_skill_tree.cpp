// The skill-tree page in the late-career game with points to spend: a switch to the
// page after the first visit (target: below 16 ms), the first visit of a run (target:
// below 1 s), and one frame of the canvas's view at zoom 0.5, 1 and 3 (the view's
// part of the canvas painted, as a scroll or a drag repaints it).
#include <benchmark/benchmark.h>

#include <QImage>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <memory>

#include "app/shell/morvane_app.h"
#include "bench_shell.h"
#include "data/player.h"
#include "late_career.h"
#include "pages/page_factory.h"
#include "pages/skill_tree/skill_tree_canvas.h"
#include "pages/skill_tree/skill_tree_tab.h"
#include "systems/career/skills.h"
#include "systems/game_state.h"
#include "systems/gigs/calendar.h"

namespace {

using mvbench::flush_events;
using mvbench::switch_page_once;

// The window with the late-career game and six points to spend, so some nodes open.
struct SkillTreeWindow : mvbench::PreparedShell {
  mv::MorvaneApp w;
  SkillTreeWindow() {
    w.set_game(mvtest::late_career_game(), std::make_unique<mv::GameCalendar>(1));
    mv::earn_skill_points(*w.current_player(), 6, "Bench");
    w.resize(1280, 800);
    w.show();
    flush_events();
  }
  mv::PageContext ctx() { return {*w.gs(), *w.current_player(), w}; }
};

void BM_PageSwitch(benchmark::State& state, const char* tab_id) {
  SkillTreeWindow s;
  const mv::PageContext ctx = s.ctx();
  switch_page_once(s.w, tab_id, ctx);  // the first visit is timed on its own
  for (auto _ : state) benchmark::DoNotOptimize(switch_page_once(s.w, tab_id, ctx));
  state.counters["widgets"] = static_cast<double>(s.w.stack()->currentWidget()->findChildren<QWidget*>().size());
  state.counters["unlocked"] = static_cast<double>(s.w.current_player()->skill_tree_unlocked.size());
}
BENCHMARK_CAPTURE(BM_PageSwitch, skilltree, "skilltree")->Unit(benchmark::kMillisecond);

// Run alone (--benchmark_filter=SkilltreeFirstVisit) it includes what a run does once:
// the tree's layout and the fonts the canvas first draws with.
void BM_SkillTreeFirstVisit(benchmark::State& state) {
  SkillTreeWindow s;
  const mv::PageContext ctx = s.ctx();
  for (auto _ : state) benchmark::DoNotOptimize(switch_page_once(s.w, "skilltree", ctx));
}
BENCHMARK(BM_SkillTreeFirstVisit)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_SkillTreeCanvasFrame(benchmark::State& state) {
  SkillTreeWindow s;
  const mv::PageContext ctx = s.ctx();
  switch_page_once(s.w, "skilltree", ctx);
  auto* tab = qobject_cast<mv::SkillTreeTab*>(s.w.stack()->currentWidget());
  if (!tab) {
    state.SkipWithError("no skill-tree page");
    return;
  }
  mv::SkillCanvas* c = tab->canvas();
  const int target = static_cast<int>(state.range(0));
  while (c->zoom().hundredths() != target && c->zoom_by(target > c->zoom().hundredths() ? 1 : -1, QPoint(0, 0))) {
  }
  if (c->zoom().hundredths() != target) {
    state.SkipWithError("zoom not reached");
    return;
  }
  flush_events();
  // The middle of the tree in view.
  QScrollArea* view = tab->view();
  view->horizontalScrollBar()->setValue(view->horizontalScrollBar()->maximum() / 2);
  view->verticalScrollBar()->setValue(view->verticalScrollBar()->maximum() / 2);
  flush_events();
  const QSize size = view->viewport()->size();
  QImage frame(size, QImage::Format_ARGB32_Premultiplied);
  const QRegion visible(QRect(-c->pos(), size));
  for (auto _ : state) {
    c->render(&frame, QPoint(), visible);
    benchmark::DoNotOptimize(frame.constBits());
  }
  state.counters["zoom"] = c->zoom().factor();
  state.counters["view_w"] = size.width();
}
BENCHMARK(BM_SkillTreeCanvasFrame)->Arg(50)->Arg(100)->Arg(300)->Unit(benchmark::kMillisecond);

}  // namespace
