/*
 * Paints a grid of text cells in one widget and measures it for the layout. Changes to the header
 * or the rows empty the cached column widths, and the next size hint or paint measures them again.
 * Painting, the size hints and the click all count in the same line height, so a click finds its
 * row by division alone. The selection is a row index kept here, and only a striped table can
 * change it.
 */
#include "pages/finance/finance_table.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <algorithm>

#include "ui/palette.h"

namespace mv {

namespace {
constexpr int kPadX = 6;  // room before and after a cell's text
constexpr int kPadY = 3;
}  // namespace

FinanceTable::FinanceTable(std::vector<Column> columns, int px, bool striped, QWidget* parent)
    : QWidget(parent), columns_(std::move(columns)), px_(std::max(1, px)), striped_(striped) {
  // The height is fixed to the size hint, which is exactly the header and the rows, so spare room
  // in a layout never stretches the lines.
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  if (striped_) setCursor(Qt::PointingHandCursor);
}

void FinanceTable::set_header(const QStringList& header) {
  header_ = header;
  fit_widths_.clear();
  updateGeometry();
  update();
}

void FinanceTable::add_row(std::vector<Cell> cells) {
  // Gives each row one cell per column: a short row gets empty cells, a long one loses its
  // surplus. fit_widths() reads r[i] for every column without a check and relies on this.
  cells.resize(columns_.size());
  rows_.push_back(std::move(cells));
  fit_widths_.clear();
  updateGeometry();
  update();
}

QStringList FinanceTable::texts() const {
  QStringList out = header_;
  for (const auto& r : rows_)
    for (const Cell& c : r)
      if (!c.text.isEmpty()) out << c.text;
  return out;
}

QFont FinanceTable::cell_font(bool bold) const { return kit_font(QStringLiteral("Courier New"), px_, bold, font()); }

// Measured with the bold font for all lines, so plain and bold rows have one height. A font 15
// pixels high gives 15 + 2 * 3 = 21.
int FinanceTable::line_height() const { return QFontMetrics(cell_font(true)).height() + 2 * kPadY; }

const std::vector<int>& FinanceTable::fit_widths() const {
  // An empty cache means not yet measured. A table without columns would stay empty after
  // measuring too, so it returns at once.
  if (!fit_widths_.empty() || columns_.empty()) return fit_widths_;
  const QFont fonts[2] = {cell_font(false), cell_font(true)};
  std::vector<int> widths(columns_.size(), 0);
  for (size_t i = 0; i < widths.size() && i < static_cast<size_t>(header_.size()); ++i)
    widths[i] = cached_advance(fonts[1], header_[static_cast<int>(i)]);
  // Only the fitted columns are measured through every row: a shared column takes the
  // room left over whatever its texts, and a long table has hundreds of them.
  for (const auto& r : rows_)
    for (size_t i = 0; i < widths.size(); ++i)
      if (columns_[i].fit) widths[i] = std::max(widths[i], cached_advance(fonts[r[i].bold ? 1 : 0], r[i].text));
  // One pixel more on each side, so a fitted text is never cut by the rounding of its box.
  for (int& w : widths) w += 2 * kPadX + 2;
  fit_widths_ = std::move(widths);
  return fit_widths_;
}

void FinanceTable::changeEvent(QEvent* event) {
  // Cell fonts are made from the widget's own font, so widths measured before a font change no
  // longer hold.
  if (event->type() == QEvent::FontChange) fit_widths_.clear();
  QWidget::changeEvent(event);
}

std::vector<int> FinanceTable::column_widths(int total) const {
  std::vector<int> widths(columns_.size(), 0);
  int used = 0, shared = 0;
  for (size_t i = 0; i < columns_.size(); ++i) {
    if (columns_[i].fit) {
      widths[i] = fit_widths()[i];
      used += widths[i];
    } else {
      ++shared;
    }
  }
  // With 400 pixels, fitted columns of 100 and 60 and two shared ones, each shared column gets
  // (400 - 160) / 2 = 120. If the fitted columns already fill the width, the shared ones get 0.
  const int share = shared ? std::max(0, total - used) / shared : 0;
  for (size_t i = 0; i < columns_.size(); ++i)
    if (!columns_[i].fit) widths[i] = share;
  return widths;
}

// Shared columns count for nothing here, since they may shrink and have their text cut; fitted
// columns keep their full width.
QSize FinanceTable::minimumSizeHint() const {
  int w = 0;
  for (size_t i = 0; i < columns_.size(); ++i)
    if (columns_[i].fit) w += fit_widths()[i];
  const int lines = static_cast<int>(rows_.size()) + (header_.isEmpty() ? 0 : 1);
  return {w, lines * line_height()};
}

QSize FinanceTable::sizeHint() const {
  int w = 0;
  for (size_t i = 0; i < columns_.size(); ++i) w += fit_widths()[i];
  return {w, minimumSizeHint().height()};
}

void FinanceTable::paintEvent(QPaintEvent* event) {
  const Palette& c = colors();
  QPainter p(this);
  const std::vector<int> widths = column_widths(width());
  const QFont fonts[2] = {cell_font(false), cell_font(true)};
  const int line = line_height();
  // A long table in its scrolling list shows a few of its lines: only those are drawn.
  const QRect shown = event->rect();
  int y = 0;
  const auto draw_line = [&](const std::vector<Cell>& cells, const QColor* ground, const QColor* pen) {
    // A skipped line must still move y on, or the lines below would slide up. QRect's bottom() is
    // its last pixel inside: with lines of 20 and 40 to 59 shown, the line at 20 ends at 40 and is
    // skipped, the one at 40 is drawn and the one at 60 is skipped.
    if (y + line <= shown.top() || y > shown.bottom()) {
      y += line;
      return;
    }
    if (ground) p.fillRect(QRect(0, y, width(), line), *ground);
    int x = 0;
    for (size_t i = 0; i < cells.size() && i < widths.size(); ++i) {
      const Cell& cell = cells[i];
      const QFont& font = fonts[cell.bold ? 1 : 0];
      p.setFont(font);
      p.setPen(pen ? *pen : cell.color);
      const QRect box(x + kPadX, y, std::max(0, widths[i] - 2 * kPadX), line);
      const int align = (columns_[i].align_right ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
      // A text that fits is drawn as it is; only a longer one is cut with an ellipsis.
      const bool fits = cached_advance(font, cell.text) <= box.width();
      p.drawText(box, align | Qt::TextSingleLine,
                 fits ? cell.text : QFontMetrics(font).elidedText(cell.text, Qt::ElideRight, box.width()));
      x += widths[i];
    }
    y += line;
  };
  if (!header_.isEmpty()) {
    std::vector<Cell> head;
    for (const QString& h : header_) head.push_back({h, QColor(c.YELLOW), true});
    const QColor ground(c.PANEL);
    draw_line(head, &ground, nullptr);
  }
  for (size_t r = 0; r < rows_.size(); ++r) {
    if (!striped_) {
      draw_line(rows_[r], nullptr, nullptr);
      continue;
    }
    const bool selected = static_cast<int>(r) == selected_;
    const QColor ground(selected ? c.YELLOW : (r % 2 ? c.PANEL : c.BG2));
    const QColor black(c.BLACK);
    draw_line(rows_[r], &ground, selected ? &black : nullptr);
  }
}

void FinanceTable::mousePressEvent(QMouseEvent* event) {
  if (!striped_ || event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
  const int first = header_.isEmpty() ? 0 : 1;
  // With lines of 20 and a header, y = 45 gives 2 - 1 = 1, the second row; y = 10 gives -1, the
  // header, which selects nothing.
  const int index = static_cast<int>(event->position().y()) / std::max(1, line_height()) - first;
  if (index >= 0 && index < row_count() && index != selected_) {
    selected_ = index;
    update();
  }
}

}  // namespace mv
