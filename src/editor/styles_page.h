#pragma once
// The styles page: the built-in styles with their tempo ranges, and the player's own
// styles (custom_styles.json) in a table with a form to add more. The rules live in
// systems/editor_styles.
#include <vector>

#include "base/json_io.h"
#include "editor/editor_kit.h"
#include "systems/common/read_mark.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTableView;

namespace mv::editor {

class StyleRowsModel;

class StylesPage : public EditorPage {
 public:
  StylesPage();
  bool has_unsaved_edits() const override { return dirty_; }

  // Adds the style of the form (the add button, Return in the name input).
  void add();
  // Removes the row of the table's current cell.
  void remove_current();
  // Writes the file and the tempo table; an error box when the file cannot be written.
  void save();

  const std::vector<Json>& rows() const { return rows_; }
  QTableView* table() const { return table_; }
  QLineEdit* name_input() const { return name_; }
  QLineEdit* alias_input() const { return aliases_; }
  QSpinBox* lo_input() const { return lo_; }
  QSpinBox* hi_input() const { return hi_; }
  QPushButton* save_button() const { return save_; }
  QLabel* count_label() const { return count_; }

 private:
  void refill();

  std::vector<Json> rows_;
  ReadMark read_mark_;  // the file as the page read it
  bool dirty_ = false;
  StyleRowsModel* model_ = nullptr;
  QTableView* table_ = nullptr;
  QLabel* count_ = nullptr;
  QLineEdit* name_ = nullptr;
  QLineEdit* aliases_ = nullptr;
  QSpinBox* lo_ = nullptr;
  QSpinBox* hi_ = nullptr;
  QPushButton* save_ = nullptr;
};

}  // namespace mv::editor
