// The field edit dialog and the style picker.
#include "editor/field_edit_dialog.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>

#include "editor/edit_dialogs.h"
#include "editor/editor_kit.h"
#include "systems/editor/editor_fields.h"
#include "systems/editor/style_preview.h"
#include "ui/palette.h"
#include "ui/qstr.h"

namespace mv::editor {

namespace {

// The rules of the two buttons at the foot of a dialog, by their "look": the one that
// cancels and the one that confirms, `padding` inside. They follow the dialog's rules
// for every button, so that they keep their grounds under the mouse.
QString foot_button_rules(const QString& padding) {
  const EditorShades& c = editor_shades();
  const QString f = editor_font_family();
  // The first call fills %1 to %8, padding and family included, and the size then takes %9. Both
  // rules share %7 to %9, so the two buttons differ only in colours and weight.
  return QString(
             "QPushButton[look=\"cancel\"] { background-color: %1; color: %2; border: 1px solid %3;"
             " padding: %7; border-radius: 3px; font-family: '%8'; font-size: %9px; }"
             "QPushButton[look=\"confirm\"] { background-color: %4; color: %5; border: 1px solid %6;"
             " padding: %7; border-radius: 3px; font-weight: bold; font-family: '%8'; font-size: %9px; }")
      .arg(c.CANCEL_BG, c.CANCEL_TEXT, c.CANCEL_EDGE, c.OK_BG, c.OK_TEXT, c.OK_EDGE, padding, f)
      .arg(sc(11));
}

// The field edit dialog: its captions, inputs and buttons; the button that opens the
// style picker ("chosen") shows the styles chosen.
QString dialog_sheet() {
  const EditorShades& c = editor_shades();
  const Palette& pal = editor_palette();
  // The sheet is joined from three texts, each filled before the joining, so each counts its
  // placeholders from %1. Here the family is %1, the size %2 and the nine colours %3 to %11. The
  // order of the parts matters: the "look" rules weigh as much as QPushButton:hover, and of two
  // equal rules the later one wins.
  return QString(
             "QDialog { background-color: %3; }"
             "QLabel { color: %4; background: transparent; font-family: '%1'; font-size: %2px; }"
             "QLineEdit, QDoubleSpinBox { background-color: %5; color: %6; border: 1px solid %7;"
             " padding: 4px; border-radius: 2px; font-family: '%1'; font-size: %2px; }"
             "QPushButton { background-color: %8; color: %9; border: 1px solid %10;"
             " padding: 6px 16px; border-radius: 2px; font-family: '%1'; font-size: %2px; }"
             "QPushButton:hover { background-color: %11; }")
             .arg(editor_font_family())
             .arg(sc(11))
             .arg(c.FORM_BG, pal.GRAY3, c.FIELD_BG, c.FIELD_TEXT, c.FIELD_EDGE, c.OK_BG, c.OK_TEXT, c.OK_EDGE,
                  c.OK_HOVER) +
         foot_button_rules("6px 16px") +
         QString(
             "QPushButton[look=\"chosen\"] { background-color: %1; color: %2; border: 1px solid %3;"
             " border-radius: 3px; font-family: '%4'; font-size: %5px; padding: 4px 8px; text-align: left; }"
             "QPushButton[look=\"chosen\"]:hover { border-color: %6; }")
             .arg(c.FIELD_BG, c.CHOSEN_TEXT, c.CHOSEN_EDGE, editor_font_family())
             .arg(sc(10))
             .arg(pal.ORANGE);
}

// The style picker: its ground and hint, and its two buttons.
QString picker_sheet() {
  const EditorShades& c = editor_shades();
  const Palette& pal = editor_palette();
  return QString(
             "QDialog { background-color: %3; }"
             "QLabel { color: %4; background: transparent; font-family: '%1'; font-size: %2px; }")
             .arg(editor_font_family())
             .arg(sc(11))
             .arg(c.FORM_BG, pal.GRAY3) +
         foot_button_rules("6px 14px");
}

// The grid of the picker's styles, each a switch.
QString style_grid_sheet() {
  const EditorShades& c = editor_shades();
  // The QWidget rule reaches every widget in the grid, the fillers too. A checked button takes its
  // three colours from the last rule and keeps padding and font from the one before.
  return QString(
             "QWidget { background-color: %1; }"
             "QPushButton[look=\"style\"] { background-color: %2; color: %3; border: 1px solid %4;"
             " border-radius: 3px; padding: 6px 12px; font-family: '%5'; font-size: %6px; }"
             "QPushButton[look=\"style\"]:checked { background-color: %7; color: %8; border-color: %9; }")
      .arg(c.FORM_BG, c.FIELD_BG, c.UNCHOSEN_TEXT, c.FIELD_EDGE, editor_font_family())
      .arg(sc(11))
      .arg(c.CHOSEN_BG, c.CHOSEN_TEXT, c.CHOSEN_EDGE);
}

QString multi_text(const std::vector<std::string>& chosen) {
  // The preview goes on a button, so a style such as "Drum & Bass" is passed on as "Drum && Bass"
  // to keep its ampersand.
  return QStringLiteral("🎵 ") + as_written(qs(styles_preview(chosen, t("ed_none_chosen")))) + QStringLiteral("  ▼");
}

QPushButton* cancel_button() {
  QPushButton* b = own_button(tq("ed_btn_cancel"));
  b->setProperty("look", "cancel");
  return b;
}

QPushButton* confirm_button(const QString& text) {
  QPushButton* b = own_button(text);
  b->setProperty("look", "confirm");
  // Makes Return in an input press this button.
  b->setDefault(true);
  return b;
}

}  // namespace

// ---------------------------------------------------------------- field edit dialog

FieldEditDialog::FieldEditDialog(QWidget* parent, const Json& row, const std::vector<EditField>& fields,
                                 const QString& title)
    : QDialog(parent), fields_(fields) {
  // Builds one line of inputs for each field and fills it from the row, which is only read here.
  // The inputs are filed under the field's key, and apply later reads them back by that key.
  setWindowTitle(title.isEmpty() ? tq("ed_dlg_edit_title") : title);
  setMinimumWidth(540);
  setStyleSheet(dialog_sheet());
  auto* lay = new QVBoxLayout(this);
  lay->setSpacing(8);
  lay->setContentsMargins(16, 12, 16, 12);

  for (const EditField& f : fields_) {
    Inputs in;
    // Only the two list kinds fall back to the key as their caption; a field of another kind with
    // an empty caption shows none.
    const bool listed = f.kind == "select" || f.kind == "multiselect";
    auto* caption = new QLabel(listed && f.caption.isEmpty() ? qs(f.key) : f.caption);
    caption->setFixedWidth(150);
    auto* line = new QHBoxLayout;
    line->addWidget(caption, 0, Qt::AlignTop);
    if (f.kind == "lang") {
      const auto [de, en] = lang_start(row, f.key);
      auto* pair = new QVBoxLayout;
      pair->setSpacing(3);
      in.de = new QLineEdit(qs(de));
      in.en = new QLineEdit(qs(en));
      const EditorShades& c = editor_shades();
      // Declarations without a selector apply to this line edit alone; the width of the border and
      // the ground still come from the dialog's sheet.
      in.de->setStyleSheet(QString("border-color: %1;").arg(c.FIELD_DE_EDGE));
      in.en->setStyleSheet(QString("border-color: %1; color: %2;").arg(c.FIELD_EN_EDGE, c.FIELD_EN_TEXT));
      for (auto [flag, edit] : {std::pair{"🇩🇪", in.de}, std::pair{"🇬🇧", in.en}}) {
        auto* r = new QHBoxLayout;
        auto* fl = new QLabel(QString::fromUtf8(flag));
        fl->setFixedWidth(22);
        r->addWidget(fl);
        r->addWidget(edit, 1);
        pair->addLayout(r);
      }
      // The handler outlives this pass of the loop, so it captures the two widget pointers rather
      // than the local struct that holds them.
      QLineEdit* de_edit = in.de;
      QLineEdit* en_edit = in.en;
      // Runs when the German input loses focus or Return is pressed in it. english_after_german
      // gets both texts and decides what the English input shows.
      connect(de_edit, &QLineEdit::editingFinished, this, [de_edit, en_edit] {
        en_edit->setText(qs(english_after_german(ss(de_edit->text()), ss(en_edit->text()))));
      });
      line->addLayout(pair, 1);
    } else if (is_number_kind(f.kind)) {
      const NumberRange r = number_range(f.kind, f.min, f.max, f.decimals, f.fallback);
      in.number = new QDoubleSpinBox;
      // Decimals come first, then the range, then the value. The spin box rounds range and value
      // to its decimals, so with its default of two a start of 0.125 would lose its last digit. It
      // also holds a value within its range, by default 0 to 99.99, so a start of 120 set before
      // the range would end as 99.99.
      in.number->setDecimals(r.decimals);
      in.number->setRange(r.lo, r.hi);
      in.number->setValue(number_start(row, f.key, r));
      line->addWidget(in.number, 1);
    } else if (f.kind == "select") {
      in.select = dark_combo(new QComboBox);
      for (const std::string& o : f.options) in.select->addItem(qs(o));
      // The box is not editable, so a text that is not among its entries changes nothing and the
      // first entry stays chosen.
      in.select->setCurrentText(qs(select_start(row, f.key, f.options)));
      line->addWidget(in.select, 1);
    } else if (f.kind == "multiselect") {
      // The chosen styles live in chosen_, not in the button, which shows only a preview; apply
      // writes them from there.
      chosen_[f.key] = multiselect_start(row, f.key);
      in.multi = own_button(multi_text(chosen_[f.key]));
      in.multi->setProperty("look", "chosen");
      // Copies for the click handler, which runs long after the loop's reference to the field has
      // gone.
      const std::string key = f.key;
      const std::vector<std::string> options = f.options;
      connect(in.multi, &QPushButton::clicked, this, [this, key, options] {
        // Cancelling the picker gives no value and leaves the choice as it was. Confirming with
        // nothing switched on gives an empty list, which does replace it.
        if (auto picked = pick_styles(this, chosen_[key], options)) set_chosen(key, std::move(*picked));
      });
      line->addWidget(in.multi, 1);
    } else {
      // Every kind not named above is edited as plain text.
      in.text = new QLineEdit(qs(text_start(row, f.key)));
      line->addWidget(in.text, 1);
    }
    lay->addLayout(line);
    // The fields of one dialog need different keys, as a second field with the same key would
    // replace the first one's inputs here.
    inputs_[f.key] = in;
  }

  auto* rule = new QFrame;
  rule->setFixedHeight(1);
  rule->setStyleSheet(QString("background-color: %1; border: none;").arg(editor_palette().BORDER_SOFT));
  lay->addWidget(rule);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  auto* cancel = cancel_button();
  auto* ok = confirm_button(tq("ed_btn_ok"));
  buttons->addWidget(cancel);
  buttons->addWidget(ok);
  lay->addLayout(buttons);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(ok, &QPushButton::clicked, this, [this] {
    // Return in a German line edit confirms too: its copy into English comes first.
    for (auto& [key, in] : inputs_)
      if (in.de && in.en) in.en->setText(qs(english_after_german(ss(in.de->text()), ss(in.en->text()))));
    // Only closes the dialog with a positive result; the row stays unchanged until edit_row calls
    // apply.
    accept();
  });
}

// Stores the values before it redraws the button, whose text is made from them. The key must
// belong to a field of this dialog, because at() throws for an unknown one.
void FieldEditDialog::set_chosen(const std::string& key, std::vector<std::string> values) {
  chosen_[key] = std::move(values);
  if (QPushButton* b = inputs_.at(key).multi) b->setText(multi_text(chosen_[key]));
}

// Writes the inputs back into the row field by field. Which pointer is set tells the kind of
// input, so the kind itself is needed only for the number range. Content of the row that no field
// writes stays as it is.
void FieldEditDialog::apply(Json& row) const {
  // A row that is null or of another type starts as an empty object, so that it can take keys.
  if (!row.is_object()) row = Json::object();
  for (const EditField& f : fields_) {
    const Inputs& in = inputs_.at(f.key);
    if (in.de) {
      write_lang(row, f.key, ss(in.de->text()), ss(in.en->text()));
    } else if (in.number) {
      // The range is worked out from the same field values as in the constructor, so the number is
      // stored by the limits it was entered under.
      row[f.key] = number_value(in.number->value(), number_range(f.kind, f.min, f.max, f.decimals, f.fallback));
    } else if (in.select) {
      row[f.key] = ss(in.select->currentText());
    } else if (in.multi) {
      // The method is const, so it reads with at(), which never adds an entry; the constructor
      // made one for each field of this kind.
      row[f.key] = chosen_.at(f.key);
    } else if (in.text) {
      row[f.key] = ss(in.text->text());
    }
  }
}

bool edit_row(QWidget* parent, Json& row, const std::vector<EditField>& fields, const QString& title) {
  FieldEditDialog dlg(parent, row, fields, title);
  // On cancel the function returns before apply, so the caller's row is untouched. After OK the
  // dialog is closed but still exists, and its inputs can be read.
  if (dlg.exec() != QDialog::Accepted) return false;
  dlg.apply(row);
  return true;
}

// ---------------------------------------------------------------- style picker

StylePicker::StylePicker(QWidget* parent, const std::vector<std::string>& current, const std::vector<std::string>& all)
    : QDialog(parent), selection_(current) {
  setWindowTitle(tq("ed_styles_select_title"));
  setMinimumSize(480, 360);
  setStyleSheet(picker_sheet());
  auto* lay = new QVBoxLayout(this);
  lay->setContentsMargins(14, 12, 14, 12);
  lay->setSpacing(8);
  auto* hint = new QLabel(tq("ed_styles_select_hint"));
  hint->setWordWrap(true);
  lay->addWidget(hint);

  auto* scroll = new QScrollArea;
  scroll->setWidgetResizable(true);
  scroll->setStyleSheet(QString("QScrollArea { border: 1px solid %1; background-color: %2; }")
                            .arg(editor_shades().FIELD_EDGE, editor_shades().FORM_BG));
  auto* inner = new QWidget;
  inner->setStyleSheet(style_grid_sheet());
  auto* grid = new QGridLayout(inner);
  grid->setContentsMargins(8, 8, 8, 8);
  grid->setSpacing(6);
  int i = 0;
  for (const std::string& style : all) {
    QPushButton* b = own_button(as_written(qs(style)));
    b->setProperty("look", "style");
    b->setCheckable(true);
    // Set before the signal is connected, so showing the starting state does not run toggle.
    b->setChecked(std::find(selection_.begin(), selection_.end(), style) != selection_.end());
    connect(b, &QPushButton::toggled, this, [this, style](bool on) { toggle(style, on); });
    // Three buttons to a row: the fifth style has i = 4 and lands in row 1, column 1, both counted
    // from 0.
    grid->addWidget(b, i / 3, i % 3);
    buttons_.push_back(b);
    ++i;
  }
  // The last row filled up, so its buttons keep the width of the others.
  for (; i % 3 != 0; ++i) {
    auto* empty = new QWidget;
    empty->setAttribute(Qt::WA_TranslucentBackground);
    empty->setStyleSheet("background: transparent;");
    grid->addWidget(empty, i / 3, i % 3);
    ++fillers_;
  }
  // The row after the last one takes all spare height, so a few styles stay together at the top
  // instead of spreading out.
  grid->setRowStretch(grid->rowCount(), 1);
  // Handed over only after its layout is set and filled, as QScrollArea requires; the scroll area
  // then owns the widget.
  scroll->setWidget(inner);
  lay->addWidget(scroll, 1);

  auto* row = new QHBoxLayout;
  row->addStretch();
  auto* cancel = cancel_button();
  auto* done = confirm_button(tq("ed_styles_done_btn"));
  row->addWidget(cancel);
  row->addWidget(done);
  lay->addLayout(row);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(done, &QPushButton::clicked, this, &QDialog::accept);
}

// Keeps the selection in step with the buttons. A style switched on goes to the end, so switching
// the first of two off and on again swaps their order. The searches prevent a second entry and an
// erase at the end of the list.
void StylePicker::toggle(const std::string& style, bool on) {
  auto it = std::find(selection_.begin(), selection_.end(), style);
  if (on && it == selection_.end()) selection_.push_back(style);
  if (!on && it != selection_.end()) selection_.erase(it);
}

std::optional<std::vector<std::string>> pick_styles(QWidget* parent, const std::vector<std::string>& current,
                                                    const std::vector<std::string>& all) {
  StylePicker picker(parent, current, all);
  if (picker.exec() != QDialog::Accepted) return std::nullopt;
  // Copied into the result before the picker is destroyed. The list may be empty, which the caller
  // can tell from the missing value of a cancel.
  return picker.selection();
}

}  // namespace mv::editor
