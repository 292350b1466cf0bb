/*
 * Builds the bars above and below the page area and turns their button clicks into signals. Each
 * constructor sets one style sheet on the bar, whose rules reach the child buttons by object name,
 * then fills a row layout. Clicks are forwarded signal to signal, so the bars decide nothing
 * themselves. The footer also holds a status line, which a timer empties, and button texts that
 * can be set again at run time.
 */
#include "app/topbar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include "app/qstr.h"
#include "app/styles.h"
#include "app/widgets.h"

namespace mv {

TopBar::TopBar(QWidget* parent) : QWidget(parent) {
  setObjectName("topbar");
  // A QWidget subclass does not paint the background and border of its style sheet without this
  // attribute.
  setAttribute(Qt::WA_StyledBackground, true);
  setFixedHeight(38);
  const Palette& c = colors();
  setStyleSheet(QString("QWidget#topbar { background-color: %1; border-bottom: 1px solid %2; }"
                        "QPushButton#topbar_help { background: transparent; color: %3; border: 1px solid %2;"
                        " border-radius: 11px; font-size: 12px; font-weight: bold; font-family: \"Courier New\";"
                        " padding: 0px; }"
                        "QPushButton#topbar_help:hover { background-color: %4; color: %1; border-color: %4; }")
                    .arg(c.BG2, c.BORDER, c.GRAY2, c.ORANGE));
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(12, 0, 12, 0);
  row->setSpacing(0);
  // The stretch takes the free width and pushes the help button to the right edge.
  row->addStretch();
  auto* help = new QPushButton("?");
  help->setObjectName("topbar_help");
  // 22 px is twice the 11 px border radius in the sheet, which makes the button round; change both
  // together.
  help->setFixedSize(22, 22);
  help->setCursor(Qt::PointingHandCursor);
  connect(help, &QPushButton::clicked, this, &TopBar::sig_tutorial);
  row->addWidget(help);
}

void TopBar::update_player(Player* player, GameState*) {
  if (!player) return;
}

FooterBar::FooterBar(QWidget* parent) : QWidget(parent) {
  setObjectName("footer");
  setAttribute(Qt::WA_StyledBackground, true);
  setFixedHeight(50);
  const Palette& c = colors();
  // The object names set on the exit and week buttons below must match these selectors, or the
  // buttons lose their look. The stats and save buttons carry sheets of their own.
  setStyleSheet(QString("QWidget#footer { background-color: %1; border-top: 1px solid %2; }"
                        "QPushButton#footer_exit { background-color: %1; color: %3; border: 1px solid #2A2A3A;"
                        " border-radius: 4px; padding: 5px 12px; font-size: 12px; }"
                        "QPushButton#footer_exit:hover { background-color: #1A0808; color: %4; border-color: %4; }"
                        "QPushButton#footer_week { background-color: %5; color: %6; font-weight: bold;"
                        " font-size: 13px; border: 1px solid %7; border-radius: 4px; padding: 6px 16px; }"
                        "QPushButton#footer_week:hover { background-color: %7; }")
                    .arg(c.BG2, c.BORDER, c.GRAY3, c.RED, c.ORANGE2, c.WHITE, c.ORANGE));
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(12, 6, 12, 6);
  row->setSpacing(8);
  msg_lbl = new QLabel;
  msg_lbl->setTextFormat(Qt::PlainText);
  set_label_look(msg_lbl, c.GREEN, 11, false, false);
  // Stretch factor 1 gives the message the spare width, so the buttons stay together at the right.
  row->addWidget(msg_lbl, 1);

  exit_btn = new QPushButton;
  exit_btn->setObjectName("footer_exit");
  stats_btn = new QPushButton;
  stats_btn->setStyleSheet(btn_style("#18182A", "#F0F0FF", "#10101E", "#2A2A3C", false, "5px 10px"));
  save_btn = new QPushButton;
  save_btn->setStyleSheet(btn_style("#18182A", "#F0F0FF", "#10101E", "#2A2A3C", false, "5px 10px"));
  week_btn = new QPushButton;
  week_btn->setObjectName("footer_week");
  // The order of this list is the order on screen, from left to right. Adding a button to the row
  // also makes the bar its parent and owner.
  for (QPushButton* b : {exit_btn, stats_btn, save_btn, week_btn}) {
    b->setCursor(Qt::PointingHandCursor);
    row->addWidget(b);
  }
  connect(exit_btn, &QPushButton::clicked, this, &FooterBar::sig_exit);
  connect(stats_btn, &QPushButton::clicked, this, &FooterBar::sig_stats);
  connect(save_btn, &QPushButton::clicked, this, &FooterBar::sig_save);
  connect(week_btn, &QPushButton::clicked, this, &FooterBar::sig_end_week);
  // The buttons are created without text, and retranslate() uses all four pointers unchecked, so
  // it must come after their creation.
  retranslate();
}

// An empty colour means GREEN, the same look the constructor gives the label.
void FooterBar::set_msg(const QString& text, const QString& color) {
  msg_lbl->setText(text);
  set_label_look(msg_lbl, color.isEmpty() ? colors().GREEN : color, 11, false, false);
  // Qt does not match a sheet's property selectors again when a dynamic property changes; unpolish
  // and polish make the style look at the label afresh.
  msg_lbl->style()->unpolish(msg_lbl);
  msg_lbl->style()->polish(msg_lbl);
  // The label is the timer's context, so the callback does not run after the label has been
  // destroyed.
  QTimer::singleShot(kMessageMs, msg_lbl, [l = msg_lbl] { l->clear(); });
}

void FooterBar::retranslate() {
  exit_btn->setText(tq("exit_confirm"));
  stats_btn->setText(tq("footer_stats_btn"));
  save_btn->setText(tq("footer_save_btn"));
  week_btn->setText(tq("footer_week_btn"));
}

}  // namespace mv
