/*
 * Paints the list of finished remixes and the legend as single widgets instead of one label per
 * text. The constructors turn each text into a PaintedText with its font, colour and width; the
 * size hints add up those widths and the paint events place the texts by them. Hint and painting
 * therefore have to use the same gaps and the same row height, or texts are cut or overlap.
 */
#include "pages/remix/remix_rows.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>

#include "pages/remix/remix_look.h"
#include "ui/palette.h"
#include "ui/picture_text.h"
#include "ui/qstr.h"

namespace mv {

namespace {

int line_height(const PaintedText& t) { return QFontMetrics(t.font).height(); }

PaintedText styled(const QString& text, kit::TextStyle style, const QColor& color, const QFont& base) {
  return painted_text(text, color, kit::text_px(style), kit::text_bold(style), base);
}

}  // namespace

// ---------------------------------------------------------------- finished remixes

RemixDoneList::RemixDoneList(const std::vector<RemixDoneRow>& rows, QWidget* parent) : QWidget(parent) {
  setObjectName("remix_done");
  for (const RemixDoneRow& d : rows) {
    const QColor grade = remix_grade_color(qs(d.grade));
    // The grade's colour serves twice, for the bar at the row's left edge and for the grade
    // itself.
    Row r;
    r.edge = grade;
    r.artist = styled(qs(d.artist), kit::TextStyle::Small, kit::tone_color(Tone::White), font());
    r.grade = styled(qs(d.grade), kit::TextStyle::SmallValue, grade, font());
    r.streams = styled(qs(d.streams), kit::TextStyle::Fine, kit::tone_color(Tone::Cyan), font());
    rows_.push_back(std::move(r));
  }
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

// All rows share the height of the tallest text in the list plus 2 pixels, so tallest lines of 14,
// 16 and 13 give 18.
int RemixDoneList::row_height() const {
  int h = 0;
  for (const Row& r : rows_) h = std::max({h, line_height(r.artist), line_height(r.grade), line_height(r.streams)});
  return h + 2;
}

QSize RemixDoneList::sizeHint() const {
  int w = 0;
  // The widest row decides the width. A row without streams leaves out that text and its gap, just
  // as paintEvent does.
  for (const Row& r : rows_) {
    int row = kEdge + kLeft + r.artist.width + kGap + r.grade.width + kRight;
    if (r.streams.width > 0) row += kGap + r.streams.width;
    w = std::max(w, row);
  }
  const int n = static_cast<int>(rows_.size());
  // Gaps lie only between rows: three rows of 18 need 54 plus two gaps. The empty list is handled
  // apart, since the formula would give a negative gap and row_height() still returns 2.
  return {w, n == 0 ? 0 : n * row_height() + (n - 1) * kRowGap};
}

// A minimum width of 0 lets the layout make the list narrower than its texts; paintEvent then cuts
// the artist.
QSize RemixDoneList::minimumSizeHint() const { return {0, sizeHint().height()}; }

QStringList RemixDoneList::texts() const {
  QStringList out;
  for (const Row& r : rows_)
    for (const PaintedText* t : {&r.artist, &r.grade, &r.streams})
      if (!t->text.isEmpty()) out << t->text;
  return out;
}

void RemixDoneList::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const int h = row_height();
  int y = 0;
  for (const Row& r : rows_) {
    p.fillRect(QRect(0, y, kEdge, h), r.edge);
    const int center = y + h / 2;
    // The values are laid out from the right edge inwards, streams first and then the grade, so
    // they line up on the right at any width.
    int right = width() - kRight;
    if (r.streams.width > 0) {
      right -= r.streams.width;
      draw_painted_text(p, r.streams, right, center);
      right -= kGap;
    }
    right -= r.grade.width;
    draw_painted_text(p, r.grade, right, center);
    // The artist takes the room left of the values and is cut at its end.
    const int left = kEdge + kLeft;
    p.save();
    // In a narrow list the grade can reach past the artist's start; max() then makes the clip
    // empty instead of negative. The save and restore around it keep the clip from cutting the
    // next row.
    p.setClipRect(QRect(left, y, std::max(0, right - kGap - left), h));
    draw_painted_text(p, r.artist, left, center);
    p.restore();
    y += h + kRowGap;
  }
}

// ---------------------------------------------------------------- the legend

RemixLegend::RemixLegend(const std::vector<std::pair<QString, QColor>>& items, QWidget* parent) : QWidget(parent) {
  setObjectName("remix_legend");
  for (const auto& [text, color] : items) items_.push_back(styled(text, kit::TextStyle::Caption, color, font()));
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize RemixLegend::sizeHint() const {
  int w = 0, h = 0;
  for (const PaintedText& t : items_) {
    // The gap is added only once something stands before the item, so widths of 30 and 40 give 70
    // plus one kSpacing.
    w += t.width + (w ? kSpacing : 0);
    h = std::max(h, line_height(t));
  }
  return {w, h};
}

QStringList RemixLegend::texts() const {
  QStringList out;
  for (const PaintedText& t : items_) out << t.text;
  return out;
}

void RemixLegend::paintEvent(QPaintEvent*) {
  QPainter p(this);
  int x = 0;
  for (const PaintedText& t : items_) {
    draw_text_picture(p, t, x, height() / 2);
    x += t.width + kSpacing;
  }
}

}  // namespace mv
