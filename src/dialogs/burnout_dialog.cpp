#include "dialogs/burnout_dialog.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/qstr.h"
#include "app/styles.h"
#include "app/widgets.h"
#include "data/player.h"
#include "dialogs/week_look.h"
#include "systems/week/week_end.h"

namespace mv {

BurnoutDialog::BurnoutDialog(const Player& player, QWidget* parent)
    : WeekPopup("burnout", QSize(460, 260), colors().BURNOUT_BG, colors().RED, 2, 8, kCloseMs, parent) {
  const Palette& c = colors();
  QVBoxLayout* lay = body();
  lay->setContentsMargins(24, 20, 24, 20);
  lay->setSpacing(10);
  auto* skull = new QLabel("💀");
  skull->setAlignment(Qt::AlignCenter);
  skull->setStyleSheet(QString("font-size: %1px; background: transparent;").arg(sc(40)));
  lay->addWidget(skull);
  lay->addWidget(make_label(tq("burnout_title"), c.RED, 18, true));
  auto* text = make_label(tq("burnout_line1") + "\n" + tq("burnout_line2", {{"weeks", burnout_weeks_shown(player)}}) +
                              "\n" + tq("burnout_line3"),
                          c.GRAY3, 13, false, true);
  text->setObjectName("burnout_text");
  lay->addWidget(text);
  lay->addStretch();
  ok_btn = new QPushButton(tq("btn_understood"));
  ok_btn->setCursor(Qt::PointingHandCursor);
  ok_btn->setStyleSheet(QString("QPushButton { background: %1; color: %2; "
                                "border: 1px solid %2; border-radius: 4px; "
                                "padding: 10px 24px; font-size: %3px; "
                                "font-weight: bold; font-family: \"%4\"; }"
                                "QPushButton:hover { background: %5; }")
                            .arg(c.BURNOUT_BTN, c.RED)
                            .arg(sc(14))
                            .arg(font_family(), c.BURNOUT_HOVER));
  connect(ok_btn, &QPushButton::clicked, this, &QDialog::accept);
  lay->addWidget(ok_btn, 0, Qt::AlignHCenter);
}

}  // namespace mv
