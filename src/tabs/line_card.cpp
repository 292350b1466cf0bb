/*
 * Measures rows of parts ahead of time and paints them from the stored sizes. lines_, measured_
 * and heights_ run in parallel, so measure_lines() must follow each change to the texts before a
 * size hint or a paint reads them; the constructor and set_part_text() both see to that.
 */
#include "tabs/line_card.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>

#include "ui/palette.h"

namespace mv {

namespace {

constexpr int kPartGap = 6;  // between the parts of a line
constexpr int kLineGap = 3;  // between lines
constexpr int kTagPad = 4;
constexpr int kBarHeight = 6;

}  // namespace

LineCard::Part LineCard::text(const QString& text, const QColor& color, int px, bool bold) {
  Part p;
  p.text = text;
  p.color = color;
  p.px = px;
  p.bold = bold;
  return p;
}

LineCard::Part LineCard::end_text(const QString& text, const QColor& color, int px, bool bold) {
  Part p = LineCard::text(text, color, px, bold);
  p.at_end = true;
  return p;
}

LineCard::Part LineCard::bar(double share, const QColor& color, int width) {
  Part p;
  p.kind = Part::Kind::Bar;
  // Clamped so that the filled piece never runs past its track: 1.3 is drawn as full, -0.2 as
  // empty.
  p.share = std::clamp(share, 0.0, 1.0);
  p.color = color;
  p.width = width;
  return p;
}

LineCard::Part LineCard::tag(const QString& text, const QColor& ground) {
  Part p;
  p.kind = Part::Kind::Tag;
  p.text = text;
  p.color = ground;
  p.px = 9;
  p.bold = true;
  return p;
}

LineCard::LineCard(const QColor& edge, std::vector<Line> lines, QWidget* parent)
    : PaintedCard(edge, parent), lines_(std::move(lines)) {
  measure_lines();
}

void LineCard::measure_lines() {
  const QString mono = "Courier New";
  measured_.clear();
  heights_.clear();
  width_ = 0;
  for (const Line& line : lines_) {
    std::vector<Measured> row;
    int w = 0, h = 0;
    for (const Part& part : line) {
      Measured m;
      if (part.kind == Part::Kind::Bar) {
        m.width = sc(part.width);
        h = std::max(h, sc(kBarHeight));
      } else {
        m.font = kit_font(mono, sc(part.px), part.bold);
        m.width = part.text.isEmpty() ? 0 : cached_advance(m.font, part.text);
        if (part.kind == Part::Kind::Tag) m.width += 2 * kTagPad;
        // The larger of the two counts, so a short or empty text still holds its column open and a
        // long one widens it.
        m.width = std::max(m.width, sc(part.width));  // a text given a column's width
        h = std::max(h, QFontMetrics(m.font).height() + (part.kind == Part::Kind::Tag ? 2 : 0));
      }
      // The gap goes before each part but the first: widths 40, 30 and 20 give 40 + 36 + 26 = 102.
      w += m.width + (row.empty() ? 0 : kPartGap);
      row.push_back(m);
    }
    measured_.push_back(std::move(row));
    heights_.push_back(h);
    width_ = std::max(width_, w);
  }
}

void LineCard::set_part_text(size_t line, size_t part, const QString& text) {
  // A position out of range or a bar is ignored, and an unchanged text below spares the measuring
  // and repainting.
  if (line >= lines_.size() || part >= lines_[line].size() || lines_[line][part].kind == Part::Kind::Bar) return;
  if (lines_[line][part].text == text) return;
  lines_[line][part].text = text;
  measure_lines();
  updateGeometry();
  update();
}

QSize LineCard::minimumSizeHint() const {
  int h = 0;
  // h is still 0 at the first line, so gaps fall only between lines: heights 14 and 10 give 14 + 3
  // + 10 = 27.
  for (int line : heights_) h += line + (h ? kLineGap : 0);
  h = std::max(h, buttons_height());
  // Text wider than 220 does not force the card wider; paint_content() clips what does not fit.
  return {kEdge + kLeft + kRight + std::min(width_, 220) + buttons_width(), h + kTop + kBottom};
}

QSize LineCard::sizeHint() const {
  const QSize min = minimumSizeHint();
  return {kEdge + kLeft + kRight + width_ + buttons_width(), min.height()};
}

void LineCard::paint_content(QPainter& p, const QRect& room) {
  p.save();
  p.setClipRect(room);
  int y = room.top();
  for (size_t i = 0; i < lines_.size(); ++i) {
    const int h = heights_[i];
    const int center = y + h / 2;
    int x = room.left();
    for (size_t j = 0; j < lines_[i].size(); ++j) {
      const Part& part = lines_[i][j];
      const Measured& m = measured_[i][j];
      // right() is the last pixel inside, hence the + 1: in a room from 0 to 199 a part 50 wide
      // starts at 150. The max keeps it from moving back over the parts before it.
      if (part.at_end) x = std::max(x, room.right() + 1 - m.width);
      if (x >= room.right()) break;
      if (part.kind == Part::Kind::Bar) {
        const QRect track(x, center - sc(kBarHeight) / 2, m.width, sc(kBarHeight));
        p.fillRect(track, QColor(colors().PANEL2));
        p.fillRect(QRect(track.left(), track.top(), static_cast<int>(m.width * part.share), track.height()),
                   part.color);
      } else if (part.kind == Part::Kind::Tag) {
        const int th = QFontMetrics(m.font).height() + 2;
        p.fillRect(QRect(x, center - th / 2, m.width, th), part.color);
        draw_centred(p, m.font, Qt::black, x + kTagPad, center, part.text);
      } else {
        draw_centred(p, m.font, part.color, x, center, part.text);
      }
      x += m.width + kPartGap;
    }
    y += h + kLineGap;
  }
  p.restore();
}

QStringList LineCard::content_texts() const {
  QStringList out;
  for (const Line& line : lines_)
    for (const Part& part : line)
      if (part.kind != Part::Kind::Bar && !part.text.isEmpty()) out << part.text;
  return out;
}

}  // namespace mv
