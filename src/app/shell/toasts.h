#pragma once
// Toasts: short notices stacked at the lower right of the main window that vanish by
// themselves. A toast keeps its place for its whole life: it does not move when the
// window is resized or when a toast below it goes. A toast is a child of the window, so
// a modal dialog would cover it: one asked for while a modal dialog is open waits until
// no modal dialog is left, and one whose time runs out under a modal dialog stays until
// the dialog has closed and then gets its full time again.
#include <QLabel>
#include <QPoint>
#include <QPointer>
#include <QSize>
#include <functional>
#include <vector>

#include "base/tone.h"

namespace mv {

using ToastList = std::vector<QPointer<QLabel>>;

inline constexpr int kToastMs = 3500;

// Top-left corner of a new toast: 20 px from the window's right edge and 70 px above
// its bottom edge, raised by the height of each toast already on screen plus 8 px each.
QPoint toast_position(QSize window, QSize toast, const std::vector<int>& heights_on_screen);

// Whether a modal dialog other than `window` itself is open.
bool modal_dialog_open(const QWidget* window);
// Runs `then` at once when no modal dialog is open over `window`; otherwise once the
// last one has closed (a dialog that opens as another closes is waited for too).
// Nothing runs when `context` is gone by then.
void when_no_modal_dialog(QWidget* window, QObject* context, std::function<void()> then);

// Makes "<icon>  <text>" in the colour of the tone as a child of `window` and returns it. When no
// modal dialog is open it is shown at once, stacked above the visible toasts of
// `active` (toasts no longer visible are dropped from it first), and appended to it;
// otherwise it stays hidden until the last modal dialog has closed and is placed then.
// ui_ms(kToastMs) after it is shown the toast is deleted and removed from the list.
QLabel* show_toast(QWidget* window, ToastList& active, const QString& icon, const QString& text, Tone tone);

}  // namespace mv
