/*
 * Scrolls a line of text by moving _offset one pixel per timer tick and drawing the text that far
 * to the left. _check_scroll measures the text against the label and starts or stops the timer;
 * _step passes _offset and _pause_counter to marquee_step, which decides what a tick does. At the
 * end position a single shot calls _reset_scroll, which starts the next round.
 */
#include "ui/marquee.h"

#include <QFontMetrics>
#include <QPainter>
#include <QResizeEvent>
#include <algorithm>
#include <cmath>

#include "ui/kit.h"

namespace mv {

// ---------------------------------------------------------------- MarqueeLabel

MarqueeLabel::MarqueeLabel(const QString& text, const QString& color, const QString& font_family_name, int font_size,
                           bool bold, QWidget* parent)
    : QLabel(parent),
      _full_text(text),
      _color(safe_color(color)),
      _font_family(font_family_name),
      _font_size(std::max(1, font_size)),
      _bold(bold) {
  QFont f(_font_family);
  f.setPixelSize(_font_size);
  f.setBold(_bold);
  setFont(f);
  setTextFormat(Qt::PlainText);
  setText(text);
  set_label_look(this, _color, _font_size, _bold, _font_family == "Courier New", _font_family);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  setMinimumWidth(0);
  _timer = new QTimer(this);
  _timer->setInterval(kTickMs);
  connect(_timer, &QTimer::timeout, this, &MarqueeLabel::_step);
}

void MarqueeLabel::set_text(const QString& text) {
  _full_text = text;
  _offset = 0;
  _pause_counter = 0;
  update();
  _check_scroll();
}

void MarqueeLabel::_check_scroll() {
  _text_width = QFontMetrics(font()).horizontalAdvance(_full_text);
  if (_text_width > width() + 4) {
    // A timer already running is left alone, so a resize during a scroll does not throw the text
    // back to its start.
    if (!_timer->isActive()) {
      _offset = 0;
      _pause_counter = kStartPause;
      _timer->start();
    }
  } else {
    _timer->stop();
    _offset = 0;
    update();
  }
}

MarqueeTick marquee_step(int& offset, int& pause, int text_width, int room, int end_pause) {
  if (pause > 0) {
    --pause;
    return MarqueeTick::Waited;
  }
  offset += 1;
  // A 200 px text in 120 px of room ends at offset 88: its last letter then stops at 112, 8 px
  // inside the right edge.
  const int end = text_width - room + 8;
  if (offset < end) return MarqueeTick::Moved;
  offset = end;
  pause = end_pause;
  return MarqueeTick::End;
}

void MarqueeLabel::_step() {
  const MarqueeTick tick = marquee_step(_offset, _pause_counter, _text_width, width(), kEndPause);
  if (tick == MarqueeTick::Waited) return;
  // The flag keeps a second End tick from queueing another reset while one is waiting.
  if (tick == MarqueeTick::End && !_reset_pending) {
    _reset_pending = true;
    QTimer::singleShot(kResetDelayMs, this, &MarqueeLabel::_reset_scroll);
  }
  update();
}

void MarqueeLabel::_reset_scroll() {
  _reset_pending = false;
  _offset = 0;
  _pause_counter = kStartPause;
  update();
}

void MarqueeLabel::resizeEvent(QResizeEvent* event) {
  QLabel::resizeEvent(event);
  _check_scroll();
}

void MarqueeLabel::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setClipRect(rect());
  p.setFont(font());
  p.setPen(QColor(_color));
  const QFontMetrics fm(font());
  // Rounds down for negative room too: -3 px gives -2, where integer division would give -1.
  const int baseline = fm.ascent() + static_cast<int>(std::floor((height() - fm.height()) / 2.0));
  p.drawText(-_offset, baseline, _full_text);
}

}  // namespace mv
