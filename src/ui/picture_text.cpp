/*
 * Draws texts from cached pictures, so a text is shaped once and later paints only copy an image.
 * draw_text_picture owns the picture cache, and the widgets and draw_picture_if_fits all draw
 * through it. The widgets measure their texts when these are set or added and keep the sizes, so
 * paintEvent only places pictures.
 */
#include "ui/picture_text.h"

#include <QFontMetrics>
#include <QHash>
#include <QImage>
#include <QPaintDevice>
#include <QPainter>
#include <algorithm>

namespace mv {

// x is the left edge and center the vertical middle of the text. The cache is shared by all
// callers and has no lock, so it belongs to the GUI thread.
void draw_text_picture(QPainter& p, const PaintedText& t, int x, int center) {
  if (t.text.isEmpty()) return;
  static QHash<QString, QImage> pictures;
  const qreal ratio = p.device() ? p.device()->devicePixelRatioF() : 1.0;
  // Everything that changes the pixels is in the key, with a control character between the fields.
  // The width is not, so t.width must be the one that belongs to this font and text.
  const QString key = t.font.key() + QChar(0x1F) + t.color.name(QColor::HexArgb) + QChar(0x1F) +
                      QString::number(ratio) + QChar(0x1F) + t.text;
  const int h = QFontMetrics(t.font).height();
  auto it = pictures.constFind(key);
  if (it == pictures.constEnd()) {
    // The whole cache is dropped when full, which is simpler than tracking age; texts still on
    // show are drawn anew at their next paint.
    if (pictures.size() >= 256) pictures.clear();
    // The image is sized in device pixels: 40 x 16 at a ratio of 1.5 becomes 60 x 24. The minimum
    // of 1 avoids a null image, which cannot be painted on.
    QImage pic(QSize(std::max(1, t.width), std::max(1, h)) * ratio, QImage::Format_ARGB32_Premultiplied);
    pic.setDevicePixelRatio(ratio);
    pic.fill(Qt::transparent);
    QPainter painter(&pic);
    draw_painted_text(painter, t, 0, h / 2);
    painter.end();
    it = pictures.insert(key, pic);
  }
  // The same h / 2 as in the picture, so odd heights do not shift the text: h 17 and center 20 put
  // the top at 12.
  p.drawImage(QPoint(x, center - h / 2), it.value());
}

bool draw_picture_if_fits(QPainter& p, const QString& text, const QFont& font, const QColor& color, const QRect& box,
                          Qt::Alignment align) {
  const int w = cached_advance(font, text);
  if (w > box.width()) return false;
  // QRect::right() is left + width - 1, hence the + 1: a box from 0 of width 174 and a text of 30
  // start at 144.
  const int x = align.testFlag(Qt::AlignRight) ? box.right() + 1 - w : box.left();
  draw_text_picture(p, PaintedText{text, color, font, w}, x, box.top() + box.height() / 2);
  return true;
}

namespace {

// The height a label gives its one line of text (a pixel over the font's height at
// some sizes, more with a symbol from another font), so painted lines keep a label's
// places. Measured once per run for its font and text: measuring shapes the text, and
// shaping a colour emoji decodes its picture again at every page build.
int label_line_height(const QFont& font, const QString& text) {
  // An empty text is measured as "Xg", so a blank line keeps a normal line's height.
  static QHash<QString, int> heights;
  const QString key = font.key() + QChar(0x1F) + text;
  if (const auto it = heights.constFind(key); it != heights.constEnd()) return it.value();
  if (heights.size() >= 1024) heights.clear();
  const int height = QFontMetrics(font)
                         .boundingRect(QRect(0, 0, 2000, 2000), Qt::AlignLeft | Qt::TextSingleLine,
                                       text.isEmpty() ? QStringLiteral("Xg") : text)
                         .height();
  heights.insert(key, height);
  return height;
}

}  // namespace

PictureText::PictureText(const QString& text, kit::TextStyle style, Tone tone, QWidget* parent)
    : PictureText(text, style, kit::tone_color(tone), parent) {}

PictureText::PictureText(const QString& text, kit::TextStyle style, const QColor& color, QWidget* parent)
    : QWidget(parent),
      text_(painted_text(text, color.isValid() ? color : kit::tone_color(Tone::White), kit::text_px(style),
                         kit::text_bold(style), QFont())) {
  height_ = label_line_height(text_.font, text_.text);
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

QSize PictureText::sizeHint() const { return {text_.width, height_}; }

void PictureText::paintEvent(QPaintEvent*) {
  QPainter p(this);
  draw_text_picture(p, text_, 0, height() / 2);
}

PictureLines::PictureLines(int spacing, QWidget* parent) : QWidget(parent), spacing_(std::max(0, spacing)) {
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void PictureLines::add_line(const QString& text, kit::TextStyle style, Tone tone) {
  Line line{painted_text(text, kit::tone_color(tone), kit::text_px(style), kit::text_bold(style), QFont()), 0};
  line.height = label_line_height(line.text.font, line.text.text);
  // The total grows with each line, and spacing is added from the second on: two lines of 16 with
  // a spacing of 4 go from 16 to 36. This must run before push_back, which would make lines_
  // non-empty and moves line away.
  size_ =
      QSize(std::max(size_.width(), line.text.width), size_.height() + (lines_.empty() ? 0 : spacing_) + line.height);
  lines_.push_back(std::move(line));
  updateGeometry();
  update();
}

QStringList PictureLines::texts() const {
  QStringList out;
  for (const Line& l : lines_) out << l.text.text;
  return out;
}

void PictureLines::paintEvent(QPaintEvent*) {
  QPainter p(this);
  // Spare height is split above and below the block; in a widget that is too low, the lines start
  // at the top and the last ones are cut.
  int y = std::max(0, (height() - size_.height()) / 2);
  for (const Line& l : lines_) {
    draw_text_picture(p, l.text, 0, y + l.height / 2);
    y += l.height + spacing_;
  }
}

}  // namespace mv
