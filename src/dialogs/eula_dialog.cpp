#include "dialogs/eula_dialog.h"

#include <QCheckBox>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>

#include "app/app_info.h"
#include "app/home_config.h"
#include "app/qstr.h"
#include "app/styles.h"
#include "data/tables.h"

namespace mv {

EulaDialog::EulaDialog(QWidget* parent) : QDialog(parent) {
  setObjectName("eula_dialog");
  setWindowTitle(tq("eula_title"));
  setModal(true);
  setMinimumSize(660, 520);
  resize(660, 540);
  if (QScreen* s = QGuiApplication::primaryScreen()) {
    const QRect a = s->availableGeometry();
    move(a.x() + (a.width() - 660) / 2, a.y() + (a.height() - 540) / 2);
  }

  // The main window's own dialogs keep the fixed palette, whatever the theme says.
  const QString fam = font_family();
  setStyleSheet(
      QString("QDialog#eula_dialog { background-color: %1; }"
              "* { color: %2; font-family: \"%3\"; }"
              "QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; border: none; }"
              "QLabel#eula_heading { color: %4; font-size: %5px; font-weight: bold; background: transparent; }"
              "QFrame#eula_sep { background-color: %4; border: none; }"
              "QLabel#eula_body { color: %6; font-size: %7px; background: transparent; }"
              "QPushButton[eula=\"link\"] { color: %8; text-decoration: underline; font-size: %7px; text-align: left;"
              " background: transparent; border: none; padding: 0px; }"
              "QPushButton[eula=\"link\"]:hover { color: %2; }"
              "QCheckBox#eula_check { color: %2; font-size: %7px; background: transparent; spacing: 8px; }"
              "QCheckBox#eula_check::indicator { width: 14px; height: 14px; border: 1px solid %6;"
              " border-radius: 2px; background-color: %11; }"
              "QCheckBox#eula_check::indicator:checked { background-color: %4; border-color: %4; }"
              "QLabel#eula_error { color: %9; font-size: %10px; background: transparent; }"
              "QPushButton#eula_decline { color: %6; background-color: %11; border: 2px solid %6; }"
              "QPushButton#eula_decline:hover { background-color: %6; color: %12; }"
              "QPushButton#eula_accept { color: %4; background-color: %11; border: 2px solid %4; }"
              "QPushButton#eula_accept:hover { background-color: %4; color: %12; }")
          .arg(pal::BG2, pal::WHITE, fam, pal::ORANGE)
          .arg(sc(15))
          .arg(pal::GRAY3)
          .arg(sc(12))
          .arg(pal::CYAN, pal::RED)
          .arg(sc(11))
          .arg(pal::PANEL, pal::BLACK));

  auto* lay = new QVBoxLayout(this);
  lay->setContentsMargins(28, 24, 28, 20);
  lay->setSpacing(14);

  auto* heading = new QLabel(tq("eula_title"));
  heading->setObjectName("eula_heading");
  lay->addWidget(heading);
  auto* sep = new QFrame;
  sep->setObjectName("eula_sep");
  sep->setFixedHeight(1);
  lay->addWidget(sep);

  auto* scroll = new QScrollArea;
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  scroll->setMinimumHeight(160);
  auto* body = new QLabel;
  body->setObjectName("eula_body");
  body->setTextFormat(Qt::RichText);
  body->setText("<div style=\"line-height: 150%;\">" + tq("eula_body").toHtmlEscaped().replace("\n", "<br>") +
                "</div>");
  body->setWordWrap(true);
  body->setAlignment(Qt::AlignTop | Qt::AlignLeft);
  scroll->setWidget(body);
  lay->addWidget(scroll, 1);

  auto add_link = [&](const char* key, const QUrl& url) {
    auto* b = new QPushButton(tq(key));
    b->setProperty("eula", "link");
    b->setCursor(Qt::PointingHandCursor);
    b->setFlat(true);
    connect(b, &QPushButton::clicked, this, [url] { QDesktopServices::openUrl(url); });
    lay->addWidget(b, 0, Qt::AlignLeft);
  };
  add_link("eula_link_eula", eula_url());
  add_link("eula_link_privacy", privacy_url());

  checkbox = new QCheckBox(tq("eula_checkbox"));
  checkbox->setObjectName("eula_check");
  lay->addWidget(checkbox);

  error_lbl = new QLabel(tq("eula_not_accepted"));
  error_lbl->setObjectName("eula_error");
  error_lbl->setWordWrap(true);
  error_lbl->hide();
  lay->addWidget(error_lbl);

  auto* row = new QHBoxLayout;
  decline_btn = new QPushButton(tq("eula_decline_btn"));
  decline_btn->setObjectName("eula_decline");
  accept_btn = new QPushButton(tq("eula_accept_btn"));
  accept_btn->setObjectName("eula_accept");
  for (QPushButton* b : {decline_btn, accept_btn}) {
    b->setFixedHeight(40);
    b->setCursor(Qt::PointingHandCursor);
    b->setAutoDefault(false);
    row->addWidget(b);
  }
  lay->addLayout(row);

  connect(decline_btn, &QPushButton::clicked, this, &QDialog::reject);
  connect(accept_btn, &QPushButton::clicked, this, &EulaDialog::try_accept);
}

void EulaDialog::try_accept() {
  if (!checkbox->isChecked()) {
    error_lbl->show();
    return;
  }
  accept();
}

EulaDecision maybe_show_eula_dialog(QWidget* parent) {
  if (home_config_flag("eula_accepted")) return EulaDecision::Skipped;
  EulaDialog dlg(parent);
  if (dlg.exec() != QDialog::Accepted) return EulaDecision::Declined;
  Json keys = Json::object();
  keys["eula_accepted"] = true;
  update_home_config(keys);  // unrecorded on failure: the agreement returns at the next start
  return EulaDecision::Accepted;
}

}  // namespace mv
