#include "app/widgets.h"

#include <QColor>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHash>
#include <QPainter>
#include <QResizeEvent>
#include <QScrollBar>
#include <algorithm>
#include <cmath>

#include "base/text.h"

namespace mv {

namespace {

// A colour text that may enter a style sheet; anything else becomes WHITE.
QString safe_color(const QString& color) {
  if (is_hex_color(color) || (QColor::isValidColorName(color) && !color.contains(';') && !color.contains('}')))
    return color;
  return colors().WHITE;
}

void set_tone(QWidget* w, const QString& color, QString& own_sheet, const char* own_property) {
  const QString name = colors().name_of(color);
  if (!name.isEmpty()) {
    w->setProperty("tone", name);
  } else {
    w->setProperty("tone", QVariant());
    own_sheet += QString("%1: %2; ").arg(own_property, safe_color(color));
  }
}

// The height of one line of text as a label lays it out (its line may be a pixel
// taller than the font's rounded height).
int label_line_height(const QFont& font) {
  return QFontMetrics(font).boundingRect(QRect(0, 0, 1000, 1000), Qt::AlignLeft | Qt::TextSingleLine, "Xg").height();
}

}  // namespace

int cached_advance(const QFont& font, const QString& text) {
  static QHash<QString, int> widths;
  const QString key = font.key() + QChar(0x1F) + text;
  if (const auto it = widths.constFind(key); it != widths.constEnd()) return it.value();
  if (widths.size() >= 1024) widths.clear();
  const int w = QFontMetrics(font).horizontalAdvance(text);
  widths.insert(key, w);
  return w;
}

QFont kit_font(const QString& family, int px, bool bold, const QFont& base) {
  QFont f = base;
  f.setFamily(family);
  f.setPixelSize(std::max(1, px));
  f.setBold(bold);
  return f;
}

void set_label_look(QLabel* label, const QString& color, int px, bool bold, bool mono, const QString& family) {
  QString own;
  label->setProperty("kit", "label");
  set_tone(label, color, own, "color");
  if (px >= kKitMinPx && px <= kKitMaxPx)
    label->setProperty("px", QString::number(px));
  else
    own += QString("font-size: %1px; ").arg(std::max(1, px));
  label->setProperty("bold", bold ? "1" : "0");
  if (mono) {
    label->setProperty("mono", "1");
  } else if (!family.isEmpty() && family != font_family() && is_plain_font_family(family)) {
    own += QString("font-family: \"%1\"; ").arg(family);
  }
  if (!own.isEmpty() || !label->styleSheet().isEmpty()) label->setStyleSheet(own);
}

QPushButton* make_btn(const QString& text, std::function<void()> callback, bool primary, int width,
                      const QString& color, const QString& padding) {
  auto* b = new QPushButton(text);
  const bool standard_padding = padding == "6px 14px";
  if (primary) {
    if (standard_padding)
      b->setProperty("kit", "primary");
    else
      b->setStyleSheet(primary_btn_style(padding));
  } else if (!color.isEmpty()) {
    const QString c = safe_color(color);
    b->setStyleSheet(btn_style(c, builtin_palette().WHITE, colors().ORANGE, c, true, padding));
  } else if (standard_padding) {
    b->setProperty("kit", "btn");
  } else {
    // The standard button keeps the built-in colours, as the kit's rule for it does.
    const Palette& p = builtin_palette();
    b->setStyleSheet(btn_style(p.PANEL2, p.WHITE, p.PANEL, p.BORDER, false, padding));
  }
  if (width) b->setFixedWidth(width);
  if (callback) QObject::connect(b, &QPushButton::clicked, b, [cb = std::move(callback)] { cb(); });
  b->setCursor(Qt::PointingHandCursor);
  return b;
}

QLabel* make_label(const QString& text, const QString& color, int size, bool bold, bool wrap, Qt::TextFormat format) {
  auto* l = new QLabel;
  l->setTextFormat(format);
  l->setText(text);
  set_label_look(l, color, sc(size), bold, true);
  l->setWordWrap(wrap);
  return l;
}

QFrame* make_sep(const QString& color, bool vertical) {
  auto* f = new QFrame;
  f->setProperty("kit", "sep");
  QString own;
  set_tone(f, color, own, "background-color");
  if (!own.isEmpty()) f->setStyleSheet(own + "border: none;");
  if (vertical)
    f->setFixedWidth(1);
  else
    f->setFixedHeight(1);
  return f;
}

QFrame* make_card(const QString& border_color, const QString& bg) {
  auto* f = new QFrame;
  f->setProperty("kit", "card");
  if (border_color.compare(colors().BORDER, Qt::CaseInsensitive) != 0 ||
      bg.compare(colors().PANEL, Qt::CaseInsensitive) != 0)
    f->setStyleSheet(card_style(safe_color(border_color), safe_color(bg)));
  return f;
}

// ---------------------------------------------------------------- ScrollWidget

ScrollWidget::ScrollWidget(QWidget* parent) : QScrollArea(parent) {
  setWidgetResizable(true);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setFrameShape(QFrame::NoFrame);
  _inner = new QWidget;
  _layout = new QVBoxLayout(_inner);
  _layout->setContentsMargins(0, 0, 0, 0);
  _layout->setSpacing(3);
  _layout->addStretch();
  setWidget(_inner);
  setMouseTracking(true);
  viewport()->setMouseTracking(true);
  _inner->setMouseTracking(true);
  // A new range means the rows were laid out: build more while the list does not
  // reach past its view; scrolling near the end builds the next batch.
  connect(verticalScrollBar(), &QScrollBar::rangeChanged, this, [this] { build_more_if_near_end(); });
  connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { build_more_if_near_end(); });
}

