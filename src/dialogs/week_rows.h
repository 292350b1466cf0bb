#pragma once
// Rows of texts painted as one widget, for the dialogs of the week's end: a section's
// heading, its lines and figures, a card with a coloured strip. As labels every text
// was a widget polished against the whole style sheet and measured on its own, and a
// word-wrapped one was laid out several times over for its size; here a row's texts
// are measured once, a text that breaks into lines is laid out once per width, and the
// whole list paints in one go. The rows list their texts (and tooltips) for the checks
// of what a screen shows.
#include <QColor>
#include <QString>
#include <QWidget>
#include <vector>

#include "ui/kit.h"

namespace mv {

class WeekRows : public QWidget, public kit::TextSource {
  Q_OBJECT
 public:
  // One text of a row, in the kit's fixed family.
  struct Cell {
    QString text;
    QColor color;
    int px = 12;  // before the scale
    bool bold = false;
    bool italic = false;
    // Its width in pixels: at least this much, or exactly this much when `fixed`.
    int width = 0;
    bool fixed = false;
    // Takes the room the other texts leave (shared by the stretching texts of a row).
    bool stretch = false;
    // Breaks into lines in its room (it stretches); otherwise a narrower room cuts it
    // with an ellipsis.
    bool wrap = false;
    // Stands at the right of its room.
    bool right = false;
    // A text with a colour emoji: drawn through its picture, made once per run.
    bool picture = false;
    // A name to find the text by (tests); empty for none.
    QString name;

    // The same text stretching, breaking into lines (in italics or not), at the right,
    // at a minimum or fixed width, drawn through its picture, or named.
    Cell stretching() const;
    Cell wrapping(bool in_italics = false) const;
    Cell at_right() const;
    Cell at_least(int pixels) const;
    Cell fixed_at(int pixels) const;
    Cell as_picture() const;
    Cell named(const QString& id) const;
  };
  struct Row {
    Row() = default;
    Row(std::vector<Cell> texts, int between = 6) : cells(std::move(texts)), spacing(between) {}
    std::vector<Cell> cells;
    int spacing = 6;  // between the texts
    int top = 0;      // room above and below the row
    int bottom = 0;
    int indent = 0;  // room at its left
    QString tooltip;
    // A 1 px line across in `line_color` instead of texts.
    bool line = false;
    QColor line_color;
  };
  // The ground the rows stand on: none, a card with a strip of `edge` at its left, or a
  // box framed in `edge`; both on the PANEL ground, with `margins` inside and `outer`
  // pixels of room above and below.
  enum class Ground { None, Strip, Box };

  explicit WeekRows(int spacing = 0, QWidget* parent = nullptr);

  void set_ground(Ground ground, const QColor& edge, const QMargins& margins, int outer = 0);
  void add_row(Row row);
  // A row of one text.
  void add_text(Cell cell, int top = 0, int bottom = 0);
  // A 1 px line across.
  void add_line(const QColor& color, int top = 0, int bottom = 0);
  // A text of the kit's fixed family at `px` (before the scale) in a colour (a palette
  // value or "#RRGGBB").
  static Cell cell(const QString& text, const QString& color, int px, bool bold = false);

  // Gives a row's text a new text; a row whose texts are all empty takes no room.
  void set_text(int row, int cell, const QString& text);

  int row_count() const { return static_cast<int>(rows_.size()); }
  const Row& row(int index) const { return rows_.at(static_cast<size_t>(index)); }
  // Where a row's text stands at the widget's present width.
  QRect text_box(int row, int cell) const;
  // The tooltip of the row at a point (empty between rows or for a row without one).
  QString tooltip_at(const QPoint& point) const;
  // The texts of the cells named `name`, in order.
  QStringList texts_named(const QString& name) const;
  // Every text in reading order, then the rows' tooltips.
  QStringList texts() const override;

  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  bool event(QEvent* event) override;

 private:
  struct Placed {
    QRect box;
    const Cell* cell;
  };
  // Whether a row takes room: a line, or a row with a text.
  static bool shown(const Row& row);
  QFont font_of(const Cell& cell) const;
  int line_height(const Cell& cell) const;
  // The rows' places at a width: the top of each row, its height and its texts' boxes.
  struct Layout {
    int width = -1;
    std::vector<int> tops;
    std::vector<int> heights;
    std::vector<Placed> cells;
    int height = 0;
  };
  const Layout& layout_at(int width) const;
  int row_height(const Row& row, int width, std::vector<Placed>* placed, int x0, int y0) const;
  void changed();

  int spacing_;
  Ground ground_ = Ground::None;
  QColor edge_;
  QMargins margins_;
  int outer_ = 0;
  std::vector<Row> rows_;
  mutable std::vector<Layout> layouts_;  // the last few widths asked for
  mutable QSize hint_;
};

}  // namespace mv
