/*
 * Paints the calendar's rows, each kind as one widget without child labels or buttons: a bar with
 * a left and a right text, an entry card with a jump button, and a list of weeks with names. The
 * bar and the card lay out their texts once, in the constructor, and later only measure and place
 * them; the list keeps plain rows and lays them out at each size request and paint. The card's
 * button is a rectangle worked out on demand, and painting, hover and clicks all ask button_rect()
 * for it.
 */
#include "pages/calendar/calendar_cards.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

#include "ui/palette.h"
#include "ui/picture_text.h"

namespace mv {

namespace {

constexpr int kEdge = 3;        // the strip at a card's left
constexpr int kPadX = 8;        // a bar's and a card's inner margin at the sides
constexpr int kPadY = 5;        // a card's inner margin above and below
constexpr int kGap = 8;         // between a card's parts
constexpr int kIconCol = 22;    // the symbol's column, before scaling
constexpr int kButtonH = 24;    // the jump button's height, before scaling
constexpr int kButtonPad = 10;  // the jump button's margin left and right of its text

int line_height(const PaintedText& t) { return QFontMetrics(t.font).height(); }

// Draws a symbol centred in a column of `col` pixels from `x`, on the line `center`.
void draw_symbol(QPainter& p, const PaintedText& part, int x, int col, int center) {
  if (part.text.isEmpty()) return;
  // A symbol 16 wide in a column of 22 starts 3 pixels in; one wider than the column starts at x
  // and runs over its right side.
  draw_text_picture(p, part, x + std::max(0, (col - part.width) / 2), center);
}

// A text cut with an ellipsis to `room` pixels.
void draw_cut(QPainter& p, const PaintedText& t, int x, int center, int room) {
  // The room falls to zero or below when a widget is narrower than its fixed parts; then nothing
  // is drawn.
  if (t.text.isEmpty() || room <= 0) return;
  if (t.width <= room) {
    draw_painted_text(p, t, x, center);
    return;
  }
  // Only a copy is shortened, so the stored text stays whole for texts() and for a later paint
  // with more room.
  PaintedText cut = t;
  cut.text = QFontMetrics(t.font).elidedText(t.text, Qt::ElideRight, room);
  draw_painted_text(p, cut, x, center);
}

}  // namespace

// ---------------------------------------------------------------- CalendarBar

CalendarBar::CalendarBar(const QColor& ground, const QString& left, const QColor& left_color, bool bold,
                         const QString& right, const QColor& right_color, QWidget* parent)
    : QWidget(parent), ground_(ground) {
  // Qt no longer clears the background first, so paintEvent has to fill the whole rectangle.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  left_ = painted_text(left, left_color, 12, bold, font());
  if (!right.isEmpty()) right_ = painted_text(right, right_color, 11, false, font());
}

QStringList CalendarBar::texts() const {
  QStringList out{left_.text};
  if (!right_.text.isEmpty()) out << right_.text;
  return out;
}

QSize CalendarBar::minimumSizeHint() const {
  // The width is a floor, not the texts' need: below sizeHint the left text is cut.
  return {sc(200), std::max(line_height(left_), right_.text.isEmpty() ? 0 : line_height(right_)) + 2 * sc(4)};
}

QSize CalendarBar::sizeHint() const {
  return {2 * kPadX + left_.width + (right_.text.isEmpty() ? 0 : kGap + right_.width), minimumSizeHint().height()};
}

void CalendarBar::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), ground_);
  const int center = height() / 2;
  // The edge moves inward past the right text. At width 300 with a right text of 40 it goes 292,
  // 252 (where that text is drawn), 244, which leaves the left text 236.
  int right = width() - kPadX;
  if (!right_.text.isEmpty()) {
    right -= right_.width;
    draw_painted_text(p, right_, right, center);
    right -= kGap;
  }
  draw_cut(p, left_, kPadX, center, right - kPadX);
}

// ---------------------------------------------------------------- CalendarCard

