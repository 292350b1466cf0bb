/*
 * Paints short rows of figures as whole widgets: a labelled value bar, a list of texts with
 * values, a list of share bars and a bare bar. Constructors and add_row turn tones into colours
 * and bring numbers into range once, so painting can scale by them directly. The two lists store
 * their rows, then tell the layout and ask for a repaint. sizeHint and paintEvent add up the same
 * widths, gaps and line heights, so a change to one needs the same change in the other. Row
 * colours are stored, while track and border colours are read from colors() at each paint.
 */
#include "ui/painted_rows.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "base/text.h"
#include "ui/painted_card.h"
#include "ui/picture_text.h"

namespace mv {

namespace {

// The height of one line of text as a label lays it out (its line may be a pixel
// taller than the font's rounded height).
int label_line_height(const QFont& font) {
  return QFontMetrics(font).boundingRect(QRect(0, 0, 1000, 1000), Qt::AlignLeft | Qt::TextSingleLine, "Xg").height();
}

// WHITE is looked up when the row or bar is made, and the result is stored with it.
QColor valid_or_white(const QColor& color) { return color.isValid() ? color : QColor(colors().WHITE); }

}  // namespace

// ---------------------------------------------------------------- SkillBar

SkillBar::SkillBar(const QString& label, double value, const QColor& color, int max_val, QWidget* parent)
    : QWidget(parent),
      _label(label.leftJustified(12, ' ')),
      _value_text(QString::number(static_cast<long long>(round_half_even(value)))),
      _color(valid_or_white(color)),
      _bar_value(static_cast<int>(clamp(static_cast<double>(whole(value)), 0, max_val))),
      _max(std::max(1, max_val)) {
  // The text and the bar treat a fraction differently: 73.5 shows "74" but fills the bar to 73,
  // and 72.5 shows "72". _max is at least 1 because paintEvent divides by it. The fixed vertical
  // policy holds the row at the height sizeHint gives.
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

SkillBar::SkillBar(const QString& label, double value, Tone tone, int max_val, QWidget* parent)
    : SkillBar(label, value, kit::tone_color(tone), max_val, parent) {}

QStringList SkillBar::texts() const { return {_label.trimmed(), _value_text}; }

// The fixed family at the kit's 13 px, as the kit's labels have it.
QFont SkillBar::text_font(bool bold) const { return kit_font(QStringLiteral("Courier New"), sc(13), bold, font()); }

// Measures the label wrapped in its column. The 10000 only gives the layout room downwards, so the
// result is the height the wrapped lines need.
int SkillBar::label_height() const {
  const QFontMetrics fm(text_font(false));
  return fm.boundingRect(QRect(0, 0, sc(kLabelWidth), 10000), Qt::AlignLeft | Qt::TextWordWrap, _label).height();
}

QSize SkillBar::sizeHint() const {
  const int h = std::max({label_height(), QFontMetrics(text_font(true)).height(), kBarHeight});
  // The 40 is the room asked for the bar, which paintEvent stretches or shrinks with the real
  // width. At scale 1 the hint is 115 + 8 + 40 + 8 + 32 = 203 pixels wide; the gaps and the bar do
  // not grow with the scale.
  return {sc(kLabelWidth) + kSpacing + 40 + kSpacing + sc(kValueWidth), h};
}

void SkillBar::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const Palette& c = colors();
  const int h = height();
  p.setFont(text_font(false));
  p.setPen(QColor(c.GRAY3));
  p.drawText(QRect(0, 0, sc(kLabelWidth), h), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, _label);

  const int bar_x = sc(kLabelWidth) + kSpacing;
  // The bar takes what the two text columns leave: at scale 1 a width of 300 gives bar_x 123 and
  // bar_w 300 - 123 - 8 - 32 = 137. A widget too narrow for its columns gets 0 instead of a
  // negative width.
  const int bar_w = std::max(0, width() - bar_x - kSpacing - sc(kValueWidth));
  // The half pixel puts the one-pixel frame on pixel centres, so antialiasing does not smear it
  // over two rows of pixels.
  const QRectF bar(bar_x + 0.5, (h - kBarHeight) / 2 + 0.5, bar_w - 1, kBarHeight - 1);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(QColor(c.BORDER), 1));
  p.setBrush(QColor(c.PANEL2));
  p.drawRoundedRect(bar, 3, 3);
  // The fill stays inside the frame, one pixel in on each side. With bar_w 137 and a value of 50
  // out of 100 it is 135 * 50 / 100 = 67.5, cut to 67. With bar_w 0 this is -2, so fill is not
  // above 0 and nothing is drawn.
  const double inner_w = bar_w - 2;
  const int fill = static_cast<int>(inner_w * _bar_value / _max);
  if (fill > 0) {
    p.setPen(Qt::NoPen);
    p.setBrush(_color);
    p.drawRoundedRect(QRectF(bar_x + 1, (h - kBarHeight) / 2 + 1, fill, kBarHeight - 2), 2, 2);
  }
  p.setRenderHint(QPainter::Antialiasing, false);

