#pragma once
// The finance page's painted tables: the latest money movements and the history's
// table of periods. Cells are painted in one widget instead of a label (or a table
// item) each; a column either fits its widest cell or shares the room left over. The
// history table has a header line, lines in alternating grounds and a line selected by
// a click, shown YELLOW with black text.
#include <QColor>
#include <QFont>
#include <QStringList>
#include <QWidget>
#include <vector>

#include "ui/kit.h"

namespace mv {

class FinanceTable : public QWidget, public kit::TextSource {
  Q_OBJECT
 public:
  struct Cell {
    QString text;
    QColor color;
    bool bold = false;
  };
  struct Column {
    bool fit = false;          // as wide as its widest cell; otherwise a share of the rest
    bool align_right = false;  // cells end at the column's right edge
  };
  // `px` already scaled. With `striped` the lines alternate BG2 and PANEL grounds and a
  // click selects one.
  FinanceTable(std::vector<Column> columns, int px, bool striped, QWidget* parent = nullptr);

  void set_header(const QStringList& header);
  void add_row(std::vector<Cell> cells);
  int row_count() const { return static_cast<int>(rows_.size()); }
  const std::vector<Cell>& row(int i) const { return rows_[static_cast<size_t>(i)]; }
  QStringList texts() const override;
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  QFont cell_font(bool bold) const;
  int line_height() const;
  // Each fitted column's width, measured once for the rows at hand (a layout asks for
  // the size hints many times, and a long table has hundreds of texts); a shared
  // column's entry is its header's width.
  const std::vector<int>& fit_widths() const;
  std::vector<int> column_widths(int total) const;

  std::vector<Column> columns_;
  QStringList header_;
  std::vector<std::vector<Cell>> rows_;
  int px_;
  bool striped_;
  int selected_ = -1;
  mutable std::vector<int> fit_widths_;  // empty until asked for after a change
};

}  // namespace mv
