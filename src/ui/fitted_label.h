#pragma once
// A label that never cuts its text mid-word or without a mark: the text is wrapped into
// as many lines as the label's height holds, and when it needs more the last line ends
// in "…" and the pointer resting on the label shows the whole text. text() is always
// the whole text; the label never asks for the width its text would need.
#include <QLabel>
#include <QStringList>

namespace mv {

class FittedLabel : public QLabel {
  Q_OBJECT
 public:
  explicit FittedLabel(QWidget* parent = nullptr);
  // At most this many lines even where the height holds more (0: as many as it holds).
  void set_max_lines(int lines);

  // The lines as the label paints them at its present size.
  QStringList shown_lines() const;
  // True when the lines hold the whole text.
  bool shows_whole() const;
  // What the pointer resting on the label shows: the whole text when it is cut, else
  // the label's own tooltip.
  QString hover_text() const;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  QStringList lines_for(bool* whole) const;
  int max_lines_ = 0;
};

}  // namespace mv
