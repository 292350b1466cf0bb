#pragma once
// The charts page: the player's best position and the top 100 of the weekly chart,
// each entry with its movement since the last weekly move, its owner's badge and its
// hype. An empty chart says why; the page has no actions.
#include <QWidget>
#include <vector>

#include "pages/page_base.h"
#include "systems/music/charts_view.h"
#include "ui/kit.h"

namespace mv {

// The chart's rows painted as one widget, only the rows in view: a hundred rows cost
// one widget instead of seven hundred labels.
class ChartList : public QWidget, public kit::TextSource {
  Q_OBJECT
 public:
  explicit ChartList(std::vector<ChartRowView> rows, QWidget* parent = nullptr);
  const std::vector<ChartRowView>& rows() const { return rows_; }
  // The texts of a row as painted: rank, mark, title, artist, genre, badge and hype.
  static QStringList row_texts(const ChartRowView& row);
  QStringList texts() const override;
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;
  int row_height() const;
  // The badge column: as wide as the widest badge of the rows in its font (the own
  // badge bold) at the current scale, at least the column's scaled width.
  int badge_width() const;

  // Column widths at scale 1; the painted widths follow the scale.
  static constexpr int kRankWidth = 32, kMarkWidth = 20, kBadgeWidth = 40, kHypeWidth = 42, kEdge = 3;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::vector<ChartRowView> rows_;
};

class ChartsTab : public PageBase {
  Q_OBJECT
 public:
  explicit ChartsTab(const PageContext& ctx);
  void build() override;

 private:
  void build_empty(QVBoxLayout* lay);
  QWidget* position_box(const ChartsView& view);
};

}  // namespace mv