void ScrollWidget::add(QWidget* widget) {
  if (pending_rows() > 0) {
    _pending.push_back([widget] { return widget; });
    return;
  }
  _layout->insertWidget(_layout->count() - 1, widget);
}

void ScrollWidget::add_later(RowBuilder build) {
  if (pending_rows() == 0 && _built_lazily < kFirstRows) {
    ++_built_lazily;
    add(build());
    return;
  }
  _pending.push_back(std::move(build));
}

void ScrollWidget::build_rows(int n) {
  for (; n > 0 && _next_pending < _pending.size(); --n) {
    RowBuilder build = std::move(_pending[_next_pending]);
    ++_next_pending;
    if (QWidget* w = build ? build() : nullptr) _layout->insertWidget(_layout->count() - 1, w);
  }
  if (_next_pending >= _pending.size()) {
    _pending.clear();
    _next_pending = 0;
  }
}

void ScrollWidget::build_more_if_near_end() {
  if (pending_rows() == 0) return;
  const QScrollBar* bar = verticalScrollBar();
  if (bar->maximum() - bar->value() > viewport()->height()) return;
  build_rows(kBatchRows);
}

void ScrollWidget::clear() {
  _pending.clear();
  _next_pending = 0;
  _built_lazily = 0;
  while (_layout->count() > 1) {
    QLayoutItem* item = _layout->takeAt(0);
    if (QWidget* w = item->widget()) {
      w->hide();
      w->deleteLater();
    }
    delete item;
  }
}

// ---------------------------------------------------------------- SkillBar

