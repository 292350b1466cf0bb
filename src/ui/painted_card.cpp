/*
 * Draws cards, buttons and paragraphs from texts that are measured and laid out ahead of painting.
 * In a card, place() gives the buttons their rectangles and leaves the rest to place_content();
 * painting and mouse handling both read those rectangles, so what is drawn and what is hit agree.
 * Mouse events only move hover_ and pressed_ and ask for a repaint of the buttons concerned;
 * paintEvent turns that state into colours. The text layouts sit in caches shared by all widgets,
 * keyed by font and text, and for paragraphs by width as well.
 */
#include "ui/painted_card.h"

#include <QFontMetrics>
#include <QHash>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStaticText>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <QToolTip>
#include <algorithm>
#include <cmath>
#include <utility>

#include "ui/picture_text.h"

namespace mv {

namespace {

// The buttons' fonts, made once for the scale and theme font in use.
const QFont& button_font(bool bold) {
  // Callers get a reference to these statics, so a call after a change of scale or font also
  // changes the font behind a reference taken earlier.
  static double scale = 0;
  static QString family;
  static QFont plain, heavy;
  if (scale != scale_factor() || family != font_family()) {
    scale = scale_factor();
    family = font_family();
    plain = kit_font(family, sc(11), false);
    heavy = kit_font(family, sc(11), true);
  }
  return bold ? heavy : plain;
}

}  // namespace

namespace {

const QStaticText& static_text(const QFont& font, const QString& text) {
  // Laid out once per run for its font: a card drawn again, on this page or on the
  // next build of it, draws the laid-out glyphs instead of shaping the text anew.
  static QHash<QString, QStaticText> laid_out;
  const QString key = font.key() + QChar(0x1F) + text;
  if (const auto it = laid_out.constFind(key); it != laid_out.constEnd()) return it.value();
  // The whole cache is dropped when full, and an insert may move its entries, so the returned
  // reference is for use at once and not for keeping.
  if (laid_out.size() >= 4096) laid_out.clear();
  QStaticText st(text);
  st.setTextFormat(Qt::PlainText);
  st.prepare(QTransform(), font);
  return laid_out.insert(key, st).value();
}

// The text laid out in lines no wider than `width`, once per run for its font.
const QStaticText& wrapped_text(const QFont& font, const QString& text, int width) {
  static QHash<QString, QStaticText> laid_out;
  // The width is part of the key because the same text breaks differently at each width; a
  // paragraph being resized adds an entry per width it passes through.
  const QString key = font.key() + QChar(0x1F) + QString::number(width) + QChar(0x1F) + text;
  if (const auto it = laid_out.constFind(key); it != laid_out.constEnd()) return it.value();
  if (laid_out.size() >= 512) laid_out.clear();
  QStaticText st(text);
  st.setTextFormat(Qt::PlainText);
  // A width of -1 means no wrapping to QStaticText, so zero and negative widths are raised to 1.
  st.setTextWidth(std::max(1, width));
  st.prepare(QTransform(), font);
  return laid_out.insert(key, st).value();
}

}  // namespace

void draw_static_text(QPainter& p, const QFont& font, const QColor& color, int x, int baseline, const QString& text) {
  if (text.isEmpty()) return;
  p.setFont(font);
  p.setPen(color);
  // The cached layout is prepared for the identity transform. Under any other, even a plain shift,
  // the text is drawn directly and the cache stays as it is.
  if (!p.transform().isIdentity()) {
    p.drawText(x, baseline, text);
    return;
  }
  // drawStaticText takes the top of the text, not its baseline: baseline 20 with an ascent of 12
  // draws from y 8.
  p.drawStaticText(QPointF(x, baseline - QFontMetrics(font).ascent()), static_text(font, text));
}

bool has_symbol(const QString& text) {
  // Characters beyond U+FFFF arrive as surrogate pairs, so the first half already answers yes. The
  // limit is coarse: "€" (U+20AC) is below it, but Chinese characters lie above it and count as
  // symbols too.
  for (const QChar ch : text)
    if (ch.isSurrogate() || ch.unicode() >= 0x2190) return true;
  return false;
}

PaintedCard::PaintedCard(const QColor& edge, QWidget* parent) : QWidget(parent), edge_(edge) {
  // Without tracking, Qt reports moves only while a mouse button is held, and the hover look would
  // not follow the pointer.
  setMouseTracking(true);
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

PaintedCard::TextPart PaintedCard::measure(const QString& text, const QFont& font) {
  return {text, font, text.isEmpty() ? 0 : cached_advance(font, text)};
}

int PaintedCard::add_button(const Button& button) {
  const QFont& f = button_font(button.bold);
  const int text_h = QFontMetrics(f).height();
  const int text_w = measure(button.text, f).width;
  // The 2 is the border, one pixel on each side: a 40 px text with pad_x 8 makes a button 58 px
  // wide.
  const int w = button.width > 0 ? button.width : text_w + 2 * button.pad_x + 2;
  ButtonState state;
  state.look = button;
  state.text_width = text_w;
  state.picture = has_symbol(button.text);
  state.size = QSize(w, text_h + 2 * button.pad_y + 2);
  buttons_.push_back(std::move(state));
  // On a card that already has a size this calls place_content() right away, so a layout must have
  // the parts it places ready before it adds buttons.
  if (!rect().isEmpty()) place();
  return button_count() - 1;
}

QRect PaintedCard::button_rect(int index) const {
  // Index -1 yields an empty rectangle, which update() ignores; set_hover() relies on this when no
  // button is or was under the mouse.
  if (index < 0 || index >= button_count()) return {};
  return buttons_[static_cast<size_t>(index)].rect;
}

int PaintedCard::button_at(const QPoint& point) const {
  for (int i = 0; i < button_count(); ++i)
    if (buttons_[static_cast<size_t>(i)].rect.contains(point)) return i;
  return -1;
}

int PaintedCard::add_primary_button(const QString& text) {
  const Palette& c = colors();
  const int index = add_button({text, QColor(c.WHITE), QColor(c.ORANGE), true, 14, 6, 0});
  set_button_ground(index, QColor(c.ORANGE2), QColor(c.ORANGE));
  return index;
}

// An invalid colour falls back in paintEvent: the ground to PANEL2, the hover ground to the orange
// text and border.
void PaintedCard::set_button_ground(int index, const QColor& ground, const QColor& hover) {
  if (index < 0 || index >= button_count()) return;
  ButtonState& b = buttons_[static_cast<size_t>(index)];
  b.ground = ground;
  b.hover_ground = hover;
  update(b.rect);
}

void PaintedCard::set_button_refused(int index, bool refused, const QString& refusal) {
  if (index < 0 || index >= button_count()) return;
  ButtonState& b = buttons_[static_cast<size_t>(index)];
  b.refused = refused;
  b.refusal = refused ? refusal : QString();
  // Hover otherwise changes only with mouse events, so a button refused under a resting pointer
  // would keep the pointing hand.
  if (refused && hover_ == index) set_hover(-1);
  update(button_rect(index));
}

bool PaintedCard::button_refused(int index) const {
  return index >= 0 && index < button_count() && buttons_[static_cast<size_t>(index)].refused;
}

QString PaintedCard::button_text(int index) const {
  return index >= 0 && index < button_count() ? buttons_[static_cast<size_t>(index)].look.text : QString();
}

QString PaintedCard::button_refusal(int index) const {
  // button_refused() checks the range first, so the element is reached only with a valid index.
  return button_refused(index) ? buttons_[static_cast<size_t>(index)].refusal : QString();
}

QString PaintedCard::tooltip_at(const QPoint& point) const {
  const QString refusal = button_refusal(button_at(point));
  return refusal.isEmpty() ? toolTip() : refusal;
}

QStringList PaintedCard::texts() const {
  QStringList out = content_texts();
  for (const ButtonState& b : buttons_)
    if (!b.look.text.isEmpty()) out << b.look.text;
  for (const ButtonState& b : buttons_)
    if (b.refused && !b.refusal.isEmpty()) out << b.refusal;
  return out;
}

void PaintedCard::set_ground(const QColor& ground) {
  ground_ = ground;
  update();
}

void PaintedCard::set_edge_width(int width) {
  edge_width_ = std::max(0, width);
  if (!rect().isEmpty()) place();
  updateGeometry();
  update();
}

void PaintedCard::set_buttons_below(bool below) {
  buttons_below_ = below;
  if (!rect().isEmpty()) place();
  updateGeometry();
  update();
}

// Must add up to the room place() hands out. With the default strip the sides take 17 px and the
// ends 8. Content of 200 x 30 with two 58 x 20 buttons needs 349 x 38 with the buttons beside it,
// and 217 x 62 with them below.
QSize PaintedCard::size_around(const QSize& content) const {
  const int sides = edge_width_ + kLeft + kRight, ends = kTop + kBottom;
  if (buttons_.empty()) return {sides + content.width(), ends + content.height()};
  if (buttons_below_)
    return {sides + std::max(content.width(), buttons_width() - kGap),
            ends + content.height() + kGap / 2 + buttons_height()};
  return {sides + content.width() + buttons_width(), ends + std::max(content.height(), buttons_height())};
}

int PaintedCard::buttons_width() const {
  int w = 0;
  for (const ButtonState& b : buttons_) w += b.size.width() + kGap;
  return w;
}

int PaintedCard::buttons_height() const {
  int h = 0;
  for (const ButtonState& b : buttons_) h = std::max(h, b.size.height());
  return h;
}

void PaintedCard::small_box(QPainter& p, const QRect& box, const QColor& fill, const std::optional<QColor>& edge) {
  // QRect's right() and bottom() are the last pixels inside the box: in a box 10 px wide from x 0
  // the top line runs from 1 to 8, leaving corners 0 and 9 to the ground behind.
  p.fillRect(box.adjusted(1, 1, -1, -1), fill);
  const QColor line = edge.value_or(fill);
  p.setPen(line);
  p.drawLine(box.left() + 1, box.top(), box.right() - 1, box.top());
  p.drawLine(box.left() + 1, box.bottom(), box.right() - 1, box.bottom());
  p.drawLine(box.left(), box.top() + 1, box.left(), box.bottom() - 1);
  p.drawLine(box.right(), box.top() + 1, box.right(), box.bottom() - 1);
}

void PaintedCard::draw_centred(QPainter& p, const QFont& font, const QColor& color, int x, int center,
                               const QString& text) {
  const QFontMetrics fm(font);
  // Goes from the centre up to the text's top, then down to its baseline: centre 20, height 14 and
  // ascent 11 give baseline 24.
  draw_static_text(p, font, color, x, center - fm.height() / 2 + fm.ascent(), text);
}

void PaintedCard::place() {
  const QRect r = rect().adjusted(edge_width_ + kLeft, kTop, -kRight, -kBottom);
  if (buttons_below_ && !buttons_.empty()) {
    // A row under the parts, from the left, in the order the buttons were added.
    const int h = buttons_height();
    int left = r.left();
    for (ButtonState& b : buttons_) {
      // r.bottom() + 1 - h is the top of the row; a button lower than the tallest one is centred
      // in it.
      b.rect = QRect(QPoint(left, r.bottom() + 1 - h + (h - b.size.height()) / 2), b.size);
      left += b.size.width() + kGap;
    }
    content_ = QRect(r.left(), r.top(), r.width(), std::max(0, r.height() - h - kGap / 2));
    place_content(content_);
    return;
  }
  // `right` is one past the last free pixel. On a card 300 px wide it starts at 294; two 58 px
  // buttons stand at 236 and 170, and the parts get x 11 to 161. Buttons wider than the card leave
  // the parts a width of 0.
  int right = r.right() + 1;
  for (ButtonState& b : buttons_) {
    b.rect = QRect(QPoint(right - b.size.width(), r.top() + (r.height() - b.size.height()) / 2), b.size);
    right -= b.size.width() + kGap;
  }
  content_ = QRect(r.left(), r.top(), std::max(0, right - r.left()), r.height());
  place_content(content_);
}

void PaintedCard::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  place();
}

void PaintedCard::paintEvent(QPaintEvent*) {
  const Palette& c = colors();
  QPainter p(this);
  p.fillRect(rect(), ground_.isValid() ? ground_ : QColor(c.PANEL));
  if (edge_width_ > 0) p.fillRect(QRect(0, 0, edge_width_, height()), edge_);
  // The parts come before the buttons, so a part that runs too wide is covered by a button instead
  // of covering it.
  paint_content(p, content_);
  // A button under the mouse turns its text and border orange (or takes its hover
  // ground); pressed, its ground darkens. A refused one is grey on PANEL.
  for (int i = 0; i < button_count(); ++i) {
    const ButtonState& b = buttons_[static_cast<size_t>(i)];
    if (b.rect.isEmpty()) continue;
    QColor ground = b.ground.isValid() ? b.ground : QColor(c.PANEL2);
    QColor border = b.look.border.isValid() ? b.look.border : QColor(c.BORDER);
    QColor text = b.look.color;
    // The order of the cases is the rule: refused wins over pressed, and pressed over hover, so a
    // held button shows its own text and border colours rather than the orange ones.
    if (b.refused) {
      ground = QColor(c.PANEL);
      border = text = QColor(c.GRAY);
    } else if (i == pressed_) {
      ground = QColor(c.PANEL);
    } else if (i == hover_ && b.hover_ground.isValid()) {
      ground = b.hover_ground;
    } else if (i == hover_) {
      border = text = QColor(c.ORANGE);
    }
    small_box(p, b.rect, ground, border);
    if (b.picture) {
      const QFont& f = button_font(b.look.bold);
      // The picture is given the middle of the box as its y, unlike draw_static_text below, which
      // needs a baseline.
      draw_text_picture(p, PaintedText{b.look.text, text, f, b.text_width},
                        b.rect.left() + (b.rect.width() - b.text_width) / 2, b.rect.top() + b.rect.height() / 2);
      continue;
    }
    const QFont& f = button_font(b.look.bold);
    const QFontMetrics fm(f);
    draw_static_text(p, f, text, b.rect.left() + (b.rect.width() - b.text_width) / 2,
                     b.rect.top() + (b.rect.height() - fm.height()) / 2 + fm.ascent(), b.look.text);
  }
}

bool PaintedCard::event(QEvent* event) {
  // Paint, mouse and resize events reach their handlers through QWidget::event, so all but
  // tooltips must be passed on.
  if (event->type() != QEvent::ToolTip) return QWidget::event(event);
  auto* help = static_cast<QHelpEvent*>(event);
  const QString tip = tooltip_at(help->pos());
  if (tip.isEmpty()) {
    QToolTip::hideText();
    event->ignore();
    return true;
  }
  const int at = button_at(help->pos());
  // Qt hides the tip once the mouse leaves the given rectangle, so a refusal disappears when the
  // pointer moves off its button.
  QToolTip::showText(help->globalPos(), tip, this, at >= 0 ? button_rect(at) : rect());
  return true;
}

void PaintedCard::set_hover(int index) {
  if (button_refused(index)) index = -1;
  if (index == hover_) return;
  // The old rectangle is taken before hover_ changes, since both the button left and the one
  // entered need repainting.
  const QRect before = button_rect(hover_);
  hover_ = index;
  if (index >= 0)
    setCursor(Qt::PointingHandCursor);
  else
    unsetCursor();
  update(before);
  update(button_rect(index));
}

void PaintedCard::mouseMoveEvent(QMouseEvent* event) {
  set_hover(button_at(event->position().toPoint()));
  QWidget::mouseMoveEvent(event);
}

void PaintedCard::leaveEvent(QEvent* event) {
  set_hover(-1);
  QWidget::leaveEvent(event);
}

void PaintedCard::mousePressEvent(QMouseEvent* event) {
  const int at = event->button() == Qt::LeftButton ? button_at(event->position().toPoint()) : -1;
  // A refused button takes the click too (its look stays grey): the page's action runs
  // and its refusal reaches the footer.
  if (at >= 0) {
    pressed_ = at;
    update(button_rect(at));
    event->accept();
    return;
  }
  QWidget::mousePressEvent(event);
}

void PaintedCard::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && pressed_ >= 0) {
    const int was = pressed_;
    // The press is cleared before the signal goes out, so a handler finds the card released. A
    // release away from the pressed button ends the press without a click.
    pressed_ = -1;
    update(button_rect(was));
    event->accept();
    if (button_at(event->position().toPoint()) == was) emit button_clicked(was);
    return;
  }
  QWidget::mouseReleaseEvent(event);
}

