#pragma once
// A painted card of short lines, each a row of parts drawn left to right: texts in the
// kit's fixed family, thin bars filled to a share, and small tags (a text on a
// coloured ground). The residency and mixtape pages show their contracts, clubs,
// applications and saved mixtapes as these, so a long list costs one widget a card.
#include <QColor>
#include <QString>
#include <vector>

#include "ui/painted_card.h"

namespace mv {

class LineCard : public PaintedCard {
  Q_OBJECT
 public:
  struct Part {
    enum class Kind { Text, Bar, Tag };
    Kind kind = Kind::Text;
    QString text;
    QColor color;
    int px = 11;  // text size before the scale
    bool bold = false;
    double share = 0;     // bars: 0..1
    int width = 0;        // bars: their length; texts: the least room (before the scale)
    bool at_end = false;  // set at the right end of the room (the last parts of a line)
  };
  using Line = std::vector<Part>;

  static Part text(const QString& text, const QColor& color, int px = 11, bool bold = false);
  // A text set at the right end of its line (a figure in a column of its own).
  static Part end_text(const QString& text, const QColor& color, int px = 11, bool bold = false);
  static Part bar(double share, const QColor& color, int width);
  static Part tag(const QString& text, const QColor& ground);

  LineCard(const QColor& edge, std::vector<Line> lines, QWidget* parent = nullptr);

  const std::vector<Line>& lines() const { return lines_; }
  // Gives the text part at `line`, `part` a new text, measured again (a figure that
  // follows a choice on the page).
  void set_part_text(size_t line, size_t part, const QString& text);
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paint_content(QPainter& p, const QRect& room) override;
  QStringList content_texts() const override;

 private:
  struct Measured {
    QFont font;
    int width = 0;
  };
  void measure_lines();
  std::vector<Line> lines_;
  std::vector<std::vector<Measured>> measured_;
  std::vector<int> heights_;
  int width_ = 0;
};

}  // namespace mv
