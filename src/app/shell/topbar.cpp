/*
 * Builds the two bars around the page area from plain Qt widgets, with their look set by style
 * sheets and their texts by translation keys. Data flows into the top bar through update_player,
 * which formats the player's values and recolours the labels, and into the footer through set_msg
 * and retranslate. Control flows out as signals: button clicks are passed on and change nothing
 * here. The exception is full screen, which the footer's key handler switches itself through
 * set_window_fullscreen, a function that also stores the choice.
 */
#include "app/shell/topbar.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTimer>

#include "base/text.h"
#include "data/player.h"
#include "services/home_config.h"
#include "systems/common/finance.h"
#include "systems/game_state.h"
#include "ui/qstr.h"
#include "ui/ui_timing.h"
#include "ui_shell/styles.h"
#include "ui_shell/widgets.h"

namespace mv {

namespace {

// A label of the top bar: 11 px (not scaled), "Courier New", 6 px insets at the sides.
QLabel* bar_label(const QString& text, const QString& color, bool bold) {
  auto* l = new QLabel(text);
  l->setTextFormat(Qt::PlainText);
  set_label_look(l, color, 11, bold, true);
  l->setContentsMargins(6, 0, 6, 0);
  return l;
}

// Sets the colour again on a label that already exists. The 11 px and the last flag have to match
// bar_label, or a label would change its look at the first refresh. Unpolish and polish make the
// style work out the label's look anew.
void recolor(QLabel* l, const QString& color, bool bold) {
  set_label_look(l, color, 11, bold, true);
  l->style()->unpolish(l);
  l->style()->polish(l);
}

}  // namespace

std::string topbar_money_text(double money) { return fmt_money(money); }

std::string topbar_rep_text(double reputation) { return "REP: " + fmt_reputation(reputation); }

std::string topbar_fans_text(int64_t fans) { return "FANS: " + fmt_fans(fans); }

// ---------------------------------------------------------------- TopBar

TopBar::TopBar(QWidget* parent) : QWidget(parent) {
  setObjectName("topbar");
  // A QWidget subclass doesn't paint a style sheet background by itself; without this attribute
  // the bar's colour and border would be missing.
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

  // The labels are made without a parent; addWidget below hands them to the bar, which then owns
  // and deletes them. Apart from the tag, the texts are placeholders that stand until the first
  // update_player.
  tag_lbl = bar_label(tq("topbar_player_tag"), c.ORANGE, true);
  name_lbl = bar_label("–", c.WHITE, true);
  stage_lbl = bar_label("–", c.GRAY2, false);
  money_lbl = bar_label("600€", c.YELLOW, true);
  rep_lbl = bar_label("REP: 5", c.CYAN, false);
  fans_lbl = bar_label("FANS: 50", c.ORANGE, false);
  week_lbl = bar_label(tq("topbar_week", {{"year", 1}, {"week", 1}}), c.GRAY2, false);
  tag_lbl->setObjectName("topbar_tag");
  name_lbl->setObjectName("topbar_name");
  stage_lbl->setObjectName("topbar_stage");
  money_lbl->setObjectName("topbar_money");
  rep_lbl->setObjectName("topbar_rep");
  fans_lbl->setObjectName("topbar_fans");
  week_lbl->setObjectName("topbar_week");

  row->addWidget(tag_lbl);
  row->addWidget(name_lbl);
  row->addWidget(make_sep(c.BORDER, true));
  row->addWidget(stage_lbl);
  row->addWidget(make_sep(c.BORDER, true));
  row->addWidget(money_lbl);
  row->addWidget(make_sep(c.BORDER, true));
  row->addWidget(rep_lbl);
  row->addWidget(fans_lbl);
  // The stretch takes all spare width, so the week and the help button stay at the right edge
  // however long the name is.
  row->addStretch();
  row->addWidget(week_lbl);

  help_btn = new QPushButton("?");
  help_btn->setObjectName("topbar_help");
  // Half of 22 px is the 11 px border radius in the style sheet, which makes the button a circle;
  // change both together.
  help_btn->setFixedSize(22, 22);
  help_btn->setCursor(Qt::PointingHandCursor);
  // A click leaves the keyboard focus where it was.
  help_btn->setFocusPolicy(Qt::NoFocus);
  help_btn->setToolTip(tq("topbar_tutorial_tooltip"));
  connect(help_btn, &QPushButton::clicked, this, &TopBar::sig_tutorial);
  row->addWidget(help_btn);
}

// Copies the current values into the labels and keeps no pointer to the player or the game state,
// so it has to be called again after each change that should show.
void TopBar::update_player(Player* player, GameState* gs) {
  if (!player) return;
  const Palette& c = colors();
  tag_lbl->setText(tq("topbar_player_tag"));  // again after a language change
  name_lbl->setText(qs(player->name));
  recolor(name_lbl, qs(player->color), true);
  const StageRow& stage = player->get_stage_data();
  stage_lbl->setText(qs(stage.name));
  recolor(stage_lbl, qs(stage.color), false);
  money_lbl->setText(qs(topbar_money_text(player->money)));
  // Only a debt is red: -0.5 turns the label red, exactly 0 stays yellow.
  recolor(money_lbl, player->money < 0 ? c.RED : c.YELLOW, true);
  rep_lbl->setText(qs(topbar_rep_text(player->reputation)));
  fans_lbl->setText(qs(topbar_fans_text(player->total_fans())));
  // Without a game state the week label keeps its last text while the rest is refreshed.
  if (gs) week_lbl->setText(tq("topbar_week", {{"year", gs->current_year()}, {"week", gs->current_week_in_year()}}));
}

// ---------------------------------------------------------------- FooterBar

namespace {
// The footer's one text size, for its message and its buttons.
int footer_px() { return sc(12); }
}  // namespace

FooterBar::FooterBar(QWidget* parent) : QWidget(parent) {
  setObjectName("footer");
  setAttribute(Qt::WA_StyledBackground, true);
  setFixedHeight(50);
  const Palette& c = colors();
  const QString fam = font_family();
  // One text size for the whole bar: the message and all four buttons.
  const int px = footer_px();
  // The order of the arg calls matters. One call fills at most nine places, %1 to %9; the next
  // takes the lowest numbers left, so GRAY becomes %10, BORDER_SOFT %11 and DANGER_HOVER %12; the
  // last puts the text size into %13. A new place needs its value at the matching position.
  setStyleSheet(QString("QWidget#footer { background-color: %1; border-top: 1px solid %2; }"
                        "QPushButton#footer_exit { background-color: %1; color: %3; border: 1px solid %11;"
                        " border-radius: 4px; padding: 5px 12px; font-size: %13px; font-family: \"%8\"; }"
                        "QPushButton#footer_exit:hover { background-color: %12; color: %4; border-color: %4; }"
                        "QPushButton#footer_week { background-color: %5; color: %6; font-weight: bold;"
                        " font-size: %13px; font-family: \"%8\"; border: 1px solid %7; border-radius: 4px;"
                        " padding: 6px 16px; }"
                        "QPushButton#footer_week:hover { background-color: %7; }"
                        "QPushButton#footer_week:disabled { background-color: %9; color: %10; border-color: %10; }")
                    .arg(c.BG2, c.BORDER, c.GRAY3, c.RED, c.ORANGE2, c.WHITE, c.ORANGE, fam, c.PANEL)
                    .arg(c.GRAY, c.BORDER_SOFT, c.DANGER_HOVER)
                    .arg(px));
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(12, 6, 12, 6);
  row->setSpacing(8);
  // A long message wraps onto a second line; one longer still ends in "…" and shows
  // whole under the pointer. It never widens the window past a small screen.
  msg_lbl = new FittedLabel;
  msg_lbl->setObjectName("footer_msg");
  set_label_look(msg_lbl, c.GREEN, footer_px(), false, false);
  // Stretch factor 1 gives the message all width the buttons don't need.
  row->addWidget(msg_lbl, 1);

  exit_btn = new QPushButton;
  exit_btn->setObjectName("footer_exit");
  stats_btn = new QPushButton;
  stats_btn->setObjectName("footer_stats");
  // The standard button look (built-in colours) with narrower insets.
  const Palette& b = builtin_palette();
  const QString plain_btn = btn_style(b.PANEL2, b.WHITE, b.PANEL, b.BORDER, false, "5px 10px", 3, px);
  stats_btn->setStyleSheet(plain_btn);
  save_btn = new QPushButton;
  save_btn->setObjectName("footer_save");
  save_btn->setStyleSheet(plain_btn);
  week_btn = new QPushButton;
  week_btn->setObjectName("footer_week");
  // The list's order is the buttons' order from left to right. Inside the loop `b` is the button
  // and hides the palette of the same name.
  for (QPushButton* b : {exit_btn, stats_btn, save_btn, week_btn}) {
    b->setCursor(Qt::PointingHandCursor);
    row->addWidget(b);
  }
  connect(exit_btn, &QPushButton::clicked, this, &FooterBar::sig_exit);
  connect(stats_btn, &QPushButton::clicked, this, &FooterBar::sig_stats);
  connect(save_btn, &QPushButton::clicked, this, &FooterBar::sig_save);
  connect(week_btn, &QPushButton::clicked, this, &FooterBar::sig_end_week);
  // The buttons have no text until this call.
  retranslate();
}

// The timers aren't cancelled by later messages. With ui_ms leaving 5000 ms as it is, a message
// set at 0 s and another at 3 s means the second is emptied at 5 s, after 2 s. The label is the
// timer's context object, so a timer still pending when the label is destroyed never runs and the
// captured pointer stays valid.
void FooterBar::set_msg(const QString& text, Tone tone) {
  msg_lbl->setText(text);
  set_label_look(msg_lbl, tone_value(tone), footer_px(), false, false);
  msg_lbl->style()->unpolish(msg_lbl);
  msg_lbl->style()->polish(msg_lbl);
  // Every message empties the line when its own time is up, even when a newer one shows.
  QTimer::singleShot(ui_ms(kMessageMs), Qt::PreciseTimer, msg_lbl, [l = msg_lbl] { l->clear(); });
}

// Touches only the buttons; a message on show keeps the language it was set in until it is emptied
// or replaced.
void FooterBar::retranslate() {
  exit_btn->setText(tq("exit_confirm"));
  stats_btn->setText(tq("footer_stats_btn"));
  save_btn->setText(tq("footer_save_btn"));
  week_btn->setText(tq("footer_week_btn"));
}

// Keys arrive here when the footer has the focus or a child widget passed them on. The handled
// ones return without the base call, so they stay accepted and don't travel to the parent; the
// base class ignores the others, Escape outside full screen among them, and they go on upwards.
void FooterBar::keyPressEvent(QKeyEvent* event) {
  QWidget* w = window();
  if (event->key() == Qt::Key_F11) {
    set_window_fullscreen(w, !w->isFullScreen());
    return;
  }
  if (event->key() == Qt::Key_Escape && w->isFullScreen()) {
    set_window_fullscreen(w, false);
    return;
  }
  QWidget::keyPressEvent(event);
}

// A null window returns before the write, so the stored choice stays as it was. showNormal also
// ends a maximized state: a window maximized before full screen comes back at its normal size.
void set_window_fullscreen(QWidget* window, bool fullscreen) {
  if (!window) return;
  if (fullscreen)
    window->showFullScreen();
  else
    window->showNormal();
  write_fullscreen_setting(fullscreen);
}

}  // namespace mv
