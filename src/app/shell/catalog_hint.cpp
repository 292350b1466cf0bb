/*
 * Decides whether the catalog hint is due, shows it as a modal dialog and remembers the wish not
 * to see it again. A caller asks catalog_hint_needed first and then calls run_catalog_hint, which
 * does not check again. The button leads to understood, which writes the same key that
 * catalog_hint_needed reads, so a ticked box takes effect at the next question. Closing the dialog
 * in another way, such as with Escape, saves nothing.
 */
#include "app/shell/catalog_hint.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "dialogs/dialog_kit.h"
#include "dialogs/modal_runner.h"
#include "services/home_config.h"
#include "systems/music/catalog.h"
#include "ui/qstr.h"
#include "ui_shell/styles.h"

namespace mv {

bool catalog_hint_needed() {
  // Asked first, so a hint that is switched off costs no loading of the catalog.
  if (home_config_flag("hide_catalog_hint")) return false;
  auto catalog = load_catalog();
  // A missing catalog and one without entries both give true; a single entry is enough for false.
  return !(catalog && !catalog->entries.empty());
}

namespace {

QFrame* hint_card(const QString& icon, const QString& title, const QString& line1, const QString& line2,
                  const QString& hint) {
  QFrame* card = kit::card();
  auto* row = new QHBoxLayout(card);
  row->setContentsMargins(12, 10, 12, 10);
  row->setSpacing(10);
  auto* icon_lbl = dialog_text(icon, DialogStyle::Emblem, Tone::White);
  // Keeps the icon level with the title when the text beside it runs over several lines.
  icon_lbl->setAlignment(Qt::AlignTop);
  row->addWidget(icon_lbl);
  auto* col = new QVBoxLayout;
  col->setSpacing(4);
  col->addWidget(dialog_text(title, kit::TextStyle::Label, Tone::Cyan));
  col->addWidget(dialog_text(line1 + "\n" + line2, kit::TextStyle::Small, Tone::Gray3, kit::Wrap::Yes));
  col->addWidget(dialog_text(hint, kit::TextStyle::Caption, Tone::Orange, kit::Wrap::Yes));
  // Takes up the spare height at the bottom, so the texts of both cards start at the top even if
  // one card needs fewer lines.
  col->addStretch();
  row->addLayout(col, 1);
  return card;
}

}  // namespace

CatalogHintDialog::CatalogHintDialog(QWidget* parent) : QDialog(parent) {
  const Palette& c = colors();
  setWindowTitle(tq("hint_window_title"));
  setModal(true);
  setFixedSize(580, 360);
  // Each arg call fills the lowest placeholder left: GRAY3 becomes %1, the scaled size %2 wherever
  // it occurs, and the last call fills %3 to %7 from PANEL to BLACK. A new value has to keep this
  // order.
  style_dialog(this, "catalog_hint", c.BG2, c.WHITE,
               QString("QCheckBox#hint_hide { color: %1; font-size: %2px; background: transparent; spacing: 8px; }"
                       "QCheckBox#hint_hide::indicator { width: 14px; height: 14px; border: 1px solid %5;"
                       " border-radius: 2px; background-color: %3; }"
                       "QCheckBox#hint_hide::indicator:checked { background-color: %6; border-color: %4; }"
                       "QPushButton#hint_ok { background-color: %3; color: %4; border: 2px solid %4;"
                       " border-radius: 4px; font-size: %2px; font-weight: bold; }"
                       "QPushButton#hint_ok:hover { background-color: %4; color: %7; }")
                   .arg(c.GRAY3)
                   .arg(sc(12))
                   .arg(c.PANEL, c.ORANGE, c.BORDER, c.ORANGE2, c.BLACK));
  auto* lay = new QVBoxLayout(this);
  lay->setContentsMargins(28, 24, 28, 20);
  lay->setSpacing(12);
  lay->addWidget(dialog_text(tq("hint_heading"), DialogStyle::FormHeading, Tone::Orange));
  lay->addWidget(kit::separator(Tone::Orange));
  lay->addWidget(dialog_text(tq("catalog_needed"), kit::TextStyle::Text, Tone::Gray3, kit::Wrap::Yes));

  auto* cards = new QHBoxLayout;
  cards->setSpacing(12);
  cards->addWidget(hint_card(QString::fromUtf8("🎧"), tq("menu_scan_music"), tq("hint_scan_line1"),
                             tq("hint_scan_line2"), tq("hint_scan_where")));
  cards->addWidget(hint_card(QString::fromUtf8("✏️"), tq("menu_editor"), tq("hint_editor_line1"),
                             tq("hint_editor_line2"), tq("hint_editor_where")));
  lay->addLayout(cards);
  lay->addStretch();

  auto* bottom = new QHBoxLayout;
  hide_cb = new QCheckBox(tq("hint_dont_show"));
  // This name and hint_ok below are what the sheet's selectors look for; renaming one without the
  // sheet loses its look.
  hide_cb->setObjectName("hint_hide");
  bottom->addWidget(hide_cb);
  bottom->addStretch();
  ok_btn = kit::button(kit::ButtonKind::Plain, tq("btn_understood"), [this] { understood(); });
  ok_btn->setObjectName("hint_ok");
  ok_btn->setFixedSize(140, 36);
  bottom->addWidget(ok_btn);
  lay->addLayout(bottom);
}

void CatalogHintDialog::understood() {
  // An unticked box writes nothing, so the stored setting stays as it is.
  if (hide_cb->isChecked()) {
    Json keys = Json::object();
    keys["hide_catalog_hint"] = true;
    update_home_config(keys);
  }
  // Runs whether or not the setting was written, so a failed write does not keep the player in the
  // dialog.
  accept();
}

void run_catalog_hint(QWidget* parent) {
  // The dialog lives on the stack and is destroyed on return, so run_modal must not come back
  // before it has closed.
  CatalogHintDialog dlg(parent);
  run_modal(dlg);
}

}  // namespace mv
