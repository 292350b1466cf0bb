#include "dialogs/finance_preview_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "dialogs/dialog_kit.h"
#include "dialogs/week_look.h"
#include "dialogs/week_rows.h"
#include "systems/common/finance.h"
#include "ui/qstr.h"
#include "ui_shell/startup.h"
#include "ui_shell/styles.h"
#include "ui_shell/widgets.h"

namespace mv {

namespace {

using Cell = WeekRows::Cell;
using Row = WeekRows::Row;

Cell text(const QString& text, const QString& color, int px, bool bold = false) {
  return WeekRows::cell(text, color, px, bold);
}

// One movement: its category in brackets, what it is and its amount; a movement
// already booked says so in its tooltip.
Row line_row(const PreviewLine& line, const QString& amount_color) {
  const Palette& c = colors();
  Row row({text("[" + qs(tx_category_label(line.category)) + "]", c.GRAY, 10).fixed_at(90),
           text(qs(line.description), c.WHITE, 11).stretching().named("preview_desc"),
           text(qs(fmt_money_change(line.amount)), amount_color, 12, true).at_right().named("preview_amount")});
  row.indent = 8;
  if (line.booked) row.tooltip = tq("preview_booked_tip");
  return row;
}

Row total_row(const QString& label, const QString& value, const QString& color) {
  return Row(
      {text(label, color, 13, true).stretching(), text(value, color, 13, true).at_right().named("preview_total")});
}

// The dialog's rules: the footer strip, and the end of the week a little larger than
// the window's other ways on (one sheet for the dialog rather than one per widget).
QString preview_rules() {
  const Palette& c = colors();
  return QString("QFrame#preview_footer { background: %1; border-top: 1px solid %2; }").arg(c.BG2, c.BORDER) +
         "QPushButton#preview_confirm { padding: 8px 20px; }";
}

}  // namespace

FinancePreviewDialog::FinancePreviewDialog(const FinancePreview& p, QWidget* parent) : QDialog(parent) {
  const Palette& c = colors();
  setWindowTitle(tq("week_summary_title"));
  setWindowModality(Qt::ApplicationModal);
  setFixedWidth(560);
  style_dialog(this, "finance_preview", c.BG2, c.WHITE, see_through_css() + preview_rules());

  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->setSpacing(0);

  QWidget* body = add_scroll_body(outer, new QScrollArea, "preview_scroll", "preview_body");
  auto* lay = new QVBoxLayout(body);
  lay->setContentsMargins(20, 16, 20, 8);
  lay->setSpacing(5);

  // The figures are painted rows: one list, and the balance in its framed box.
  auto* rows = new WeekRows(5);
  rows->setObjectName("preview_rows");
  lay->addWidget(rows);
  // The title begins with an emoji.
  rows->add_row(Row(
      {text("📊 " + tq("week_result_title", {{"week", p.week_in_year}}), c.ORANGE, 15, true).stretching().as_picture(),
       text(tq("year_label", {{"year", p.year}}), c.GRAY3, 13)}));
  rows->add_line(QColor(c.ORANGE));

  // What the week has moved already: in the money now, so apart from the lines
  // that lead to the forecast below.
  if (!p.booked.empty()) {
    rows->add_text(text(tq("fig_preview_booked_header"), c.GRAY3, 13, true).named("preview_booked_head"));
    for (const PreviewLine& line : p.booked) rows->add_row(line_row(line, line.amount >= 0 ? c.GREEN : c.RED));
    rows->add_row(total_row(tq("fig_preview_booked_total"), qs(fmt_money_change(p.booked_total)), c.GRAY3));
    rows->add_line(QColor(c.BORDER));
    rows->add_text(text(tq("fig_preview_coming_header"), c.ORANGE, 13, true));
  }

  rows->add_text(text(tq("week_einnahmen"), c.GREEN, 13, true));
  if (p.income.empty()) rows->add_text(text(tq("week_none"), c.GRAY, 11));
  for (const PreviewLine& line : p.income) rows->add_row(line_row(line, c.GREEN));
  rows->add_line(QColor(c.GREEN));

  rows->add_text(text(tq("week_ausgaben"), c.RED, 13, true));
  if (p.costs.empty()) rows->add_text(text(tq("week_none"), c.GRAY, 11));
  for (const PreviewLine& line : p.costs) rows->add_row(line_row(line, c.RED));
  rows->add_line(QColor(c.RED));
  lay->addStretch();

  // The totals and the balance stay in view under the lines, however many a late
  // career brings (a line for every remix handed in).
  auto* sums = see_through(new QWidget);
  sums->setObjectName("preview_sums");
  outer->addWidget(sums);
  auto* sums_lay = new QVBoxLayout(sums);
  sums_lay->setContentsMargins(20, 6, 20, 8);
  sums_lay->setSpacing(5);
  auto* totals = new WeekRows(5);
  totals->setObjectName("preview_totals");
  sums_lay->addWidget(totals);
  totals->add_row(total_row(tq("total_income_label"), qs(fmt_money_change(p.total_income)), c.GREEN));
  totals->add_row(total_row(tq("total_expenses_label"), qs(fmt_money_change(-p.total_costs)), c.RED));
  totals->add_line(QColor(c.BORDER));

  const QString box_color = p.balance >= 0 ? c.GREEN : c.RED;
  auto* box = new WeekRows;
  box->setObjectName("preview_balance");
  box->set_ground(WeekRows::Ground::Box, QColor(box_color), QMargins(13, 9, 13, 9));
  sums_lay->addWidget(box);
  box->add_row(Row({text(tq("fig_preview_balance_now", {{"amount", fmt_money(p.money)}}), c.GRAY3, 12).stretching(),
                    text((p.balance != 0.0 ? "≈ " : " ") + qs(fmt_money(p.expected_money)), box_color, 14, true)
                        .at_right()
                        .named("preview_expected")}));

  auto* strip = new QFrame;
  strip->setObjectName("preview_footer");
  outer->addWidget(strip);
  auto* fh = new QHBoxLayout(strip);
  fh->setContentsMargins(16, 10, 16, 10);
  back_btn = dialog_button(DialogButton::Standard, tq("btn_back_arrow"));
  back_btn->setObjectName("preview_back");
  confirm_btn = dialog_button(DialogButton::Proceed, tq("btn_end_week"));
  confirm_btn->setObjectName("preview_confirm");
  fh->addWidget(back_btn);
  fh->addStretch();
  fh->addWidget(confirm_btn);
  connect(back_btn, &QPushButton::clicked, this, &QDialog::reject);
  connect(confirm_btn, &QPushButton::clicked, this, &QDialog::accept);
  // Enter ends the week, as the highlighted button promises; going back takes a click or Escape.
  back_btn->setAutoDefault(false);
  confirm_btn->setDefault(true);
  confirm_btn->setFocus();

  // As tall as the content at the dialog's width, within the screen; the lines scroll.
  int height = body->heightForWidth(560) + std::max(sums->heightForWidth(560), sums->sizeHint().height()) +
               strip->sizeHint().height() + 4;
  height = std::min(height, screen_available_area(parent).height() * 9 / 10);
  setMinimumHeight(std::min(400, height));
  resize(560, std::max(400, height));
}

}  // namespace mv
