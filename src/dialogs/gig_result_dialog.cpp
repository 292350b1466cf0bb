/*
 * Turns a finished GigResultView into a modal dialog, working out no figures itself. The
 * constructor does everything in order: style sheet, one list of painted rows from heading to fee
 * paid, then the button, and last the size. The view's tone sets the colour shared by the heading,
 * the first line and the button.
 */
#include "dialogs/gig_result_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "dialogs/dialog_kit.h"
#include "dialogs/week_look.h"
#include "dialogs/week_rows.h"
#include "ui/qstr.h"
#include "ui_shell/styles.h"
#include "ui_shell/widgets.h"

namespace mv {

namespace {

using Cell = WeekRows::Cell;
using Row = WeekRows::Row;

// A shorter form of WeekRows::cell whose result can be chained with as_picture, wrapping or named.
Cell text(const QString& text, const QString& color, int px, bool bold = false) {
  return WeekRows::cell(text, color, px, bold);
}

// The left cell takes the spare width, which pushes the amounts to the right edge.
Row money_row(const Cell& left, const Cell& right) { return Row({left.stretching(), right.at_right()}); }

}  // namespace

GigResultDialog::GigResultDialog(const GigResultView& v, QWidget* parent) : QDialog(parent) {
  const Palette& c = colors();
  const QString color = tone_value(v.tone);
  setWindowTitle(qs(v.title));
  setModal(true);
  // The arg() call binds to the second string alone, so see_through_css() is joined on unfilled.
  style_dialog(this, "gig_result", c.BG2, c.WHITE,
               see_through_css() + QString("QPushButton#gigres_next { background: %1; color: %2; border: 2px solid "
                                           "%2; border-radius: 4px; font-weight: bold; }"
                                           "QPushButton#gigres_next:hover { background: %2; color: %3; }")
                                       .arg(c.PANEL, color, c.BG2));
  auto* lay = new QVBoxLayout(this);
  lay->setContentsMargins(20, 16, 20, 16);
  lay->setSpacing(6);

  // Everything above the button is one painted list.
  auto* rows = new WeekRows(6);
  rows->setObjectName("gigres_rows");
  lay->addWidget(rows);
  // The heading begins with an emoji.
  rows->add_text(text(qs(v.heading), color, 15, true).as_picture().named("gigres_head"));
  rows->add_line(QColor(color));
  rows->add_text(text(qs(v.summary), c.WHITE, 12).wrapping().named("gigres_summary"));
  rows->add_line(QColor(c.BORDER));
  rows->add_text(text(tq("gigres_breakdown"), c.GRAY3, 10, true));
  rows->add_row(money_row(text(tq("gigres_offer"), c.GRAY3, 11), text(qs(v.offer), c.WHITE, 11, true)));
  // One row per factor in the view's order, its value green when positive and otherwise red.
  for (const FeeFactorRow& f : v.factors)
    rows->add_row(money_row(text(qs(f.label), c.GRAY3, 11),
                            text(qs(f.value), f.positive ? c.GREEN : c.RED, 11).named("gigres_factor")));
  if (v.no_deductions) rows->add_text(text(tq("gigres_no_deductions"), c.GRAY3, 11).named("gigres_no_deductions"));
  rows->add_line(QColor(c.BORDER));
  rows->add_row(
      money_row(text(tq("gigres_paid"), c.WHITE, 11, true), text(qs(v.paid), c.YELLOW, 13, true).named("gigres_paid")));
  lay->addStretch();

  next_btn = kit::button(kit::ButtonKind::Plain, tq("gigres_next"));
  next_btn->setObjectName("gigres_next");
  next_btn->setFixedHeight(38);
  connect(next_btn, &QPushButton::clicked, this, &QDialog::accept);
  lay->addWidget(next_btn);
  // Sizing comes after the last widget is added, as it goes by the content, and centring needs the
  // final size.
  fit_to_content(this, 480);
  center_on_screen(this, nullptr);
}

}  // namespace mv
