/*
 * Fills the popup for a collapsed player: a skull, a title, three lines of text and one button
 * that accepts the dialog. WeekPopup takes the name, size, colours and kCloseMs and hands out the
 * layout through body(); the constructor adds the rest. The player is read only while the
 * constructor runs, for the number of weeks in the second line.
 */
#include "dialogs/burnout_dialog.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "data/player.h"
#include "dialogs/dialog_kit.h"
#include "dialogs/week_look.h"
#include "systems/week/week_end.h"
#include "ui/kit.h"
#include "ui/qstr.h"
#include "ui_shell/styles.h"

namespace mv {

BurnoutDialog::BurnoutDialog(const Player& player, QWidget* parent)
    : WeekPopup("burnout", QSize(460, 260), colors().BURNOUT_BG, colors().RED, 2, 8, kCloseMs, parent) {
  const Palette& c = colors();
  QVBoxLayout* lay = body();
  lay->setContentsMargins(24, 20, 24, 20);
  lay->setSpacing(10);
  // Each arg() call fills the lowest-numbered places still open, so the calls must keep the order
  // of the numbers: the scaled 40 goes to %1, two colours to %2 and %3, the scaled 14 to %4, font
  // and hover colour to %5 and %6.
  add_rules(QString("QLabel#burnout_skull { font-size: %1px; background: transparent; }"
                    "QPushButton#burnout_ok { background: %2; color: %3; border: 1px solid %3; border-radius: 4px; "
                    "padding: 10px 24px; font-size: %4px; font-weight: bold; font-family: \"%5\"; }"
                    "QPushButton#burnout_ok:hover { background: %6; }")
                .arg(sc(40))
                .arg(c.BURNOUT_BTN, c.RED)
                .arg(sc(14))
                .arg(font_family(), c.BURNOUT_HOVER));
  auto* skull = new QLabel("💀");
  skull->setObjectName("burnout_skull");
  skull->setAlignment(Qt::AlignCenter);
  lay->addWidget(skull);
  lay->addWidget(display_text(tq("burnout_title"), DialogStyle::Title, Tone::Red, kit::Wrap::Yes));
  auto* text = kit::text(tq("burnout_line1") + "\n" + tq("burnout_line2", {{"weeks", burnout_weeks_shown(player)}}) +
                             "\n" + tq("burnout_line3"),
                         kit::TextStyle::Text, Tone::Gray3, kit::Wrap::Yes);
  text->setObjectName("burnout_text");
  lay->addWidget(text);
  lay->addStretch();
  ok_btn = kit::button(kit::ButtonKind::Plain, tq("btn_understood"));
  ok_btn->setObjectName("burnout_ok");
  connect(ok_btn, &QPushButton::clicked, this, &QDialog::accept);
  lay->addWidget(ok_btn, 0, Qt::AlignHCenter);
}

}  // namespace mv
