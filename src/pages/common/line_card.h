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
    double share = 0;  // bars: 0..1
    int width = 0;     // bars: their length; texts: the least room (before the scale)
    // Set at the right end of the room: the last parts of a line given this stand there
    // together, in their order, and the parts before them are cut where they start.
    bool at_end = false;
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
  // Where a part starts (x in the card, from the last placing; -1 before the card is
  // placed) and how wide it is.
  int part_left(size_t line, size_t part) const;
  int part_width(size_t line, size_t part) const;

 protected:
  void place_content(const QRect& room) override;
  void paint_content(QPainter& p, const QRect& room) override;
  QStringList content_texts() const override;

 private:
  struct Measured {
    QFont font;
    int width = 0;
    bool picture = false;  // drawn through its picture (a text with a symbol)
  };
  void measure_lines();
  int lines_height() const;
  std::vector<Line> lines_;
  std::vector<std::vector<Measured>> measured_;
  std::vector<int> heights_;
  int width_ = 0;
  // From the last placing: each part's left edge, and where each line's parts before
  // its end parts are cut.
  std::vector<std::vector<int>> lefts_;
  std::vector<int> cut_at_;
  int top_ = 0;  // the lines' distance from the room's top
};

}  // namespace mv
