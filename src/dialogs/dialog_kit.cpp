#include "dialogs/dialog_kit.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <algorithm>

#include "app/modal_runner.h"
#include "app/qstr.h"
#include "app/styles.h"
#include "app/widgets.h"

namespace mv {

void style_dialog(QDialog* dlg, const QString& object_name, const QString& bg, const QString& fg,
                  const QString& extra_rules) {
  dlg->setObjectName(object_name);
  dlg->setAttribute(Qt::WA_StyledBackground, true);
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

namespace {
// A label that ticks its check box when clicked, as the box's own text would.
class CheckLabel : public QLabel {
 public:
  explicit CheckLabel(QCheckBox* box) : box_(box) { setCursor(Qt::PointingHandCursor); }

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override {
    QLabel::mouseReleaseEvent(event);
    if (box_ && box_->isEnabled() && rect().contains(event->position().toPoint())) box_->toggle();
  }

 private:
  QCheckBox* box_;
};
}  // namespace

QLabel* add_wrapping_check(QBoxLayout* layout, QCheckBox* box, const QString& text, const QString& color, int px) {
  auto* label = new CheckLabel(box);
  label->setTextFormat(Qt::PlainText);
  label->setText(text);
  set_label_look(label, color, px, false, false);
  label->setWordWrap(true);
  auto* row = new QHBoxLayout;
  row->setSpacing(8);
  row->addWidget(box, 0, Qt::AlignTop);
  row->addWidget(label, 1);
  layout->addLayout(row);
  return label;
}

void fit_to_content(QDialog* dialog, int width, int min_height) {
  QLayout* lay = dialog->layout();
  if (!lay) return;
  dialog->setFixedWidth(width);
  // Style sheets set the texts' fonts when a widget is polished: a widget added since
  // the last polish would be measured in the plain font.
  dialog->ensurePolished();
  lay->activate();
  const int height = lay->hasHeightForWidth() ? lay->totalHeightForWidth(width) : lay->totalSizeHint().height();
  dialog->setFixedHeight(std::max(height, min_height));
}

void center_on_screen(QWidget* widget, QWidget* anchor) {
  QScreen* screen = anchor ? anchor->screen() : nullptr;
  if (!screen) screen = QGuiApplication::primaryScreen();
  if (!screen) return;
  const QRect area = screen->availableGeometry();
  const QSize size = widget->size();
  widget->move(area.x() + (area.width() - size.width()) / 2, area.y() + (area.height() - size.height()) / 2);
}

namespace {

// The sign of a box in the game's colours: a ring with a mark, where the toolkit
// would show the desktop's own picture.
QPixmap game_sign(QMessageBox::Icon icon) {
  const Palette& c = colors();
  QString colour, mark;
  switch (icon) {
    case QMessageBox::Critical:
      colour = c.RED, mark = "!";
      break;
    case QMessageBox::Warning:
      colour = c.ORANGE, mark = "!";
      break;
    case QMessageBox::Question:
      colour = c.CYAN, mark = "?";
      break;
    case QMessageBox::Information:
      colour = c.GREEN, mark = "i";
      break;
    case QMessageBox::NoIcon:
      return {};
  }
  const int side = sc(36);
  const qreal ratio = qGuiApp ? qGuiApp->devicePixelRatio() : 1.0;
  QPixmap pm(QSize(side, side) * ratio);
  pm.setDevicePixelRatio(ratio);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(QColor(colour), std::max(2, sc(2))));
  p.setBrush(QColor(c.PANEL));
  p.drawEllipse(QRectF(1.5, 1.5, side - 3.0, side - 3.0));
  QFont f(font_family());
  f.setPixelSize(sc(20));
  f.setBold(true);
  p.setFont(f);
  p.drawText(QRect(0, 0, side, side), Qt::AlignCenter, mark);
  return pm;
}

}  // namespace

void give_game_look(QMessageBox& box) {
  const Palette& c = colors();
  const QPixmap sign = game_sign(box.icon());
  if (!sign.isNull()) box.setIconPixmap(sign);
  // The box's own sheet: a sheet of the window it opens over (the editor's) would
  // otherwise reach its text and buttons.
  box.setStyleSheet(QString("QMessageBox { background-color: %1; font-family: \"%2\"; }"
                            "QMessageBox QLabel { color: %3; background: transparent; font-size: %4px; }")
                        .arg(c.BG2, font_family(), c.WHITE)
                        .arg(sc(13)) +
                    btn_style(c.PANEL2, c.WHITE, c.PANEL, c.BORDER, false, "6px 16px", 3, sc(13)) +
                    QString("QPushButton:default { border-color: %1; }").arg(c.ORANGE));
}

void show_message(QWidget* parent, QMessageBox::Icon icon, const QString& title, const QString& text) {
  QMessageBox box(icon, title, text, QMessageBox::NoButton, parent);
  box.setObjectName("message_box");
  box.setTextFormat(Qt::PlainText);
  give_game_look(box);
  QPushButton* ok = box.addButton(tq("btn_ok"), QMessageBox::AcceptRole);
  ok->setObjectName("message_ok");
  box.setDefaultButton(ok);
  box.setEscapeButton(ok);
  box.exec();
}

bool confirm_action(QWidget* parent, const QString& title, const QString& text, const QString& yes, const QString& no) {
  QMessageBox box(QMessageBox::Question, title, text, QMessageBox::NoButton, parent);
  box.setObjectName("confirm_box");
  box.setTextFormat(Qt::PlainText);
  give_game_look(box);
  QPushButton* yes_btn = box.addButton(yes, QMessageBox::DestructiveRole);
  yes_btn->setObjectName("confirm_yes");
  QPushButton* no_btn = box.addButton(no, QMessageBox::RejectRole);
  no_btn->setObjectName("confirm_no");
  box.setDefaultButton(no_btn);
  box.setEscapeButton(no_btn);
  run_modal(box);
  return box.clickedButton() == yes_btn;
}

}  // namespace mv
