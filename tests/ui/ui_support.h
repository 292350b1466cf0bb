#pragma once
// The widget-test fixture: a fresh HOME and user-data directory (see CoreTest), the
// default theme at factor 1.0 and the application style sheet in place. Every test
// leaves the process as it found it: the answers it left waiting (when_shown), the
// modal runner and the file prompt it installed end with it, so that a later test in
// the same process neither has its boxes answered by them nor calls into a test that
// has returned.
#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <functional>
#include <vector>

#include "base/paths.h"
#include "dialogs/modal_runner.h"
#include "editor/editor_prompts.h"
#include "pages/common/bg_widget.h"
#include "test_support.h"
#include "ui_shell/styles.h"

namespace mvtest {

// The when_shown watchers still waiting for their widget.
inline std::vector<QPointer<QTimer>>& waiting_watchers() {
  static std::vector<QPointer<QTimer>> timers;
  return timers;
}

// Ends every watcher still waiting: the widget it waits for will not come in this test.
inline void end_waiting_watchers() {
  for (QPointer<QTimer>& t : waiting_watchers()) delete t.data();
  waiting_watchers().clear();
}

class UiTest : public CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    // As the program starts: the theme is read, then the screens' palette is fixed.
    mv::load_theme();
    mv::freeze_screen_palette();
    mv::set_scale(1.0);
    qApp->setStyleSheet(mv::app_style_sheet());
    mv::reset_bg_pixmap();
  }
  void TearDown() override {
    end_waiting_watchers();
    mv::set_modal_runner({});
    mv::editor::set_file_prompt({});
    mv::set_program_dir_override("");
    mv::reset_bg_pixmap();
  }
  // The text colour a widget ends up with once the style sheets have been applied.
  static QColor text_color(QWidget* w) {
    w->ensurePolished();
    return w->palette().color(QPalette::WindowText);
  }
};

// Runs `fn` with the first visible top-level widget of type T once it shows up
// (for modal dialogs, whose exec() does not return until they close). A watcher whose
// widget never shows waits until the test ends (UiTest::TearDown).
template <class T>
void when_shown(std::function<void(T*)> fn) {
  auto* timer = new QTimer;
  waiting_watchers().emplace_back(timer);
  timer->setInterval(5);
  QObject::connect(timer, &QTimer::timeout, timer, [timer, fn] {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (auto* t = qobject_cast<T*>(w); t && t->isVisible()) {
        timer->stop();
        timer->deleteLater();
        fn(t);
        return;
      }
    }
  });
  timer->start();
}

}  // namespace mvtest
