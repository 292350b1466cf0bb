#include "dialogs/week_look.h"

#include <QWidget>
#include <algorithm>

#include "ui_shell/styles.h"

namespace mv {

void center_over(QWidget* dialog, QWidget* anchor) {
  if (!dialog || !anchor) return;
  const QRect r = anchor->window()->geometry();
  dialog->move(r.x() + (r.width() - dialog->width()) / 2, r.y() + (r.height() - dialog->height()) / 2);
}

QWidget* see_through(QWidget* widget) {
  if (widget) widget->setProperty("see_through", true);
  return widget;
}

QString see_through_css() { return "QWidget[see_through=\"true\"] { background: transparent; }"; }

QString header_font_css(int px) {
  return QString(
             "font-family: \"Orbitron\", \"Courier New\"; font-size: %1px; "
             "font-weight: bold;")
      .arg(std::max(1, px));
}

}  // namespace mv
