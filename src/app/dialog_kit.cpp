/*
 * Small helpers that give dialogs a shared look and place: a style for the window, a text label,
 * and centering on a screen.
 */
#include "app/dialog_kit.h"

#include <QGuiApplication>
#include <QScreen>

#include "app/styles.h"
#include "app/widgets.h"

namespace mv {

void style_dialog(QDialog* dlg, const QString& object_name, const QString& bg, const QString& fg,
                  const QString& extra_rules) {
  dlg->setObjectName(object_name);
  dlg->setAttribute(Qt::WA_StyledBackground, true);
  // The rule names the dialog by its object name, so it does not restyle child widgets;
  // extra_rules are appended for those.
  dlg->setStyleSheet(QString("QDialog#%1 { background-color: %2; color: %3; font-family: \"%4\"; }")
                         .arg(object_name, bg, fg, font_family()) +
                     extra_rules);
}

QLabel* dlg_label(const QString& text, const QString& color, int px, bool bold, bool wrap) {
  auto* l = new QLabel;
  l->setTextFormat(Qt::PlainText);
  l->setText(text);
  set_label_look(l, color, px, bold, false);
  l->setWordWrap(wrap);
  return l;
}

void center_on_screen(QWidget* widget, QWidget* anchor) {
  QScreen* screen = anchor ? anchor->screen() : nullptr;
  if (!screen) screen = QGuiApplication::primaryScreen();
  if (!screen) return;
  const QRect area = screen->availableGeometry();
  const QSize size = widget->size();
  // Uses the size at the time of the call, so resize first. On an area 1920 wide starting at 0, a
  // 700 wide widget lands at x = 610.
  widget->move(area.x() + (area.width() - size.width()) / 2, area.y() + (area.height() - size.height()) / 2);
}

}  // namespace mv
