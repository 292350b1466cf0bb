#pragma once
// A painted card of short texts on a ground with a coloured edge at its left: the
// ground of the achievement and score cards. A card sets its ground and edge, makes
// its texts with part() and paints them in paint_texts().
#include <QPainter>
#include <QWidget>

#include "ui/kit.h"
#include "ui/palette.h"

namespace mv {

class EdgeCard : public QWidget, public kit::TextSource {
 public:
  QSize minimumSizeHint() const override { return {sc(200), height_hint()}; }

 protected:
  using Part = PaintedText;

  EdgeCard() { setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed); }

  // A text at `px` pixels before scaling, in the card's font.
  Part part(const QString& text, const QColor& color, int px, bool bold) const {
    return painted_text(text, color, px, bold, font());
  }
  static void draw(QPainter& p, const Part& part, int x, int center) { draw_painted_text(p, part, x, center); }

  // The card's height for its texts.
  virtual int height_hint() const = 0;
  // Paints the texts over the ground; `mid` is the card's vertical middle.
  virtual void paint_texts(QPainter& p, int mid) = 0;

  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.fillRect(rect(), bg_);
    p.fillRect(QRect(0, 0, kEdge, height()), edge_);
    paint_texts(p, height() / 2);
  }

  static constexpr int kEdge = 4;
  QColor bg_, edge_;
};

}  // namespace mv
