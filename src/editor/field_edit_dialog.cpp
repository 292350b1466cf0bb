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

QString dialog_sheet() {
  return QString(
             "QDialog { background-color: #0D1117; }"
             "QLabel { color: #9090B0; background: transparent; font-family: '%1'; font-size: %2px; }"
             "QLineEdit, QDoubleSpinBox { background-color: #1A1A2A; color: #E0E0FF; border: 1px solid #2A2A4A;"
             " padding: 4px; border-radius: 2px; font-family: '%1'; font-size: %2px; }"
             "QPushButton { background-color: #1A2A1A; color: #60C060; border: 1px solid #2A4A2A;"
             " padding: 6px 16px; border-radius: 2px; font-family: '%1'; font-size: %2px; }"
             "QPushButton:hover { background-color: #2A3A2A; }")
      .arg(editor_font_family())
      .arg(sc(11));
}

QString multi_text(const std::vector<std::string>& chosen) {
  return QStringLiteral("🎵 ") + as_written(qs(styles_preview(chosen, t("ed_none_chosen")))) + QStringLiteral("  ▼");
}

QPushButton* cancel_button(const QString& padding) {
  auto* b = new QPushButton(tq("ed_btn_cancel"));
  b->setStyleSheet(QString("QPushButton { background-color: #2A1A1A; color: #C06060; border: 1px solid #4A2A2A;"
                           " padding: %1; border-radius: 3px; font-family: '%2'; font-size: %3px; }")
                       .arg(padding, editor_font_family())
                       .arg(sc(11)));
  return b;
}

QPushButton* confirm_button(const QString& text, const QString& padding) {
  auto* b = new QPushButton(text);
  b->setStyleSheet(QString("QPushButton { background-color: #1A2A1A; color: #60C060; border: 1px solid #2A4A2A;"
                           " padding: %1; border-radius: 3px; font-weight: bold; font-family: '%2';"
                           " font-size: %3px; }")
                       .arg(padding, editor_font_family())
                       .arg(sc(11)));
  b->setDefault(true);
  return b;
}

}  // namespace

// ---------------------------------------------------------------- field edit dialog

FieldEditDialog::FieldEditDialog(QWidget* parent, const Json& row, const std::vector<EditField>& fields,
                                 const QString& title)
    : QDialog(parent), fields_(fields) {
  setWindowTitle(title.isEmpty() ? tq("ed_dlg_edit_title") : title);
  setMinimumWidth(540);
  setStyleSheet(dialog_sheet());
  auto* lay = new QVBoxLayout(this);
  lay->setSpacing(8);
  lay->setContentsMargins(16, 12, 16, 12);

  for (const EditField& f : fields_) {
    Inputs in;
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
      in.de->setStyleSheet("border-color: #4A3A1A;");
      in.en->setStyleSheet("border-color: #1A3A1A; color: #C0E0C0;");
      for (auto [flag, edit] : {std::pair{"🇩🇪", in.de}, std::pair{"🇬🇧", in.en}}) {
        auto* r = new QHBoxLayout;
        auto* fl = new QLabel(QString::fromUtf8(flag));
        fl->setFixedWidth(22);
        r->addWidget(fl);
        r->addWidget(edit, 1);
        pair->addLayout(r);
      }
      QLineEdit* de_edit = in.de;
      QLineEdit* en_edit = in.en;
      connect(de_edit, &QLineEdit::editingFinished, this, [de_edit, en_edit] {
        en_edit->setText(qs(english_after_german(ss(de_edit->text()), ss(en_edit->text()))));
      });
      line->addLayout(pair, 1);
    } else if (is_number_kind(f.kind)) {
      const NumberRange r = number_range(f.kind, f.min, f.max, f.decimals, f.fallback);
      in.number = new QDoubleSpinBox;
      in.number->setDecimals(r.decimals);
      in.number->setRange(r.lo, r.hi);
      in.number->setValue(number_start(row, f.key, r));
      line->addWidget(in.number, 1);
    } else if (f.kind == "select") {
      in.select = dark_combo(new QComboBox);
      for (const std::string& o : f.options) in.select->addItem(qs(o));
      in.select->setCurrentText(qs(select_start(row, f.key, f.options)));
      line->addWidget(in.select, 1);
    } else if (f.kind == "multiselect") {
      chosen_[f.key] = multiselect_start(row, f.key);
      in.multi = new QPushButton(multi_text(chosen_[f.key]));
      in.multi->setStyleSheet(
          QString("QPushButton { background-color: #1A1A2A; color: #80FF40; border: 1px solid #40A020;"
                  " border-radius: 3px; font-family: '%1'; font-size: %2px; padding: 4px 8px; text-align: left; }"
                  "QPushButton:hover { border-color: #FA4C29; }")
              .arg(editor_font_family())
              .arg(sc(10)));
      const std::string key = f.key;
      const std::vector<std::string> options = f.options;
      connect(in.multi, &QPushButton::clicked, this, [this, key, options] {
        if (auto picked = pick_styles(this, chosen_[key], options)) set_chosen(key, std::move(*picked));
      });
      line->addWidget(in.multi, 1);
    } else {
      in.text = new QLineEdit(qs(text_start(row, f.key)));
      line->addWidget(in.text, 1);
    }
    lay->addLayout(line);
    inputs_[f.key] = in;
  }

  auto* rule = new QFrame;
  rule->setFixedHeight(1);
  rule->setStyleSheet("background-color: #2A2A3A; border: none;");
  lay->addWidget(rule);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  auto* cancel = cancel_button("6px 16px");
  auto* ok = confirm_button(tq("ed_btn_ok"), "6px 16px");
  buttons->addWidget(cancel);
  buttons->addWidget(ok);
  lay->addLayout(buttons);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(ok, &QPushButton::clicked, this, [this] {
    // Return in a German line edit confirms too: its copy into English comes first.
    for (auto& [key, in] : inputs_)
      if (in.de && in.en) in.en->setText(qs(english_after_german(ss(in.de->text()), ss(in.en->text()))));
    accept();
  });
}

