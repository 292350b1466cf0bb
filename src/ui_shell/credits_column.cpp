#include "ui_shell/credits_column.h"

#include <QDesktopServices>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <QTextOption>
#include <algorithm>
#include <cmath>

#include "ui_shell/styles.h"

namespace mv {

namespace {

constexpr int kPairGap = 8;       // between a pair's name and its meaning
constexpr int kHintWidth = 480;   // the width the column's size hint assumes
constexpr int kLeastWidth = 200;  // narrower, the column's texts would wrap word by word

// Lays a text out in lines of `width` (one line when `width` is negative); returns its
// height.
int lay_out_text(QTextLayout& layout, int width) {
  QTextOption option;
  option.setWrapMode(width < 0 ? QTextOption::NoWrap : QTextOption::WrapAtWordBoundaryOrAnywhere);
  layout.setTextOption(option);
  layout.beginLayout();
  qreal y = 0;
  for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
    line.setLineWidth(width < 0 ? 1e6 : std::max(1, width));
    line.setPosition(QPointF(0, y));
    y += line.height();
  }
  layout.endLayout();
  return static_cast<int>(std::ceil(y));
}

std::shared_ptr<QTextLayout> text_layout(const QString& text, const QFont& font) {
  auto layout = std::make_shared<QTextLayout>(text, font);
  layout->setCacheEnabled(true);
  return layout;
}

int text_width(const std::shared_ptr<QTextLayout>& layout) {
  return layout && layout->lineCount() > 0 ? static_cast<int>(std::ceil(layout->lineAt(0).naturalTextWidth())) : 0;
}

}  // namespace

CreditsColumn::CreditsColumn(const QMargins& margins, int spacing, QWidget* parent)
    : QWidget(parent), margins_(margins), spacing_(spacing) {
  setAttribute(Qt::WA_StyledBackground, true);
  setMouseTracking(true);
  QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
}

QFont CreditsColumn::font_of(const Look& look) {
  QFont font = kit_font(font_family(), std::max(1, look.px), look.bold);
  if (look.letter_spacing != 0) font.setLetterSpacing(QFont::AbsoluteSpacing, look.letter_spacing);
  font.setUnderline(look.underline);
  return font;
}

void CreditsColumn::append(Block block) {
  blocks_.push_back(std::move(block));
  laid_width_ = height_for_ = -1;
  updateGeometry();
}

void CreditsColumn::add_text(const QString& text, const Look& look, int above, int below) {
  Block b;
  b.kind = Kind::Text;
  b.text = text;
  b.look = look;
  b.above = above;
  b.below = below;
  b.layout = text_layout(text, font_of(look));
  append(std::move(b));
}

void CreditsColumn::add_line(const QColor& color) {
  Block b;
  b.kind = Kind::Line;
  b.line = color;
  append(std::move(b));
}

void CreditsColumn::add_pair(const QString& left, const Look& left_look, int left_width, const QString& right,
                             const Look& right_look) {
  Block b;
  b.kind = Kind::Pair;
  b.text = left;
  b.look = left_look;
  b.left_width = left_width;
  b.right = right;
  b.right_look = right_look;
  b.layout = text_layout(left, font_of(left_look));
  b.right_layout = text_layout(right, font_of(right_look));
  append(std::move(b));
}

void CreditsColumn::add_link(const QString& text, const Look& look, const QColor& hover, const QUrl& url, int pad) {
  Block b;
  b.kind = Kind::Link;
  b.text = text;
  b.look = look;
  b.hover = hover;
  b.url = url;
  b.above = b.below = pad;
  b.layout = text_layout(text, font_of(look));
  append(std::move(b));
}

void CreditsColumn::add_space(int px) {
  Block b;
  b.kind = Kind::Space;
  b.above = px;
  append(std::move(b));
}

QStringList CreditsColumn::texts() const {
  QStringList out;
  for (const Block& b : blocks_) {
    if (!b.text.isEmpty()) out << b.text;
    if (!b.right.isEmpty()) out << b.right;
  }
  return out;
}

QStringList CreditsColumn::link_texts() const {
  QStringList out;
  for (const Block& b : blocks_)
    if (b.kind == Kind::Link) out << b.text;
  return out;
}

QUrl CreditsColumn::link_url(int index) const {
  for (const Block& b : blocks_)
    if (b.kind == Kind::Link && index-- == 0) return b.url;
  return {};
}

QRect CreditsColumn::link_rect(int index) const {
  if (laid_width_ != width()) lay_out(width(), true);
  for (const Block& b : blocks_)
    if (b.kind == Kind::Link && index-- == 0) return b.link_rect;
  return {};
}