CalendarCard::CalendarCard(const Look& look, QWidget* parent)
    : QWidget(parent), ground_(look.ground), color_(look.color), indent_(look.indent), action_(look.action) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  // Without tracking, move events come only while a button is held, and the hover look would not
  // show.
  setMouseTracking(true);
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  icon_ = painted_text(look.icon, look.color, 14, false, font());
  title_ = painted_text(look.title, look.title_color, 12, look.title_bold, font());
  if (!look.sub.isEmpty()) sub_ = painted_text(look.sub, look.sub_color, 11, false, font());
  if (!look.button.isEmpty()) button_ = painted_text(look.button, look.color, 11, true, font());
  // Holds title and second line in full, since either may be cut on the card.
  setToolTip(look.sub.isEmpty() ? look.title : look.title + QLatin1Char('\n') + look.sub);
}

QStringList CalendarCard::texts() const {
  QStringList out{icon_.text, title_.text};
  if (!sub_.text.isEmpty()) out << sub_.text;
  if (!button_.text.isEmpty()) out << button_.text;
  return out;
}

// Shared by sizeHint and paintEvent, so the width asked for matches the place the texts get.
int CalendarCard::text_left() const { return kEdge + sc(indent_) + sc(kIconCol) + kGap; }

QSize CalendarCard::minimumSizeHint() const {
  // The 2 is the gap paintEvent leaves between the lines. Heights 16 and 14 make 32; if button and
  // symbol are lower, the card is 42 high.
  const int text_h = line_height(title_) + (sub_.text.isEmpty() ? 0 : 2 + line_height(sub_));
  const int button_h = has_button() ? sc(kButtonH) : 0;
  return {sc(240), std::max({text_h, button_h, line_height(icon_)}) + 2 * kPadY};
}

QSize CalendarCard::sizeHint() const {
  const int button_w = has_button() ? button_.width + 2 * sc(kButtonPad) + kGap : 0;
  return {text_left() + std::max(title_.width, sub_.width) + button_w + kPadX, minimumSizeHint().height()};
}

QRect CalendarCard::button_rect() const {
  // An empty rectangle contains no point, so the mouse handlers need no test of their own for a
  // card without a button.
  if (!has_button() || width() <= 0) return {};
  const int w = button_.width + 2 * sc(kButtonPad), h = sc(kButtonH);
  // With sc leaving sizes as they are, a card of 400 by 42 and a button text of 60 give an 80 by
  // 24 button at 312, 9.
  return {width() - kPadX - w, (height() - h) / 2, w, h};
}

void CalendarCard::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), ground_);
  p.fillRect(QRect(0, 0, kEdge, height()), color_);
  const int center = height() / 2;
  draw_symbol(p, icon_, kEdge + sc(indent_), sc(kIconCol), center);

  const QRect button = button_rect();
  const int x = text_left();
  const int room = (button.isEmpty() ? width() - kPadX : button.left() - kGap) - x;
  if (sub_.text.isEmpty()) {
    draw_cut(p, title_, x, center, room);
  } else {
    const int title_h = line_height(title_), sub_h = line_height(sub_);
    const int top = center - (title_h + 2 + sub_h) / 2;
    draw_cut(p, title_, x, top + title_h / 2, room);
    draw_cut(p, sub_, x, top + title_h + 2 + sub_h / 2, room);
  }

  if (button.isEmpty()) return;
  // Outlined in the entry's colour; filled with it under the mouse.
  if (hover_ || pressed_) p.fillRect(button, color_);
  p.setPen(color_);
  // A one-pixel outline falls one pixel beyond the rectangle at the right and bottom. Drawn one
  // smaller it stays inside button_rect(), the only area that hover and press repaint.
  p.drawRect(button.adjusted(0, 0, -1, -1));
  p.setFont(button_.font);
  p.setPen(hover_ || pressed_ ? QColor(colors().BG) : color_);
  p.drawText(button, Qt::AlignCenter, button_.text);
}

