// The editor's theme page: its first build in the editor's frame (built, laid out and
// painted), and returning to it once built (the editor keeps built pages, so the
// stack only shows it again). Target: below 16 ms each.
#include <benchmark/benchmark.h>

#include <QDialog>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "bench_shell.h"
#include "editor/editor_pages.h"

namespace {

struct EditorFrame : mvbench::PreparedShell {
  QDialog dialog;
  QStackedWidget* stack = new QStackedWidget;
  EditorFrame() {
    dialog.setStyleSheet(mv::editor::editor_style_sheet());
    auto* col = new QVBoxLayout(&dialog);
    col->setContentsMargins(0, 0, 0, 0);
    col->addWidget(stack);
    stack->addWidget(new QWidget);  // the page shown before
    dialog.resize(1360, 840);
    dialog.show();
    mvbench::flush_events();
  }
};

void BM_EditorThemeBuild(benchmark::State& state) {
  EditorFrame f;
  for (auto _ : state) {
    QWidget* page = mv::editor::theme_page();
    f.stack->addWidget(page);
    f.stack->setCurrentWidget(page);
    page->repaint();
    mvbench::flush_events();
    f.stack->setCurrentIndex(0);
    f.stack->removeWidget(page);
    delete page;
  }
}
BENCHMARK(BM_EditorThemeBuild)->Unit(benchmark::kMillisecond);

void BM_EditorThemeReturn(benchmark::State& state) {
  EditorFrame f;
  QWidget* page = mv::editor::theme_page();
  f.stack->addWidget(page);
  f.stack->setCurrentWidget(page);  // built at its first showing
  mvbench::flush_events();
  for (auto _ : state) {
    f.stack->setCurrentIndex(0);
    f.stack->setCurrentWidget(page);
    page->repaint();
    mvbench::flush_events();
  }
}
BENCHMARK(BM_EditorThemeReturn)->Unit(benchmark::kMillisecond);

}  // namespace