  p.setFont(text_font(true));
  p.setPen(_color);
  p.drawText(QRect(bar_x + bar_w + kSpacing, 0, sc(kValueWidth), h),
             Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, _value_text);
}

// ---------------------------------------------------------------- PairList

PairList::PairList(int px, int spacing, QWidget* parent)
    : QWidget(parent), _px(std::max(1, px)), _spacing(std::max(0, spacing)) {
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

PairList::Part PairList::part(const QString& text, Tone tone, bool bold) { return {text, kit::tone_color(tone), bold}; }

PairList::Part PairList::part(const QString& text, const QColor& color, bool bold) {
  return {text, valid_or_white(color), bold};
}

void PairList::add_row(const QString& text, Tone tone, const QString& value, Tone value_tone) {
  add_row(text, kit::tone_color(tone), value, kit::tone_color(value_tone));
}

// An empty value adds no part at all, so the left text may use the full width. A value without a
// colour gets WHITE through part().
void PairList::add_row(const QString& text, const QColor& color, const QString& value, const QColor& value_color) {
  Row row{part(text, color), {}};
  if (!value.isEmpty()) row.right.push_back(part(value, value_color, true));
  add_row(std::move(row));
}

QStringList PairList::texts() const {
  QStringList out;
  for (const Row& r : _rows) {
    if (!r.left.text.isEmpty()) out << r.left.text;
    for (const Part& p : r.right)
      if (!p.text.isEmpty()) out << p.text;
  }
  return out;
}

// The other overloads end here, so the stored hint is dropped in one place. It has to go before
// updateGeometry, or the layout could be handed the size from before this row.
void PairList::add_row(Row row) {
  _rows.push_back(std::move(row));
  _hint = QSize();
  updateGeometry();
  update();
}

QFont PairList::text_font(bool bold) const { return kit_font(QStringLiteral("Courier New"), _px, bold, font()); }

// The taller of the plain and bold fonts serves for every row, so rows keep an even step whichever
// weights they mix.
int PairList::line_height() const {
  return std::max(label_line_height(text_font(false)), label_line_height(text_font(true)));
}

// A row is as high as its taller text; the width fits the widest row.
QSize PairList::sizeHint() const {
  // A default QSize is invalid and marks a hint not yet measured. An empty list gives 0 x 0, which
  // is valid and so is kept as well.
  if (_hint.isValid()) return _hint;
  const QFont plain = text_font(false), bold = text_font(true);
  const auto advance = [&](const Part& part) { return cached_advance(part.bold ? bold : plain, part.text); };
  int w = 0;
  for (const Row& r : _rows) {
    int row_w = advance(r.left);
    // Each value brings its own gap: a left text of 100 with values of 30 and 20 needs 100 + 6 +
    // 30 + 6 + 20 = 162.
    for (const Part& v : r.right) row_w += kGap + advance(v);
    w = std::max(w, row_w);
  }
  const int n = static_cast<int>(_rows.size());
  // Spacing stands only between rows: three lines of 16 with a spacing of 4 make 3 * 16 + 2 * 4 =
  // 56.
  _hint = QSize(w, n > 0 ? n * line_height() + (n - 1) * _spacing : 0);
  return _hint;
}

QSize PairList::minimumSizeHint() const { return sizeHint(); }

void PairList::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const QFont plain = text_font(false), bold = text_font(true);
  const int line = line_height();
  // A text with a symbol that fits its room is drawn from its picture: shaping a colour
  // emoji decodes its picture again at every paint.
  const auto draw = [&](const Part& part, const QRect& box, int align) {
    const QFont& font = part.bold ? bold : plain;
    // A picture that does not fit returns false, and the text is then drawn the ordinary way
    // below.
    if (has_symbol(part.text) && draw_picture_if_fits(p, part.text, font, part.color, box, Qt::Alignment(align)))
      return;
    p.setFont(font);
    p.setPen(part.color);
    p.drawText(box, align | Qt::AlignVCenter | Qt::TextSingleLine, part.text);
  };
  int y = 0;
  for (const Row& r : _rows) {
    int right = width();
    // Values are placed from the right edge inwards, so they are walked backwards. In a width of
    // 200, a last value of 20 covers 180 to 200 and leaves right at 174; a value of 30 before it
    // covers 144 to 174 and leaves 138 for the left text.
    for (auto it = r.right.rbegin(); it != r.right.rend(); ++it) {
      draw(*it, QRect(0, y, right, line), Qt::AlignRight);
      right -= cached_advance(it->bold ? bold : plain, it->text) + kGap;
    }
    // A list narrower than its rows cuts the left text with an ellipsis rather than
    // letting it run into the values.
    const QFont& left_font = r.left.bold ? bold : plain;
    Part left = r.left;
    // right can fall below zero when the values alone fill the widget, hence the cut to 0 here and
    // in the box below.
    if (cached_advance(left_font, left.text) > right)
      left.text = QFontMetrics(left_font).elidedText(left.text, Qt::ElideRight, std::max(0, right));
    draw(left, QRect(0, y, std::max(0, right), line), Qt::AlignLeft);
    y += line + _spacing;
  }
}