void FieldEditDialog::set_chosen(const std::string& key, std::vector<std::string> values) {
  chosen_[key] = std::move(values);
  if (QPushButton* b = inputs_.at(key).multi) b->setText(multi_text(chosen_[key]));
}

void FieldEditDialog::apply(Json& row) const {
  if (!row.is_object()) row = Json::object();
  for (const EditField& f : fields_) {
    const Inputs& in = inputs_.at(f.key);
    if (in.de) {
      write_lang(row, f.key, ss(in.de->text()), ss(in.en->text()));
    } else if (in.number) {
      row[f.key] = number_value(in.number->value(), number_range(f.kind, f.min, f.max, f.decimals, f.fallback));
    } else if (in.select) {
      row[f.key] = ss(in.select->currentText());
    } else if (in.multi) {
      row[f.key] = chosen_.at(f.key);
    } else if (in.text) {
      row[f.key] = ss(in.text->text());
    }
  }
}

bool edit_row(QWidget* parent, Json& row, const std::vector<EditField>& fields, const QString& title) {
  FieldEditDialog dlg(parent, row, fields, title);
  if (dlg.exec() != QDialog::Accepted) return false;
  dlg.apply(row);
  return true;
}

// ---------------------------------------------------------------- style picker

StylePicker::StylePicker(QWidget* parent, const std::vector<std::string>& current, const std::vector<std::string>& all)
    : QDialog(parent), selection_(current) {
  setWindowTitle(tq("ed_styles_select_title"));
  setMinimumSize(480, 360);
  setStyleSheet(QString("QDialog { background-color: #0D1117; }"
                        "QLabel { color: #9090B0; background: transparent; font-family: '%1'; font-size: %2px; }")
                    .arg(editor_font_family())
                    .arg(sc(11)));
  auto* lay = new QVBoxLayout(this);
  lay->setContentsMargins(14, 12, 14, 12);
  lay->setSpacing(8);
  auto* hint = new QLabel(tq("ed_styles_select_hint"));
  hint->setWordWrap(true);
  lay->addWidget(hint);

  auto* scroll = new QScrollArea;
  scroll->setWidgetResizable(true);
  scroll->setStyleSheet("QScrollArea { border: 1px solid #2A2A4A; background-color: #0D1117; }");
  auto* inner = new QWidget;
  inner->setStyleSheet("background-color: #0D1117;");
  auto* grid = new QGridLayout(inner);
  grid->setContentsMargins(8, 8, 8, 8);
  grid->setSpacing(6);
  const QString look = QString(
                           "QPushButton { background-color: #1A1A2A; color: #6060A0; border: 1px solid #2A2A4A;"
                           " border-radius: 3px; padding: 6px 12px; font-family: '%1'; font-size: %2px; }"
                           "QPushButton:checked { background-color: #1A3A0A; color: #80FF40; border-color: #40A020; }")
                           .arg(editor_font_family())
                           .arg(sc(11));
  int i = 0;
  for (const std::string& style : all) {
    auto* b = new QPushButton(as_written(qs(style)));
    b->setCheckable(true);
    b->setChecked(std::find(selection_.begin(), selection_.end(), style) != selection_.end());
    b->setStyleSheet(look);
    connect(b, &QPushButton::toggled, this, [this, style](bool on) { toggle(style, on); });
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
  grid->setRowStretch(grid->rowCount(), 1);
  scroll->setWidget(inner);
  lay->addWidget(scroll, 1);

  auto* row = new QHBoxLayout;
  row->addStretch();
  auto* cancel = cancel_button("6px 14px");
  auto* done = confirm_button(tq("ed_styles_done_btn"), "6px 14px");
  row->addWidget(cancel);
  row->addWidget(done);
  lay->addLayout(row);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(done, &QPushButton::clicked, this, &QDialog::accept);
}

void StylePicker::toggle(const std::string& style, bool on) {
  auto it = std::find(selection_.begin(), selection_.end(), style);
  if (on && it == selection_.end()) selection_.push_back(style);
  if (!on && it != selection_.end()) selection_.erase(it);
}

std::optional<std::vector<std::string>> pick_styles(QWidget* parent, const std::vector<std::string>& current,
                                                    const std::vector<std::string>& all) {
  StylePicker picker(parent, current, all);
  if (picker.exec() != QDialog::Accepted) return std::nullopt;
  return picker.selection();
}

}  // namespace mv::editor
