/*
 * Lays out and paints rows of text, thin lines and an optional card in one widget, without a child
 * widget for each text. Setters end in changed(), which drops the remembered layouts. layout_at
 * then computes the boxes for a width, with row_height placing the texts of one row at a time.
 * Painting, tooltips, text_box and heightForWidth read that same layout, so measured and drawn
 * positions agree. Placed texts point into rows_, so after a change to rows_ the layouts must be
 * cleared before they are read again.
 */
#include "dialogs/week_rows.h"

#include <QEvent>
#include <QFontMetrics>
#include <QHash>
#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>
#include <algorithm>

#include "ui/picture_text.h"

namespace mv {

namespace {

constexpr int kLayouts = 3;  // widths remembered: the hint's, the final one and one more
// Stands for unlimited height when measuring, so the rectangle does not limit the text.
constexpr int kTall = 100000;

}  // namespace

WeekRows::WeekRows(int spacing, QWidget* parent) : QWidget(parent), spacing_(std::max(0, spacing)) {
  QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  // Tells the parent layout to ask heightForWidth, since wrapped texts grow taller as the widget
  // gets narrower.
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
}

WeekRows::Cell WeekRows::cell(const QString& text, const QString& color, int px, bool bold) {
  Cell c;
  c.text = text;
  c.color = QColor(safe_color(color));
  c.px = px;
  c.bold = bold;
  return c;
}

// Like the other modifiers below, works on a copy, so calls can be chained and a base cell reused.
WeekRows::Cell WeekRows::Cell::stretching() const {
  Cell c = *this;
  c.stretch = true;
  return c;
}

WeekRows::Cell WeekRows::Cell::wrapping(bool in_italics) const {
  Cell c = *this;
  // A wrapping text needs a width to break at, so it also takes a share of the row's free room.
  c.wrap = c.stretch = true;
  c.italic = in_italics;
  return c;
}

WeekRows::Cell WeekRows::Cell::at_right() const {
  Cell c = *this;
  c.right = true;
  return c;
}

WeekRows::Cell WeekRows::Cell::at_least(int pixels) const {
  Cell c = *this;
  c.width = pixels;
  // Replaces an earlier fixed_at: the width is now a lower bound, and a longer text may exceed it.
  c.fixed = false;
  return c;
}

WeekRows::Cell WeekRows::Cell::fixed_at(int pixels) const {
  Cell c = *this;
  c.width = pixels;
  c.fixed = true;
  return c;
}

WeekRows::Cell WeekRows::Cell::as_picture() const {
  Cell c = *this;
  c.picture = true;
  return c;
}

WeekRows::Cell WeekRows::Cell::named(const QString& id) const {
  Cell c = *this;
  c.name = id;
  return c;
}

// Margins and outer room take effect only with a ground other than None; layout_at treats them as
// zero otherwise.
void WeekRows::set_ground(Ground ground, const QColor& edge, const QMargins& margins, int outer) {
  ground_ = ground;
  edge_ = edge;
  margins_ = margins;
  outer_ = std::max(0, outer);
  changed();
}

void WeekRows::add_row(Row row) {
  for (Cell& c : row.cells) {
    if (!c.color.isValid()) c.color = QColor(colors().WHITE);
    // Repeated here for cells whose wrap flag was set directly rather than through wrapping().
    if (c.wrap) c.stretch = true;
  }
  rows_.push_back(std::move(row));
  changed();
}

void WeekRows::add_text(Cell cell, int top, int bottom) {
  Row row;
  row.cells.push_back(std::move(cell));
  row.top = top;
  row.bottom = bottom;
  add_row(std::move(row));
}

void WeekRows::add_line(const QColor& color, int top, int bottom) {
  Row row;
  row.line = true;
  row.line_color = color.isValid() ? color : QColor(colors().BORDER);
  row.top = top;
  row.bottom = bottom;
  add_row(std::move(row));
}

// A row whose texts are all empty takes no room, even if it has a tooltip. set_text can therefore
// make a row vanish or come back.
bool WeekRows::shown(const Row& row) {
  return row.line || std::any_of(row.cells.begin(), row.cells.end(), [](const Cell& c) { return !c.text.isEmpty(); });
}

void WeekRows::set_text(int row, int cell, const QString& text) {
  // Indexes outside the table are ignored without a repaint.
  if (row < 0 || row >= row_count()) return;
  std::vector<Cell>& cells = rows_[static_cast<size_t>(row)].cells;
  if (cell < 0 || cell >= static_cast<int>(cells.size())) return;
  cells[static_cast<size_t>(cell)].text = text;
  changed();
}

void WeekRows::changed() {
  // Clears the boxes along with their pointers into rows_, which may have moved when a row was
  // added. The invalid hint makes sizeHint measure afresh.
  layouts_.clear();
  hint_ = QSize();
  updateGeometry();
  update();
}

QRect WeekRows::text_box(int row, int cell) const {
  size_t at = 0;
  // The layout keeps its boxes in one flat list. After rows of 2 and 3 cells, cell 1 of row 2 is
  // at 2 + 3 + 1 = 6. Hidden rows count too, as row_height gives their cells empty boxes.
  for (int i = 0; i < row && i < row_count(); ++i) at += rows_[static_cast<size_t>(i)].cells.size();
  const Layout& l = layout_at(width());
  at += static_cast<size_t>(cell);
  return at < l.cells.size() ? l.cells[at].box : QRect();
}

QStringList WeekRows::texts_named(const QString& name) const {
  QStringList out;
  for (const Row& r : rows_)
    for (const Cell& c : r.cells)
      if (c.name == name) out << c.text;
  return out;
}

QStringList WeekRows::texts() const {
  QStringList out;
  for (const Row& r : rows_)
    for (const Cell& c : r.cells)
      if (!c.text.isEmpty()) out << c.text;
  // Tooltips follow after the texts of all rows, not beside the row they belong to.
  for (const Row& r : rows_)
    if (!r.tooltip.isEmpty()) out << r.tooltip;
  return out;
}

QFont WeekRows::font_of(const Cell& cell) const {
  // The cell keeps its size as given; sc is applied here, at use.
  QFont f = kit_font(QStringLiteral("Courier New"), sc(cell.px), cell.bold, font());
  f.setItalic(cell.italic);
  return f;
}

// As high as a label lays out its one line (a symbol from another font may make it
// taller). Remembered for the run like a text's width: the same headings come back
// every week, and measuring one with an emoji decodes the emoji's picture again.
int WeekRows::line_height(const Cell& cell) const {
  static QHash<QString, int> heights;
  const QFont f = font_of(cell);
  // An empty cell beside a filled one is measured with a sample that has a tall letter and a
  // descender.
  const QString text = cell.text.isEmpty() ? QStringLiteral("Xg") : cell.text;
  // The separator keeps the end of the font key from running into the text.
  const QString key = f.key() + QChar(0x1F) + text;
  if (const auto it = heights.constFind(key); it != heights.constEnd()) return it.value();
  // Emptying the whole table at 1024 entries bounds its memory; later calls fill it again.
  if (heights.size() >= 1024) heights.clear();
  const int h =
      QFontMetrics(f).boundingRect(QRect(0, 0, kTall, kTall), Qt::AlignLeft | Qt::TextSingleLine, text).height();
  heights.insert(key, h);
  return h;
}

// Places one row's texts from (x0, y0) in `width` and returns its height (without its
// room above and below). Fixed and natural texts take their widths; the stretching
// ones share what is left, and give it up first when the row is too narrow.
int WeekRows::row_height(const Row& row, int width, std::vector<Placed>* placed, int x0, int y0) const {
  if (row.line) return 1;
  if (!shown(row)) {
    if (placed)
      for (const Cell& c : row.cells) placed->push_back({QRect(x0, y0, 0, 0), &c});
    return 0;
  }
  const size_t n = row.cells.size();
  std::vector<int> widths(n, 0);
  int used = 0, stretching = 0;
  for (size_t i = 0; i < n; ++i) {
    const Cell& c = row.cells[i];
    // The order matters: fixed wins over stretch, a stretching cell starts from its minimum width,
    // and others take the larger of minimum and text width.
    if (c.fixed)
      widths[i] = c.width;
    else if (c.stretch)
      widths[i] = c.width, ++stretching;
    else
      widths[i] = std::max(c.width, cached_advance(font_of(c), c.text));
    used += widths[i];
  }
  used += row.spacing * static_cast<int>(n > 0 ? n - 1 : 0);
  int room = width - used;
  if (room > 0 && stretching > 0) {
    for (size_t i = 0; i < n; ++i) {
      if (!row.cells[i].stretch) continue;
      // Dividing what is left by the cells still waiting hands out the remainder too: 10 pixels
      // for 3 cells become 3, 3 and 4.
      const int share = room / stretching;
      widths[i] += share;
      room -= share;
      --stretching;
    }
  }
  int height = 0;
  for (size_t i = 0; i < n; ++i) {
    const Cell& c = row.cells[i];
    int h = line_height(c);
    if (c.wrap && !c.text.isEmpty())
      h = std::max(
          h, QFontMetrics(font_of(c))
                 .boundingRect(QRect(0, 0, std::max(1, widths[i]), kTall), Qt::AlignLeft | Qt::TextWordWrap, c.text)
                 .height());
    height = std::max(height, h);
  }
  if (placed) {
    int x = x0;
    const int right_end = x0 + width;
    for (size_t i = 0; i < n; ++i) {
      // A row too narrow for its texts cuts the last ones at its end.
      const int w = std::max(0, std::min(widths[i], right_end - x));
      // Boxes share the row's full height, so paintEvent can centre shorter texts vertically.
      placed->push_back({QRect(x, y0, w, height), &row.cells[i]});
      // Moves on by the uncut width. In 100 pixels with widths 80, 40 and 30 and spacing 5, the
      // second text keeps 15 and the third gets 0, which paintEvent skips.
      x += widths[i] + row.spacing;
    }
  }
  return height;
}

// The returned reference is good until the next call with another width or until changed(), as
// both can alter layouts_.
const WeekRows::Layout& WeekRows::layout_at(int width) const {
  for (const Layout& l : layouts_)
    if (l.width == width) return l;
  // Drops the layout that was computed first, not the one unused for longest.
  if (static_cast<int>(layouts_.size()) >= kLayouts) layouts_.erase(layouts_.begin());
  Layout l;
  l.width = width;
  const bool grounded = ground_ != Ground::None;
  const QMargins m = grounded ? margins_ : QMargins();
  const int outer = grounded ? outer_ : 0;
  int y = outer + m.top();
  bool first = true;
  for (size_t i = 0; i < rows_.size(); ++i) {
    const Row& r = rows_[i];
    // A hidden row adds neither spacing nor its own room, yet still gets a top and a height, so
    // both lists keep the same indexes as rows_.
    if (!shown(r)) {
      l.tops.push_back(y);
      l.heights.push_back(row_height(r, 0, &l.cells, 0, y));
      continue;
    }
    if (!first) y += spacing_;
    first = false;
    y += r.top;
    const int x0 = m.left() + r.indent;
    const int inner = std::max(0, width - x0 - m.right());
    l.tops.push_back(y);
    const int h = row_height(r, inner, &l.cells, x0, y);
    l.heights.push_back(h);
    y += h + r.bottom;
  }
  // With outer 2, margins of 6, spacing 4 and two rows 14 high without room of their own: 2 + 6 +
  // 14 + 4 + 14 + 6 + 2 = 48.
  l.height = y + m.bottom() + outer;
  layouts_.push_back(std::move(l));
  return layouts_.back();
}

int WeekRows::heightForWidth(int width) const { return layout_at(width).height; }

// As wide as the widest row with a text that breaks taking at most 320 px (a label's
// hint is near 80 characters), as high as the rows are at that width.
QSize WeekRows::sizeHint() const {
  if (hint_.isValid()) return hint_;
  const QMargins m = ground_ != Ground::None ? margins_ : QMargins();
  int w = 0;
  for (const Row& r : rows_) {
    // The empty case is split off because size() - 1 is unsigned and would wrap around.
    int row_w = r.indent + r.spacing * static_cast<int>(r.cells.empty() ? 0 : r.cells.size() - 1);
    for (const Cell& c : r.cells) {
      const int advance = cached_advance(font_of(c), c.text);
      // A breaking text 500 wide asks for 320, or for 400 if that is its minimum width.
      row_w += c.fixed ? c.width : std::max(c.width, c.wrap ? std::min(advance, 320) : advance);
    }
    w = std::max(w, row_w);
  }
  w += m.left() + m.right();
  hint_ = QSize(w, heightForWidth(w));
  return hint_;
}

// Counts the widths set on cells, not those of their texts, so the widget may become narrower than
// its texts; they are then wrapped, shortened or cut.
QSize WeekRows::minimumSizeHint() const {
  const QMargins m = ground_ != Ground::None ? margins_ : QMargins();
  int w = 0;
  for (const Row& r : rows_) {
    int row_w = r.indent;
    for (const Cell& c : r.cells) row_w += c.width;
    w = std::max(w, row_w);
  }
  return {w + m.left() + m.right(), sizeHint().height()};
}

void WeekRows::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const Layout& l = layout_at(width());
  if (ground_ != Ground::None) {
    // Leaves the same outer room above and below that layout_at has included in the height.
    const QRect card(0, outer_, width(), height() - 2 * outer_);
    if (ground_ == Ground::Strip) {
      p.fillRect(card, QColor(colors().PANEL));
      p.fillRect(QRect(card.left(), card.top(), 3, card.height()), edge_);
    } else {
      // One box per dialog: its rounded corners cost nothing worth saving.
      p.setRenderHint(QPainter::Antialiasing);
      p.setPen(QPen(edge_, 1));
      p.setBrush(QColor(colors().PANEL));
      // The half-pixel inset puts the 1 px pen on whole pixels, so the border stays sharp and
      // inside the card.
      p.drawRoundedRect(QRectF(card).adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
      p.setRenderHint(QPainter::Antialiasing, false);
    }
  }
  for (size_t i = 0; i < rows_.size(); ++i) {
    const Row& r = rows_[i];
    // Lines have no entry in l.cells, because row_height returns before placing anything, so they
    // are drawn from the row tops.
    if (!r.line) continue;
    const QMargins m = ground_ != Ground::None ? margins_ : QMargins();
    p.fillRect(QRect(m.left() + r.indent, l.tops[i], width() - m.left() - r.indent - m.right(), 1), r.line_color);
  }
  for (const Placed& placed : l.cells) {
    const Cell& c = *placed.cell;
    if (c.text.isEmpty() || placed.box.width() <= 0) continue;
    const QFont f = font_of(c);
    if (c.picture) {
      const PaintedText t{c.text, c.color, f, cached_advance(f, c.text)};
      // QRect::right() is the last pixel inside, hence the + 1: a box at 10 and 50 wide ends at
      // 60, so a text 20 wide starts at 40.
      const int x = c.right ? placed.box.right() + 1 - t.width : placed.box.left();
      p.save();
      // A picture text is not shortened with an ellipsis, so the clip keeps it out of the
      // neighbouring cell.
      p.setClipRect(placed.box);
      draw_text_picture(p, t, x, placed.box.top() + placed.box.height() / 2);
      p.restore();
      continue;
    }
    p.setFont(f);
    p.setPen(c.color);
    const int align = (c.right ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
    if (c.wrap) {
      p.drawText(placed.box, align | Qt::TextWordWrap, c.text);
    } else if (cached_advance(f, c.text) > placed.box.width()) {
      p.drawText(placed.box, align | Qt::TextSingleLine,
                 QFontMetrics(f).elidedText(c.text, Qt::ElideRight, placed.box.width()));
    } else {
      p.drawText(placed.box, align | Qt::TextSingleLine, c.text);
    }
  }
}

QString WeekRows::tooltip_at(const QPoint& point) const {
  const Layout& l = layout_at(width());
  for (size_t i = 0; i < rows_.size(); ++i)
    if (point.y() >= l.tops[i] && point.y() < l.tops[i] + l.heights[i]) return rows_[i].tooltip;
  return {};
}

// Each row may have a tooltip of its own.
bool WeekRows::event(QEvent* event) {
  if (event->type() == QEvent::ToolTip) {
    const auto* help = static_cast<QHelpEvent*>(event);
    const QString tip = tooltip_at(help->pos());
    if (tip.isEmpty()) {
      QToolTip::hideText();
      // An ignored tooltip event goes on to the parent widget, which may have a tooltip of its
      // own.
      event->ignore();
    } else {
      QToolTip::showText(help->globalPos(), tip, this);
    }
    return true;
  }
  return QWidget::event(event);
}

}  // namespace mv
