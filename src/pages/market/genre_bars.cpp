/*
 * Paints a list of names, bars and values as aligned columns in a single widget. Rows come in
 * through add_row(), which tidies their values; sizeHint() and paintEvent() then derive the same
 * layout from the widest name and a common line height. That name width is measured on demand and
 * kept in name_width_, where -1 means that it must be measured again.
 */
#include "pages/market/genre_bars.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>

#include "ui/palette.h"

namespace mv {

GenreBars::GenreBars(int px, int bar_height, QWidget* parent)
    : QWidget(parent), px_(std::max(1, px)), bar_height_(std::max(1, bar_height)) {
  // The height is fixed to the hint, so spare room in a layout does not stretch the widget.
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void GenreBars::add_row(Row row) {
  row.bar = std::clamp(row.bar, 0, 100);
  if (!row.text_color.isValid()) row.text_color = QColor(colors().WHITE);
  // Runs after the text colour is settled, since that colour is the fallback.
  if (!row.bar_color.isValid()) row.bar_color = row.text_color;
  rows_.push_back(std::move(row));
  name_width_ = -1;
  updateGeometry();
  update();
}

QStringList GenreBars::texts() const {
  QStringList out;
  for (const Row& r : rows_) out << r.label << r.value;
  return out;
}

QFont GenreBars::text_font(bool bold) const { return kit_font(QStringLiteral("Courier New"), px_, bold, font()); }

int GenreBars::line_height() const { return std::max(QFontMetrics(text_font(true)).height(), bar_height_); }

int GenreBars::name_width() const {
  if (name_width_ < 0) {
    const QFont plain = text_font(false), bold = text_font(true);
    name_width_ = 0;
    for (const Row& r : rows_) name_width_ = std::max(name_width_, cached_advance(r.bold ? bold : plain, r.label));
  }
  return name_width_;
}

QSize GenreBars::sizeHint() const {
  const QFont bold = text_font(true);
  int value_w = 0;
  for (const Row& r : rows_) value_w = std::max(value_w, cached_advance(bold, r.value));
  const int n = static_cast<int>(rows_.size());
  const int names = name_width();
  // With names 100 px and values 30 px wide this is 100 + 10 + 300 + 10 + 30 = 450; three lines of
  // 14 px take 3 * 14 + 2 * 4 = 50.
  return {names + kGap + 3 * names + kGap + value_w, n > 0 ? n * line_height() + (n - 1) * kSpacing : 0};
}

void GenreBars::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const QFont plain = text_font(false), bold = text_font(true);
  const int line = line_height();
  const int names = name_width();
  const int bar_w = 3 * names;
  const QColor track(colors().PANEL2);
  int y = 0;
  for (const Row& r : rows_) {
    p.setFont(r.bold ? bold : plain);
    p.setPen(r.text_color);
    p.drawText(QRect(0, y, names, line), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, r.label);
    const QRect bar(names + kGap, y + (line - bar_height_) / 2, bar_w, bar_height_);
    p.fillRect(bar, track);
    // On a 30 px track, 2 percent rounds down to 0, so a positive bar is held at 1 px or more;
    // zero shows the bare track.
    if (r.bar > 0) p.fillRect(QRect(bar.x(), bar.y(), std::max(1, bar_w * r.bar / 100), bar_height_), r.bar_color);
    p.drawText(QRect(bar.right() + 1 + kGap, y, std::max(0, width() - bar.right() - 1 - kGap), line),
               Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, r.value);
    y += line + kSpacing;
  }
}

}  // namespace mv
