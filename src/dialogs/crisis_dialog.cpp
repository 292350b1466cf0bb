/*
 * Warns of low money and lets the user leave in one of three ways. The loan and gigs buttons each
 * store a Choice and then accept; the third button accepts without storing one. The dialog opens
 * no page itself: whoever ran it reads choice() afterwards and acts on it.
 */
#include "dialogs/crisis_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "data/player.h"
#include "dialogs/dialog_kit.h"
#include "dialogs/week_look.h"
#include "systems/common/finance.h"
#include "ui/kit.h"
#include "ui/qstr.h"
#include "ui_shell/styles.h"

namespace mv {

CrisisDialog::CrisisDialog(const Player& player, QWidget* parent)
    : WeekPopup("crisis", QSize(480, 300), colors().CRISIS_BG, colors().YELLOW, 2, 8, kCloseMs, parent) {
  const Palette& c = colors();
  QVBoxLayout* lay = body();
  lay->setContentsMargins(24, 20, 24, 20);
  lay->setSpacing(10);
  lay->addWidget(display_text(tq("crisis_title"), DialogStyle::Title, Tone::Yellow, kit::Wrap::Yes));
  auto* text = kit::text(tq("crisis_balance", {{"money", fmt_money(player.money)}}) + "\n\n" + tq("debt_warning") +
                             "\n" + tq("crisis_options"),
                         kit::TextStyle::Body, Tone::Gray3, kit::Wrap::Yes);
  text->setObjectName("crisis_text");
  lay->addWidget(text);
  lay->addWidget(kit::separator(Tone::Yellow));
  lay->addStretch();

  // The loan and gigs buttons share one look with a hover rule, while the acknowledge button
  // reuses the panel colour, font and size but stays gray. The rules find the buttons by the
  // object names given below, so both must change together.
  add_rules(QString("QPushButton#crisis_loan, QPushButton#crisis_gigs { background: %1; color: %2; "
                    "border: 1px solid %2; border-radius: 4px; padding: 8px 16px; font-family: \"%3\"; "
                    "font-size: %4px; }"
                    "QPushButton#crisis_loan:hover, QPushButton#crisis_gigs:hover { background: %5; }"
                    "QPushButton#crisis_ok { background: %1; color: %6; border: 1px solid %7; border-radius: 4px; "
                    "padding: 8px 16px; font-family: \"%3\"; font-size: %4px; }")
                .arg(c.PANEL, c.YELLOW, font_family())
                .arg(sc(12))
                .arg(c.CRISIS_HOVER, c.GRAY3, c.BORDER));
  auto button = [](const QString& text, const char* name) {
    QPushButton* b = kit::button(kit::ButtonKind::Plain, text);
    b->setObjectName(name);
    return b;
  };
  loan_btn = button(tq("crisis_loan_btn"), "crisis_loan");
  gigs_btn = button(tq("crisis_gigs_btn"), "crisis_gigs");
  ok_btn = button(tq("btn_understood"), "crisis_ok");
  auto* row = new QHBoxLayout;
  row->addWidget(loan_btn);
  row->addWidget(gigs_btn);
  row->addStretch();
  row->addWidget(ok_btn);
  lay->addLayout(row);
  // The choice is stored before accept(), so it is already in place for anything that runs when
  // the dialog finishes. Since all three buttons accept, the dialog's result cannot tell them
  // apart; None means that neither page was asked for.
  connect(loan_btn, &QPushButton::clicked, this, [this] {
    choice_ = Choice::Loan;
    accept();
  });
  connect(gigs_btn, &QPushButton::clicked, this, [this] {
    choice_ = Choice::Gigs;
    accept();
  });
  connect(ok_btn, &QPushButton::clicked, this, &QDialog::accept);
  // Comes last because the height depends on the widgets and rules added above.
  fit_to_content(this, 480);  // as tall as the warning and its buttons
}

}  // namespace mv