SkillBar::SkillBar(const QString& label, double value, const QString& color, int max_val, QWidget* parent)
    : QWidget(parent),
      _label(label.leftJustified(12, ' ')),
      _value_text(QString::number(static_cast<long long>(round_half_even(value)))),
      _color(safe_color(color)),
      _bar_value(static_cast<int>(clamp(static_cast<double>(whole(value)), 0, max_val))),
      _max(std::max(1, max_val)) {
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

// The fixed family at the kit's 13 px, as the kit's labels have it.
QFont SkillBar::text_font(bool bold) const { return kit_font(QStringLiteral("Courier New"), sc(13), bold, font()); }

int SkillBar::label_height() const {
  const QFontMetrics fm(text_font(false));
  return fm.boundingRect(QRect(0, 0, kLabelWidth, 10000), Qt::AlignLeft | Qt::TextWordWrap, _label).height();
}

QSize SkillBar::sizeHint() const {
  const int h = std::max({label_height(), QFontMetrics(text_font(true)).height(), kBarHeight});
  return {kLabelWidth + kSpacing + 40 + kSpacing + kValueWidth, h};
}

void SkillBar::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const Palette& c = colors();
  const int h = height();
  p.setFont(text_font(false));
  p.setPen(QColor(c.GRAY3));
  p.drawText(QRect(0, 0, kLabelWidth, h), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, _label);

  const int bar_x = kLabelWidth + kSpacing;
  const int bar_w = std::max(0, width() - bar_x - kSpacing - kValueWidth);
  const QRectF bar(bar_x + 0.5, (h - kBarHeight) / 2 + 0.5, bar_w - 1, kBarHeight - 1);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(QColor(c.BORDER), 1));
  p.setBrush(QColor(c.PANEL2));
  p.drawRoundedRect(bar, 3, 3);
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
  p.drawText(QRect(bar_x + bar_w + kSpacing, 0, kValueWidth, h), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap,
             _value_text);
}

// ---------------------------------------------------------------- PairList

PairList::PairList(int px, int spacing, QWidget* parent)
    : QWidget(parent), _px(std::max(1, px)), _spacing(std::max(0, spacing)) {
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

PairList::Part PairList::part(const QString& text, const QString& color, bool bold) {
  return {text, QColor(safe_color(color)), bold};
}

void PairList::add_row(const QString& text, const QString& text_color, const QString& value,
                       const QString& value_color) {
  Row row{part(text, text_color), {}};
  if (!value.isEmpty()) row.right.push_back(part(value, value_color, true));
  add_row(std::move(row));
}

void PairList::add_row(Row row) {
  _rows.push_back(std::move(row));
  _hint = QSize();
  updateGeometry();
  update();
}

QFont PairList::text_font(bool bold) const { return kit_font(QStringLiteral("Courier New"), _px, bold, font()); }

int PairList::line_height() const {
  return std::max(label_line_height(text_font(false)), label_line_height(text_font(true)));
}

// A row is as high as its taller text; the width fits the widest row.
QSize PairList::sizeHint() const {
  if (_hint.isValid()) return _hint;
  const QFont plain = text_font(false), bold = text_font(true);
  const auto advance = [&](const Part& part) { return cached_advance(part.bold ? bold : plain, part.text); };
  int w = 0;
  for (const Row& r : _rows) {
    int row_w = advance(r.left);
    for (const Part& v : r.right) row_w += kGap + advance(v);
    w = std::max(w, row_w);
  }
  const int n = static_cast<int>(_rows.size());
  _hint = QSize(w, n > 0 ? n * line_height() + (n - 1) * _spacing : 0);
  return _hint;
}

QSize PairList::minimumSizeHint() const { return sizeHint(); }

void PairList::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const QFont plain = text_font(false), bold = text_font(true);
  const int line = line_height();
  const auto draw = [&](const Part& part, const QRect& box, int align) {
    p.setFont(part.bold ? bold : plain);
    p.setPen(part.color);
    p.drawText(box, align | Qt::AlignVCenter | Qt::TextSingleLine, part.text);
  };
  int y = 0;
  for (const Row& r : _rows) {
    draw(r.left, QRect(0, y, width(), line), Qt::AlignLeft);
    int right = width();
    for (auto it = r.right.rbegin(); it != r.right.rend(); ++it) {
      draw(*it, QRect(0, y, right, line), Qt::AlignRight);
      right -= cached_advance(it->bold ? bold : plain, it->text) + kGap;
    }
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

void ShareRows::add_row(const QString& label, const QString& color, double share, const QString& value) {
  _rows.push_back({label, QColor(safe_color(color)), std::isfinite(share) ? std::clamp(share, 0.0, 1.0) : 0.0, value});
  updateGeometry();
  update();
}

QFont ShareRows::text_font() const { return kit_font(QStringLiteral("Courier New"), _px, false, font()); }

int ShareRows::line_height() const { return std::max(label_line_height(text_font()), _bar_height); }

QSize ShareRows::sizeHint() const {
  const QFont f = text_font();
  int value_w = 0;
  for (const Row& r : _rows) value_w = std::max(value_w, cached_advance(f, r.value));
  const int n = static_cast<int>(_rows.size());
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
    p.setPen(r.color);
    p.drawText(QRect(0, y, _label_width, line), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, r.label);
    const int value_w = cached_advance(f, r.value);
    p.drawText(QRect(width() - value_w, y, value_w, line), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
               r.value);
    const int bar_x = _label_width + kGap;
    const QRect bar(bar_x, y + (line - _bar_height) / 2, std::max(0, width() - value_w - kGap - bar_x), _bar_height);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(track);
    p.drawRoundedRect(bar, 2, 2);
    if (r.share > 0.0) {
      QRect fill = bar;
      fill.setWidth(std::max(2, static_cast<int>(bar.width() * r.share)));
      p.setBrush(r.color);
      p.drawRoundedRect(fill, 2, 2);
    }
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setBrush(Qt::NoBrush);
    y += line + _spacing;
  }
}

// ---------------------------------------------------------------- StatRow

StatRow::StatRow(const QString& icon, const QString& label, const QString& value, const QString& val_color,
                 QWidget* parent)
    : QWidget(parent) {
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 2, 0, 2);
  row->setSpacing(8);
  row->addWidget(make_label(icon, colors().WHITE, 14, false, false));
  auto* name = make_label(label, colors().GRAY3, 13, false, true);
  name->setFixedWidth(80);
  row->addWidget(name);
  row->addWidget(make_label(value, val_color, 13, true, true));
  row->addStretch();
}

