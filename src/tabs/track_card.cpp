/*
 * Paints a track row as a single widget, with texts, badges and button drawn by hand instead of as
 * child widgets. The constructor measures the parts once, place() turns those widths into
 * positions for the current size, and paintEvent() draws from both. The names take the room left
 * over and scroll on a timer when they are too long. Positions are valid only after place(), which
 * runs on each resize. The button is just a rectangle that the mouse handlers test for hover,
 * press and click.
 */
#include "tabs/track_card.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>
#include <algorithm>

#include "app/styles.h"
#include "app/widgets.h"

namespace mv {

namespace {

// The card's inner margins and the gap between its parts, as the kit's rows use them.
constexpr int kLeft = 8, kTop = 4, kRight = 6, kBottom = 4, kGap = 8;
// The key badge's padding and border, and the other badge's padding.
constexpr int kKeyPad = 3, kBadgePad = 4;
// The gap between the key row's caption and its badge.
constexpr int kCaptionGap = 5;

QFont card_font(const QString& family, int px, bool bold) {
  QFont f(family);
  // QFont rejects a pixel size of zero or less, so the size is held at 1 or more.
  f.setPixelSize(std::max(1, px));
  f.setBold(bold);
  return f;
}

int text_w(const QFont& f, const QString& text) { return text.isEmpty() ? 0 : QFontMetrics(f).horizontalAdvance(text); }

}  // namespace

// The widths below depend on the content, the scale and the theme font as they are now. Changing
// any of these later would leave the stored sizes stale.
TrackCard::TrackCard(Content content, QWidget* parent) : QFrame(parent), content_(std::move(content)) {
  const QString mono = "Courier New";
  const QString fam = font_family();
  artist_font_ = card_font(mono, sc(10), false);
  title_font_ = card_font(mono, sc(12), true);
  number_font_ = card_font(mono, sc(11), true);
  value_font_ = card_font(mono, sc(10), false);
  caption_font_ = card_font(mono, sc(9), false);
  badge_font_ = card_font(fam, sc(10), true);
  key_font_ = card_font(fam, sc(9), true);
  check_font_ = card_font(mono, sc(12), true);
  button_font_ = card_font(fam, sc(11), content_.button_bold);

  lines_[0].width = text_w(artist_font_, content_.artist);
  lines_[1].width = text_w(title_font_, content_.title);
  names_h_ = QFontMetrics(artist_font_).height() + QFontMetrics(title_font_).height();
  number_w_ = text_w(number_font_, content_.number);
  // A width of 0 marks a part as absent for layout and painting. A badge text of 30 px gives 30 +
  // 2 * 4 = 38.
  badge_w_ = content_.badge.isEmpty() ? 0 : text_w(badge_font_, content_.badge) + 2 * kBadgePad;
  check_w_ = content_.check ? text_w(check_font_, "✓") : 0;

  const int value_h = QFontMetrics(value_font_).height();
  values_w_ = std::max(text_w(value_font_, content_.bpm), text_w(value_font_, content_.hype));
  values_h_ = 2 * value_h;
  if (content_.key) {
    caption_w_ = text_w(caption_font_, content_.key_caption);
    // The last 2 is the border, one pixel on each side: a 12 px text gives 12 + 6 + 2 = 20.
    key_w_ = text_w(key_font_, content_.key->text) + 2 * kKeyPad + 2;
    key_h_ = std::max(QFontMetrics(key_font_).height() + 2, QFontMetrics(caption_font_).height());
    // The key row can be the widest: a 20 px caption, the gap of 5 and a 20 px badge need 45.
    values_w_ = std::max(values_w_, caption_w_ + kCaptionGap + key_w_);
    values_h_ += key_h_;
    setToolTip("Camelot Key: " + content_.key->code);
  }

  if (!content_.button_text.isEmpty()) {
    const int text_h = QFontMetrics(button_font_).height();
    // A given width is taken as it is, without padding. Otherwise a 40 px text with a side padding
    // of 10 gives 40 + 20 + 2 = 62.
    const int w = content_.button_width > 0
                      ? content_.button_width
                      : text_w(button_font_, content_.button_text) + 2 * content_.button_pad_x + 2;
    button_size_ = QSize(w, text_h + 2 * content_.button_pad_y + 2);
  }
  // Without tracking, move events arrive only while a mouse button is held, and hovering would go
  // unnoticed.
  setMouseTracking(true);
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

QSize TrackCard::minimumSizeHint() const {
  const QSize b = button_size_;
  // The names count for just 40 px here, whatever their length, since longer ones scroll.
  int w = kLeft + kRight + 40 + values_w_ + kGap + b.width();
  for (int part : {number_w_, badge_w_, check_w_})
    if (part > 0) w += part + kGap;
  const int h = std::max({names_h_, values_h_, b.height()}) + kTop + kBottom;
  // The frame and margins around the contents (the style sheet's border is on one side).
  const QRect inner = contentsRect();
  return {w + width() - inner.width(), h + height() - inner.height()};
}

QSize TrackCard::sizeHint() const { return minimumSizeHint(); }

int TrackCard::names_room() const {
  // Each later test overrides the one before, because the badge stands left of the check mark and
  // the check mark left of the values. With the badge at 233 and the names at 36, the room is 233
  // - 8 - 36 = 189.
  int end = values_x_ - kGap;
  if (check_w_ > 0) end = check_x_ - kGap;
  if (badge_w_ > 0) end = badge_x_ - kGap;
  return std::max(0, end - names_x_);
}

void TrackCard::place() {
  const QRect r = contentsRect().adjusted(kLeft, kTop, -kRight, -kBottom);
  // QRect::right() is the last pixel inside, so 1 is added to get the edge. For contents 400 wide
  // starting at 0 the edge is 394, a 62 px button starts at 332, 45 px of values at 279 and a 38
  // px badge at 233.
  int right = r.right() + 1;
  button_rect_ = QRect();
  if (!button_size_.isEmpty()) {
    button_rect_ = QRect(QPoint(right - button_size_.width(), r.top() + (r.height() - button_size_.height()) / 2),
                         button_size_);
    right -= button_size_.width() + kGap;
  }
  values_x_ = right - values_w_;
  right = values_x_ - kGap;
  if (check_w_ > 0) {
    check_x_ = right - check_w_;
    right = check_x_ - kGap;
  }
  if (badge_w_ > 0) {
    badge_x_ = right - badge_w_;
    right = badge_x_ - kGap;
  }
  names_x_ = r.left() + (number_w_ > 0 ? number_w_ + kGap : 0);

  const int room = names_room();
  bool any = false;
  for (Line& l : lines_) {
    // An overhang of up to 4 px is left standing: in a room of 156 a 160 px name stays still and a
    // 161 px name scrolls.
    const bool scrolls = l.width > room + 4;
    // Only a line that begins to scroll is reset, so one already moving keeps its place through a
    // resize.
    if (scrolls && !l.scrolls) {
      l.offset = 0;
      l.pause = MarqueeLabel::kStartPause;
    } else if (!scrolls) {
      l.offset = 0;
    }
    l.scrolls = scrolls;
    any = any || scrolls;
  }
  if (any && !timer_) {
    timer_ = new QTimer(this);
    timer_->setInterval(MarqueeLabel::kTickMs);
    connect(timer_, &QTimer::timeout, this, &TrackCard::step);
  }
  if (timer_) {
    // Calling start() on a running timer restarts its interval, so a stream of resizes would hold
    // the scrolling back.
    if (any && !timer_->isActive()) timer_->start();
    if (!any) timer_->stop();
  }
}

bool TrackCard::scrolling(int line) const { return line >= 0 && line < 2 && lines_[line].scrolls; }

int TrackCard::scroll_offset(int line) const { return line >= 0 && line < 2 ? lines_[line].offset : 0; }

// A 200 px name in a room of 156 starts over from an offset of 200 - 156 + 8 = 52, when 8 px of
// empty space follow its end. A repaint is asked for only if a line changed.
void TrackCard::step() {
  const int room = names_room();
  bool moved = false;
  for (Line& l : lines_) {
    if (!l.scrolls) continue;
    // At the end, once its pause is over, the name starts again from its beginning.
    if (l.pause == 0 && l.offset > 0 && l.offset >= l.width - room + 8) {
      l.offset = 0;
      l.pause = MarqueeLabel::kStartPause;
      moved = true;
      continue;
    }
    // The call stands left of `||` so that it runs for both lines. The other way round, a move of
    // the first line would skip the step of the second.
    moved = marquee_step(l.offset, l.pause, l.width, room, MarqueeLabel::kEndPause) != MarqueeTick::Waited || moved;
  }
  if (moved) update();
}

void TrackCard::resizeEvent(QResizeEvent* event) {
  QFrame::resizeEvent(event);
  place();
}

void TrackCard::paintEvent(QPaintEvent* event) {
  QFrame::paintEvent(event);
  const Palette& c = colors();
  // This must stay the same rectangle as in place(), or the parts drawn from it would not line up
  // with the stored positions.
  const QRect r = contentsRect().adjusted(kLeft, kTop, -kRight, -kBottom);
  const int mid = r.top() + r.height() / 2;
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing, false);

  // A text vertically centred on `center`.
  auto centred = [&](const QFont& f, const QString& color, int x, int center, const QString& text) {
    const QFontMetrics fm(f);
    p.setFont(f);
    p.setPen(QColor(color));
    // drawText() takes the baseline, not the top: with a height of 14, an ascent of 11 and a
    // centre of 20 it is 20 - 7 + 11 = 24.
    p.drawText(x, center - fm.height() / 2 + fm.ascent(), text);
  };

  if (number_w_ > 0) centred(number_font_, c.GRAY3, r.left(), mid, content_.number);

  // Artist over title, each clipped to the names' room and scrolled when too long.
  {
    const QFontMetrics fa(artist_font_), ft(title_font_);
    const int top = mid - names_h_ / 2;
    p.save();
    // The clip keeps a scrolled name off the number and the badge. The restore() below lifts it
    // again for the parts that follow.
    p.setClipRect(QRect(names_x_, r.top(), names_room(), r.height()));
    p.setFont(artist_font_);
    p.setPen(QColor(c.GRAY3));
    p.drawText(names_x_ - lines_[0].offset, top + fa.ascent(), content_.artist);
    p.setFont(title_font_);
    p.setPen(QColor(c.WHITE));
    p.drawText(names_x_ - lines_[1].offset, top + fa.height() + ft.ascent(), content_.title);
    p.restore();
  }

  if (badge_w_ > 0) {
    const QFontMetrics fm(badge_font_);
    const QRect box(badge_x_, mid - fm.height() / 2, badge_w_, fm.height());
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    QPainterPath path;
    path.addRoundedRect(box, 2, 2);
    p.fillPath(path, QColor(content_.badge_bg));
    p.restore();
    p.setFont(badge_font_);
    p.setPen(QColor(content_.badge_color));
    p.drawText(box, Qt::AlignCenter, content_.badge);
  }
  if (check_w_ > 0) centred(check_font_, c.GREEN, check_x_, mid, "✓");

  // Tempo, hype and the key row, top to bottom.
  const QFontMetrics fv(value_font_);
  // The height includes the key row only when there is a key, so two rows are centred as well as
  // three.
  int y = mid - values_h_ / 2;
  p.setFont(value_font_);
  p.setPen(QColor(c.CYAN));
  p.drawText(values_x_, y + fv.ascent(), content_.bpm);
  y += fv.height();
  p.setPen(QColor(content_.hype_color));
  p.drawText(values_x_, y + fv.ascent(), content_.hype);
  y += fv.height();
  if (content_.key) {
    const WeekPageShades& w = week_page_shades();
    const int row_mid = y + key_h_ / 2;
    centred(caption_font_, c.GRAY3, values_x_, row_mid, content_.key_caption);
    const QFontMetrics fk(key_font_);
    const QRect box(values_x_ + caption_w_ + kCaptionGap, row_mid - (fk.height() + 2) / 2, key_w_, fk.height() + 2);
    const QColor edge(content_.key->minor ? w.KEY_MINOR : w.KEY_MAJOR);
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    QPainterPath path;
    // The half pixel inset puts the middle of the 1 px pen on pixel centres, which keeps the
    // straight edges sharp under antialiasing and inside the box.
    path.addRoundedRect(QRectF(box).adjusted(0.5, 0.5, -0.5, -0.5), 2, 2);
    p.fillPath(path, QColor(w.KEY_BADGE_BG));
    p.setPen(QPen(edge, 1));
    p.drawPath(path);
    p.restore();
    p.setFont(key_font_);
    p.setPen(edge);
    p.drawText(box, Qt::AlignCenter, content_.key->text);
  }

  // The button: the hover look turns its text and border orange.
  if (!button_rect_.isEmpty()) {
    const QColor text(hover_ ? c.ORANGE : content_.button_color);
    const QColor border(hover_ ? c.ORANGE : content_.button_border);
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    QPainterPath path;
    path.addRoundedRect(QRectF(button_rect_).adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
    p.fillPath(path, QColor(pressed_ ? c.PANEL : c.PANEL2));
    p.setPen(QPen(border, 1));
    p.drawPath(path);
    p.restore();
    p.setFont(button_font_);
    p.setPen(text);
    p.drawText(button_rect_, Qt::AlignCenter, content_.button_text);
  }
}

void TrackCard::set_hover(bool hover) {
  if (hover == hover_) return;
  hover_ = hover;
  if (hover)
    setCursor(Qt::PointingHandCursor);
  else
    unsetCursor();
  update(button_rect_);
}

void TrackCard::mouseMoveEvent(QMouseEvent* event) {
  // Without a button the rectangle is null and contains no point, so the hover look never comes
  // on.
  set_hover(button_rect_.contains(event->position().toPoint()));
  QFrame::mouseMoveEvent(event);
}

void TrackCard::leaveEvent(QEvent* event) {
  // No move event follows once the pointer is outside, so the hover state has to be cleared here.
  set_hover(false);
  QFrame::leaveEvent(event);
}

void TrackCard::mousePressEvent(QMouseEvent* event) {
  // A press on the button is accepted and stops here. Others go to the base class, which lets them
  // pass on to the parent.
  if (event->button() == Qt::LeftButton && button_rect_.contains(event->position().toPoint())) {
    pressed_ = true;
    update(button_rect_);
    event->accept();
    return;
  }
  QFrame::mousePressEvent(event);
}

void TrackCard::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && pressed_) {
    pressed_ = false;
    update(button_rect_);
    event->accept();
    // Releasing outside the button cancels the click. The pressed state is cleared before the
    // signal, and no member is touched after it, so a slot finds the card settled.
    if (button_rect_.contains(event->position().toPoint())) emit clicked();
    return;
  }
  QFrame::mouseReleaseEvent(event);
}

}  // namespace mv