// ---------------------------------------------------------------- the picture button

PictureButton::PictureButton(const QString& text, QWidget* parent) : QPushButton(text, parent) {}

QSize PictureButton::sizeHint() const {
  // The style sheet's font and padding must be applied before the text is measured; a hint may be
  // asked for before the first show.
  ensurePolished();
  QStyleOptionButton opt;
  initStyleOption(&opt);
  const QSize text_size(text().isEmpty() ? 0 : cached_advance(font(), text()), fontMetrics().height());
  opt.rect.setSize(text_size);
  return style()->sizeFromContents(QStyle::CT_PushButton, &opt, text_size, this);
}

void PictureButton::paintEvent(QPaintEvent*) {
  QStylePainter p(this);
  QStyleOptionButton opt;
  initStyleOption(&opt);
  const QString label = opt.text;
  // With its text emptied the style draws just ground and frame; the label kept above is then
  // drawn over them through its picture.
  opt.text.clear();
  p.drawControl(QStyle::CE_PushButton, opt);
  if (label.isEmpty()) return;
  const QRect room = style()->subElementRect(QStyle::SE_PushButtonContents, &opt, this);
  const QColor color = palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText);
  const int w = cached_advance(font(), label);
  draw_text_picture(p, PaintedText{label, color, font(), w}, room.left() + (room.width() - w) / 2,
                    room.top() + room.height() / 2);
}

