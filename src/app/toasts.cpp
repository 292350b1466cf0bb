/*
 * Places short notices in a window and removes them on a timer. A new toast is sized first, then
 * placed above the heights still listed in `active`, shown and appended. The caller's list is
 * shared with the timer callback, so it must outlive the toasts in it. Toasts are children of the
 * window and go with it.
 */
#include "app/toasts.h"

#include <QColor>
#include <QTimer>
#include <algorithm>

#include "app/styles.h"
#include "app/ui_timing.h"

namespace mv {

// A 200x40 toast in a 1000x700 window with one 40 px toast showing: y = 700 - 40 - 70 = 590, less
// 48 gives 542; x = 780.
QPoint toast_position(QSize window, QSize toast, const std::vector<int>& heights_on_screen) {
  int y = window.height() - toast.height() - 70;
  for (int h : heights_on_screen) y -= h + 8;
  return {window.width() - toast.width() - 20, y};
}

QLabel* show_toast(QWidget* window, ToastList& active, const QString& icon, const QString& text, const QString& color) {
  if (!window) return nullptr;
  // Dropping an entry deletes no widget; a hidden toast still goes by its own timer.
  active.erase(std::remove_if(active.begin(), active.end(),
                              [](const QPointer<QLabel>& l) { return l.isNull() || !l->isVisible(); }),
               active.end());
  // The colour comes from the game's own code, but only a plain colour may enter the sheet.
  const QString c = QColor::isValidColorName(color) && !color.contains(';') ? color : colors().WHITE;
  auto* toast = new QLabel(window);
  toast->setObjectName("toast");
  toast->setTextFormat(Qt::PlainText);
  toast->setText(icon + "  " + text);
  toast->setWordWrap(false);
  toast->setStyleSheet(QString("QLabel#toast { background-color: %3; color: %1;"
                               " border: 1px solid %1; border-radius: 6px; padding: 10px 16px; font-size: 12px;"
                               " font-weight: bold; font-family: \"%2\"; }")
                           .arg(c, font_family(), with_alpha(colors().TOAST_BG, 230)));
  // The position is computed from the toast's size, so the size must be settled before the move.
  toast->adjustSize();
  std::vector<int> heights;
  for (const auto& l : active) heights.push_back(l->height());
  toast->move(toast_position(window->size(), toast->size(), heights));
  toast->show();
  toast->raise();
  active.push_back(toast);
  QPointer<QLabel> guard(toast);
  // With the toast as context, the callback does not run once the toast is gone; the null entry
  // left behind is dropped by the next call.
  QTimer::singleShot(ui_ms(kToastMs), toast, [&active, guard] {
    active.erase(std::remove(active.begin(), active.end(), guard), active.end());
    if (guard) guard->deleteLater();
  });
  return toast;
}

}  // namespace mv
