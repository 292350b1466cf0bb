#pragma once
// The remix page's painted rows: the last finished remixes and the waveform's legend.
// Each is one widget that paints its texts itself instead of a label per text (and a
// frame per row), and lists them for the checks of what a screen shows. The legend's
// signs are colour emoji: each item is drawn once per run into a picture, since every
// shaping of a colour emoji decodes its picture again.
#include <QColor>
#include <QString>
#include <QWidget>
#include <utility>
#include <vector>

#include "systems/music/remix_view.h"
#include "ui/kit.h"

namespace mv {

// One row per finished remix: a thin edge in the grade's colour, the artist, and at the
// right the grade in its colour and the streams (when there are some) in CYAN.
class RemixDoneList : public QWidget, public kit::TextSource {
  Q_OBJECT
 public:
  explicit RemixDoneList(const std::vector<RemixDoneRow>& rows, QWidget* parent = nullptr);
  int row_count() const { return static_cast<int>(rows_.size()); }
  QStringList texts() const override;
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

  static constexpr int kEdge = 2, kLeft = 8, kRight = 4, kGap = 8, kRowGap = 6;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  struct Row {
    QColor edge;
    PaintedText artist, grade, streams;
  };
  int row_height() const;
  std::vector<Row> rows_;
};

// The legend in one row: each item a sign and its text in the item's colour, twelve
// pixels apart.
class RemixLegend : public QWidget, public kit::TextSource {
  Q_OBJECT
 public:
  explicit RemixLegend(const std::vector<std::pair<QString, QColor>>& items, QWidget* parent = nullptr);
  QStringList texts() const override;
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

  static constexpr int kSpacing = 12;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::vector<PaintedText> items_;
};

}  // namespace mv
