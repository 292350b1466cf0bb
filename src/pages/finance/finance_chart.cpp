/*
 * Paints income, expenses and net per period from positions that chart_geometry works out for the
 * widget's current size. The rows and legend texts are set at construction, and the geometry is
 * computed anew at each paint, so a resize needs no extra bookkeeping. texts() returns the chart's
 * wording as strings, without painting.
 */
#include "pages/finance/finance_chart.h"

#include <QPainter>
#include <algorithm>

#include "base/lang.h"
#include "ui/palette.h"

namespace mv {

FinanceChart::FinanceChart(std::vector<PeriodRow> rows, QWidget* parent)
    : QWidget(parent),
      rows_(std::move(rows)),
      legend_in_(tq("fin_col_einnahmen")),
      legend_out_(tq("fin_col_ausgaben")),
      legend_net_(tq("fin_col_netto")) {
  setMinimumHeight(kMinHeight);
  setMaximumHeight(kMaxHeight);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QStringList FinanceChart::texts() const {
  QStringList out;
  if (rows_.empty()) return out;
  // Just the labels are read from this geometry. The width is raised to at least 400, so a widget
  // still 100 wide is computed as 400.
  const ChartGeometry g = chart_geometry(rows_, std::max(width(), 400), kMinHeight);
  out << qs(g.axis_top) << qs(g.axis_bottom);
  for (const ChartColumn& c : g.columns) out << qs(c.label);
  out << legend_in_ << legend_out_ << legend_net_;
  return out;
}

void FinanceChart::paintEvent(QPaintEvent*) {
  const Palette& c = colors();
  QPainter p(this);
  const int w = width(), h = height();
  p.fillRect(rect(), QColor(c.BG));
  // Without rows the ground is still filled, but no axis or legend is drawn.
  if (rows_.empty()) return;
  p.setRenderHint(QPainter::Antialiasing, true);
  const ChartGeometry g = chart_geometry(rows_, w, h);

  p.setPen(QColor(c.BORDER));
  p.drawLine(CHART_LEFT, g.zero_y, w - CHART_RIGHT, g.zero_y);

  const QFont small = kit_font(QStringLiteral("Courier New"), sc(10), false, font());
  p.setFont(small);
  p.setPen(QColor(c.GRAY3));
  p.drawText(2, g.zero_y - g.quarter, qs(g.axis_top));
  p.drawText(2, g.zero_y + g.quarter + 5, qs(g.axis_bottom));

  // Without a pen the dots get no outline; fillRect does not use the pen.
  p.setPen(Qt::NoPen);
  for (const ChartColumn& col : g.columns) {
    if (col.has_income) p.fillRect(col.income.x, col.income.y, col.income.w, col.income.h, QColor(c.GREEN));
    if (col.has_expenses) p.fillRect(col.expenses.x, col.expenses.y, col.expenses.w, col.expenses.h, QColor(c.RED));
    if (col.has_dot) {
      p.setBrush(QColor(col.dot_positive ? c.CYAN : c.ORANGE));
      p.drawEllipse(QPoint(col.centre, col.dot_y), CHART_DOT / 2, CHART_DOT / 2);
    }
  }
  // Text is drawn with the pen, so it must be set again after the dots.
  p.setPen(QColor(c.GRAY3));
  for (const ChartColumn& col : g.columns) p.drawText(col.centre - 20, h - 5, qs(col.label));

  p.setFont(kit_font(QStringLiteral("Courier New"), sc(11), false, font()));
  p.fillRect(w - 110, 5, 10, 10, QColor(c.GREEN));
  p.drawText(w - 97, 14, legend_in_);
  p.fillRect(w - 110, 20, 10, 10, QColor(c.RED));
  p.drawText(w - 97, 29, legend_out_);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(c.CYAN));
  p.drawEllipse(QRect(w - 115, 32, CHART_DOT, CHART_DOT));
  p.setPen(QColor(c.GRAY3));
  p.drawText(w - 97, 42, legend_net_);
}

}  // namespace mv