// ---------------------------------------------------------------- ShareRows

ShareRows::ShareRows(int px, int label_width, int bar_height, int spacing, QWidget* parent)
    : QWidget(parent),
      _px(std::max(1, px)),
      _label_width(std::max(0, label_width)),
      _bar_height(std::max(1, bar_height)),
      _spacing(std::max(0, spacing)) {
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void ShareRows::add_row(const QString& label, Tone tone, double share, const QString& value) {
  add_row(label, kit::tone_color(tone), share, value);
}

void ShareRows::add_row(const QString& label, const QColor& color, double share, const QString& value) {
  // NaN has to be caught before the clamp, which would pass it on to the cast to int in
  // paintEvent. Infinite shares also become 0, not 1.
  _rows.push_back({label, valid_or_white(color), std::isfinite(share) ? std::clamp(share, 0.0, 1.0) : 0.0, value});
  updateGeometry();
  update();
}

QStringList ShareRows::texts() const {
  QStringList out;
  for (const Row& r : _rows) out << r.label << r.value;
  return out;
}

QFont ShareRows::text_font() const { return kit_font(QStringLiteral("Courier New"), _px, false, font()); }

// A bar thicker than the text sets the row height, so bars of neighbouring rows do not overlap.
int ShareRows::line_height() const { return std::max(label_line_height(text_font()), _bar_height); }

QSize ShareRows::sizeHint() const {
  const QFont f = text_font();
  int value_w = 0;
  for (const Row& r : _rows) value_w = std::max(value_w, cached_advance(f, r.value));
  const int n = static_cast<int>(_rows.size());
  // Asks for the widest value and a bar of at least kMinBar: a label column of 80 and a value of
  // 30 give 80 + 6 + 40 + 6 + 30 = 162.
  return {_label_width + kGap + kMinBar + kGap + value_w, n > 0 ? n * line_height() + (n - 1) * _spacing : 0};
}

void ShareRows::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const QFont f = text_font();
  p.setFont(f);
  const int line = line_height();
  const QColor track(colors().PANEL2);
  int y = 0;
  for (const Row& r : _rows) {
    // The pen is set anew for each row because drawing the bar leaves it at NoPen, which would
    // make the next texts invisible.
    p.setPen(r.color);
    p.drawText(QRect(0, y, _label_width, line), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, r.label);
    const int value_w = cached_advance(f, r.value);
    p.drawText(QRect(width() - value_w, y, value_w, line), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
               r.value);
    const int bar_x = _label_width + kGap;
    // Bars share their left edge but end six pixels before their own row's value. With a width of
    // 300, a label column of 80 and a value of 30, the bar starts at 86 and is 300 - 30 - 6 - 86 =
    // 178 wide.
    const QRect bar(bar_x, y + (line - _bar_height) / 2, std::max(0, width() - value_w - kGap - bar_x), _bar_height);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(track);
    p.drawRoundedRect(bar, 2, 2);
    if (r.share > 0.0) {
      QRect fill = bar;
      // A share above zero shows at least 2 pixels: on a bar of 178, 0.5 fills 89, while 0.001
      // comes to 0 and is raised to 2.
      fill.setWidth(std::max(2, static_cast<int>(bar.width() * r.share)));
      p.setBrush(r.color);
      p.drawRoundedRect(fill, 2, 2);
    }
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setBrush(Qt::NoBrush);
    y += line + _spacing;
  }
}

// ---------------------------------------------------------------- RatioBar

RatioBar::RatioBar(double fraction, const QColor& color, int height, QWidget* parent)
    : QWidget(parent), fraction_(std::isfinite(fraction) ? std::clamp(fraction, 0.0, 1.0) : 0.0), color_(color) {
  // Only the height is fixed; the layout may stretch the bar to any width from 40 up.
  setFixedHeight(height);
  setMinimumWidth(40);
}

RatioBar::RatioBar(double fraction, Tone tone, int height, QWidget* parent)
    : RatioBar(fraction, kit::tone_color(tone), height, parent) {}

void RatioBar::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(colors().PANEL2));
  p.drawRoundedRect(rect(), 2, 2);
  // A fraction of 0 leaves the bare track; anything above it gets at least 2 pixels below, so a
  // small share can be told from none.
  if (fraction_ <= 0.0) return;
  QRect fill = rect();
  fill.setWidth(std::max(2, static_cast<int>(rect().width() * fraction_)));
  p.setBrush(color_);
  p.drawRoundedRect(fill, 2, 2);
}

}  // namespace mv
