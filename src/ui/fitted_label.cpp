/*
 * Paints a label's text as lines that fit its present size and marks a cut with "…". lines_for
 * does the wrapping; painting, the test for a cut and the hover text all go through it, so they
 * agree on what is shown. No lines are kept: each call works them out from the text, font,
 * contents rectangle and max_lines_, so a resize needs no extra step.
 */
#include "ui/fitted_label.h"

#include <QHelpEvent>
#include <QPainter>
#include <QTextLayout>
#include <QToolTip>
#include <algorithm>

namespace mv {

FittedLabel::FittedLabel(QWidget* parent) : QLabel(parent) { setTextFormat(Qt::PlainText); }

void FittedLabel::set_max_lines(int lines) {
  max_lines_ = std::max(0, lines);
  update();
}

QStringList FittedLabel::lines_for(bool* whole) const {
  QStringList out;
  *whole = true;
  const QString text = this->text();
  if (text.isEmpty()) return out;
  const QRect room = contentsRect();
  const QFontMetrics fm(font());
  const int width = std::max(1, room.width());
  // Whole lines only, but at least one: a room 50 px high with a line spacing of 16 gives 3 lines,
  // and a max_lines_ of 2 lowers that to 2.
  int lines = std::max(1, room.height() / std::max(1, fm.lineSpacing()));
  if (max_lines_ > 0) lines = std::min(lines, max_lines_);

  QString flat = text;
  // QTextLayout breaks at a line separator, not at '\n'. One character replaces one, so no
  // position in the text moves.
  flat.replace('\n', QChar::LineSeparator);
  QTextLayout layout(flat, font());
  QTextOption option;
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  layout.setTextOption(option);
  layout.beginLayout();
  for (;;) {
    QTextLine line = layout.createLine();
    if (!line.isValid()) break;
    line.setLineWidth(width);
    if (out.size() + 1 == lines) {
      // The last line that fits takes the rest of the text, with "…" where it is cut.
      QString rest = flat.mid(line.textStart());
      // The rest is joined into one line: a line break left in it becomes a space and does not
      // count as a cut by itself, only elision does.
      QString shown = rest;
      shown.replace(QChar::LineSeparator, ' ');
      const QString elided = fm.elidedText(shown.trimmed(), Qt::ElideRight, width);
      if (elided != shown.trimmed()) *whole = false;
      out << elided;
      break;
    }
    // A line's length takes in its separator and the spaces at the break; left on, they would
    // shift centred or right-aligned lines.
    out << flat.mid(line.textStart(), line.textLength()).remove(QChar::LineSeparator).trimmed();
  }
  layout.endLayout();
  return out;
}

QStringList FittedLabel::shown_lines() const {
  bool whole = true;
  return lines_for(&whole);
}

bool FittedLabel::shows_whole() const {
  bool whole = true;
  lines_for(&whole);
  return whole;
}

QString FittedLabel::hover_text() const { return shows_whole() ? toolTip() : text(); }

QSize FittedLabel::sizeHint() const {
  const QFontMetrics fm(font());
  const QMargins m = contentsMargins();
  return QSize(fm.horizontalAdvance(text().section('\n', 0, 0)), fm.lineSpacing()) +
         QSize(m.left() + m.right(), m.top() + m.bottom());
}

QSize FittedLabel::minimumSizeHint() const {
  const QFontMetrics fm(font());
  const QMargins m = contentsMargins();
  return QSize(fm.horizontalAdvance(QStringLiteral("…")), fm.lineSpacing()) +
         QSize(m.left() + m.right(), m.top() + m.bottom());
}

bool FittedLabel::event(QEvent* event) {
  if (event->type() == QEvent::ToolTip) {
    // The tip depends on the label's present size, so it is chosen at the moment it is asked for.
    const QString tip = hover_text();
    if (tip.isEmpty()) {
      QToolTip::hideText();
      event->ignore();
    } else {
      QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), tip, this);
    }
    return true;
  }
  return QLabel::event(event);
}

void FittedLabel::paintEvent(QPaintEvent*) {
  QPainter p(this);
  drawFrame(&p);  // the frame and the sheet's ground, as a label draws them
  const QStringList lines = shown_lines();
  if (lines.isEmpty()) return;
  const QRect room = contentsRect();
  const QFontMetrics fm(font());
  const int height = fm.lineSpacing() * static_cast<int>(lines.size());
  int y = room.top();
  const Qt::Alignment align = alignment();
  // Two lines of 16 px in a room 60 px high start (60 - 32) / 2 = 14 px down; with neither flag
  // the block stays at the top.
  if (align & Qt::AlignVCenter)
    y += (room.height() - height) / 2;
  else if (align & Qt::AlignBottom)
    y += room.height() - height;
  p.setFont(font());
  p.setPen(palette().color(foregroundRole()));
  for (const QString& line : lines) {
    const QRect r(room.left(), y, room.width(), fm.lineSpacing());
    p.drawText(r, static_cast<int>((align & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter), line);
    y += fm.lineSpacing();
  }
}

}  // namespace mv
