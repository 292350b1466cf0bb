/*
 * Builds a modal window from three stacked bands: a fixed header, the credits tabs and a fixed
 * footer with the close button. The tabs and their style rules come from the shared credits
 * content, asked for in its Dialog look, so the texts themselves are not kept here. The
 * constructor does all the work; show_credits only creates the dialog and runs it.
 */
#include "dialogs/credits_dialog.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "dialogs/modal_runner.h"
#include "ui/kit.h"
#include "ui/qstr.h"
#include "ui_shell/credits_content.h"
#include "ui_shell/styles.h"

namespace mv {

namespace {

// The label carries its own style sheet, which Qt ranks above the dialog's rules, so its colour
// and size hold against the rule for every widget. Plain text format shows a "<" as it is. px is
// used unscaled, so callers pass it through sc() first.
QLabel* plain(const QString& text, const QString& color, int px, bool bold = false) {
  auto* l = new QLabel(text);
  l->setTextFormat(Qt::PlainText);
  l->setStyleSheet(QString("color: %1; font-size: %2px; %3 background: transparent;")
                       .arg(color)
                       .arg(px)
                       .arg(bold ? "font-weight: bold;" : ""));
  return l;
}

}  // namespace

CreditsDialog::CreditsDialog(QWidget* parent) : QDialog(parent) {
  setWindowTitle(tq("credits_window_title"));
  setObjectName("credits_dialog");
  setModal(true);
  setMinimumSize(720, 650);
  resize(760, 680);
  const Palette& c = colors();
  // The places of each piece are filled before the pieces are joined, so a percent sign in the
  // shared tab rules is never taken for a place.
  setStyleSheet(QString("QDialog#credits_dialog, QDialog#credits_dialog QWidget { background-color: %1;"
                        " color: %2; font-family: \"%3\"; font-size: 12px; }")
                    .arg(c.BG, c.WHITE, font_family()) +
                credits_tabs_style(CreditsLook::Dialog) +
                QString("QFrame#credits_head { background-color: %1; border-bottom: 2px solid %2; }"
                        "QFrame#credits_foot { background-color: %1; border-top: 1px solid %3; }")
                    .arg(c.CREDITS_BAR, c.ORANGE, c.CREDITS_LINE) +
                // Above the rule for every widget of the dialog.
                QString("QDialog#credits_dialog QPushButton#credits_close { background-color: %1; color: %2;"
                        " border: 1px solid %2; border-radius: 3px; padding: 8px 20px; font-size: %4px; }"
                        "QDialog#credits_dialog QPushButton#credits_close:hover { background-color: %2; color: %3; }")
                    .arg(c.PANEL, c.ORANGE, c.BLACK)
                    .arg(sc(12)));
  auto* lay = new QVBoxLayout(this);
  lay->setContentsMargins(0, 0, 0, 0);
  lay->setSpacing(0);

  auto* head = new QFrame;
  head->setObjectName("credits_head");
  head->setFixedHeight(80);
  auto* hl = new QVBoxLayout(head);
  hl->setContentsMargins(24, 14, 24, 14);
  hl->addWidget(plain(tq("app_title"), c.ORANGE, sc(20), true));
  hl->addWidget(plain(tq("app_subtitle"), c.GRAY3, sc(12)));
  lay->addWidget(head);

  tabs = make_credits_tabs(CreditsLook::Dialog);
  // Only the tabs stretch: at the opening height of 680 they get 680 - 80 - 55 = 545 pixels, and a
  // taller window gives them all it gains.
  lay->addWidget(tabs, 1);

  auto* foot = new QFrame;
  foot->setObjectName("credits_foot");
  foot->setFixedHeight(55);
  auto* fl = new QHBoxLayout(foot);
  fl->setContentsMargins(20, 10, 20, 10);
  QLabel* notice = plain(tq("credits_footer_notice"), c.GRAY3, sc(11));
  notice->setWordWrap(true);
  fl->addWidget(notice, 1);
  close_btn = kit::button(kit::ButtonKind::Plain, tq("btn_close"));
  close_btn->setObjectName("credits_close");
  connect(close_btn, &QPushButton::clicked, this, &QDialog::accept);
  fl->addWidget(close_btn);
  lay->addWidget(foot);
}

void show_credits(QWidget* parent) {
  CreditsDialog dlg(parent);
  run_modal(dlg);
}

}  // namespace mv