// ---------------------------------------------------------------- NavButton

NavButton::NavButton(const QString& text, const QString& color, QWidget* parent)
    : QPushButton(text, parent), _color(color) {
  setCursor(Qt::PointingHandCursor);
  set_active(false);
}

void NavButton::set_active(bool active) {
  _active = active;
  const QString c = _color.isEmpty() ? colors().ORANGE : (is_hex_color(_color) ? _color : colors().ORANGE);
  const QString font = "padding: 10px 20px; font-size: 13px; font-weight: bold; font-family: \"Courier New\";";
  if (active) {
    setStyleSheet(QString("QPushButton { color: %1; background: %3; border: none; "
                          "border-bottom: 2px solid %1; %2 }")
                      .arg(c, font, colors().NAV_ACTIVE));
  } else {
    setStyleSheet(QString("QPushButton { color: %3; background: transparent; border: none; "
                          "border-bottom: 2px solid transparent; %2 }"
                          "QPushButton:hover { color: %1; border-bottom: 2px solid %1; }")
                      .arg(c, font, colors().GRAY2));
  }
}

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
  const int end = text_width - room + 8;
  if (offset < end) return MarqueeTick::Moved;
  offset = end;
  pause = end_pause;
  return MarqueeTick::End;
}

void MarqueeLabel::_step() {
  const MarqueeTick tick = marquee_step(_offset, _pause_counter, _text_width, width(), kEndPause);
  if (tick == MarqueeTick::Waited) return;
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
  const int baseline = fm.ascent() + static_cast<int>(std::floor((height() - fm.height()) / 2.0));
  p.drawText(-_offset, baseline, _full_text);
}

}  // namespace mv
