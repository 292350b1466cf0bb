#include "dialogs/gig_result_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/qstr.h"
#include "app/styles.h"
#include "app/widgets.h"
#include "base/text.h"
#include "dialogs/dialog_kit.h"
#include "dialogs/week_look.h"
#include "systems/finance.h"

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

QWidget* money_row(QLabel* left, QLabel* right) {
  auto* row = see_through(new QWidget);
  auto* h = new QHBoxLayout(row);
  h->setContentsMargins(0, 0, 0, 0);
  h->addWidget(left, 1);
  right->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  h->addWidget(right);
  return row;
}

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
  style_dialog(this, "gig_result", c.BG2, c.WHITE, see_through_css());
  auto* lay = new QVBoxLayout(this);
  lay->setContentsMargins(20, 16, 20, 16);
  lay->setSpacing(6);

  auto* head = make_label(v.icon + "  " + v.venue.toUpper(), v.color, 15, true);
  head->setObjectName("gigres_head");
  lay->addWidget(head);
  lay->addWidget(make_sep(v.color));
  auto* summary = make_label(tq("gigres_summary", {{"result", gig_rating_text(ss(v.result))},
                                                   {"crowd", percent(r.crowd_score)},
                                                   {"fans", static_cast<long long>(r.fans_gain)}}),
                             c.WHITE, 12);
  summary->setObjectName("gigres_summary");
  lay->addWidget(summary);
  lay->addWidget(make_sep());
  lay->addWidget(make_label(tq("gigres_breakdown"), c.GRAY3, 10, true));
  lay->addWidget(money_row(make_label(tq("gigres_offer"), c.GRAY3, 11, false, false),
                           make_label(qs(fmt_money(static_cast<double>(v.offer_fee))), c.WHITE, 11, true, false)));
  for (const FeeFactorRow& f : v.factors) {
    auto* value = make_label(f.value, f.positive ? c.GREEN : c.RED, 11, false, false);
    value->setObjectName("gigres_factor");
    lay->addWidget(money_row(make_label(f.label, c.GRAY3, 11, false, false), value));
  }
  if (v.no_deductions) {
    auto* none = make_label(tq("gigres_no_deductions"), c.GRAY3, 11, false, false);
    none->setObjectName("gigres_no_deductions");
    lay->addWidget(none);
  }
  lay->addWidget(make_sep());
  auto* paid = make_label(qs(fmt_money(static_cast<double>(r.fee))), c.YELLOW, 13, true, false);
  paid->setObjectName("gigres_paid");
  lay->addWidget(money_row(make_label(tq("gigres_paid"), c.WHITE, 11, true, false), paid));
  lay->addStretch();

  next_btn = new QPushButton(tq("gigres_next"));
  next_btn->setObjectName("gigres_next");
  next_btn->setFixedHeight(38);
  next_btn->setCursor(Qt::PointingHandCursor);
  next_btn->setStyleSheet(QString("QPushButton { background: %1; color: %2; border: 2px solid %2; "
                                  "border-radius: 4px; "
                                  "font-weight: bold; }"
                                  "QPushButton:hover { background: %2; color: %3; }")
                              .arg(c.PANEL, v.color, c.BG2));
  connect(next_btn, &QPushButton::clicked, this, &QDialog::accept);
  lay->addWidget(next_btn);
  fit_to_content(this, 480);
  center_on_screen(this, nullptr);
}

}  // namespace mv
