#pragma once
// Rows of short texts and values painted as one widget each: a skill bar, a list of
// text/value pairs, share bars and a plain ratio bar. One painted widget costs a page a
// fraction of a label per text, since each label is polished and measured on its own.
// They draw with palette colours (or a colour of the game's data) and the kit's fixed
// family, and list the texts they paint (kit::TextSource).
#include <QColor>
#include <QWidget>
#include <vector>

#include "base/tone.h"
#include "ui/kit.h"

namespace mv {

// Label, bar and value in one row (a row of three widgets cost a page a third of its
// build time). The label is padded to twelve characters and wraps in its 115 px when it
// is longer; the bar holds the value's whole part (cut to 0..max_val), the value shows
// it rounded half to even.
class SkillBar : public QWidget, public kit::TextSource {
  Q_OBJECT
 public:
  SkillBar(const QString& label, double value, const QColor& color, int max_val = 100, QWidget* parent = nullptr);
  SkillBar(const QString& label, double value, Tone tone, int max_val = 100, QWidget* parent = nullptr);
  const QString& label_text() const { return _label; }
  const QString& value_text() const { return _value_text; }
  int bar_value() const { return _bar_value; }
  QStringList texts() const override;
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

  // The label and value columns at the default scale (both grow with the text size).
  static constexpr int kLabelWidth = 115;
  static constexpr int kValueWidth = 32;
  static constexpr int kBarHeight = 12;
  static constexpr int kSpacing = 8;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QFont text_font(bool bold) const;
  int label_height() const;

  QString _label;
  QString _value_text;
  QColor _color;
  int _bar_value = 0;
  int _max = 100;
};

// Rows of a text on the left and values at the right edge: for short figure lists
// whose texts never wrap. Texts in the kit's fixed family at `px` pixels (already
// scaled); values stand six pixels apart, the last at the edge.
class PairList : public QWidget, public kit::TextSource {
  Q_OBJECT
 public:
  struct Part {
    QString text;
    QColor color;
    bool bold = false;
  };
  struct Row {
    Part left;
    std::vector<Part> right;
  };
  explicit PairList(int px, int spacing, QWidget* parent = nullptr);
  // A normal text and one bold value (a line alone when the value is empty).
  void add_row(const QString& text, Tone tone, const QString& value = QString(), Tone value_tone = Tone::White);
  void add_row(const QString& text, const QColor& color, const QString& value = QString(),
               const QColor& value_color = QColor());
  void add_row(Row row);
  static Part part(const QString& text, Tone tone, bool bold = false);
  // A part in a colour of the game's data; an invalid colour becomes WHITE.
  static Part part(const QString& text, const QColor& color, bool bold = false);
  const std::vector<Row>& rows() const { return _rows; }
  QStringList texts() const override;
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

  static constexpr int kGap = 6;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QFont text_font(bool bold) const;
  int line_height() const;

  int _px;
  int _spacing;
  std::vector<Row> _rows;
  mutable QSize _hint;
};

// Rows of a label in a fixed column, a thin bar filled to a share and a value, all in
// the row's colour (the look of RatioBar rows). Texts in the kit's fixed family at `px`
// pixels (already scaled); each value takes its own width at the right edge and its bar
// the room between.
class ShareRows : public QWidget, public kit::TextSource {
  Q_OBJECT
 public:
  struct Row {
    QString label;
    QColor color;
    double share = 0;  // cut to 0..1
    QString value;
  };
  ShareRows(int px, int label_width, int bar_height, int spacing, QWidget* parent = nullptr);
  void add_row(const QString& label, Tone tone, double share, const QString& value);
  void add_row(const QString& label, const QColor& color, double share, const QString& value);
  const std::vector<Row>& rows() const { return _rows; }
  QStringList texts() const override;
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

  static constexpr int kGap = 6;
  static constexpr int kMinBar = 40;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QFont text_font() const;
  int line_height() const;

  int _px;
  int _label_width;
  int _bar_height;
  int _spacing;
  std::vector<Row> _rows;
};

// A thin bar filled to a share in one colour, for the pages' progress and share rows.
class RatioBar : public QWidget {
  Q_OBJECT
 public:
  // `fraction` is cut to 0..1; `height` in pixels (already scaled).
  RatioBar(double fraction, const QColor& color, int height, QWidget* parent = nullptr);
  RatioBar(double fraction, Tone tone, int height, QWidget* parent = nullptr);
  double fraction() const { return fraction_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  double fraction_;
  QColor color_;
};

}  // namespace mv
