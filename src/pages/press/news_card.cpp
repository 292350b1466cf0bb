/*
 * Measures and paints a news entry on one line. The week is placed first from the right edge, and
 * the text gets the width that is left.
 */
#include "pages/press/news_card.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>

#include "ui/palette.h"

namespace mv {

namespace {

QFont text_font() { return kit_font(QStringLiteral("Courier New"), sc(12), false); }
QFont week_font() { return kit_font(QStringLiteral("Courier New"), sc(11), false); }

}  // namespace

NewsCard::NewsCard(const QString& text, Tone tone, const QString& week, QWidget* parent)
    : PaintedCard(kit::tone_color(tone), parent), text_(text), week_(week), tone_(tone) {
  setToolTip(text_);
}

QSize NewsCard::minimumSizeHint() const {
  // The taller of the two fonts sets the height, so neither line is clipped.
  const int h = std::max(QFontMetrics(text_font()).height(), QFontMetrics(week_font()).height()) + 2 * kTop + 2;
  return {kEdge + kLeft + 120 + kGap + cached_advance(week_font(), week_) + kRight, h};
}

QSize NewsCard::sizeHint() const {
  const QSize min = minimumSizeHint();
  // The minimum already reserves 120 for the text, so the full text fits with that much to spare.
  return {min.width() + cached_advance(text_font(), text_), min.height()};
}

QStringList NewsCard::content_texts() const {
  QStringList out{text_};
  if (!week_.isEmpty()) out << week_;
  return out;
}

void NewsCard::paint_content(QPainter& p, const QRect& room) {
  const QFont tf = text_font(), wf = week_font();
  const int center = room.center().y();
  // QRect::right() is the last pixel inside: a room from 10 with width 300 gives 309, so the edge
  // is 310.
  int right = room.right() + 1;
  if (!week_.isEmpty()) {
    const int w = cached_advance(wf, week_);
    right -= w;
    draw_centred(p, wf, kit::tone_color(Tone::Gray), right, center, week_);
    right -= kGap;
  }
  // Stays at 0 when the week alone fills the card.
  const int room_w = std::max(0, right - room.left());
  const QString shown = QFontMetrics(tf).elidedText(text_, Qt::ElideRight, room_w);
  draw_centred(p, tf, kit::tone_color(tone_), room.left(), center, shown);
}

}  // namespace mv