void CalendarCard::set_hover(bool hover) {
  // Called for each mouse move; without this return every move would repaint the button.
  if (hover == hover_) return;
  hover_ = hover;
  if (hover)
    setCursor(Qt::PointingHandCursor);
  else
    unsetCursor();
  update(button_rect());
}

void CalendarCard::mouseMoveEvent(QMouseEvent* event) {
  set_hover(button_rect().contains(event->position().toPoint()));
  QWidget::mouseMoveEvent(event);
}

void CalendarCard::leaveEvent(QEvent* event) {
  set_hover(false);
  QWidget::leaveEvent(event);
}

void CalendarCard::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && button_rect().contains(event->position().toPoint())) {
    pressed_ = true;
    update(button_rect());
    // The accepted press makes this widget receive the release too, even if the mouse has left it
    // by then. Other presses go to the base class.
    event->accept();
    return;
  }
  QWidget::mousePressEvent(event);
}

void CalendarCard::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && pressed_) {
    // State and repaint are settled before the signal, and nothing of the card is touched after
    // it. A release away from the button clears the press without a jump.
    pressed_ = false;
    update(button_rect());
    event->accept();
    if (button_rect().contains(event->position().toPoint())) emit jump(QString::fromStdString(action_));
    return;
  }
  QWidget::mouseReleaseEvent(event);
}

// ---------------------------------------------------------------- SeasonList

namespace {

PaintedText season_week(const QString& text, const QWidget* w) {
  return painted_text(text, kit::tone_color(Tone::Gray3), 12, false, w->font());
}
PaintedText season_name(const QString& text, const QColor& color, const QWidget* w) {
  return painted_text(text, color, 12, false, w->font());
}
constexpr int kSeasonSpacing = 3;

}  // namespace

SeasonList::SeasonList(std::vector<Row> rows, QWidget* parent) : QWidget(parent), rows_(std::move(rows)) {
  // Unlike the bar and the card, the list is not marked opaque: it fills no ground, so its
  // parent's shows through.
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

QStringList SeasonList::texts() const {
  QStringList out;
  for (const Row& r : rows_) out << r.week << QStringLiteral("🎉") << r.name;
  return out;
}

QSize SeasonList::sizeHint() const {
  // A sample week text sets the column's width, so the names line up whatever each row says.
  // paintEvent must use the same sample.
  const PaintedText probe = season_week(QStringLiteral("W00"), this);
  const int line = line_height(probe);
  int name_w = 0;
  for (const Row& r : rows_) name_w = std::max(name_w, season_name(r.name, r.color, this).width);
  const int n = static_cast<int>(rows_.size());
  // Four rows of 16 need 4 * 16 + 3 * 3 = 73. The max keeps an empty list at 0 instead of -3.
  return {kPadX + probe.width + kGap + sc(kIconCol) + kGap + name_w + kPadX,
          n * line + std::max(0, n - 1) * kSeasonSpacing};
}

void SeasonList::paintEvent(QPaintEvent*) {
  QPainter p(this);
  int y = 0;
  const int week_w = season_week(QStringLiteral("W00"), this).width;
  for (const Row& r : rows_) {
    // Laid out anew at each paint from the widget's current font, as sizeHint does, so both follow
    // a change of font.
    const PaintedText week = season_week(r.week, this);
    const PaintedText icon = season_name(QStringLiteral("🎉"), r.color, this);
    const PaintedText name = season_name(r.name, r.color, this);
    const int line = line_height(week);
    const int center = y + line / 2;
    draw_painted_text(p, week, kPadX, center);
    const int icon_x = kPadX + week_w + kGap;
    draw_symbol(p, icon, icon_x, sc(kIconCol), center);
    // The name gets what is left up to the right margin and is cut there.
    draw_cut(p, name, icon_x + sc(kIconCol) + kGap, center, width() - kPadX - (icon_x + sc(kIconCol) + kGap));
    y += line + kSeasonSpacing;
  }
}

}  // namespace mv
