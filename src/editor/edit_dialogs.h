#pragma once
// The field edit dialog and the style picker as widgets, for the editor's own use and
// its tests; pages call edit_row and pick_styles (field_edit_dialog.h).
#include <QDialog>
#include <map>
#include <string>
#include <vector>

#include "base/json_io.h"
#include "editor/field_edit_dialog.h"

class QAbstractButton;
class QComboBox;
class QDoubleSpinBox;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace mv::editor {

// One row's fields: each input starts from the row (the rules of systems/editor_fields)
// and nothing reaches the row before `apply`.
class FieldEditDialog : public QDialog {
  Q_OBJECT

 public:
  FieldEditDialog(QWidget* parent, const Json& row, const std::vector<EditField>& fields, const QString& title = {});
  // Writes every field's value into `row`, in field order (what OK does).
  void apply(Json& row) const;

  // The inputs by field key, for the tests.
  struct Inputs {
    QLineEdit* de = nullptr;  // "lang"
    QLineEdit* en = nullptr;
    QDoubleSpinBox* number = nullptr;  // numeric kinds
    QComboBox* select = nullptr;
    QPushButton* multi = nullptr;
    QLineEdit* text = nullptr;
  };
  const Inputs& inputs(const std::string& key) const { return inputs_.at(key); }
  // The chosen list of a multiselect field.
  const std::vector<std::string>& chosen(const std::string& key) const { return chosen_.at(key); }
  void set_chosen(const std::string& key, std::vector<std::string> values);

 private:
  std::vector<EditField> fields_;
  std::map<std::string, Inputs> inputs_;
  std::map<std::string, std::vector<std::string>> chosen_;
};

// A grid of toggle buttons, three columns; the selection starts from `current` and
// keeps the styles no button stands for.
class StylePicker : public QDialog {
  Q_OBJECT

 public:
  StylePicker(QWidget* parent, const std::vector<std::string>& current, const std::vector<std::string>& all);
  // The chosen styles: those of `current` still chosen, in their order, then the ones
  // switched on here, in the order they were.
  const std::vector<std::string>& selection() const { return selection_; }
  const std::vector<QAbstractButton*>& buttons() const { return buttons_; }
  // Cells of the grid that hold no button (the last row filled up).
  int filler_cells() const { return fillers_; }

 private:
  void toggle(const std::string& style, bool on);
  std::vector<std::string> selection_;
  std::vector<QAbstractButton*> buttons_;
  int fillers_ = 0;
};

}  // namespace mv::editor
