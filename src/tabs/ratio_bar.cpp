/*
 * Paints a rounded track across the widget and the share over it; a share above 0 is at least 2
 * pixels wide, so 0.001 of 200 pixels still shows, while 0 leaves the track alone.
 */
#include "tabs/ratio_bar.h"

#include <QPainter>
#include <algorithm>

#include "app/styles.h"

namespace mv {

RatioBar::RatioBar(double fraction, const QColor& color, int height, QWidget* parent)
    : QWidget(parent), fraction_(std::clamp(fraction, 0.0, 1.0)), color_(color) {
  setFixedHeight(height);
  setMinimumWidth(40);
}

void RatioBar::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(colors().PANEL2));
  p.drawRoundedRect(rect(), 2, 2);
  if (fraction_ <= 0.0) return;
  QRect fill = rect();
  fill.setWidth(std::max(2, static_cast<int>(rect().width() * fraction_)));
  p.setBrush(color_);
  p.drawRoundedRect(fill, 2, 2);
}

}  // namespace mv
