#pragma once
// A thin bar filled to a share in one colour, painted (no style sheet of its own),
// for the pages' progress and share rows.
#include <QColor>
#include <QWidget>

namespace mv {

class RatioBar : public QWidget {
  Q_OBJECT
 public:
  // `fraction` is cut to 0..1; `height` in pixels (already scaled).
  RatioBar(double fraction, const QColor& color, int height, QWidget* parent = nullptr);
  double fraction() const { return fraction_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  double fraction_;
  QColor color_;
};

}  // namespace mv
