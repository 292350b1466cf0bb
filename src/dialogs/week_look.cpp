/*
 * Places and styles dialogs; see_through merely sets a property, and the background goes once a
 * sheet with the rule from see_through_css applies, so the two belong together.
 */
#include "dialogs/week_look.h"

#include <QScrollArea>
#include <QVBoxLayout>
#include <QWidget>
#include <algorithm>

#include "ui_shell/styles.h"

namespace mv {

void center_over(QWidget* dialog, QWidget* anchor) {
  if (!dialog || !anchor) return;
  const QRect r = anchor->window()->geometry();
  // A window at x 100 and 1000 wide with a dialog 401 wide gives 100 + 599 / 2 = 399.
  dialog->move(r.x() + (r.width() - dialog->width()) / 2, r.y() + (r.height() - dialog->height()) / 2);
}

QWidget* see_through(QWidget* widget) {
  if (widget) widget->setProperty("see_through", true);
  return widget;
}

QWidget* add_scroll_body(QVBoxLayout* outer, QScrollArea* scroll, const char* scroll_name, const char* body_name) {
  auto* body = see_through(new QWidget);
  body->setObjectName(body_name);
  scroll->setObjectName(scroll_name);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  see_through(scroll->viewport());
  scroll->setWidget(body);
  outer->addWidget(scroll, 1);
  return body;
}

QString see_through_css() { return "QWidget[see_through=\"true\"] { background: transparent; }"; }

QString header_font_css(int px) {
  // A size scaled down to 0 or less still gives a usable font size of 1px.
  return QString(
             "font-family: \"Orbitron\", \"Courier New\"; font-size: %1px; "
             "font-weight: bold;")
      .arg(std::max(1, px));
}

}  // namespace mv
