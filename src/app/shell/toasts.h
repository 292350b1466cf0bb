#pragma once
// Toasts: short notices stacked at the lower right of the main window that vanish by
// themselves. At most three stand at once: a fourth puts the oldest away, so the
// newest news is always seen. A toast keeps its place for its whole life: it does not
// move when the window is resized or when a toast below it goes; a new one takes the
// lowest place where it covers none that stands.
//
// A toast is a child of the window, so a modal dialog would cover it, and one that
// opens over a toast would leave it standing half under the dialog. So a toast is not
// drawn while a modal dialog is open: one asked for meanwhile waits hidden until no
// modal dialog is left, and one on the screen when a dialog opens hides at once, waits
// the same way and then shows at its place with its full time. It is hidden for a
// dialog so only once: covered again after that, it goes, so a run of dialogs never
// keeps old toasts coming back.
#include <QLabel>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <functional>
#include <memory>
#include <vector>

#include "base/tone.h"

namespace mv {

inline constexpr int kToastMs = 3500;
inline constexpr size_t kMaxToasts = 3;

// Top-left corner of a new toast: 20 px from the window's right edge and 70 px above
// its bottom edge, or, where that would cover or touch a standing toast (8 px apart),
// just above it, and so on upwards. Over toasts stacked from the bottom without a gap
// this raises the new one by the height of each plus 8 px each.
QPoint toast_position(QSize window, QSize toast, const std::vector<QRect>& standing);

// Whether a modal dialog other than `window` itself is open.
bool modal_dialog_open(const QWidget* window);
// Runs `then` at once when no modal dialog is open over `window`; otherwise once the
// last one has closed (a dialog that opens as another closes is waited for too).
// Nothing runs when `context` is gone by then.
void when_no_modal_dialog(QWidget* window, QObject* context, std::function<void()> then);

// The toasts of one window: those on screen and those waiting for a modal dialog to
// close, each oldest first. Going, it takes its toasts with it.
class ToastList {
 public:
  ToastList();
  ~ToastList();
  ToastList(const ToastList&) = delete;
  ToastList& operator=(const ToastList&) = delete;

  // Makes "<icon>  <text>" in the colour of the tone as a child of `window` (always the
  // same window for one list) and returns it. When no modal dialog is open and none
  // waits before it, it is shown at once; otherwise it waits hidden until the last
  // modal dialog has closed (of more than three waiting, the oldest are put away).
  // Shown, it stands ui_ms(kToastMs) and is then deleted.
  QLabel* show(QWidget* window, const QString& icon, const QString& text, Tone tone);
  // Puts every toast away at once, those on screen and those waiting.
  void drop_all();

  // The toasts shown and not yet gone, oldest first.
  std::vector<QLabel*> standing() const;
  // The toasts waiting for a modal dialog to close before they show, oldest first.
  std::vector<QLabel*> waiting() const;
  bool empty() const { return standing().empty() && waiting().empty(); }

 private:
  struct Standing {
    QPointer<QLabel> label;
    bool renewed = false;  // it was hidden for a dialog once already
  };
  struct Waiting {
    QPointer<QLabel> label;
    bool covered = false;  // it stood on the screen when a dialog came over it
  };
  void forget_gone();
  void put_away(QLabel* label);
  void present(QLabel* label, bool renewed);
  void count_down(QLabel* label);
  void time_up(QLabel* label);
  // A modal dialog opened over the window: the toasts on the screen hide and wait.
  void cover();
  void wait_for_dialogs();
  void dialogs_closed();

  QPointer<QWidget> window_;
  std::vector<Standing> standing_;
  std::vector<Waiting> waiting_;
  // What the wait for the dialogs and the toasts' timers hang on, and what watches the
  // window for a modal dialog coming over it: it goes with the list.
  std::unique_ptr<QObject> anchor_;
  bool waiting_for_dialogs_ = false;
};

// The window's toast: `active.show(window, icon, text, tone)`.
QLabel* show_toast(QWidget* window, ToastList& active, const QString& icon, const QString& text, Tone tone);

}  // namespace mv
