#include "app/shell/toasts.h"

#include <QApplication>
#include <QColor>
#include <QEvent>
#include <QTimer>
#include <algorithm>

#include "ui/ui_timing.h"
#include "ui_shell/styles.h"

namespace mv {

QPoint toast_position(QSize window, QSize toast, const std::vector<int>& heights_on_screen) {
  int y = window.height() - toast.height() - 70;
  for (int h : heights_on_screen) y -= h + 8;
  return {window.width() - toast.width() - 20, y};
}

bool modal_dialog_open(const QWidget* window) {
  const QWidget* modal = QApplication::activeModalWidget();
  return modal && modal->isVisible() && (!window || modal != window->window());
}

namespace {

// Watches the modal dialog on top until it hides or goes, then looks again once the
// event loop has turned: the week's end opens its next dialog right as one closes.
class ModalWait : public QObject {
 public:
  ModalWait(QWidget* window, QObject* context, std::function<void()> then)
      : window_(window), context_(context), then_(std::move(then)) {
    // Gone with the window or with what it waits for.
    setParent(context);
    watch();
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override {
    if (watched == modal_ && (e->type() == QEvent::Hide || e->type() == QEvent::Destroy)) {
      modal_->removeEventFilter(this);
      modal_ = nullptr;
      QTimer::singleShot(0, this, [this] { look_again(); });
    }
    return false;
  }

 private:
  void watch() {
    modal_ = QApplication::activeModalWidget();
    if (modal_) modal_->installEventFilter(this);
  }
  void look_again() {
    if (modal_dialog_open(window_)) {
      watch();
      return;
    }
    if (context_) then_();
    deleteLater();
  }

  QPointer<QWidget> window_;
  QPointer<QObject> context_;
  QPointer<QWidget> modal_;
  std::function<void()> then_;
};

void present(QWidget* window, ToastList& active, QLabel* toast);

// The toast's time: at its end it goes, unless a modal dialog covers it now.
void count_down(QWidget* window, ToastList& active, QLabel* toast) {
  QPointer<QLabel> guard(toast);
  QTimer::singleShot(ui_ms(kToastMs), toast, [window, &active, guard] {
    if (!guard) return;
    if (modal_dialog_open(window)) {
      when_no_modal_dialog(window, guard, [window, &active, guard] { count_down(window, active, guard); });
      return;
    }
    active.erase(std::remove(active.begin(), active.end(), guard), active.end());
    guard->deleteLater();
  });
}

void present(QWidget* window, ToastList& active, QLabel* toast) {
  active.erase(std::remove_if(active.begin(), active.end(),
                              [](const QPointer<QLabel>& l) { return l.isNull() || !l->isVisible(); }),
               active.end());
  std::vector<int> heights;
  for (const auto& l : active) heights.push_back(l->height());
  toast->move(toast_position(window->size(), toast->size(), heights));
  toast->show();
  toast->raise();
  active.push_back(toast);
  count_down(window, active, toast);
}

}  // namespace

void when_no_modal_dialog(QWidget* window, QObject* context, std::function<void()> then) {
  if (!modal_dialog_open(window)) {
    then();
    return;
  }
  new ModalWait(window, context, std::move(then));
}

QLabel* show_toast(QWidget* window, ToastList& active, const QString& icon, const QString& text, Tone tone) {
  if (!window) return nullptr;
  const QString c = tone_value(tone);
  auto* toast = new QLabel(window);
  toast->setObjectName("toast");
  toast->setTextFormat(Qt::PlainText);
  toast->setText(icon + "  " + text);
  toast->setWordWrap(false);
  toast->setStyleSheet(QString("QLabel#toast { background-color: %3; color: %1;"
                               " border: 1px solid %1; border-radius: 6px; padding: 10px 16px; font-size: 12px;"
                               " font-weight: bold; font-family: \"%2\"; }")
                           .arg(c, font_family(), with_alpha(colors().TOAST_BG, 230)));
  toast->adjustSize();
  toast->hide();
  QPointer<QLabel> guard(toast);
  when_no_modal_dialog(window, toast, [window, &active, guard] {
    if (guard) present(window, active, guard);
  });
  return toast;
}

}  // namespace mv