int CreditsColumn::lay_out(int width, bool place) const {
  const int inner = std::max(1, width - margins_.left() - margins_.right());
  int y = margins_.top();
  bool first = true;
  for (Block& b : blocks_) {
    if (!first) y += spacing_;
    first = false;
    int h = 0;
    switch (b.kind) {
      case Kind::Text:
        y += b.above;
        h = lay_out_text(*b.layout, inner);
        break;
      case Kind::Line:
        h = 1;
        break;
      case Kind::Pair: {
        const int left_h = lay_out_text(*b.layout, -1);
        const int left_w = b.left_width > 0 ? b.left_width : text_width(b.layout);
        h = std::max(left_h, lay_out_text(*b.right_layout, std::max(1, inner - left_w - kPairGap)));
        break;
      }
      case Kind::Link: {
        y += b.above;
        h = lay_out_text(*b.layout, -1);
        if (place) b.link_rect = QRect(margins_.left(), y - b.above, text_width(b.layout), h + b.above + b.below);
        break;
      }
      case Kind::Space:
        h = b.above;
        break;
    }
    if (place) {
      b.y = y;
      b.height = h;
    }
    y += h;
    if (b.kind == Kind::Text || b.kind == Kind::Link) y += b.below;
  }
  y += margins_.bottom();
  if (place) laid_width_ = width;
  return y;
}

int CreditsColumn::heightForWidth(int width) const {
  if (width != height_for_) {
    // The width asked for is nearly always the one the column gets: its layouts are
    // kept for the paint.
    height_ = lay_out(width, true);
    height_for_ = width;
  }
  return height_;
}

QSize CreditsColumn::sizeHint() const {
  // Only a hint for the scroll area around it: the real height follows the width.
  return {kHintWidth + margins_.left() + margins_.right(), kHintWidth};
}

QSize CreditsColumn::minimumSizeHint() const { return {kLeastWidth + margins_.left() + margins_.right(), 0}; }

void CreditsColumn::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (laid_width_ != width()) lay_out(width(), true);
}

void CreditsColumn::paintEvent(QPaintEvent*) {
  QPainter p(this);
  // The ground the style sheet gives the column (the page's; none in the dialog).
  QStyleOption option;
  option.initFrom(this);
  style()->drawPrimitive(QStyle::PE_Widget, &option, &p, this);
  if (laid_width_ != width()) lay_out(width(), true);
  const int left = margins_.left();
  const int inner = std::max(1, width() - margins_.left() - margins_.right());
  int link = 0;
  for (const Block& b : blocks_) {
    switch (b.kind) {
      case Kind::Text:
        p.setPen(b.look.color);
        b.layout->draw(&p, QPointF(left, b.y));
        break;
      case Kind::Line:
        p.fillRect(QRect(left, b.y, inner, 1), b.line);
        break;
      case Kind::Pair: {
        const int left_w = b.left_width > 0 ? b.left_width : text_width(b.layout);
        const int left_h = b.layout->lineCount() > 0 ? static_cast<int>(std::ceil(b.layout->lineAt(0).height())) : 0;
        p.save();
        p.setClipRect(QRect(left, b.y, left_w, b.height));
        p.setPen(b.look.color);
        b.layout->draw(&p, QPointF(left, b.y + (b.height - left_h) / 2));
        p.restore();
        p.setPen(b.right_look.color);
        b.right_layout->draw(&p, QPointF(left + left_w + kPairGap, b.y));
        break;
      }
      case Kind::Link:
        p.setPen(link == hover_ ? b.hover : b.look.color);
        b.layout->draw(&p, QPointF(left, b.y));
        ++link;
        break;
      case Kind::Space:
        break;
    }
  }
}

int CreditsColumn::link_at(const QPoint& point) const {
  if (laid_width_ != width()) lay_out(width(), true);
  int index = 0;
  for (const Block& b : blocks_) {
    if (b.kind != Kind::Link) continue;
    if (b.link_rect.contains(point)) return index;
    ++index;
  }
  return -1;
}

void CreditsColumn::set_hover(int link) {
  if (link == hover_) return;
  const QRect before = link_rect(hover_);
  hover_ = link;
  if (link >= 0)
    setCursor(Qt::PointingHandCursor);
  else
    unsetCursor();
  update(before);
  update(link_rect(link));
}

void CreditsColumn::mouseMoveEvent(QMouseEvent* event) {
  set_hover(link_at(event->position().toPoint()));
  QWidget::mouseMoveEvent(event);
}

void CreditsColumn::leaveEvent(QEvent* event) {
  set_hover(-1);
  QWidget::leaveEvent(event);
}

void CreditsColumn::mousePressEvent(QMouseEvent* event) {
  const int at = event->button() == Qt::LeftButton ? link_at(event->position().toPoint()) : -1;
  if (at < 0) {
    QWidget::mousePressEvent(event);
    return;
  }
  pressed_ = at;
  event->accept();
}

void CreditsColumn::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || pressed_ < 0) {
    QWidget::mouseReleaseEvent(event);
    return;
  }
  const int was = pressed_;
  pressed_ = -1;
  event->accept();
  if (link_at(event->position().toPoint()) != was) return;
  const QUrl url = link_url(was);
  emit link_clicked(url);
  if (open_links) QDesktopServices::openUrl(url);
}

}  // namespace mv
