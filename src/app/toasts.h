#pragma once
// Toasts: short notices stacked at the lower right of the main window that vanish by
// themselves. A toast keeps its place for its whole life: it does not move when the
// window is resized or when a toast below it goes.
#include <QLabel>
#include <QPoint>
#include <QPointer>
#include <QSize>
#include <vector>

namespace mv {

using ToastList = std::vector<QPointer<QLabel>>;

inline constexpr int kToastMs = 3500;

// Top-left corner of a new toast: 20 px from the window's right edge and 70 px above
// its bottom edge, raised by the height of each toast already on screen plus 8 px each.
QPoint toast_position(QSize window, QSize toast, const std::vector<int>& heights_on_screen);

// Shows "<icon>  <text>" in the colour as a child of `window`, stacked above the
// visible toasts of `active` (toasts no longer visible are dropped from it first), and
// appends it; ui_ms(kToastMs) later the toast is deleted and removed from the list.
QLabel* show_toast(QWidget* window, ToastList& active, const QString& icon, const QString& text, const QString& color);

}  // namespace mv
