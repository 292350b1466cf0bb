/*
 * Draws a one-line drop-down field and keeps its items with the index of the chosen one. A click
 * builds a menu from the items as they are at that moment, and a triggered entry goes back through
 * setCurrentIndex, where the index is checked, the field repainted and the change announced.
 * current_ is -1 or a valid index, and currentIndexChanged goes out only after the new value is
 * stored.
 */
#include "ui/chooser.h"

#include <QActionGroup>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>

#include "ui/palette.h"
#include "ui/picture_text.h"

namespace mv {

namespace {
constexpr int kPadX = 8;
constexpr int kPadY = 4;
const QString kArrow = QStringLiteral("\u25BE");
}  // namespace

Chooser::Chooser(int chars, QWidget* parent) : QAbstractButton(parent), chars_(chars) {
  setFocusPolicy(Qt::StrongFocus);
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  // QAbstractButton also turns the space key into clicked, so this one connection serves mouse and
  // keyboard.
  connect(this, &QAbstractButton::clicked, this, [this] { open_menu(); });
}

void Chooser::addItem(const QString& text, const QVariant& data) {
  items_.push_back({text, data});
  if (current_ < 0) {
    current_ = 0;
    update();
    emit currentIndexChanged(0);
  }
}

void Chooser::clear() {
  items_.clear();
  if (current_ != -1) {
    current_ = -1;
    update();
    emit currentIndexChanged(-1);
  }
}

void Chooser::setCurrentIndex(int index) {
  // Folded to -1 before the comparison, so with nothing chosen an index such as 99 in a list of 3
  // changes nothing and emits nothing.
  if (index < 0 || index >= count()) index = -1;
  if (index == current_) return;
  current_ = index;
  update();
  emit currentIndexChanged(index);
}

QString Chooser::itemText(int index) const {
  return index >= 0 && index < count() ? items_[static_cast<size_t>(index)].text : QString();
}

QVariant Chooser::itemData(int index) const {
  return index >= 0 && index < count() ? items_[static_cast<size_t>(index)].data : QVariant();
}

int Chooser::findText(const QString& text) const {
  for (int i = 0; i < count(); ++i)
    if (items_[static_cast<size_t>(i)].text == text) return i;
  return -1;
}

int Chooser::findData(const QVariant& data) const {
  for (int i = 0; i < count(); ++i)
    if (items_[static_cast<size_t>(i)].data == data) return i;
  return -1;
}

QSize Chooser::sizeHint() const {
  const QFontMetrics fm = fontMetrics();
  // Three paddings: left of the text, between text and arrow, right of the arrow; the 2 is a 1 px
  // border on each side. paintEvent takes off the same amounts, so at this width the text gets
  // exactly chars_ times the width of an X.
  const int w = chars_ * fm.horizontalAdvance(QLatin1Char('X')) + fm.horizontalAdvance(kArrow) + 3 * kPadX + 2;
  return {w, fm.height() + 2 * kPadY + 2};
}

QSize Chooser::minimumSizeHint() const { return sizeHint(); }

QMenu* Chooser::open_menu() {
  auto* menu = new QMenu(this);
  menu->setObjectName("chooser_menu");
  // popup() below returns at once and the menu deletes itself when closed, so the returned pointer
  // is good only while it is open.
  menu->setAttribute(Qt::WA_DeleteOnClose);
  menu->setMinimumWidth(width());
  auto* group = new QActionGroup(menu);
  for (int i = 0; i < count(); ++i) {
    QAction* a = menu->addAction(items_[static_cast<size_t>(i)].text);
    a->setCheckable(true);
    a->setChecked(i == current_);
    group->addAction(a);
    connect(a, &QAction::triggered, this, [this, i] { setCurrentIndex(i); });
  }
  menu->popup(mapToGlobal(QPoint(0, height())));
  return menu;
}

void Chooser::paintEvent(QPaintEvent*) {
  const Palette& c = colors();
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  // The half pixel puts the 1 px outline on pixel centres; on whole coordinates antialiasing would
  // smear it over two pixels.
  const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  QPainterPath path;
  path.addRoundedRect(box, 3, 3);
  p.fillPath(path, QColor(c.PANEL2));
  p.setPen(QColor(hasFocus() || isDown() ? c.ORANGE : c.BORDER));
  p.drawPath(path);

  const QFont& f = font();
  const int arrow_w = cached_advance(f, kArrow);
  const QRect text_rect = rect().adjusted(kPadX + 1, 0, -(2 * kPadX + arrow_w + 1), 0);
  const QColor fg(isEnabled() ? c.WHITE : c.GRAY3);
  // A choice that fits is drawn from its picture: the page is built again at every
  // switch, and a choice with a colour emoji (an application's state) would be shaped
  // and its picture decoded at every paint.
  const QString text = currentText();
  if (!draw_picture_if_fits(p, text, f, fg, text_rect)) {
    p.setPen(fg);
    p.drawText(text_rect, Qt::AlignVCenter | Qt::AlignLeft,
               fontMetrics().elidedText(text, Qt::ElideRight, text_rect.width()));
  }
  draw_picture_if_fits(p, kArrow, f, QColor(c.GRAY3), rect().adjusted(0, 0, -kPadX, 0), Qt::AlignRight);
}

}  // namespace mv
