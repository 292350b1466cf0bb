#include "dialogs/finance_preview_dialog.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "app/qstr.h"
#include "app/styles.h"
#include "app/widgets.h"
#include "dialogs/dialog_kit.h"
#include "dialogs/week_look.h"
#include "systems/finance.h"

namespace mv {

namespace {

QWidget* line_row(const PreviewLine& line, const QString& amount_text, const QString& amount_color) {
  const Palette& c = colors();
  auto* row = see_through(new QWidget);
  row->setObjectName("preview_line");
  auto* h = new QHBoxLayout(row);
  h->setContentsMargins(8, 0, 0, 0);
  h->setSpacing(6);
  auto* cat = make_label("[" + qs(tx_category_label(line.category)) + "]", c.GRAY, 10, false, false);
  cat->setFixedWidth(90);
  h->addWidget(cat);
  auto* desc = make_label(qs(line.description), c.WHITE, 11, false, false);
  desc->setObjectName("preview_desc");
  h->addWidget(desc, 1);
  auto* amount = make_label(amount_text, amount_color, 12, true, false);
  amount->setObjectName("preview_amount");
  amount->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  h->addWidget(amount);
  if (line.booked) row->setToolTip(tq("preview_booked_tip"));
  return row;
}

QWidget* total_row(const QString& label, const QString& value, const QString& color) {
  auto* row = see_through(new QWidget);
  auto* h = new QHBoxLayout(row);
  h->setContentsMargins(0, 0, 0, 0);
  h->addWidget(make_label(label, color, 13, true, false), 1);
  auto* v = make_label(value, color, 13, true, false);
  v->setObjectName("preview_total");
  v->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  h->addWidget(v);
  return row;
}

}  // namespace

FinancePreviewDialog::FinancePreviewDialog(const FinancePreview& p, QWidget* parent) : QDialog(parent) {
  const Palette& c = colors();
  setWindowTitle(tq("week_summary_title"));
  setWindowModality(Qt::ApplicationModal);
  setFixedWidth(560);
  setMinimumHeight(400);
  style_dialog(this, "finance_preview", c.BG2, c.WHITE, see_through_css());

  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->setSpacing(0);

  auto* body = see_through(new QWidget);
  body->setObjectName("preview_body");
  // Placed in the dialog before it is filled, so its rows take their style once.
  auto* scroll = new QScrollArea;
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  see_through(scroll->viewport());
  scroll->setWidget(body);
  outer->addWidget(scroll, 1);
  auto* lay = new QVBoxLayout(body);
  lay->setContentsMargins(20, 16, 20, 8);
  lay->setSpacing(5);

  auto* head = new QHBoxLayout;
  head->addWidget(make_label("📊 " + tq("week_result_title", {{"week", p.week_in_year}}), c.ORANGE, 15, true, false), 1);
  head->addWidget(make_label(tq("year_label", {{"year", p.year}}), c.GRAY3, 13, false, false));
  lay->addLayout(head);
  lay->addWidget(make_sep(c.ORANGE));

  // What the week has moved already: in the money now, so apart from the lines
  // that lead to the forecast below.
  if (!p.booked.empty()) {
    auto* booked_head = make_label(tq("fig_preview_booked_header"), c.GRAY3, 13, true);
    booked_head->setObjectName("preview_booked_head");
    lay->addWidget(booked_head);
    for (const PreviewLine& line : p.booked)
      lay->addWidget(line_row(line, qs(fmt_money_change(line.amount)), line.amount >= 0 ? c.GREEN : c.RED));
    lay->addWidget(total_row(tq("fig_preview_booked_total"), qs(fmt_money_change(p.booked_total)), c.GRAY3));
    lay->addWidget(make_sep());
    lay->addWidget(make_label(tq("fig_preview_coming_header"), c.ORANGE, 13, true));
  }

  lay->addWidget(make_label(tq("week_einnahmen"), c.GREEN, 13, true));
  if (p.income.empty()) lay->addWidget(make_label(tq("week_none"), c.GRAY, 11));
  for (const PreviewLine& line : p.income) lay->addWidget(line_row(line, qs(fmt_money_change(line.amount)), c.GREEN));
  lay->addWidget(make_sep(c.GREEN));
  lay->addWidget(total_row(tq("total_income_label"), qs(fmt_money_change(p.total_income)), c.GREEN));
  lay->addWidget(make_sep());

  lay->addWidget(make_label(tq("week_ausgaben"), c.RED, 13, true));
  if (p.costs.empty()) lay->addWidget(make_label(tq("week_none"), c.GRAY, 11));
  for (const PreviewLine& line : p.costs) lay->addWidget(line_row(line, qs(fmt_money_change(line.amount)), c.RED));
  lay->addWidget(make_sep(c.RED));
  lay->addWidget(total_row(tq("total_expenses_label"), qs(fmt_money_change(-p.total_costs)), c.RED));
  lay->addWidget(make_sep());

  const QString box_color = p.balance >= 0 ? c.GREEN : c.RED;
  auto* box = make_card(box_color, c.PANEL);
  box->setObjectName("preview_balance");
  auto* bh = new QHBoxLayout(box);
  bh->setContentsMargins(12, 8, 12, 8);
  bh->addWidget(make_label(tq("fig_preview_balance_now", {{"amount", fmt_money(p.money)}}), c.GRAY3, 12), 1);
  auto* expected =
      make_label((p.balance != 0.0 ? "≈ " : " ") + qs(fmt_money(p.expected_money)), box_color, 14, true, false);
  expected->setObjectName("preview_expected");
  expected->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  bh->addWidget(expected);
  lay->addWidget(box);
  lay->addStretch();

  auto* strip = new QFrame;
  strip->setObjectName("preview_footer");
  strip->setStyleSheet(
      QString("QFrame#preview_footer { background: %1; border-top: 1px solid %2; }").arg(c.BG2, c.BORDER));
  auto* fh = new QHBoxLayout(strip);
  fh->setContentsMargins(16, 10, 16, 10);
  back_btn = new QPushButton(tq("btn_back_arrow"));
  back_btn->setObjectName("preview_back");
  back_btn->setStyleSheet(btn_style());
  back_btn->setCursor(Qt::PointingHandCursor);
  confirm_btn = new QPushButton(tq("btn_end_week"));
  confirm_btn->setObjectName("preview_confirm");
  confirm_btn->setStyleSheet(primary_btn_style());
  confirm_btn->setCursor(Qt::PointingHandCursor);
  fh->addWidget(back_btn);
  fh->addStretch();
  fh->addWidget(confirm_btn);
  outer->addWidget(strip);
  connect(back_btn, &QPushButton::clicked, this, &QDialog::reject);
  connect(confirm_btn, &QPushButton::clicked, this, &QDialog::accept);
  // Enter ends the week, as the highlighted button promises; going back takes a click or Escape.
  back_btn->setAutoDefault(false);
  confirm_btn->setDefault(true);
  confirm_btn->setFocus();

  // As tall as the content, within the screen.
  body->adjustSize();
  int height = body->sizeHint().height() + strip->sizeHint().height() + 4;
  if (QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen())
    height = std::min(height, screen->availableGeometry().height() * 9 / 10);
  resize(560, std::max(400, height));
}

}  // namespace mv
