/*
 * Builds a frameless popup of fixed size whose closing time starts when it is shown, not when it
 * is built.
 */
#include "dialogs/week_popups.h"

#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

#include "dialogs/week_look.h"
#include "ui/ui_timing.h"

namespace mv {

WeekPopup::WeekPopup(const QString& object_name, QSize size, const QString& ground, const QString& border,
                     int border_px, int radius, int auto_close_ms, QWidget* parent)
    : QDialog(parent), auto_close_ms_(auto_close_ms) {
  setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
  setWindowModality(Qt::ApplicationModal);
  setObjectName(object_name);
  setAttribute(Qt::WA_StyledBackground, true);
  setFixedSize(size);
  setStyleSheet(QString("QDialog#%1 { background: %2; border: %3px solid %4; "
                        "border-radius: %5px; }")
                    .arg(object_name, ground)
                    .arg(border_px)
                    .arg(border)
                    .arg(radius));
  body_ = new QVBoxLayout(this);
  // Must follow setFixedSize, because the position is worked out from the dialog's own width and
  // height.
  center_over(this, parent);
}

// Appends to the sheet, so the frame's rule from the constructor stays in force.
void WeekPopup::add_rules(const QString& rules) { setStyleSheet(styleSheet() + rules); }

void WeekPopup::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (auto_close_ms_ <= 0) return;
  QPointer<WeekPopup> self(this);
  QTimer::singleShot(ui_ms(auto_close_ms_), this, [self] {
    // A popup that was closed before its time is hidden by now and must not be accepted again.
    if (self && self->isVisible()) self->accept();
  });
}

}  // namespace mv
