#pragma once
// Texts with a colour emoji, drawn from pictures. Each shaping of a colour emoji decodes
// its picture again, and a label shapes its text at every measure and paint: a page
// built again on every switch would pay for it each time. Here a text is drawn once per
// run into a picture and then only copied.
#include <QColor>
#include <QWidget>
#include <vector>

#include "base/tone.h"
#include "ui/kit.h"

class QPainter;

namespace mv {

// Draws the text from `x`, vertically centred on `center` (as draw_painted_text does),
// through a picture of it made once per run for its text, font, colour and the
// painter's pixel ratio. Bounded; forgotten as a whole when full.
void draw_text_picture(QPainter& p, const PaintedText& t, int x, int center);
// Draws `text` on one line in `box`, at its left or right end (`align`) and vertically
// centred, through its picture, when it fits the box's width; false (nothing drawn)
// when it does not, so the caller can cut or elide it.
bool draw_picture_if_fits(QPainter& p, const QString& text, const QFont& font, const QColor& color, const QRect& box,
                          Qt::Alignment align = Qt::AlignLeft);

// One line of text in a kit style and one colour, painted through its picture: for a
// symbol, or a title or status line that begins with one, and for the short lines of a
// long list (no style rules to match, nothing shaped again at a paint). It never breaks
// into lines; a narrower room cuts it at the right.
class PictureText : public QWidget, public kit::TextSource {
  Q_OBJECT
 public:
  PictureText(const QString& text, kit::TextStyle style, Tone tone, QWidget* parent = nullptr);
  PictureText(const QString& text, kit::TextStyle style, const QColor& color, QWidget* parent = nullptr);
  const QString& text() const { return text_.text; }
  const QColor& color() const { return text_.color; }
  const QFont& text_font() const { return text_.font; }
  QStringList texts() const override { return {text_.text}; }
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  PaintedText text_;
  int height_ = 0;
};

// Lines of text one under the other, each in its own kit style and colour, painted as
// one widget through their pictures: the text column of a list's card, which as labels
// would cost a widget and a style polish per line. No line breaks; a narrower room cuts
// the lines at the right.
class PictureLines : public QWidget, public kit::TextSource {
  Q_OBJECT
 public:
  explicit PictureLines(int spacing, QWidget* parent = nullptr);
  void add_line(const QString& text, kit::TextStyle style, Tone tone);
  QStringList texts() const override;
  QSize sizeHint() const override { return size_; }
  QSize minimumSizeHint() const override { return size_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  struct Line {
    PaintedText text;
    int height = 0;
  };
  int spacing_;
  std::vector<Line> lines_;
  QSize size_;
};

}  // namespace mv
