#include "app/shell/toasts.h"

#include <QApplication>
#include <QColor>
#include <QEvent>
#include <QTimer>
#include <algorithm>

#include "ui/ui_timing.h"
#include "ui_shell/styles.h"

namespace mv {

QPoint toast_position(QSize window, QSize toast, const std::vector<QRect>& standing) {
  constexpr int kGap = 8;
  int y = window.height() - toast.height() - 70;
  // Each move goes above one standing toast and never down again, so this ends.
  for (bool moved = true; moved;) {
    moved = false;
    for (const QRect& r : standing) {
      const bool clear = y + toast.height() + kGap <= r.top() || y >= r.bottom() + 1 + kGap;
      if (clear) continue;
      y = r.top() - kGap - toast.height();
      moved = true;
    }
  }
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

}  // namespace

void when_no_modal_dialog(QWidget* window, QObject* context, std::function<void()> then) {
  if (!modal_dialog_open(window)) {
    then();
    return;
  }
  new ModalWait(window, context, std::move(then));
}

// ---------------------------------------------------------------- the list

namespace {

// Hears the window being blocked by a modal dialog: Qt tells each window a modal
// dialog blocks as the dialog shows, before anything of it is painted.
class DialogWatch : public QObject {
 public:
  explicit DialogWatch(std::function<void()> blocked) : blocked_(std::move(blocked)) {}

 protected:
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::WindowBlocked) blocked_();
    return false;
  }

 private:
  std::function<void()> blocked_;
};

}  // namespace

ToastList::ToastList() : anchor_(std::make_unique<DialogWatch>([this] { cover(); })) {}

ToastList::~ToastList() {
  // A toast's timer calls back into the list: the toasts go with it, and a timer of
  // one put away already finds the anchor gone.
  anchor_.reset();
  for (Standing& s : standing_) delete s.label.data();
  for (Waiting& w : waiting_) delete w.label.data();
}

std::vector<QLabel*> ToastList::standing() const {
  std::vector<QLabel*> out;
  for (const Standing& s : standing_)
    if (s.label && !s.label->isHidden()) out.push_back(s.label);
  return out;
}

std::vector<QLabel*> ToastList::waiting() const {
  std::vector<QLabel*> out;
  for (const Waiting& w : waiting_)
    if (w.label) out.push_back(w.label);
  return out;
}

QLabel* ToastList::show(QWidget* window, const QString& icon, const QString& text, Tone tone) {
  if (!window) return nullptr;
  if (window_ != window) window->installEventFilter(anchor_.get());
  window_ = window;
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
  forget_gone();
  // Behind toasts that wait already, in the order they were asked for.
  if (modal_dialog_open(window) || !waiting_.empty()) {
    waiting_.push_back({toast});
    while (waiting_.size() > kMaxToasts) {
      delete waiting_.front().label.data();
      waiting_.erase(waiting_.begin());
    }
    wait_for_dialogs();
  } else {
    present(toast, false);
  }
  return toast;
}

void ToastList::drop_all() {
  for (Standing& s : standing_)
    if (s.label) put_away(s.label);
  for (Waiting& w : waiting_)
    if (w.label) put_away(w.label);
  standing_.clear();
  waiting_.clear();
}

void ToastList::forget_gone() {
  // A toast hidden from outside counts as gone, as one deleted does.
  standing_.erase(std::remove_if(standing_.begin(), standing_.end(),
                                 [](const Standing& s) { return s.label.isNull() || s.label->isHidden(); }),
                  standing_.end());
  waiting_.erase(std::remove_if(waiting_.begin(), waiting_.end(), [](const Waiting& w) { return w.label.isNull(); }),
                 waiting_.end());
}

void ToastList::put_away(QLabel* label) {
  // Off the screen at once; deleted once the events of this turn are through.
  label->hide();
  label->deleteLater();
}

void ToastList::present(QLabel* toast, bool renewed) {
  if (!window_) return;
  forget_gone();
  while (standing_.size() >= kMaxToasts) {
    put_away(standing_.front().label);
    standing_.erase(standing_.begin());
  }
  std::vector<QRect> places;
  for (const Standing& s : standing_) places.push_back(s.label->geometry());
  // One back from a dialog keeps its place while it is still in the window and beside
  // the others; a new one takes the lowest free place.
  const QRect here = toast->geometry();
  const bool keeps_place = renewed && window_->rect().contains(here) &&
                           std::none_of(places.begin(), places.end(),
                                        [&](const QRect& r) { return r.adjusted(0, -8, 0, 8).intersects(here); });
  if (!keeps_place) toast->move(toast_position(window_->size(), toast->size(), places));
  toast->show();
  toast->raise();
  standing_.push_back({toast, renewed});
  count_down(toast);
}

void ToastList::count_down(QLabel* toast) {
  // One timer per toast, stopped while the toast waits hidden for a dialog.
  auto* timer = toast->findChild<QTimer*>("toast_time", Qt::FindDirectChildrenOnly);
  if (!timer) {
    timer = new QTimer(toast);
    timer->setObjectName("toast_time");
    timer->setSingleShot(true);
    timer->setTimerType(Qt::PreciseTimer);  // a coarse one may end its time 5 % early
    QPointer<QLabel> guard(toast);
    QObject::connect(timer, &QTimer::timeout, anchor_.get(), [this, guard] {
      if (guard) time_up(guard);
    });
  }
  timer->start(ui_ms(kToastMs));
}

void ToastList::time_up(QLabel* toast) {
  // Under a modal dialog the window was not told of (one over another window) it waits
  // as well.
  if (modal_dialog_open(window_)) {
    cover();
    if (std::any_of(waiting_.begin(), waiting_.end(), [toast](const Waiting& w) { return w.label == toast; })) return;
  }
  forget_gone();
  auto it = std::find_if(standing_.begin(), standing_.end(), [toast](const Standing& s) { return s.label == toast; });
  if (it != standing_.end()) standing_.erase(it);
  put_away(toast);  // also when hidden from outside meanwhile: it goes all the same
}

void ToastList::cover() {
  forget_gone();
  std::vector<Waiting> covered;
  for (Standing& s : standing_) {
    if (s.renewed) {
      put_away(s.label);
      continue;
    }
    if (auto* timer = s.label->findChild<QTimer*>("toast_time", Qt::FindDirectChildrenOnly)) timer->stop();
    s.label->hide();
    covered.push_back({s.label, true});
  }
  standing_.clear();
  if (covered.empty()) return;
  // They are older than those waiting to show: before them, and the newest three wait.
  waiting_.insert(waiting_.begin(), covered.begin(), covered.end());
  while (waiting_.size() > kMaxToasts) {
    if (waiting_.front().label) put_away(waiting_.front().label);
    waiting_.erase(waiting_.begin());
  }
  wait_for_dialogs();
}

void ToastList::wait_for_dialogs() {
  if (waiting_for_dialogs_) return;
  waiting_for_dialogs_ = true;
  when_no_modal_dialog(window_, anchor_.get(), [this] {
    waiting_for_dialogs_ = false;
    dialogs_closed();
  });
}

void ToastList::dialogs_closed() {
  forget_gone();
  // Those the dialogs covered come back with their full time, then those that waited
  // to show, oldest first.
  const std::vector<Waiting> due = std::move(waiting_);
  waiting_.clear();
  for (const Waiting& w : due)
    if (w.label) present(w.label, w.covered);
}

QLabel* show_toast(QWidget* window, ToastList& active, const QString& icon, const QString& text, Tone tone) {
  return active.show(window, icon, text, tone);
}

}  // namespace mv
