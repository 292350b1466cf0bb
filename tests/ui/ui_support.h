#pragma once
// The widget-test fixture: a fresh HOME and user-data directory (see CoreTest), the
// default theme at factor 1.0 and the application style sheet in place.
#include <QApplication>
#include <QTimer>
#include <functional>

#include "app/styles.h"
#include "base/paths.h"
#include "pages/common/bg_widget.h"
#include "test_support.h"

namespace mvtest {

class UiTest : public CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    mv::load_theme();
    mv::set_scale(1.0);
    qApp->setStyleSheet(mv::app_style_sheet());
    mv::reset_bg_pixmap();
  }
  void TearDown() override {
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
// (for modal dialogs, whose exec() does not return until they close).
template <class T>
void when_shown(std::function<void(T*)> fn) {
  auto* timer = new QTimer;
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
