#pragma once
// The market page's genre rows painted as one widget: the genre's name, a bar of its
// popularity three times as wide as the name column, and the popularity, each row in
// its own text and bar colour (the trend genre stands out). A market knows some forty
// genres; forty rows of three widgets would cost the page most of its build.
#include <QColor>
#include <QFont>
#include <QWidget>
#include <vector>

#include "ui/kit.h"

namespace mv {

class GenreBars : public QWidget, public kit::TextSource {
  Q_OBJECT
 public:
  struct Row {
    QString label;
    QColor text_color;
    bool bold = false;
    int bar = 0;  // 0..100
    QColor bar_color;
    QString value;
  };
  // Texts in the kit's fixed family at `px` pixels (already scaled); bars `bar_height`
  // pixels high.
  GenreBars(int px, int bar_height, QWidget* parent = nullptr);
  void add_row(Row row);
  const std::vector<Row>& rows() const { return rows_; }
  QStringList texts() const override;
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

  static constexpr int kGap = 10;
  static constexpr int kSpacing = 4;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QFont text_font(bool bold) const;
  int line_height() const;
  int name_width() const;

  int px_;
  int bar_height_;
  std::vector<Row> rows_;
  mutable int name_width_ = -1;
};

}  // namespace mv
