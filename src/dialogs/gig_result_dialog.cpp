#include "dialogs/gig_result_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "base/text.h"
#include "dialogs/dialog_kit.h"
#include "dialogs/week_look.h"
#include "dialogs/week_rows.h"
#include "systems/common/finance.h"
#include "ui/qstr.h"
#include "ui_shell/styles.h"
#include "ui_shell/widgets.h"

namespace mv {

namespace {

QString factor_label(const std::string& key) {
  if (key == "venue_rep") return tq("gigres_factor_venue_rep");
  if (key == "city_rep") return tq("gigres_factor_city_rep");
  if (key == "skill") return tq("gigres_factor_skill");
  if (key == "agent") return tq("gigres_factor_agent");
  if (key == "label_360") return tq("gigres_factor_label_360");
  return qs(key);
}

using Cell = WeekRows::Cell;
using Row = WeekRows::Row;

Cell text(const QString& text, const QString& color, int px, bool bold = false) {
  return WeekRows::cell(text, color, px, bold);
}

Row money_row(const Cell& left, const Cell& right) { return Row({left.stretching(), right.at_right()}); }

}  // namespace

GigResultView gig_result_view(const GigResult& r) {
  const Palette& c = colors();
  GigResultView v;
  v.venue = r.venue.empty() ? "Club" : qs(r.venue);
  v.result = r.result.empty() ? "OK" : qs(r.result);
  if (v.result == "GREAT") {
    v.icon = "🔥";
    v.color = c.GREEN;
  } else if (v.result == "OK") {
    v.icon = "✓";
    v.color = c.CYAN;
  } else {
    v.icon = "✗";
    v.color = c.RED;
  }
  v.offer_fee = offered_fee(r);
  for (const auto& [key, pct] : r.fee_breakdown.factors) {
    if (key == "crowd") continue;
    v.factors.push_back({"  " + factor_label(key), (pct > 0 ? "+" : "") + QString::number(pct) + "%", pct > 0});
  }
  v.no_deductions = paid_without_deductions(r);
  return v;
}

GigResultDialog::GigResultDialog(const GigResult& r, QWidget* parent) : QDialog(parent) {
  const Palette& c = colors();
  const GigResultView v = gig_result_view(r);
  setWindowTitle(tq("gigres_title", {{"venue", ss(v.venue)}}));
  setModal(true);
  style_dialog(this, "gig_result", c.BG2, c.WHITE,
               see_through_css() + QString("QPushButton#gigres_next { background: %1; color: %2; border: 2px solid "
                                           "%2; border-radius: 4px; font-weight: bold; }"
                                           "QPushButton#gigres_next:hover { background: %2; color: %3; }")
                                       .arg(c.PANEL, v.color, c.BG2));
  auto* lay = new QVBoxLayout(this);
  lay->setContentsMargins(20, 16, 20, 16);
  lay->setSpacing(6);

  // Everything above the button is one painted list.
  auto* rows = new WeekRows(6);
  rows->setObjectName("gigres_rows");
  lay->addWidget(rows);
  // The heading begins with an emoji.
  rows->add_text(text(v.icon + "  " + v.venue.toUpper(), v.color, 15, true).as_picture().named("gigres_head"));
  rows->add_line(QColor(v.color));
  rows->add_text(text(tq("gigres_summary", {{"result", gig_rating_text(ss(v.result))},
                                            {"crowd", percent(r.crowd_score)},
                                            {"fans", static_cast<long long>(r.fans_gain)}}),
                      c.WHITE, 12)
                     .wrapping()
                     .named("gigres_summary"));
  rows->add_line(QColor(c.BORDER));
  rows->add_text(text(tq("gigres_breakdown"), c.GRAY3, 10, true));
  rows->add_row(money_row(text(tq("gigres_offer"), c.GRAY3, 11),
                          text(qs(fmt_money(static_cast<double>(v.offer_fee))), c.WHITE, 11, true)));
  for (const FeeFactorRow& f : v.factors)
    rows->add_row(
        money_row(text(f.label, c.GRAY3, 11), text(f.value, f.positive ? c.GREEN : c.RED, 11).named("gigres_factor")));
  if (v.no_deductions) rows->add_text(text(tq("gigres_no_deductions"), c.GRAY3, 11).named("gigres_no_deductions"));
  rows->add_line(QColor(c.BORDER));
  rows->add_row(money_row(text(tq("gigres_paid"), c.WHITE, 11, true),
                          text(qs(fmt_money(static_cast<double>(r.fee))), c.YELLOW, 13, true).named("gigres_paid")));
  lay->addStretch();

  next_btn = kit::button(kit::ButtonKind::Plain, tq("gigres_next"));
  next_btn->setObjectName("gigres_next");
  next_btn->setFixedHeight(38);
  connect(next_btn, &QPushButton::clicked, this, &QDialog::accept);
  lay->addWidget(next_btn);
  fit_to_content(this, 480);
  center_on_screen(this, nullptr);
}

}  // namespace mv
