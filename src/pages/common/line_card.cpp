/*
 * Measures, places and paints rows of texts, bars and tags on a single widget. measure_lines()
 * turns the parts into fonts, widths and line heights, which the size hints are made from;
 * place_content() turns the widths into left edges and cut points for a given room;
 * paint_content() draws from both. The measured and placed vectors run parallel to lines_, so a
 * change to a part has to be measured and then placed again, as set_part_text() does.
 */
#include "pages/common/line_card.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>

#include "ui/palette.h"
#include "ui/picture_text.h"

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
  // Clamped so that the fill painted later stays inside its track: 1.3 fills the whole bar, -0.2
  // none of it.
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

// Starts from empty vectors, so it can run again after a text changes. A line is as high as its
// highest part, an empty line has height 0, and width_ ends as the width of the widest line.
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
        m.picture = part.kind == Part::Kind::Text && has_symbol(part.text);
        // Padding on both sides; paint_content() starts the text one kTagPad in from the tag's
        // left edge.
        if (part.kind == Part::Kind::Tag) m.width += 2 * kTagPad;
        m.width = std::max(m.width, sc(part.width));  // a text given a column's width
        h = std::max(h, QFontMetrics(m.font).height() + (part.kind == Part::Kind::Tag ? 2 : 0));
      }
      // The gap goes before each part but the first: widths of 40 and 30 make a line of 76.
      w += m.width + (row.empty() ? 0 : kPartGap);
      row.push_back(m);
    }
    measured_.push_back(std::move(row));
    heights_.push_back(h);
    width_ = std::max(width_, w);
  }
}

void LineCard::set_part_text(size_t line, size_t part, const QString& text) {
  // An index out of range or a bar is ignored, and an unchanged text returns on the next line
  // without measuring or repainting.
  if (line >= lines_.size() || part >= lines_[line].size() || lines_[line][part].kind == Part::Kind::Bar) return;
  if (lines_[line][part].text == text) return;
  lines_[line][part].text = text;
  measure_lines();
  lefts_.clear();  // placed again at the next resize or paint
  updateGeometry();
  update();
}

int LineCard::lines_height() const {
  int h = 0;
  // The gap is added only once some height has been summed: two lines of 14 give 14 + 3 + 14 = 31.
  for (int line : heights_) h += line + (h ? kLineGap : 0);
  return h;
}

// A long line does not force the card wide: one of 300 asks for a minimum of 220 and is cut when
// the room is narrower, while sizeHint() asks for the full 300.
QSize LineCard::minimumSizeHint() const { return size_around({std::min(width_, 220), lines_height()}); }

QSize LineCard::sizeHint() const { return size_around({width_, lines_height()}); }

void LineCard::place_content(const QRect& room) {
  lefts_.clear();
  cut_at_.clear();
  // Lines shorter than the room (beside a taller button) stand in its middle.
  top_ = std::max(0, (room.height() - lines_height()) / 2);
  for (size_t i = 0; i < lines_.size(); ++i) {
    const Line& line = lines_[i];
    // The parts set at the end stand together at the right end of the room, in their
    // order, however long the parts before them are: those are cut where they start.
    size_t end_from = line.size();
    while (end_from > 0 && line[end_from - 1].at_end) --end_from;
    int end_width = 0;
    for (size_t j = end_from; j < line.size(); ++j) end_width += measured_[i][j].width + (j > end_from ? kPartGap : 0);
    // QRect::right() is the last pixel inside the room, hence the + 1. In a room 200 wide starting
    // at 0, end parts 30 wide start at 170 and the parts before them are cut at 164.
    const int end_left = room.right() + 1 - end_width;
    std::vector<int> lefts;
    int x = room.left();
    for (size_t j = 0; j < line.size(); ++j) {
      // End parts wider than the room start at its left edge. The cut point then falls there too,
      // so the parts before them get an empty clip and do not show through.
      if (j == end_from) x = std::max(room.left(), end_left);
      lefts.push_back(x);
      x += measured_[i][j].width + kPartGap;
    }
    lefts_.push_back(std::move(lefts));
    cut_at_.push_back(end_from < line.size() ? std::max(room.left(), end_left - kPartGap) : room.right() + 1);
  }
}

int LineCard::part_left(size_t line, size_t part) const {
  return line < lefts_.size() && part < lefts_[line].size() ? lefts_[line][part] : -1;
}

int LineCard::part_width(size_t line, size_t part) const {
  return line < measured_.size() && part < measured_[line].size() ? measured_[line][part].width : 0;
}

void LineCard::paint_content(QPainter& p, const QRect& room) {
  // set_part_text() empties lefts_, and the loops below index it by line and part, so the lines
  // are placed first when the counts differ.
  if (lefts_.size() != lines_.size()) place_content(room);
  p.save();
  int y = room.top() + top_;
  for (size_t i = 0; i < lines_.size(); ++i) {
    const Line& line = lines_[i];
    const int h = heights_[i];
    const int center = y + h / 2;
    for (size_t j = 0; j < line.size(); ++j) {
      const Part& part = line[j];
      const Measured& m = measured_[i][j];
      const int x = lefts_[i][j];
      if (x >= room.right()) continue;
      // A part before the ones set at the end is cut where they start.
      const int right = part.at_end ? room.right() + 1 : cut_at_[i];
      // Each call replaces the clip set for the part before; the restore() at the end gives the
      // painter back the clip it came with.
      p.setClipRect(QRect(room.left(), room.top(), std::max(0, right - room.left()), room.height()));
      if (part.kind == Part::Kind::Bar) {
        const QRect track(x, center - sc(kBarHeight) / 2, m.width, sc(kBarHeight));
        p.fillRect(track, QColor(colors().PANEL2));
        // A share of 0.25 on a track of 80 px fills 20 px; a fraction of a pixel is dropped.
        p.fillRect(QRect(track.left(), track.top(), static_cast<int>(m.width * part.share), track.height()),
                   part.color);
      } else if (part.kind == Part::Kind::Tag) {
        const int th = QFontMetrics(m.font).height() + 2;
        p.fillRect(QRect(x, center - th / 2, m.width, th), part.color);
        draw_centred(p, m.font, Qt::black, x + kTagPad, center, part.text);
      } else if (m.picture) {
        draw_text_picture(p, PaintedText{part.text, part.color, m.font, m.width}, x, center);
      } else {
        draw_centred(p, m.font, part.color, x, center, part.text);
      }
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
