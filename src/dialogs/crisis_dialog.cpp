#include "dialogs/crisis_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/qstr.h"
#include "app/styles.h"
#include "app/widgets.h"
#include "data/player.h"
#include "dialogs/dialog_kit.h"
#include "dialogs/week_look.h"
#include "systems/economy/finance.h"

namespace mv {

CrisisDialog::CrisisDialog(const Player& player, QWidget* parent)
    : WeekPopup("crisis", QSize(480, 300), colors().CRISIS_BG, colors().YELLOW, 2, 8, kCloseMs, parent) {
  const Palette& c = colors();
  QVBoxLayout* lay = body();
  lay->setContentsMargins(24, 20, 24, 20);
  lay->setSpacing(10);
  lay->addWidget(make_label(tq("crisis_title"), c.YELLOW, 18, true));
  auto* text = make_label(tq("crisis_balance", {{"money", fmt_money(player.money)}}) + "\n\n" + tq("debt_warning") +
                              "\n" + tq("crisis_options"),
                          c.GRAY3, 12, false, true);
  text->setObjectName("crisis_text");
  lay->addWidget(text);
  lay->addWidget(make_sep(c.YELLOW));
  lay->addStretch();

  const QString yellow_btn = QString(
                                 "QPushButton { background: %1; color: %2; border: 1px solid %2; "
                                 "border-radius: 4px; "
                                 "padding: 8px 16px; font-family: \"%3\"; font-size: %4px; }"
                                 "QPushButton:hover { background: %5; }")
                                 .arg(c.PANEL, c.YELLOW, font_family())
                                 .arg(sc(12))
                                 .arg(c.CRISIS_HOVER);
  auto make = [](const QString& text, const QString& sheet) {
    auto* b = new QPushButton(text);
    b->setStyleSheet(sheet);
    b->setCursor(Qt::PointingHandCursor);
    return b;
  };
  loan_btn = make(tq("crisis_loan_btn"), yellow_btn);
  gigs_btn = make(tq("crisis_gigs_btn"), yellow_btn);
  ok_btn = make(tq("btn_understood"), QString("QPushButton { background: %1; color: %2; border: 1px solid "
                                              "%3; border-radius: 4px; "
                                              "padding: 8px 16px; font-family: \"%4\"; font-size: %5px; }")
                                          .arg(c.PANEL, c.GRAY3, c.BORDER, font_family())
                                          .arg(sc(12)));
  auto* row = new QHBoxLayout;
  row->addWidget(loan_btn);
  row->addWidget(gigs_btn);
  row->addStretch();
  row->addWidget(ok_btn);
  lay->addLayout(row);
  connect(loan_btn, &QPushButton::clicked, this, [this] {
    choice_ = Choice::Loan;
    accept();
  });
  connect(gigs_btn, &QPushButton::clicked, this, [this] {
    choice_ = Choice::Gigs;
    accept();
  });
  connect(ok_btn, &QPushButton::clicked, this, &QDialog::accept);
  fit_to_content(this, 480);  // as tall as the warning and its buttons
}

}  // namespace mv