// ---------------------------------------------------------------- the painted paragraph

PaintedParagraph::PaintedParagraph(const QString& text, kit::TextStyle style, const QColor& color, QWidget* parent)
    : QWidget(parent),
      text_(text),
      color_(color),
      font_(kit_font(QStringLiteral("Courier New"), sc(kit::text_px(style)), kit::text_bold(style))) {
  width_ = text_.isEmpty() ? 0 : cached_advance(font_, text_);
  line_height_ = QFontMetrics(font_).height();
  QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  // Makes layouts ask heightForWidth(), so the paragraph gets more height when it is narrowed.
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
}

int PaintedParagraph::heightForWidth(int width) const {
  if (text_.isEmpty()) return line_height_;
  // At its one-line width or more the text needs no wrapping, so the answer comes without a cache
  // entry.
  if (width >= width_) return line_height_;
  return std::max(line_height_, static_cast<int>(std::ceil(wrapped_text(font_, text_, width).size().height())));
}

QSize PaintedParagraph::sizeHint() const { return {width_, line_height_}; }

// A long text may shrink to ten line heights, a short one no further than its own width: with 14
// px lines, a 300 px text gives 140 and a 90 px text stays at 90.
QSize PaintedParagraph::minimumSizeHint() const { return {std::min(width_, 10 * line_height_), line_height_}; }

void PaintedParagraph::paintEvent(QPaintEvent*) {
  if (text_.isEmpty()) return;
  QPainter p(this);
  p.setFont(font_);
  p.setPen(color_);
  // In the middle of a taller room, as a label's text stands.
  const int h = heightForWidth(width());
  p.drawStaticText(QPointF(0, std::max(0, (height() - h) / 2)), wrapped_text(font_, text_, width()));
}

}  // namespace mv
