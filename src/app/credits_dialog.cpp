/*
 * Builds the modal credits window from three stacked parts: a head with the titles, the credits
 * tabs, and a foot with a notice and the close button. The stylesheet set on the dialog reaches
 * the parts through their object names, so a renamed object loses its look.
 */
#include "app/credits_dialog.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/credits_content.h"
#include "app/qstr.h"
#include "app/styles.h"

namespace mv {

namespace {

// The plain text format shows markup characters in a text as they are. The label starts without a
// parent; the layout it is added to gives it one, and with it an owner.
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
  setStyleSheet(QString("QDialog#credits_dialog, QDialog#credits_dialog QWidget { background-color: #06060E;"
                        " color: #F0F0FF; font-family: \"%1\"; font-size: 12px; }")
                    .arg(font_family()) +
                credits_tabs_style(CreditsLook::Dialog) +
                "QFrame#credits_head { background-color: #0A0A18; border-bottom: 2px solid #FA4C29; }"
                "QFrame#credits_foot { background-color: #0A0A18; border-top: 1px solid #1A1A2A; }");
  auto* lay = new QVBoxLayout(this);
  lay->setContentsMargins(0, 0, 0, 0);
  lay->setSpacing(0);

  // Created without a parent like the foot; lay->addWidget hands both to the dialog.
  auto* head = new QFrame;
  head->setObjectName("credits_head");
  head->setFixedHeight(80);
  auto* hl = new QVBoxLayout(head);
  hl->setContentsMargins(24, 14, 24, 14);
  hl->addWidget(plain(tq("app_title"), "#FA4C29", sc(20), true));
  hl->addWidget(plain(tq("app_subtitle"), "#9090B0", sc(12)));
  lay->addWidget(head);

  tabs = make_credits_tabs(CreditsLook::Dialog);
  // The stretch gives the tabs the height the fixed head and foot leave: 680 - 80 - 55 = 545
  // pixels at the initial size.
  lay->addWidget(tabs, 1);

  auto* foot = new QFrame;
  foot->setObjectName("credits_foot");
  foot->setFixedHeight(55);
  auto* fl = new QHBoxLayout(foot);
  fl->setContentsMargins(20, 10, 20, 10);
  QLabel* notice = plain(tq("credits_footer_notice"), "#9090B0", sc(11));
  notice->setWordWrap(true);
  fl->addWidget(notice, 1);
  close_btn = new QPushButton(tq("btn_close"));
  close_btn->setObjectName("credits_close");
  close_btn->setCursor(Qt::PointingHandCursor);
  close_btn->setStyleSheet(
      QString("QPushButton#credits_close { background-color: #10101E; color: #FA4C29;"
              " border: 1px solid #FA4C29; border-radius: 3px; padding: 8px 20px; font-size: %1px; }"
              "QPushButton#credits_close:hover { background-color: #FA4C29; color: #000000; }")
          .arg(sc(12)));
  // accept() ends the exec() that show_credits waits in.
  connect(close_btn, &QPushButton::clicked, this, &QDialog::accept);
  fl->addWidget(close_btn);
  lay->addWidget(foot);
}

void show_credits(QWidget* parent) {
  // Lives on the stack: exec() returns once the window is closed, and the dialog goes with the
  // function.
  CreditsDialog dlg(parent);
  dlg.exec();
}

}  // namespace mv
