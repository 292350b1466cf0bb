/*
 * Asks the player to accept the agreement before going on, and remembers a yes in the home config
 * so that later calls skip the question. maybe_show_eula_dialog checks that flag, runs an
 * EulaDialog modally and turns its result into an EulaDecision. The constructor builds the widgets
 * mostly without text; retranslate fills in every caption and runs again after each change of
 * language. Accepting goes through try_accept, which needs the box ticked, while declining rejects
 * the dialog directly.
 */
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

#include "base/lang.h"
#include "base/text.h"
#include "data/tables.h"
#include "dialogs/modal_runner.h"
#include "services/home_config.h"
#include "ui/kit.h"
#include "ui/qstr.h"
#include "ui_shell/app_info.h"
#include "ui_shell/qt_language.h"
#include "ui_shell/styles.h"

namespace mv {

EulaDialog::EulaDialog(QWidget* parent) : QDialog(parent) {
  setObjectName("eula_dialog");
  setModal(true);
  setMinimumSize(660, 520);
  resize(660, 540);
  // Centres the 660 by 540 window set above: on an available area of 1920 by 1080 at the origin it
  // lands at 630, 270. With no primary screen the position is left alone.
  if (QScreen* s = QGuiApplication::primaryScreen()) {
    const QRect a = s->availableGeometry();
    move(a.x() + (a.width() - 660) / 2, a.y() + (a.height() - 540) / 2);
  }

  // The main window's own dialogs keep the fixed palette, whatever the theme says.
  const QString fam = font_family();
  // Each arg call fills the lowest markers still open, so the order of the chain must follow the
  // numbers: the first call takes %1 to %4, sc(15) then becomes %5, GRAY3 %6, sc(12) %7, and the
  // last call %11 and %12. A new marker in the middle shifts all the later ones.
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
              "QPushButton[eula=\"lang\"] { color: %6; background-color: %11; border: 1px solid %6;"
              " font-size: %7px; padding: 2px 8px; }"
              "QPushButton[eula=\"lang\"]:checked { color: %4; border-color: %4; }"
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

  auto* top = new QHBoxLayout;
  heading_ = new QLabel;
  heading_->setObjectName("eula_heading");
  top->addWidget(heading_, 1);
  // One checkable button per language, stored in the order of LANGUAGES(), because retranslate
  // matches buttons to languages by index.
  for (const auto& [code, name] : LANGUAGES()) {
    auto* b = kit::button(kit::ButtonKind::Plain, qs(to_upper(code)));
    b->setObjectName(qs("eula_lang_" + code));
    b->setProperty("eula", "lang");
    b->setToolTip(qs(name));
    b->setCheckable(true);
    b->setAutoDefault(false);
    // A plain copy for the lambda: a structured binding cannot be captured before C++20, and the
    // click comes long after this loop has ended.
    const std::string c = code;
    connect(b, &QPushButton::clicked, this, [this, c] { choose_language(c); });
    language_btns.push_back(b);
    top->addWidget(b);
  }
  lay->addLayout(top);
  auto* sep = new QFrame;
  sep->setObjectName("eula_sep");
  sep->setFixedHeight(1);
  lay->addWidget(sep);

  // The label follows the width of the scroll area and wraps there. The stretch of 1 gives this
  // area the spare height, so a long text scrolls while the box and buttons below stay in view.
  auto* scroll = new QScrollArea;
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  scroll->setMinimumHeight(160);
  body_ = new QLabel;
  body_->setObjectName("eula_body");
  body_->setTextFormat(Qt::RichText);
  body_->setWordWrap(true);
  body_->setAlignment(Qt::AlignTop | Qt::AlignLeft);
  scroll->setWidget(body_);
  lay->addWidget(scroll, 1);

  auto add_link = [&](const QUrl& url) {
    auto* b = kit::button(kit::ButtonKind::Plain, QString());
    b->setProperty("eula", "link");
    b->setFlat(true);
    // The address is captured by value, since the click arrives after the constructor's locals are
    // gone.
    connect(b, &QPushButton::clicked, this, [url] { QDesktopServices::openUrl(url); });
    lay->addWidget(b, 0, Qt::AlignLeft);
    return b;
  };
  eula_link_ = add_link(eula_url());
  privacy_link_ = add_link(privacy_url());

  checkbox = new QCheckBox;
  checkbox->setObjectName("eula_check");
  lay->addWidget(checkbox);

  error_lbl = new QLabel;
  error_lbl->setObjectName("eula_error");
  error_lbl->setWordWrap(true);
  // Hidden until try_accept finds the box unticked.
  error_lbl->hide();
  lay->addWidget(error_lbl);

  auto* row = new QHBoxLayout;
  decline_btn = kit::button(kit::ButtonKind::Plain, QString());
  decline_btn->setObjectName("eula_decline");
  accept_btn = kit::button(kit::ButtonKind::Plain, QString());
  accept_btn->setObjectName("eula_accept");
  for (QPushButton* b : {decline_btn, accept_btn}) {
    b->setFixedHeight(40);
    // Keeps Enter from pressing either answer as the dialog's automatic default button.
    b->setAutoDefault(false);
    row->addWidget(b);
  }
  lay->addLayout(row);

  connect(decline_btn, &QPushButton::clicked, this, &QDialog::reject);
  connect(accept_btn, &QPushButton::clicked, this, &EulaDialog::try_accept);
  // Must come last: it writes to every widget created above.
  retranslate();
}

// The language is switched before the texts are fetched, as retranslate reads both the captions
// and the current code from it. Declining afterwards does not undo the switch here.
void EulaDialog::choose_language(const std::string& code) {
  switch_language(code);
  retranslate();
}

void EulaDialog::retranslate() {
  setWindowTitle(tq("eula_title"));
  heading_->setText(tq("eula_title"));
  // Escaping comes before the line breaks are put in, or the br tags would show as text: "a<b", a
  // newline and "c" become "a&lt;b<br>c".
  body_->setText("<div style=\"line-height: 150%;\">" + tq("eula_body").toHtmlEscaped().replace("\n", "<br>") +
                 "</div>");
  eula_link_->setText(tq("eula_link_eula"));
  privacy_link_->setText(tq("eula_link_privacy"));
  checkbox->setText(tq("eula_checkbox"));
  // Only the text changes, so an error already on view stays on view in the new language.
  error_lbl->setText(tq("eula_not_accepted"));
  decline_btn->setText(tq("eula_decline_btn"));
  accept_btn->setText(tq("eula_accept_btn"));
  const std::string current = get_current_language();
  // A click toggles a checkable button by itself, so clicking the current language would leave it
  // unchecked; setting every button again keeps exactly the current one marked.
  for (size_t i = 0; i < language_btns.size() && i < LANGUAGES().size(); ++i)
    language_btns[i]->setChecked(LANGUAGES()[i].first == current);
}

void EulaDialog::try_accept() {
  if (!checkbox->isChecked()) {
    error_lbl->show();
    return;
  }
  accept();
}

// Closing the window or pressing Escape counts as Declined, like the button, and records nothing,
// so the next call asks again.
EulaDecision maybe_show_eula_dialog(QWidget* parent) {
  if (home_config_flag("eula_accepted")) return EulaDecision::Skipped;
  EulaDialog dlg(parent);
  if (run_modal(dlg) != QDialog::Accepted) return EulaDecision::Declined;
  Json keys = Json::object();
  keys["eula_accepted"] = true;
  update_home_config(keys);  // unrecorded on failure: the agreement returns at the next start
  return EulaDecision::Accepted;
}

}  // namespace mv
