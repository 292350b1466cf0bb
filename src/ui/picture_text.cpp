#include "ui/picture_text.h"

#include <QFontMetrics>
#include <QHash>
#include <QImage>
#include <QPaintDevice>
#include <QPainter>
#include <algorithm>

namespace mv {

void draw_text_picture(QPainter& p, const PaintedText& t, int x, int center) {
  if (t.text.isEmpty()) return;
  static QHash<QString, QImage> pictures;
  const qreal ratio = p.device() ? p.device()->devicePixelRatioF() : 1.0;
  const QString key = t.font.key() + QChar(0x1F) + t.color.name(QColor::HexArgb) + QChar(0x1F) +
                      QString::number(ratio) + QChar(0x1F) + t.text;
  const int h = QFontMetrics(t.font).height();
  auto it = pictures.constFind(key);
  if (it == pictures.constEnd()) {
    if (pictures.size() >= 256) pictures.clear();
    QImage pic(QSize(std::max(1, t.width), std::max(1, h)) * ratio, QImage::Format_ARGB32_Premultiplied);
    pic.setDevicePixelRatio(ratio);
    pic.fill(Qt::transparent);
    QPainter painter(&pic);
    draw_painted_text(painter, t, 0, h / 2);
    painter.end();
    it = pictures.insert(key, pic);
  }
  p.drawImage(QPoint(x, center - h / 2), it.value());
}

PictureText::PictureText(const QString& text, kit::TextStyle style, Tone tone, QWidget* parent)
    : PictureText(text, style, kit::tone_color(tone), parent) {}

PictureText::PictureText(const QString& text, kit::TextStyle style, const QColor& color, QWidget* parent)
    : QWidget(parent),
      text_(painted_text(text, color.isValid() ? color : kit::tone_color(Tone::White), kit::text_px(style),
                         kit::text_bold(style), QFont())) {
  // The height a label gives one line of this font (a pixel over the font's height at
  // some sizes), so the rows keep their places.
  height_ = QFontMetrics(text_.font)
                .boundingRect(QRect(0, 0, 1000, 1000), Qt::AlignLeft | Qt::TextSingleLine, QStringLiteral("Xg"))
                .height();
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

QSize PictureText::sizeHint() const { return {text_.width, height_}; }

void PictureText::paintEvent(QPaintEvent*) {
  QPainter p(this);
  draw_text_picture(p, text_, 0, height() / 2);
}

}  // namespace mv
