#pragma once
// The finance history's bar chart: for every period a GREEN bar of income above the
// zero line, a RED bar of expenses below it and a dot for the net (CYAN above zero,
// ORANGE below), the periods' labels under the chart, half the scale at the axis and a
// legend at the top right. Where each part stands is the core's chart_geometry; this
// widget only paints it, anew for its size.
#include <QStringList>
#include <QWidget>
#include <vector>

#include "systems/economy/finance_view.h"
#include "ui/kit.h"

namespace mv {

class FinanceChart : public QWidget, public kit::TextSource {
  Q_OBJECT
 public:
  explicit FinanceChart(std::vector<PeriodRow> rows, QWidget* parent = nullptr);
  const std::vector<PeriodRow>& rows() const { return rows_; }
  QStringList texts() const override;

  static constexpr int kMinHeight = 180, kMaxHeight = 200;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::vector<PeriodRow> rows_;
  QString legend_in_, legend_out_, legend_net_;
};

}  // namespace mv
